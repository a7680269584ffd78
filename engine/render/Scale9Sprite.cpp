/*
 * Draws a picture in nine patches, so that it can be resized while its corners keep their size and
 * only the edges and centre stretch. The factories that find a picture end in initWithFrame, which
 * records the frame and its size before the insets. draw works out the patches anew from the
 * insets and the current content size, so a resize needs no other step. Insets and content size
 * are in points, the frame's rectangle in pixels; the content scale factor links them.
 */
#include "engine/render/Scale9Sprite.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/render/TextureRegion.h"
#include "engine/scene/Director.h"

namespace eng {

namespace {

// Gives callers a usable node instead of null when there is no picture.
RefPtr<Scale9Sprite> emptyInvisible() {
    RefPtr<Scale9Sprite> sprite = makeRef<Scale9Sprite>();
    sprite->setVisible(false);
    return sprite;
}

// Three spans (start cap, middle, end cap) along one axis of the destination.
struct Spans {
    float start, middle, end;
};

// Caps of 30 and 10 in 100 give 30, 60, 10. In 20 they are halved to 15 and 5 with no middle,
// which keeps their proportion. The test for caps <= 0 avoids a division by zero.
Spans fitSpans(float startCap, float endCap, float total) {
    float caps = startCap + endCap;
    if (caps <= total || caps <= 0) return {startCap, total - caps, endCap};
    float shrink = total / caps;
    return {startCap * shrink, 0, endCap * shrink};
}

}  // namespace

RefPtr<Scale9Sprite> Scale9Sprite::create(const std::string& file, const Rect& rect, const Rect& capInsets) {
    Texture2D* texture = TextureCache::getInstance().addImage(file);
    if (!texture) return emptyInvisible();
    float scale = Director::getInstance().getContentScaleFactor();
    // An empty rect selects the whole texture, whose size is already in pixels and needs no
    // scaling.
    Rect pixels = rect.size.width > 0 && rect.size.height > 0
                      ? Rect(rect.origin * scale, rect.size * scale)
                      : Rect(0, 0, float(texture->getPixelsWide()), float(texture->getPixelsHigh()));
    RefPtr<Scale9Sprite> sprite = makeRef<Scale9Sprite>();
    sprite->initWithFrame(SpriteFrame::createWithTexture(texture, pixels), capInsets, file);
    return sprite;
}

RefPtr<Scale9Sprite> Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    if (!frame) return emptyInvisible();
    RefPtr<Scale9Sprite> sprite = makeRef<Scale9Sprite>();
    sprite->initWithFrame(frame, capInsets, frame->getName());
    return sprite;
}

RefPtr<Scale9Sprite> Scale9Sprite::createWithSpriteFrameName(const std::string& name, const Rect& capInsets) {
    SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(name);
    if (!frame) {
        log("Scale9Sprite: sprite frame '%s' not found", name.c_str());
        return emptyInvisible();
    }
    return createWithSpriteFrame(frame, capInsets);
}

Scale9Sprite::Scale9Sprite() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

void Scale9Sprite::initWithFrame(SpriteFrame* frame, const Rect& capInsets, const std::string& shownName) {
    _frame = frame;
    _shownName = shownName;
    // Must be set before setCapInsets, which may divide it into thirds.
    _originalSize = frame->getRect().size;
    setCapInsets(capInsets);
    setContentSize(_originalSize);
}

void Scale9Sprite::setCapInsets(const Rect& capInsets) {
    if (capInsets.size.width > 0 && capInsets.size.height > 0) {
        _capInsets = capInsets;
        return;
    }
    // Without usable insets the middle third stretches: a 90 x 60 picture gets Rect(30, 20, 30,
    // 20).
    float w = _originalSize.width / 3, h = _originalSize.height / 3;
    _capInsets = Rect(w, h, w, h);
}

void Scale9Sprite::draw(Renderer& renderer, const AffineTransform& transform) {
    if (!_frame || !_frame->getTexture()) return;
    float scale = Director::getInstance().getContentScaleFactor();
    const Rect& frameRect = _frame->getRectInPixels();
    TextureRegion region{_frame->getTexture(), frameRect, _frame->isRotated()};

    // Source slices in picture pixels (top to bottom), destination slices in points (bottom up).
    float srcX[3] = {_capInsets.getMinX() * scale, _capInsets.size.width * scale, 0};
    srcX[2] = frameRect.size.width - srcX[0] - srcX[1];
    float srcY[3] = {_capInsets.getMinY() * scale, _capInsets.size.height * scale, 0};
    srcY[2] = frameRect.size.height - srcY[0] - srcY[1];
    // Caps go back to points, so they keep their natural size on screen at any scale factor.
    Spans dx = fitSpans(srcX[0] / scale, srcX[2] / scale, _contentSize.width);
    Spans dy = fitSpans(srcY[0] / scale, srcY[2] / scale, _contentSize.height);
    float dstW[3] = {dx.start, dx.middle, dx.end};
    float dstH[3] = {dy.start, dy.middle, dy.end};  // top, middle, bottom

    const Color3B& c = getDisplayedColor();
    Color4B color{c.r, c.g, c.b, getDisplayedOpacity()};
    // Rows run from the top: the source offset grows downwards, while the destination starts at
    // the full height and shrinks, as node coordinates point up.
    float srcTop = 0, dstTop = _contentSize.height;
    for (int row = 0; row < 3; ++row) {
        float srcLeft = 0, dstLeft = 0;
        for (int col = 0; col < 3; ++col) {
            // Skips patches without area, such as the middle ones when the caps had to shrink.
            if (srcX[col] > 0 && srcY[row] > 0 && dstW[col] > 0 && dstH[row] > 0) {
                Vertex quad[4];
                region.fillQuad(quad, Rect(srcLeft, srcTop, srcX[col], srcY[row]),
                                Rect(dstLeft, dstTop - dstH[row], dstW[col], dstH[row]), transform, color);
                region.draw(renderer, _frame->getTexture(), _blend, quad);
            }
            // Positions advance for skipped patches too, which keeps the later ones in place.
            srcLeft += srcX[col];
            dstLeft += dstW[col];
        }
        srcTop += srcY[row];
        dstTop -= dstH[row];
    }
}

}  // namespace eng
