#pragma once

#include "engine/base/Object.h"

namespace eng {

class Node;

constexpr int kActionTagInvalid = -1;
// Frame times add up in float steps; an action due within this margin ends now, not a frame late.
constexpr double kActionTimeEpsilon = 1e-6;

// Base of every action. A running action is stepped once per frame by the action manager.
class Action : public Object {
public:
    virtual RefPtr<Action> clone() const = 0;
    virtual bool isDone() const;
    virtual void startWithTarget(Node* target);
    // Called when the action is done or removed.
    virtual void stop();
    virtual void step(float dt);
    // t is the progress from 0 to 1.
    virtual void update(float t);

    Node* getTarget() const { return _target; }
    Node* getOriginalTarget() const { return _originalTarget; }
    int getTag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }
    // True between startWithTarget and stop.
    bool isRunning() const { return _target != nullptr; }

protected:
    Node* _target = nullptr;
    Node* _originalTarget = nullptr;
    int _tag = kActionTagInvalid;
};

// An action with a duration.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return _duration; }
    void setDuration(float d) { _duration = d; }
    virtual RefPtr<FiniteTimeAction> reverse() const;

protected:
    float _duration = 0;
};

// An action over time: update(t) with t = elapsed / duration, 0 … 1. Subclass it for game
// actions: override startWithTarget, update and stop (call the base versions).
class ActionInterval : public FiniteTimeAction {
public:
    bool isDone() const override;
    void startWithTarget(Node* target) override;
    // Advances the elapsed time by dt and calls update with the progress.
    void step(float dt) override;
    float getElapsed() const { return static_cast<float>(_elapsed); }

protected:
    explicit ActionInterval(float duration = 0);
    // elapsed / duration, 1 once the duration is reached (and for a zero duration).
    float progress() const;
    double _elapsed = 0;
};

// An action that happens at once.
class ActionInstant : public FiniteTimeAction {
public:
    bool isDone() const override { return true; }
    void step(float dt) override;
};

// A typed copy of an action (clone() answers the base type).
template <class T>
RefPtr<T> cloneAction(const T* action) {
    return action ? dynamicRefCast<T>(action->clone()) : nullptr;
}

}  // namespace eng
