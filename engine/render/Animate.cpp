/*
 * Turns an action's running time into picture changes on a sprite. The constructor works out where
 * in a loop a frame begins, startWithTarget rewinds the playback state, and update moves forward
 * through those start times, showing the frames whose moment has come. The position is kept
 * between updates, so startWithTarget must run before a replay. stop puts back the picture
 * captured at the start, when one was kept.
 */
#include "engine/render/Animate.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/render/Sprite.h"

namespace eng {

namespace {

float durationOf(const Animation* animation) {
    return animation ? animation->getDuration() * float(std::max(1u, animation->getLoops())) : 0.f;
}

}  // namespace

RefPtr<Animate> Animate::create(Animation* animation) {
    if (!animation) log("Animate: no animation given; the action only waits");
    return RefPtr<Animate>(new Animate(animation));
}

Animate::Animate(Animation* animation) : ActionInterval(durationOf(animation)), _animation(animation) {
    if (!animation) return;
    float total = animation->getTotalDelayUnits();
    float accumulated = 0;
    for (const auto& frame : animation->getFrames()) {
        // Delays of 1, 2 and 1 units give starts of 0, 0.25 and 0.75; a zero total puts every
        // start at 0.
        _splitTimes.push_back(total > 0 ? accumulated / total : 0.f);
        accumulated += frame->getDelayUnits();
    }
}

RefPtr<Action> Animate::clone() const { return RefPtr<Animate>(new Animate(_animation.get())); }

RefPtr<FiniteTimeAction> Animate::reverse() const {
    if (!_animation) return RefPtr<Animate>(new Animate(nullptr));
    std::vector<RefPtr<AnimationFrame>> frames(_animation->getFrames().rbegin(), _animation->getFrames().rend());
    RefPtr<Animation> reversed = Animation::create(frames, _animation->getDelayPerUnit(), _animation->getLoops());
    // Animation::create takes no restore flag, so it is carried over separately.
    reversed->setRestoreOriginalFrame(_animation->getRestoreOriginalFrame());
    return RefPtr<Animate>(new Animate(reversed));
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _nextFrame = 0;
    _executedLoops = 0;
    _originalFrame.reset();
    auto* sprite = dynamic_cast<Sprite*>(target);
    if (sprite && _animation && _animation->getRestoreOriginalFrame()) _originalFrame = sprite->captureDisplayedFrame();
}

void Animate::update(float t) {
    auto* sprite = dynamic_cast<Sprite*>(_target);
    if (!sprite || !_animation) return;
    unsigned loops = std::max(1u, _animation->getLoops());
    if (t < 1) {
        t *= float(loops);
        unsigned loop = unsigned(t);
        // With two loops, t = 0.75 becomes 1.5: loop 1 begins again at frame 0 and the fraction
        // left is 0.5.
        if (loop > _executedLoops) {
            _nextFrame = 0;
            _executedLoops = loop;
        }
        t = std::fmod(t, 1.f);
    }
    const auto& frames = _animation->getFrames();
    // At t = 1 the folding above is skipped, so the remaining frames of the last loop are still
    // shown.
    for (size_t i = _nextFrame; i < frames.size() && _splitTimes[i] <= t; ++i) {
        sprite->setSpriteFrame(frames[i]->getSpriteFrame());
        _nextFrame = i + 1;
    }
}

void Animate::stop() {
    auto* sprite = dynamic_cast<Sprite*>(_target);
    if (sprite && _originalFrame) sprite->setSpriteFrame(_originalFrame);
    _originalFrame.reset();
    ActionInterval::stop();
}

}  // namespace eng
