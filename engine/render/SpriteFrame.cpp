/*
 * Keeps a frame's geometry in pixels and converts it to points on request. The content scale is
 * read at each call, so a later change of scale shows up in the next result.
 */
#include "engine/render/SpriteFrame.h"

#include "engine/scene/Director.h"

namespace eng {

namespace {
float contentScale() { return Director::getInstance().getContentScaleFactor(); }
}  // namespace

RefPtr<SpriteFrame> SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rectInPixels, bool rotated,
                                                   const Vec2& offsetInPixels, const Size& originalSizeInPixels) {
    RefPtr<SpriteFrame> frame(new SpriteFrame());
    frame->_texture = texture;
    frame->_rectInPixels = rectInPixels;
    frame->_rotated = rotated;
    frame->_offsetInPixels = offsetInPixels;
    frame->_originalSizeInPixels = originalSizeInPixels;
    return frame;
}

RefPtr<SpriteFrame> SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rectInPixels) {
    return createWithTexture(texture, rectInPixels, false, Vec2(), rectInPixels.size);
}

// Origin and size are both divided: at scale 2, a rectangle at (64, 0) of 32 × 16 pixels becomes
// (32, 0) of 16 × 8 points.
Rect SpriteFrame::getRect() const {
    float s = contentScale();
    return Rect(_rectInPixels.origin / s, _rectInPixels.size / s);
}

Vec2 SpriteFrame::getOffset() const { return _offsetInPixels / contentScale(); }

Size SpriteFrame::getOriginalSize() const { return _originalSizeInPixels / contentScale(); }

}  // namespace eng
