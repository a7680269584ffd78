/*
 * Covers the screen with one colour, using this node's opacity as its alpha. The inherited visit()
 * draws the shown scene first, so the colour lies over it. The shown scene is switched while the
 * colour is opaque, which hides the jump.
 */
#include "engine/scene/TransitionFade.h"

#include "engine/base/Log.h"
#include "engine/draw/Renderer.h"
#include "engine/scene/actions/CallFunc.h"
#include "engine/scene/Director.h"
#include "engine/scene/actions/FadeIn.h"
#include "engine/scene/actions/FadeOut.h"
#include "engine/scene/actions/Sequence.h"

namespace eng {

RefPtr<TransitionFade> TransitionFade::create(float duration, Scene* scene, const Color3B& color) {
    if (!scene) {
        log("TransitionFade::create: no scene");
        return nullptr;
    }
    return RefPtr<TransitionFade>(new TransitionFade(duration, scene, color));
}

TransitionFade::TransitionFade(float duration, Scene* scene, const Color3B& color)
    : TransitionScene(duration, scene), _fadeColor(color) {
    // Begins transparent, so the outgoing scene isn't covered before the first fade step.
    setOpacity(0);
}

// The quad's opacity is this node's opacity, driven by the fade actions.
void TransitionFade::onEnter() {
    TransitionScene::onEnter();
    float half = _duration / 2;
    // For a duration of 1, the scenes switch at 0.5 and finish() runs at 1, once the colour has
    // cleared.
    runAction(Sequence::create(FadeIn::create(half), CallFunc::create([this] { hideOutShowIn(); }),
                               FadeOut::create(half), CallFunc::create([this] { finish(); })));
}

void TransitionFade::draw(Renderer& renderer, const AffineTransform&) {
    if (getDisplayedOpacity() == 0) return;
    Size size = Director::getInstance().getWinSize();
    renderer.drawSolidRect(Rect(0, 0, size.width, size.height),
                           Color4B{_fadeColor.r, _fadeColor.g, _fadeColor.b, getDisplayedOpacity()});
}

}  // namespace eng
