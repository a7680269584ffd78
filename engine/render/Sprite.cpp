/*
 * Builds a sprite's picture from a texture, a rectangle of it or a sprite frame, and draws it as
 * one quad. The factories always hand back a sprite, hidden when there is no picture, so callers
 * need no null check. Rectangles, offsets and sizes are kept in points and become pixels only for
 * drawing and for captured frames. The paths that set a rectangle end in the three-argument
 * setTextureRect, which sets the content size and derives the quad's position for draw to use.
 */
#include "engine/render/Sprite.h"

#include "engine/base/Log.h"
#include "engine/render/Animation.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/render/TextureRegion.h"
#include "engine/scene/Director.h"

namespace eng {

namespace {

RefPtr<Sprite> emptyInvisibleSprite() {
    RefPtr<Sprite> sprite = Sprite::create();
    sprite->setVisible(false);
    return sprite;
}

}  // namespace

RefPtr<Sprite> Sprite::create() { return makeRef<Sprite>(); }

RefPtr<Sprite> Sprite::create(const std::string& file) {
    Texture2D* texture = TextureCache::getInstance().addImage(file);
    if (!texture) return emptyInvisibleSprite();
    return createWithTexture(texture);
}

RefPtr<Sprite> Sprite::create(const std::string& file, const Rect& rect) {
    Texture2D* texture = TextureCache::getInstance().addImage(file);
    if (!texture) return emptyInvisibleSprite();
    return createWithTexture(texture, rect);
}

RefPtr<Sprite> Sprite::createWithTexture(Texture2D* texture) {
    if (!texture) return emptyInvisibleSprite();
    Size size = texture->getContentSize();
    return createWithTexture(texture, Rect(0, 0, size.width, size.height));
}

// A null texture makes initWithTexture return false, and the sprite is then hidden rather than
// dropped, so this overload also returns a usable object.
RefPtr<Sprite> Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    RefPtr<Sprite> sprite = create();
    if (!sprite->initWithTexture(texture, rect, rotated)) sprite->setVisible(false);
    return sprite;
}

RefPtr<Sprite> Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) return emptyInvisibleSprite();
    RefPtr<Sprite> sprite = create();
    sprite->setSpriteFrame(frame);
    return sprite;
}

// The name is looked up here rather than passed on, so that the log line can tell which frame was
// missing.
RefPtr<Sprite> Sprite::createWithSpriteFrameName(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(name);
    if (!frame) {
        log("Sprite: sprite frame '%s' not found", name.c_str());
        return emptyInvisibleSprite();
    }
    return createWithSpriteFrame(frame);
}

Sprite::Sprite() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

// The null check comes before any field is touched, so a failed call leaves the sprite as it was.
bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    if (!texture) return false;
    _texture = texture;
    _shownName = texture->getName();
    setTextureRect(rect, rotated, rect.size);
    return true;
}

// The frame is dropped because it would no longer match the texture; captureDisplayedFrame then
// builds a new one from the current fields.
void Sprite::setTexture(Texture2D* texture) {
    _texture = texture;
    _frame.reset();
    _shownName = texture ? texture->getName() : "";
}

void Sprite::setTextureRect(const Rect& rect) {
    // Clears the trimming offset of an earlier frame before the position is computed; otherwise
    // the new rectangle would be drawn shifted by it.
    _unflippedOffsetFromCenter = Vec2();
    setTextureRect(rect, false, rect.size);
}

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    _rect = rect;
    _rectRotated = rotated;
    setContentSize(untrimmedSize);
    updateOffsetPosition();
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) return;
    _frame = frame;
    _texture = frame->getTexture();
    _shownName = frame->getName();
    // Must be set before setTextureRect, which works out the quad's position from it.
    _unflippedOffsetFromCenter = frame->getOffset();
    setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
}

void Sprite::setSpriteFrame(const std::string& frameName) {
    SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(frameName);
    if (!frame) {
        log("Sprite: sprite frame '%s' not found", frameName.c_str());
        return;
    }
    setSpriteFrame(frame);
}

// Compares texture, rectangle and rotation by value, not the frame pointer, so two frame objects
// for the same region both count as displayed. Offset and untrimmed size are not compared.
bool Sprite::isFrameDisplayed(const SpriteFrame* frame) const {
    if (!frame || frame->getTexture() != _texture.get()) return false;
    return frame->getRect() == _rect && frame->isRotated() == _rectRotated;
}

RefPtr<SpriteFrame> Sprite::captureDisplayedFrame() const {
    if (_frame) return _frame;
    if (!_texture) return nullptr;
    float scale = Director::getInstance().getContentScaleFactor();
    // SpriteFrame stores pixels, so every length in points is multiplied by the content scale; its
    // point accessors divide by it again.
    RefPtr<SpriteFrame> frame = SpriteFrame::createWithTexture(_texture.get(), Rect(_rect.origin * scale, _rect.size * scale),
                                                               _rectRotated, _unflippedOffsetFromCenter * scale,
                                                               _contentSize * scale);
    frame->setName(_shownName);
    return frame;
}

void Sprite::setDisplayFrameWithAnimationName(const std::string& animationName, size_t index) {
    Animation* animation = AnimationCache::getInstance().getAnimation(animationName);
    // The index is checked against the frame count before use, so a bad one keeps the present
    // picture.
    if (!animation || index >= animation->getFrames().size()) {
        log("Sprite: animation '%s' has no frame %zu", animationName.c_str(), index);
        return;
    }
    setSpriteFrame(animation->getFrames()[index]->getSpriteFrame());
}

void Sprite::setFlipX(bool flip) {
    _flipX = flip;
    updateOffsetPosition();
}

void Sprite::setFlipY(bool flip) {
    _flipY = flip;
    updateOffsetPosition();
}

// Centres the trimmed rectangle in the content size, then shifts it by the trimming offset, which
// is mirrored on flipped axes. With content width 100, rectangle width 60 and offset 5, x is 5 +
// (100 - 60) * 0.5 = 25; flipped in x it is -5 + 20 = 15. It must run again whenever one of these
// inputs changes.
void Sprite::updateOffsetPosition() {
    Vec2 relative = _unflippedOffsetFromCenter;
    if (_flipX) relative.x = -relative.x;
    if (_flipY) relative.y = -relative.y;
    _offsetPosition = Vec2(relative.x + (_contentSize.width - _rect.size.width) * 0.5f,
                           relative.y + (_contentSize.height - _rect.size.height) * 0.5f);
}

Color4B Sprite::vertexColor() const {
    const Color3B& c = getDisplayedColor();
    return {c.r, c.g, c.b, getDisplayedOpacity()};
}

void Sprite::draw(Renderer& renderer, const AffineTransform& transform) {
    if (!_texture || _rect.size.width <= 0 || _rect.size.height <= 0) return;
    float scale = Director::getInstance().getContentScaleFactor();
    TextureRegion region{_texture.get(), Rect(_rect.origin * scale, _rect.size * scale), _rectRotated};
    Vertex quad[4];
    // The source rectangle starts at (0, 0) because it is relative to the region, while the target
    // rectangle is in points inside the node.
    region.fillQuad(quad, Rect(Vec2(), region.rectInPixels.size), Rect(_offsetPosition, _rect.size), transform,
                    vertexColor(), _flipX, _flipY);
    region.draw(renderer, _texture.get(), _blend, quad);
}

}  // namespace eng
