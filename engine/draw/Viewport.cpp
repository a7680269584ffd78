/*
 * Places a design area in an output of another shape and converts points between the two; fit()
 * derives the scale and borders that the other methods read.
 */
#include "engine/draw/Viewport.h"

#include <algorithm>
#include <cmath>

namespace eng {

Viewport Viewport::fit(const Size& design, float outputWidth, float outputHeight) {
    Viewport v;
    v.design = design;
    // The defaults, scale 1 and no borders, stand in here and avoid a division by zero.
    if (design.width <= 0 || design.height <= 0) return v;
    // The smaller ratio wins: 320 × 480 in 1080 × 1920 gives min(3.375, 4) = 3.375, so 1080 × 1620
    // pixels with 150 above and below.
    v.scale = std::min(outputWidth / design.width, outputHeight / design.height);
    v.offsetX = (outputWidth - design.width * v.scale) * 0.5f;
    v.offsetY = (outputHeight - design.height * v.scale) * 0.5f;
    return v;
}

Vec2 Viewport::toPixels(const Vec2& p) const {
    return {offsetX + p.x * scale, offsetY + (design.height - p.y) * scale};
}

Vec2 Viewport::toViewPoint(const Vec2& pixel) const {
    if (scale <= 0) return {};
    return {(pixel.x - offsetX) / scale, (pixel.y - offsetY) / scale};
}

Rect Viewport::pixelRect() const {
    return Rect(offsetX, offsetY, design.width * scale, design.height * scale);
}

PixelBounds Viewport::pixelBounds(const Rect* clip) const {
    Rect area = pixelRect();
    if (clip) {
        Vec2 topLeft = toPixels({clip->getMinX(), clip->getMaxY()});
        Vec2 bottomRight = toPixels({clip->getMaxX(), clip->getMinY()});
        float minX = std::max(area.getMinX(), topLeft.x), minY = std::max(area.getMinY(), topLeft.y);
        float maxX = std::min(area.getMaxX(), bottomRight.x), maxY = std::min(area.getMaxY(), bottomRight.y);
        // A clip outside the area gets size 0, not a negative one.
        area = Rect(minX, minY, std::max(0.f, maxX - minX), std::max(0.f, maxY - minY));
    }
    return {int(std::lround(area.getMinX())), int(std::lround(area.getMinY())), int(std::lround(area.getMaxX())),
            int(std::lround(area.getMaxY()))};
}

}  // namespace eng
