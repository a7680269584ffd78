/*
 * Draws one untextured quad over the node's content size. The colour given at creation is split
 * into the node's colour and opacity, and draw joins the displayed values again, so later changes
 * to either show in the next frame. Resizing just sets the content size.
 */
#include "engine/render/LayerColor.h"

#include "engine/scene/Director.h"

namespace eng {

RefPtr<LayerColor> LayerColor::create() { return create(Color4B{0, 0, 0, 0}); }

RefPtr<LayerColor> LayerColor::create(const Color4B& color) {
    const Size& win = Director::getInstance().getWinSize();
    return create(color, win.width, win.height);
}

RefPtr<LayerColor> LayerColor::create(const Color4B& color, float width, float height) {
    RefPtr<LayerColor> layer = makeRef<LayerColor>();
    layer->initWithColor(color, width, height);
    return layer;
}

LayerColor::LayerColor() = default;

void LayerColor::initWithColor(const Color4B& color, float width, float height) {
    setColor(Color3B{color.r, color.g, color.b});
    setOpacity(color.a);
    setContentSize(Size(width, height));
}

void LayerColor::changeWidth(float width) { setContentSize(Size(width, _contentSize.height)); }

void LayerColor::changeHeight(float height) { setContentSize(Size(_contentSize.width, height)); }

void LayerColor::changeWidthAndHeight(float width, float height) { setContentSize(Size(width, height)); }

void LayerColor::draw(Renderer& renderer, const AffineTransform& transform) {
    const Color3B& c = getDisplayedColor();
    Color4B color{c.r, c.g, c.b, getDisplayedOpacity()};
    // Under plain alpha blending an alpha of 0 changes no pixel, so the quad is skipped; under
    // other blend functions the colour may still count.
    if (color.a == 0 && _blend == BlendFunc::alphaNonPremultiplied()) return;
    float w = _contentSize.width, h = _contentSize.height;
    // Corners run bottom left, bottom right, top left, top right, each transformed from node
    // space.
    Vertex quad[4] = {{transform.apply({0, 0}), color, {0, 0}},
                      {transform.apply({w, 0}), color, {1, 0}},
                      {transform.apply({0, h}), color, {0, 1}},
                      {transform.apply({w, h}), color, {1, 1}}};
    renderer.drawQuad(nullptr, _blend, quad);
}

}  // namespace eng
