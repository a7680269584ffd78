#pragma once

#include <SDL2/SDL_render.h>

#include <optional>
#include <vector>

#include "engine/base/Geometry.h"

namespace eng {

// Two triangles that together are an upright, unturned, unflipped picture rectangle: on screen
// an axis-aligned rectangle, in the texture a whole-texel rectangle in the same orientation,
// one colour at every corner. SDL's copy draws such a rectangle exactly (one texel a pixel
// at 1:1, bilinear scaling otherwise) and fast, without going through the triangle rasteriser.
struct SdlQuadCopy {
    SDL_Rect source;       // texels
    SDL_Rect destination;  // output pixels, edges rounded so that neighbouring rectangles meet
    SDL_Color color;

    // The triangles at indices[0 … 5] as such a copy, when they are one; texels is the
    // texture's size in pixels.
    static std::optional<SdlQuadCopy> find(const std::vector<SDL_Vertex>& vertices, const int* indices,
                                           const Size& texels);
};

}  // namespace eng
