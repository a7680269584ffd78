#pragma once

#include "engine/draw/Renderer.h"
#include "engine/scene/Layer.h"

namespace eng {

// A layer filled with one colour (with alpha as its opacity). Window-sized unless given a size.
class LayerColor : public Layer {
public:
    static RefPtr<LayerColor> create();
    static RefPtr<LayerColor> create(const Color4B& color);
    static RefPtr<LayerColor> create(const Color4B& color, float width, float height);

    LayerColor();

    void changeWidth(float width);
    void changeHeight(float height);
    void changeWidthAndHeight(float width, float height);

    void setBlendFunc(const BlendFunc& blend) { _blend = blend; }
    const BlendFunc& getBlendFunc() const { return _blend; }

    void draw(Renderer& renderer, const AffineTransform& transform) override;

private:
    void initWithColor(const Color4B& color, float width, float height);
    BlendFunc _blend = BlendFunc::alphaNonPremultiplied();
};

}  // namespace eng
