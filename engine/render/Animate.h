#pragma once

#include <vector>

#include "engine/render/Animation.h"
#include "engine/scene/actions/Action.h"

namespace eng {

class Sprite;

// Plays an animation on a sprite: each frame is shown for its delay, the whole animation
// `loops` times. With restoreOriginalFrame the sprite shows its former picture again when the
// action stops. Without an animation (or on a target that is not a sprite) it only waits.
class Animate : public ActionInterval {
public:
    static RefPtr<Animate> create(Animation* animation);

    Animation* getAnimation() const { return _animation.get(); }

    RefPtr<Action> clone() const override;
    RefPtr<FiniteTimeAction> reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    explicit Animate(Animation* animation);

    RefPtr<Animation> _animation;
    std::vector<float> _splitTimes;  // start of each frame, as a fraction of one loop
    size_t _nextFrame = 0;
    unsigned _executedLoops = 0;
    RefPtr<SpriteFrame> _originalFrame;
};

}  // namespace eng
