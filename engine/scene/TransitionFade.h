#pragma once

#include "engine/base/Geometry.h"
#include "engine/scene/TransitionScene.h"

namespace eng {

// Fades a colour over the outgoing scene during the first half, then away from the incoming scene
// during the second half.
class TransitionFade : public TransitionScene {
public:
    static RefPtr<TransitionFade> create(float duration, Scene* scene, const Color3B& color = Color3B::black());

    void onEnter() override;
    void draw(Renderer& renderer, const AffineTransform& transform) override;
    const Color3B& getFadeColor() const { return _fadeColor; }

protected:
    TransitionFade(float duration, Scene* scene, const Color3B& color);
    Color3B _fadeColor;
};

}  // namespace eng
