#pragma once

#include <SDL2/SDL_render.h>

#include <cstddef>
#include <vector>

#include "engine/base/Geometry.h"

namespace eng {

// SDL 2's software rasteriser interpolates texture coordinates in 32-bit integers: a textured
// triangle whose area in pixels times its largest texel coordinate passes 2^28 overflows and
// reads outside its texture (a crash inside SDL_RenderGeometry). The splitter cuts triangles
// past half that into n × n smaller ones before they reach SDL. Picture rectangles never reach
// the rasteriser (the backend copies them), so only turned, flipped or free-form triangles do.
//
// Triangles that share vertices (the two or four of one sprite) are cut with the same n, and
// every point on an edge is computed from the edge's two corners in one fixed order, so that
// neighbouring pieces meet exactly: no gaps and no pixels drawn twice.
class SdlTriangleSplitter {
public:
    // Pieces along an edge are capped; a group that would need more is left out with a log line
    // (only an absurd scale makes one).
    static constexpr int kMaxPiecesPerEdge = 128;

    // Looks at one batch (indices into vertices, three a triangle) drawn with a texture of that
    // pixel size. False when every triangle can go to SDL as it is.
    bool plan(const std::vector<SDL_Vertex>& vertices, const int* indices, size_t indexCount, const Size& texels);
    // Pieces along each edge of the batch's triangle t (0 … indexCount / 3 − 1): 1 to draw it as
    // it is, 0 to leave it out.
    int piecesPerEdge(size_t t) const { return _pieces[t]; }
    // The pieces of triangle t as a plain vertex list, three a triangle.
    const std::vector<SDL_Vertex>& cut(const std::vector<SDL_Vertex>& vertices, const int* indices, size_t t);

private:
    int findGroup(int vertex);

    std::vector<int> _pieces;
    std::vector<int> _group;  // union-find over vertex indices, -1: not in this batch
    std::vector<SDL_Vertex> _out;
};

}  // namespace eng
