#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Object.h"
#include "engine/render/Texture2D.h"

namespace eng {

// A named rectangle of a texture, as a sprite sheet describes it. Stored in pixels; the point
// accessors divide by the content scale factor.
//  - rect: where the (possibly trimmed) picture lies in the texture; when rotated it is stored
//    turned 90° clockwise, so it covers rect.height × rect.width pixels of the texture.
//  - offset: centre of the trimmed picture relative to the centre of the untrimmed one (y up).
//  - originalSize: the untrimmed size.
class SpriteFrame : public Object {
public:
    static RefPtr<SpriteFrame> createWithTexture(Texture2D* texture, const Rect& rectInPixels, bool rotated,
                                                 const Vec2& offsetInPixels, const Size& originalSizeInPixels);
    // The whole rectangle, untrimmed and unrotated.
    static RefPtr<SpriteFrame> createWithTexture(Texture2D* texture, const Rect& rectInPixels);

    Texture2D* getTexture() const { return _texture.get(); }
    const Rect& getRectInPixels() const { return _rectInPixels; }
    bool isRotated() const { return _rotated; }
    const Vec2& getOffsetInPixels() const { return _offsetInPixels; }
    const Size& getOriginalSizeInPixels() const { return _originalSizeInPixels; }

    Rect getRect() const;
    Vec2 getOffset() const;
    Size getOriginalSize() const;

    // The frame's name in the sprite-frame cache ("" for frames made by hand).
    const std::string& getName() const { return _name; }
    void setName(const std::string& name) { _name = name; }

private:
    SpriteFrame() = default;

    RefPtr<Texture2D> _texture;
    Rect _rectInPixels;
    bool _rotated = false;
    Vec2 _offsetInPixels;
    Size _originalSizeInPixels;
    std::string _name;
};

}  // namespace eng
