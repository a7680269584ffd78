#pragma once

#include "engine/base/Geometry.h"
#include "engine/draw/Renderer.h"

namespace eng {

class Texture2D;

// The part of a texture that holds one picture, possibly stored turned 90° clockwise (as sprite
// sheets store rotated frames). Maps points of the upright picture to texture coordinates.
struct TextureRegion {
    const Texture2D* texture = nullptr;
    Rect rectInPixels;  // origin in the texture (top left), size of the upright picture
    bool rotated = false;

    // (u, v): pixels from the upright picture's top-left corner.
    Vec2 texCoordAt(float u, float v) const;

    // The quad (bottom-left, bottom-right, top-left, top-right) that shows the sub-rectangle
    // `part` of the picture (pixels, origin top left) over `area` (node points, origin bottom
    // left), transformed to window points.
    void fillQuad(Vertex quad[4], const Rect& part, const Rect& area, const AffineTransform& transform,
                  const Color4B& color, bool flipX = false, bool flipY = false) const;

    // Draws a quad made by fillQuad. A rotated region goes as four triangles around a centre
    // vertex: SDL's software renderer turns two triangles that form an axis-aligned rectangle
    // into a plain (possibly flipped) copy and loses a quarter turn of the texture coordinates.
    void draw(Renderer& renderer, Texture2D* texture, const BlendFunc& blend, const Vertex quad[4]) const;
};

}  // namespace eng
