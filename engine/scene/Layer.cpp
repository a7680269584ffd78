/*
 * Ties a layer's touch and back-key registration to its time on stage. The setters store the wish
 * and act on the dispatchers only while the layer is running; onEnter and onExit do the rest.
 * _touchRegistered records whether a touch registration is in place, so that leaving, changing
 * priority and destruction undo only what was done.
 */
#include "engine/scene/Layer.h"

#include "engine/scene/Director.h"
#include "engine/scene/KeypadDispatcher.h"
#include "engine/scene/TouchDispatcher.h"

namespace eng {

RefPtr<Layer> Layer::create() { return makeRef<Layer>(); }

Layer::Layer() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::getInstance().getWinSize());
}

Layer::~Layer() {
    // A layer leaves the dispatchers on exit; this covers one destroyed without exiting.
    if (_touchRegistered) Director::getInstance().getTouchDispatcher().removeDelegate(this);
    // No flag tells whether the layer is registered for keys, but removing an unknown handler does
    // nothing.
    if (_keypadEnabled) Director::getInstance().getKeypadDispatcher().removeDelegate(this);
}

void Layer::setTouchEnabled(bool enabled) {
    if (_touchEnabled == enabled) return;
    _touchEnabled = enabled;
    if (!_running) return;
    if (enabled) {
        registerWithTouchDispatcher();
        _touchRegistered = true;
    } else if (_touchRegistered) {
        unregisterWithTouchDispatcher();
        _touchRegistered = false;
    }
}

void Layer::setTouchPriority(int priority) {
    if (_touchPriority == priority) return;
    _touchPriority = priority;
    if (!_touchRegistered) return;
    // Priority is handed over only at registration, so the layer leaves and joins again with the
    // new value.
    unregisterWithTouchDispatcher();
    registerWithTouchDispatcher();
}

void Layer::setSwallowsTouches(bool swallows) {
    if (_swallowsTouches == swallows) return;
    _swallowsTouches = swallows;
    if (!_touchRegistered) return;
    unregisterWithTouchDispatcher();
    registerWithTouchDispatcher();
}

void Layer::setKeypadEnabled(bool enabled) {
    if (_keypadEnabled == enabled) return;
    _keypadEnabled = enabled;
    if (!_running) return;
    KeypadDispatcher& keypad = Director::getInstance().getKeypadDispatcher();
    if (enabled)
        keypad.addDelegate(this);
    else
        keypad.removeDelegate(this);
}

void Layer::registerWithTouchDispatcher() {
    Director::getInstance().getTouchDispatcher().addTargetedDelegate(this, _touchPriority, _swallowsTouches);
}

void Layer::unregisterWithTouchDispatcher() { Director::getInstance().getTouchDispatcher().removeDelegate(this); }

void Layer::onEnter() {
    if (_touchEnabled) {
        registerWithTouchDispatcher();
        _touchRegistered = true;
    }
    // Registering before Node::onEnter puts this layer ahead of children that register as they
    // enter; with newest-first dispatch, those children get the back key earlier.
    if (_keypadEnabled) Director::getInstance().getKeypadDispatcher().addDelegate(this);
    Node::onEnter();
}

void Layer::onExit() {
    if (_touchRegistered) {
        unregisterWithTouchDispatcher();
        _touchRegistered = false;
    }
    if (_keypadEnabled) Director::getInstance().getKeypadDispatcher().removeDelegate(this);
    Node::onExit();
}

}  // namespace eng
