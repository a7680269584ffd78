#pragma once

#include <string>

#include "engine/draw/Renderer.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"

namespace eng {

// A picture drawn in nine slices: the corners keep their size, the edges stretch along one axis
// and the centre along both, so that it can take any content size. Cap insets give the centre
// slice in the picture's points (origin at the picture's top-left corner); an empty rectangle
// takes the middle third. Corners shrink only when the size is smaller than two corners.
class Scale9Sprite : public Node {
public:
    static RefPtr<Scale9Sprite> create(const std::string& file, const Rect& rect = Rect(),
                                       const Rect& capInsets = Rect());
    static RefPtr<Scale9Sprite> createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets = Rect());
    static RefPtr<Scale9Sprite> createWithSpriteFrameName(const std::string& name,
                                                          const Rect& capInsets = Rect());

    Scale9Sprite();

    void setPreferredSize(const Size& size) { setContentSize(size); }
    const Size& getPreferredSize() const { return _contentSize; }
    void setCapInsets(const Rect& capInsets);
    const Rect& getCapInsets() const { return _capInsets; }
    // The size of the picture it was made from, in points.
    const Size& getOriginalSize() const { return _originalSize; }
    void setBlendFunc(const BlendFunc& blend) { _blend = blend; }

    std::string getShownName() const override { return _shownName; }
    void draw(Renderer& renderer, const AffineTransform& transform) override;

private:
    void initWithFrame(SpriteFrame* frame, const Rect& capInsets, const std::string& shownName);

    RefPtr<SpriteFrame> _frame;
    std::string _shownName;
    Size _originalSize;
    Rect _capInsets;
    BlendFunc _blend = BlendFunc::alphaNonPremultiplied();
};

}  // namespace eng
