#pragma once

#include <string>

#include "engine/draw/Renderer.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"

namespace eng {

// A textured rectangle: a picture file, a sprite-sheet frame or part of a texture. Its colour
// tints the picture (multiplied) and its opacity fades it. Anchor (0.5, 0.5).
// A picture or frame that cannot be found gives an empty, invisible sprite and one log line.
class Sprite : public Node {
public:
    // An empty sprite that shows nothing.
    static RefPtr<Sprite> create();
    static RefPtr<Sprite> create(const std::string& file);
    // Part of a picture; rect in points.
    static RefPtr<Sprite> create(const std::string& file, const Rect& rect);
    static RefPtr<Sprite> createWithTexture(Texture2D* texture);
    static RefPtr<Sprite> createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    static RefPtr<Sprite> createWithSpriteFrame(SpriteFrame* frame);
    static RefPtr<Sprite> createWithSpriteFrameName(const std::string& name);

    Sprite();

    // --- picture -------------------------------------------------------------------------------
    // Changes the texture only: the texture rectangle and the content size stay.
    virtual void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return _texture.get(); }
    // The part of the texture shown (points); the content size becomes the rectangle's size.
    void setTextureRect(const Rect& rect);
    void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return _rect; }
    bool isTextureRectRotated() const { return _rectRotated; }

    // Shows a frame: its texture, rectangle, rotation, trimming offset and untrimmed size.
    void setSpriteFrame(SpriteFrame* frame);
    // A frame of the sprite-frame cache; an unknown name keeps the picture and logs.
    void setSpriteFrame(const std::string& frameName);
    void setDisplayFrame(SpriteFrame* frame) { setSpriteFrame(frame); }
    void setDisplayFrame(const std::string& frameName) { setSpriteFrame(frameName); }
    // The frame last shown (nullptr when the picture came from a file or texture).
    SpriteFrame* getSpriteFrame() const { return _frame.get(); }
    SpriteFrame* getDisplayFrame() const { return _frame.get(); }
    bool isFrameDisplayed(const SpriteFrame* frame) const;
    // A frame of what the sprite shows now (the frame itself when it shows one), to show again later.
    RefPtr<SpriteFrame> captureDisplayedFrame() const;
    // Shows frame `index` of a cached animation (see AnimationCache); logs when there is none.
    void setDisplayFrameWithAnimationName(const std::string& animationName, size_t index);

    // The picture file name or the frame name shown.
    std::string getShownName() const override { return _shownName; }

    // --- look ----------------------------------------------------------------------------------
    void setFlipX(bool flip);
    void setFlipY(bool flip);
    bool isFlipX() const { return _flipX; }
    bool isFlipY() const { return _flipY; }
    void setBlendFunc(const BlendFunc& blend) { _blend = blend; }
    const BlendFunc& getBlendFunc() const { return _blend; }

    void draw(Renderer& renderer, const AffineTransform& transform) override;

protected:
    bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated);
    void updateOffsetPosition();
    Color4B vertexColor() const;

    RefPtr<Texture2D> _texture;
    RefPtr<SpriteFrame> _frame;
    std::string _shownName;
    Rect _rect;
    bool _rectRotated = false;
    Vec2 _unflippedOffsetFromCenter;
    Vec2 _offsetPosition;  // lower-left corner of the drawn quad inside the content rectangle
    bool _flipX = false, _flipY = false;
    BlendFunc _blend = BlendFunc::alphaNonPremultiplied();
};

}  // namespace eng
