#pragma once

#include "engine/base/Geometry.h"

namespace eng {

// Whole output pixels (origin top left): left and top included, right and bottom excluded.
struct PixelBounds {
    int left = 0, top = 0, right = 0, bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
};

// Where the design area lies in an output of some pixel size: scaled as large as it fits,
// keeping its aspect ratio, centred, with borders on the two other sides (letterbox).
struct Viewport {
    float scale = 1;    // pixels per design point
    float offsetX = 0;  // pixels from the output's left edge
    float offsetY = 0;  // pixels from the output's top edge
    Size design;

    static Viewport fit(const Size& design, float outputWidth, float outputHeight);

    // Window point (origin bottom left) to output pixel (origin top left).
    Vec2 toPixels(const Vec2& windowPoint) const;
    // Output pixel (origin top left) to view point (design points, origin top left).
    Vec2 toViewPoint(const Vec2& pixel) const;
    // The design area in output pixels (origin top left).
    Rect pixelRect() const;
    // The design area in whole output pixels, narrowed to a clip rectangle in window points
    // when one is given (what a backend's clip or scissor rectangle covers).
    PixelBounds pixelBounds(const Rect* clip = nullptr) const;
};

}  // namespace eng
