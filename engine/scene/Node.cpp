/*
 * Implements the scene graph: ownership and order of children, inherited colour and opacity,
 * transforms, stage lifecycle, and drawing. Timers and actions live in the Director's scheduler
 * and action manager, keyed by the node, and are paused or resumed as _running changes. Lifecycle
 * calls go from a node down to its children over a snapshot, since callbacks may edit the tree.
 * Child order is settled lazily: changes set _childrenDirty, and the next ordered read or visit
 * sorts. Displayed colour and opacity are pushed down when they change, while transforms are
 * computed on request.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/base/Log.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/Touch.h"
#include "engine/scene/TransitionScene.h"

namespace eng {

namespace {

// Shared by all nodes and raised on each insertion or reordering, so siblings with equal z have
// distinct numbers that break the tie.
unsigned nextOrderOfArrival = 1;

float radians(float degrees) { return degrees * std::numbers::pi_v<float> / 180.0f; }

// Multiplies two values as fractions of 255, rounded to nearest: 100 and 130 give (13000 + 127) /
// 255 = 51, where plain division would give 50. A factor of 255 leaves the value unchanged.
uint8_t multiply(uint8_t value, uint8_t factor) {
    return static_cast<uint8_t>((static_cast<unsigned>(value) * factor + 127) / 255);
}

// A root is on stage when it is the running scene or the scene a running transition shows.
bool isOnStage(const Node* root) {
    Scene* running = Director::getInstance().getRunningScene();
    if (!running) return false;
    if (root == running) return true;
    auto* transition = dynamic_cast<TransitionScene*>(running);
    return transition && root == transition->getShownScene();
}

}  // namespace

RefPtr<Node> Node::create() { return makeRef<Node>(); }

Node::Node() = default;

Node::~Node() {
    // Children held by other references outlive this node, so their bare parent pointers must not
    // be left dangling.
    for (const RefPtr<Node>& child : _children) child->setParent(nullptr);
}

// --- hierarchy ---------------------------------------------------------------------------------

void Node::addChild(Node* child) {
    if (child) addChild(child, child->_zOrder, child->_tag);
}

void Node::addChild(Node* child, int zOrder) {
    if (child) addChild(child, zOrder, child->_tag);
}

// The other overloads end here with the child's own z and tag. A refused child keeps its tag, z
// and parent, because the checks come before any change.
void Node::addChild(Node* child, int zOrder, int tag) {
    if (!child || child == this) {
        log("Node::addChild: no child or the node itself, ignored");
        return;
    }
    if (child->_parent) {
        log("Node::addChild: the child already has a parent, ignored");
        return;
    }
    child->_tag = tag;
    insertChild(child, zOrder);
    // Inherited values are set before onEnter, so the child's callbacks already see the right
    // displayed colour and opacity.
    if (_cascadeOpacity) child->updateDisplayedOpacity(_displayedOpacity);
    if (_cascadeColor) child->updateDisplayedColor(_displayedColor);
    if (_running && !child->_running) {
        child->onEnter();
        // If this node is still waiting for its own onEnterTransitionDidFinish, that later call
        // reaches the new child too.
        if (_enterTransitionFinished) child->onEnterTransitionDidFinish();
    }
}

void Node::insertChild(Node* child, int z) {
    child->_zOrder = z;
    child->_orderOfArrival = nextOrderOfArrival++;
    child->setParent(this);
    _children.emplace_back(child);
    // The child goes to the end whatever its z; the next sort puts it in place.
    _childrenDirty = true;
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->_parent != this) return;
    detachChild(child, cleanup);
}

void Node::detachChild(Node* child, bool cleanup) {
    // The list may hold the last reference to the child, and the callbacks below may drop others.
    RefPtr<Node> hold(child);
    // Exit and clean-up run while the child is still attached, so its callbacks can reach the
    // parent.
    if (child->_running) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    // The callbacks above may already have moved the child elsewhere.
    if (child->_parent != this) return;
    child->setParent(nullptr);
    // Searched only now, because the callbacks may have shifted or sorted the list.
    auto it = std::find(_children.begin(), _children.end(), hold);
    if (it != _children.end()) _children.erase(it);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag))
        removeChild(child, cleanup);
    else
        log("Node::removeChildByTag: no child with tag %d", tag);
}

void Node::removeAllChildren(bool cleanup) {
    // A callback for one child may have removed or moved a later one; the parent check skips it.
    for (const RefPtr<Node>& child : childrenSnapshot())
        if (child->_parent == this) detachChild(child, cleanup);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (_parent) _parent->removeChild(this, cleanup);
}

void Node::reorderChild(Node* child, int zOrder) {
    if (!child || child->_parent != this) return;
    child->_zOrder = zOrder;
    // A fresh number puts the child after siblings of the same z, even when its z has not changed.
    child->_orderOfArrival = nextOrderOfArrival++;
    _childrenDirty = true;
}

void Node::setZOrder(int z) {
    if (_parent)
        _parent->reorderChild(this, z);
    else
        _zOrder = z;
}

Node* Node::getChildByTag(int tag) const {
    // Among children sharing a tag, the first in z order is returned. The search does not go into
    // grandchildren.
    for (const RefPtr<Node>& child : getChildren())
        if (child->_tag == tag) return child;
    return nullptr;
}

// The reference is to the live list, so adding or removing children invalidates iteration over it;
// use childrenSnapshot where callbacks may do that.
const std::vector<RefPtr<Node>>& Node::getChildren() const {
    sortChildrenIfNeeded();
    return _children;
}

void Node::sortChildrenIfNeeded() const {
    if (!_childrenDirty) return;
    // std::sort does not keep equal elements in order, so the arrival number is compared as well.
    std::sort(_children.begin(), _children.end(), [](const RefPtr<Node>& a, const RefPtr<Node>& b) {
        if (a->_zOrder != b->_zOrder) return a->_zOrder < b->_zOrder;
        return a->_orderOfArrival < b->_orderOfArrival;
    });
    _childrenDirty = false;
}

std::vector<RefPtr<Node>> Node::childrenSnapshot() const { return getChildren(); }

// --- geometry ----------------------------------------------------------------------------------

void Node::setPosition(const Vec2& p) { _position = p; }

void Node::setAnchorPoint(const Vec2& anchor) { _anchorPoint = anchor; }

Vec2 Node::getAnchorPointInPoints() const {
    return {_anchorPoint.x * _contentSize.width, _anchorPoint.y * _contentSize.height};
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) { _ignoreAnchorPointForPosition = ignore; }

void Node::setContentSize(const Size& size) { _contentSize = size; }

// Writes both fields directly, whereas the two-value overload goes through the virtual setters, so
// overrides of setScaleX and setScaleY see only the latter.
void Node::setScale(float s) { _scaleX = _scaleY = s; }
void Node::setScaleX(float s) { _scaleX = s; }
void Node::setScaleY(float s) { _scaleY = s; }

void Node::setScale(float sx, float sy) {
    setScaleX(sx);
    setScaleY(sy);
}

void Node::setRotation(float degrees) {
    _rotation = degrees;
    // Kept with the angle: a frame's transforms need them for every turned node.
    _rotationCos = degrees != 0 ? std::cos(radians(degrees)) : 1.0f;
    _rotationSin = degrees != 0 ? std::sin(radians(degrees)) : 0.0f;
}

void Node::setOrbitAngles(float zDegrees, float xDegrees) {
    _orbitZ = zDegrees;
    _orbitX = xDegrees;
}

// --- colour and opacity ------------------------------------------------------------------------

void Node::setOpacity(uint8_t opacity) {
    _realOpacity = opacity;
    // Without a cascading parent the factor is 255, which leaves the node's own opacity as it is.
    uint8_t parentOpacity = (_parent && _parent->_cascadeOpacity) ? _parent->_displayedOpacity : 255;
    updateDisplayedOpacity(parentOpacity);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    // Always computed from the real value, so repeated updates do not compound: real 128 under a
    // parent shown at 128 gives 64 each time.
    _displayedOpacity = multiply(_realOpacity, parentOpacity);
    if (!_cascadeOpacity) return;
    for (const RefPtr<Node>& child : _children) child->updateDisplayedOpacity(_displayedOpacity);
}

void Node::setColor(const Color3B& color) {
    _realColor = color;
    Color3B parentColor = (_parent && _parent->_cascadeColor) ? _parent->_displayedColor : Color3B::white();
    updateDisplayedColor(parentColor);
}

void Node::updateDisplayedColor(const Color3B& parentColor) {
    _displayedColor = {multiply(_realColor.r, parentColor.r), multiply(_realColor.g, parentColor.g),
                       multiply(_realColor.b, parentColor.b)};
    if (!_cascadeColor) return;
    for (const RefPtr<Node>& child : _children) child->updateDisplayedColor(_displayedColor);
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    _cascadeOpacity = enabled;
    // Switching off sends the neutral 255, which frees the children from the factor they had
    // received before.
    uint8_t passed = enabled ? _displayedOpacity : 255;
    for (const RefPtr<Node>& child : _children) child->updateDisplayedOpacity(passed);
}

void Node::setCascadeColorEnabled(bool enabled) {
    _cascadeColor = enabled;
    Color3B passed = enabled ? _displayedColor : Color3B::white();
    for (const RefPtr<Node>& child : _children) child->updateDisplayedColor(passed);
}

// --- transforms --------------------------------------------------------------------------------

AffineTransform Node::getNodeToParentTransform() const {
    // position ∘ orbit ∘ rotation ∘ scale ∘ (−anchor): rotation and scales turn about the anchor.
    Vec2 anchor = getAnchorPointInPoints();
    // When the anchor is ignored, the position names the lower-left corner. Adding the anchor
    // offset keeps that corner in place for an unscaled, unturned node, while turning and scaling
    // still happen about the anchor.
    Vec2 origin = _ignoreAnchorPointForPosition ? _position + anchor : _position;
    const float cosR = _rotationCos, sinR = _rotationSin;
    float orbitX = _orbitZ != 0 ? std::cos(radians(_orbitZ)) : 1.0f;
    float orbitY = _orbitX != 0 ? std::cos(radians(_orbitX)) : 1.0f;
    // Clockwise rotation: x' = cos·x + sin·y, y' = −sin·x + cos·y.
    AffineTransform t;
    // The orbit factors act after the rotation: orbitX scales both x terms and orbitY both y
    // terms, so the squeeze follows the parent's axes. At a rotation of 90 degrees a = 0 and b =
    // -1, so the node's right side points down.
    t.a = orbitX * cosR * _scaleX;
    t.b = -orbitY * sinR * _scaleX;
    t.c = orbitX * sinR * _scaleY;
    t.d = orbitY * cosR * _scaleY;
    // Chosen so that the anchor lands on origin. With scale 2, anchor offset (10, 10) and origin
    // (100, 50), tx = 80 and ty = 30, and the anchor maps to (20 + 80, 20 + 30).
    t.tx = origin.x - (t.a * anchor.x + t.c * anchor.y);
    t.ty = origin.y - (t.b * anchor.x + t.d * anchor.y);
    return t;
}

AffineTransform Node::getParentToNodeTransform() const { return getNodeToParentTransform().inverse(); }

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // Each ancestor's transform is applied after those below it. Nothing is cached, so each call
    // walks up to the root.
    for (const Node* p = _parent; p; p = p->_parent) t = p->getNodeToParentTransform().concat(t);
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const { return getWorldToNodeTransform().apply(worldPoint); }

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const { return getNodeToWorldTransform().apply(nodePoint); }

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    // The result counts from the anchor instead of the lower-left corner: in a node of width 100
    // with anchor 0.5, local x 70 becomes 20.
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const { return convertToNodeSpace(touch->getLocation()); }

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().applyToRect(Rect(0, 0, _contentSize.width, _contentSize.height));
}

bool Node::isVisibleOnStage() const {
    const Node* node = this;
    // The loop stops at the root, whose own visibility is tested with the stage check.
    for (; node->_parent; node = node->_parent)
        if (!node->_visible) return false;
    return node->_visible && isOnStage(node);
}

// --- lifecycle ---------------------------------------------------------------------------------

void Node::onEnter() {
    // Set before the children enter, so a child added by a callback enters through addChild. One
    // that was taken out and put back that way is already running, and the loop does not enter it
    // twice.
    _running = true;
    _enterTransitionFinished = false;
    resumeSchedulerAndActions();
    for (const RefPtr<Node>& child : childrenSnapshot())
        if (child->_parent == this && !child->_running) child->onEnter();
}

void Node::onEnterTransitionDidFinish() {
    _enterTransitionFinished = true;
    for (const RefPtr<Node>& child : childrenSnapshot())
        if (child->_parent == this && child->_running) child->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart() {
    for (const RefPtr<Node>& child : childrenSnapshot())
        if (child->_parent == this && child->_running) child->onExitTransitionDidStart();
}

void Node::onExit() {
    _running = false;
    _enterTransitionFinished = false;
    // Timers and actions are only paused here, so a node that enters again picks them up; cleanup
    // is what removes them.
    pauseSchedulerAndActions();
    for (const RefPtr<Node>& child : childrenSnapshot())
        if (child->_running) child->onExit();
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllSelectors();
    for (const RefPtr<Node>& child : childrenSnapshot()) child->cleanup();
}

// --- timers ------------------------------------------------------------------------------------

Scheduler& Node::scheduler() const { return Director::getInstance().getScheduler(); }

ActionManager& Node::actionManager() const { return Director::getInstance().getActionManager(); }

void Node::schedule(std::function<void(float)> callback, const std::string& key, float interval, unsigned repeat,
                    float delay) {
    scheduleKeyed(SchedulerKey::named(key), std::move(callback), interval, repeat, delay);
}

void Node::scheduleOnce(std::function<void(float)> callback, const std::string& key, float delay) {
    // Interval 0 and repeat 0 leave a single call after the delay.
    schedule(std::move(callback), key, 0, 0, delay);
}

void Node::unschedule(const std::string& key) { unscheduleKeyed(SchedulerKey::named(key)); }

bool Node::isScheduled(const std::string& key) const { return isScheduledKeyed(SchedulerKey::named(key)); }

void Node::scheduleUpdate() {
    // The callback holds a bare pointer to this node; registering it with the node as target lets
    // unscheduleAllSelectors remove it along with the others.
    scheduleKeyed(SchedulerKey::update(), [this](float dt) { update(dt); }, 0, kRepeatForever, 0);
}

void Node::unscheduleUpdate() { unscheduleKeyed(SchedulerKey::update()); }

void Node::update(float) {}

void Node::unscheduleAllSelectors() { scheduler().unscheduleAllForTarget(this); }

void Node::scheduleKeyed(const SchedulerKey& key, std::function<void(float)> callback, float interval,
                         unsigned repeat, float delay) {
    // A timer set on a node that is off stage starts paused and waits for onEnter to resume it.
    scheduler().schedule(key, this, std::move(callback), interval, repeat, delay, !_running);
}

void Node::unscheduleKeyed(const SchedulerKey& key) { scheduler().unschedule(key, this); }

bool Node::isScheduledKeyed(const SchedulerKey& key) const { return scheduler().isScheduled(key, this); }

void Node::pauseSchedulerAndActions() {
    scheduler().pauseTarget(this);
    actionManager().pauseTarget(this);
}

void Node::resumeSchedulerAndActions() {
    scheduler().resumeTarget(this);
    actionManager().resumeTarget(this);
}

// --- actions -----------------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (!action) {
        log("Node::runAction: no action, ignored");
        return nullptr;
    }
    // Like timers, an action given to a node off stage waits for onEnter.
    actionManager().addAction(action, this, !_running);
    return action;
}

void Node::stopAllActions() { actionManager().removeAllActionsFromTarget(this); }

void Node::stopAction(Action* action) { actionManager().removeAction(action); }

void Node::stopActionByTag(int tag) { actionManager().removeActionByTag(tag, this); }

Action* Node::getActionByTag(int tag) const { return actionManager().getActionByTag(tag, this); }

size_t Node::getNumberOfRunningActions() const { return actionManager().getNumberOfRunningActionsInTarget(this); }

// --- drawing -----------------------------------------------------------------------------------

void Node::visit(Renderer& renderer, const AffineTransform& parentTransform) {
    // Returning here hides the whole subtree, whatever the children's own visibility.
    if (!_visible) return;
    AffineTransform transform = parentTransform.concat(getNodeToParentTransform());
    sortChildrenIfNeeded();
    size_t i = 0;
    // The index carries over to the second loop, which relies on the sort having put negative z
    // first. Both loops walk the live list, so a draw override must not add, remove or reorder
    // this node's children.
    for (; i < _children.size() && _children[i]->_zOrder < 0; ++i) _children[i]->visit(renderer, transform);
    draw(renderer, transform);
    for (; i < _children.size(); ++i) _children[i]->visit(renderer, transform);
}

void Node::draw(Renderer&, const AffineTransform&) {}

}  // namespace eng
