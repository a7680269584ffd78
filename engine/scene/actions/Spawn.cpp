/*
 * Plays several actions at the same time, all started together. update() turns the spawn's
 * progress into time and from it works out the progress of each action, finishing the shorter ones
 * early. _running marks those not yet finished, so that an action that has ended is neither
 * updated nor stopped again.
 */
#include "engine/scene/actions/Spawn.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace eng {

RefPtr<Spawn> Spawn::createWithArray(const std::vector<RefPtr<FiniteTimeAction>>& actions) {
    std::vector<RefPtr<FiniteTimeAction>> present;
    for (const auto& action : actions) {
        if (action)
            present.push_back(action);
        else
            log("Spawn::create: a missing action is left out");
    }
    return RefPtr<Spawn>(new Spawn(std::move(present)));
}

Spawn::Spawn(std::vector<RefPtr<FiniteTimeAction>> actions) : _actions(std::move(actions)) {
    for (const auto& action : _actions) _duration = std::max(_duration, action->getDuration());
}

RefPtr<Action> Spawn::clone() const {
    std::vector<RefPtr<FiniteTimeAction>> copies;
    for (const auto& action : _actions) copies.push_back(cloneAction(action.get()));
    return createWithArray(copies);
}

RefPtr<FiniteTimeAction> Spawn::reverse() const {
    std::vector<RefPtr<FiniteTimeAction>> reversed;
    for (const auto& action : _actions) {
        RefPtr<FiniteTimeAction> back = action->reverse();
        // A single action without a reverse leaves the whole spawn without one.
        if (!back) return nullptr;
        reversed.push_back(back);
    }
    return createWithArray(reversed);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _running.assign(_actions.size(), true);
    for (const auto& action : _actions) action->startWithTarget(target);
}

void Spawn::update(float t) {
    double now = static_cast<double>(t) * _duration;
    for (size_t i = 0; i < _actions.size() && _target; ++i) {
        if (!_running[i]) continue;
        FiniteTimeAction* action = _actions[i];
        double duration = action->getDuration();
        if (t < 1 && now < duration - kActionTimeEpsilon) {
            // With actions of 1 s and 4 s, t = 0.125 is 0.5 s: the short one gets 0.5, the long
            // one 0.125.
            action->update(static_cast<float>(std::clamp(now / duration, 0.0, 1.0)));
            continue;
        }
        action->update(1);
        // The action may have stopped the spawn, and stop() has then dealt with all that were
        // running, this one included.
        if (!_target) return;
        _running[i] = false;
        action->stop();
    }
}

void Spawn::stop() {
    // The flags are copied and cleared before anything is stopped, so a nested stop() finds
    // nothing left to do.
    std::vector<bool> running = _running;
    _running.assign(_actions.size(), false);
    bool wasRunning = _target != nullptr;
    ActionInterval::stop();
    if (!wasRunning) return;
    for (size_t i = 0; i < _actions.size(); ++i)
        if (running[i]) _actions[i]->stop();
}

}  // namespace eng
