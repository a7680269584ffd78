/*
 * Plays actions back to back on one time line. The constructor sums the durations into _ends, from
 * which update() tells how far the current action has come, starting and finishing as many actions
 * as one step covers. _current and _currentStarted keep the place between updates and show stop()
 * what is still open.
 */
#include "engine/scene/actions/Sequence.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace eng {

RefPtr<Sequence> Sequence::createWithArray(const std::vector<RefPtr<FiniteTimeAction>>& actions) {
    std::vector<RefPtr<FiniteTimeAction>> present;
    for (const auto& action : actions) {
        if (action)
            present.push_back(action);
        else
            log("Sequence::create: a missing action is left out");
    }
    return RefPtr<Sequence>(new Sequence(std::move(present)));
}

// Durations of 1, 0 and 2 give ends of 1, 1 and 3.
Sequence::Sequence(std::vector<RefPtr<FiniteTimeAction>> actions) : _actions(std::move(actions)) {
    double end = 0;
    for (const auto& action : _actions) {
        end += action->getDuration();
        _ends.push_back(end);
    }
    _duration = static_cast<float>(end);
}

RefPtr<Action> Sequence::clone() const {
    std::vector<RefPtr<FiniteTimeAction>> copies;
    for (const auto& action : _actions) copies.push_back(cloneAction(action.get()));
    return createWithArray(copies);
}

RefPtr<FiniteTimeAction> Sequence::reverse() const {
    std::vector<RefPtr<FiniteTimeAction>> reversed;
    for (auto it = _actions.rbegin(); it != _actions.rend(); ++it) {
        RefPtr<FiniteTimeAction> back = (*it)->reverse();
        // One action without a reverse leaves the whole sequence without one.
        if (!back) return nullptr;
        reversed.push_back(back);
    }
    return createWithArray(reversed);
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _current = 0;
    _currentStarted = false;
}

void Sequence::update(float t) {
    double now = t >= 1 ? _duration : static_cast<double>(t) * _duration;
    while (_target && _current < _actions.size()) {
        FiniteTimeAction* action = _actions[_current];
        if (!_currentStarted) {
            // Set before the call, so that a stop() made during the start reaches this action too.
            _currentStarted = true;
            action->startWithTarget(_target);
        }
        double start = _current == 0 ? 0 : _ends[_current - 1];
        double end = _ends[_current];
        if (t < 1 && now < end - kActionTimeEpsilon) {
            // With ends of 1 and 3, time 2 is halfway through the second action: (2 - 1) / (3 - 1)
            // = 0.5.
            double local = end > start ? (now - start) / (end - start) : 1;
            action->update(static_cast<float>(std::clamp(local, 0.0, 1.0)));
            return;
        }
        action->update(1);
        // The action may have stopped this sequence (a call-back that stops every action).
        if (!_target) return;
        // The place moves on before the action is stopped, so a stop() of the sequence from inside
        // that call finds nothing open.
        _currentStarted = false;
        ++_current;
        action->stop();
    }
}

void Sequence::stop() {
    bool stopCurrent = _target && _currentStarted && _current < _actions.size();
    _currentStarted = false;
    ActionInterval::stop();
    if (stopCurrent) _actions[_current]->stop();
}

}  // namespace eng
