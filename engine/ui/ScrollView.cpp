/*
 * Moves a container node behind a fixed view rectangle in answer to touches and keeps it moving
 * between frames. Three flags say what drives it: _dragging, _animating (a timed slide) and
 * _decelerating (a glide). scrollTick serves whichever is set and takes itself off the schedule
 * when none is. A press becomes a drag after the slop distance; its release starts a glide at the
 * speed of the last frames, or goes straight to relocateContainer, which slides the content back
 * inside the bounds. Offset changes pass through applyOffset, which calls the subclass hook and
 * then the delegate.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/draw/Renderer.h"
#include "engine/ui/ScrollViewDelegate.h"

namespace eng {

namespace {
// Share of the gliding speed kept per 1/60 s, inside the bounds and past an end.
constexpr float kDecelerationPerFrame = 0.95f;
constexpr float kOverscrollDecelerationPerFrame = 0.5f;
// Gliding stops below this speed (points per second).
constexpr float kStopSpeed = 30;
// The release speed is measured over this many frames of the drag.
constexpr size_t kVelocityFrames = 3;
}  // namespace

RefPtr<ScrollView> ScrollView::create(const Size& viewSize, Node* container) {
    RefPtr<ScrollView> view = makeRef<ScrollView>();
    view->initWithViewSize(viewSize, container);
    return view;
}

ScrollView::ScrollView() {
    _touchPriority = 0;
    _swallowsTouches = false;
}

ScrollView::~ScrollView() = default;

bool ScrollView::initWithViewSize(const Size& viewSize, Node* container) {
    RefPtr<Node> content = container ? RefPtr<Node>(container) : Node::create();
    // The view size comes first because setContainer sets the offset, and clamping that offset
    // needs the view size.
    setViewSize(viewSize);
    setContainer(content);
    setTouchEnabled(true);
    return true;
}

void ScrollView::setContainer(Node* container) {
    if (!container || container == _container.get()) return;
    if (_container) Layer::removeChild(_container, true);
    _container = container;
    container->setIgnoreAnchorPointForPosition(false);
    container->setAnchorPoint(Vec2(0, 0));
    // Layer's own addChild attaches the container to this node; the overloads below send other
    // children into the container.
    Layer::addChild(container);
    Layer::setContentSize(container->getContentSize());
    setContentOffset(Vec2(0, 0));
}

void ScrollView::setViewSize(const Size& size) {
    _viewSize = size;
}

void ScrollView::setContentSize(const Size& size) {
    if (_container) _container->setContentSize(size);
    Layer::setContentSize(size);
}

const Size& ScrollView::getContentSize() const {
    return _container ? _container->getContentSize() : Node::getContentSize();
}

Vec2 ScrollView::getContentOffset() const {
    return _container ? _container->getPosition() : Vec2();
}

// A view 300 wide over content 1000 wide at scale 1 gives 300 - 1000 = -700. Content 200 wide
// gives +100, which is above the maximum of 0; clampedOffset has to cope with that reversed range.
Vec2 ScrollView::minContainerOffset() const {
    if (!_container) return {};
    const Size& content = _container->getContentSize();
    return {_viewSize.width - content.width * _container->getScaleX(),
            _viewSize.height - content.height * _container->getScaleY()};
}

Vec2 ScrollView::maxContainerOffset() const {
    return {0, 0};
}

Vec2 ScrollView::clampedOffset(const Vec2& offset) const {
    Vec2 low = minContainerOffset(), high = maxContainerOffset();
    // Content narrower than the view keeps its left edge at the view's left edge, content lower
    // than the view its top at the view's top.
    float x = std::min(std::max(offset.x, low.x), high.x);
    // When the content is smaller than the view, low is above high and the bound applied last
    // wins. In a view 400 high, content 150 high has low.y = 250, so y ends at 250 and the content
    // fills 250 to 400, the top of the view. For x the upper bound is applied last, which gives 0,
    // the left edge.
    float y = std::max(std::min(offset.y, high.y), low.y);
    return {x, y};
}

void ScrollView::setContentOffset(const Vec2& offset, bool animated) {
    Vec2 target = _bounceable ? offset : clampedOffset(offset);
    if (animated) {
        setContentOffsetInDuration(target, kBounceDuration);
        return;
    }
    // A direct set ends a glide or slide in progress; otherwise the next tick would move the
    // container away again.
    _decelerating = false;
    _animating = false;
    applyOffset(target);
}

void ScrollView::setContentOffsetInDuration(const Vec2& offset, float duration) {
    _decelerating = false;
    // A zero duration must not reach stepAnimation, which divides by it.
    if (duration <= 0) {
        _animating = false;
        applyOffset(offset);
        return;
    }
    _animating = true;
    _animationFrom = getContentOffset();
    _animationTo = offset;
    _animationDuration = duration;
    _animationElapsed = 0;
    startTicking();
}

// The hook runs before the delegate, so a subclass has already adapted to the new offset when the
// delegate looks at it.
void ScrollView::applyOffset(const Vec2& offset) {
    if (!_container) return;
    _container->setPosition(offset);
    onContentOffsetChanged();
    if (_delegate) _delegate->scrollViewDidScroll(this);
}

void ScrollView::setZoomScale(float scale) {
    if (!_container) return;
    if (scale <= 0) {
        log("ScrollView::setZoomScale: %f - the scale must be positive", scale);
        return;
    }
    // The content point under the view's centre is noted before scaling and brought back there
    // afterwards. With a view 300 wide, offset -100 and scale 1 to 2, that point is x = 250; it
    // lands at -100 + 500 = 400 and needs a shift of 150 - 400 = -250, so the offset becomes -350.
    Vec2 centre = convertToWorldSpace(Vec2(_viewSize.width / 2, _viewSize.height / 2));
    Vec2 centreInContent = _container->convertToNodeSpace(centre);
    _container->setScale(scale);
    Vec2 centreAfter = _container->convertToWorldSpace(centreInContent);
    Vec2 shift = convertToNodeSpace(centre) - convertToNodeSpace(centreAfter);
    // The delegate hears of the zoom while the offset is still uncorrected; the scroll call
    // follows from applyOffset. The result is not clamped.
    if (_delegate) _delegate->scrollViewDidZoom(this);
    applyOffset(getContentOffset() + shift);
}

float ScrollView::getZoomScale() const {
    return _container ? _container->getScale() : 1;
}

Rect ScrollView::getViewRect() const {
    return getNodeToWorldTransform().applyToRect(Rect(Vec2(), _viewSize));
}

void ScrollView::relocateContainer(bool animated) {
    Vec2 current = getContentOffset();
    Vec2 target = clampedOffset(current);
    // Content already inside the bounds causes no movement and no delegate call.
    if (target == current) return;
    if (animated) {
        setContentOffsetInDuration(target, kBounceDuration);
    } else {
        _animating = false;
        applyOffset(target);
    }
}

void ScrollView::addChild(Node* child) {
    addChild(child, child ? child->getZOrder() : 0);
}

void ScrollView::addChild(Node* child, int zOrder) {
    addChild(child, zOrder, child ? child->getTag() : kInvalidTag);
}

// The shorter overloads end here, so the choice of parent is made once. Only the container itself,
// or a child added before there is a container, becomes a direct child of the scroll view.
void ScrollView::addChild(Node* child, int zOrder, int tag) {
    if (_container && child != _container.get())
        _container->addChild(child, zOrder, tag);
    else
        Layer::addChild(child, zOrder, tag);
}

void ScrollView::visit(Renderer& renderer, const AffineTransform& parentTransform) {
    if (!isVisible()) return;
    if (!_clippingToBounds) {
        Layer::visit(renderer, parentTransform);
        return;
    }
    // The clip rectangle has to be pushed before Layer::visit draws the children, so the world
    // transform is worked out here.
    AffineTransform world = parentTransform.concat(getNodeToParentTransform());
    renderer.pushClipRect(world.applyToRect(Rect(Vec2(), _viewSize)));
    Layer::visit(renderer, parentTransform);
    renderer.popClipRect();
}

Vec2 ScrollView::restrictToDirection(const Vec2& v) const {
    switch (_direction) {
        case ScrollViewDirection::Horizontal: return {v.x, 0};
        case ScrollViewDirection::Vertical: return {0, v.y};
        case ScrollViewDirection::Both: break;
    }
    return v;
}

bool ScrollView::onTouchBegan(Touch* touch) {
    if (_trackedTouch || !_container || !isVisibleOnStage()) return false;
    if (!getViewRect().containsPoint(touch->getLocation())) return false;
    _trackedTouch = touch;
    // A press catches moving content where it is. If the finger then lifts without scrolling,
    // onTouchEnded still relocates, so a spring-back interrupted by the press is completed.
    _decelerating = false;
    _animating = false;
    _dragging = true;
    _touchMoved = false;
    _touchPoint = convertTouchToNodeSpace(touch);
    _pendingMove = Vec2();
    _moveSamples.clear();
    startTicking();
    return true;
}

void ScrollView::onTouchMoved(Touch* touch) {
    if (touch != _trackedTouch.get()) return;
    Vec2 point = convertTouchToNodeSpace(touch);
    Vec2 move = restrictToDirection(point - _touchPoint);
    if (!_touchMoved) {
        // _touchPoint is left alone here, so small moves add up from the press point: 3 points and
        // then 5 more in the same direction make 8, which passes the slop of 7. Movement across
        // the scroll direction was already removed and does not count.
        if (move.length() < kTouchSlop) return;
        // Scrolling starts here, without a jump of the content.
        _touchMoved = true;
        _touchPoint = point;
        return;
    }
    _touchPoint = point;
    // Several moves may arrive within one frame; they gather here until scrollTick turns them into
    // one sample.
    _pendingMove += move;
    Vec2 offset = getContentOffset() + move;
    applyOffset(_bounceable ? offset : clampedOffset(offset));
}

void ScrollView::onTouchEnded(Touch* touch) {
    if (touch != _trackedTouch.get()) return;
    bool moved = _touchMoved;
    // Read before endTouch, which clears the samples and the pending movement.
    Vec2 velocity = releaseVelocity();
    endTouch();
    if (moved && velocity.length() >= kStopSpeed) {
        _velocity = velocity;
        _decelerating = true;
        startTicking();
        return;
    }
    relocateContainer(true);
}

void ScrollView::onTouchCancelled(Touch* touch) {
    if (touch != _trackedTouch.get()) return;
    endTouch();
    // A cancelled touch does not glide, however fast it was.
    relocateContainer(true);
}

void ScrollView::endTouch() {
    _trackedTouch.reset();
    _dragging = false;
    _touchMoved = false;
    _pendingMove = Vec2();
    _moveSamples.clear();
}

void ScrollView::setTouchEnabled(bool enabled) {
    if (!enabled && _trackedTouch) {
        endTouch();
        relocateContainer(true);
    }
    Layer::setTouchEnabled(enabled);
}

void ScrollView::onExit() {
    // No spring-back is started when the node leaves the stage.
    if (_trackedTouch) endTouch();
    Layer::onExit();
}

Vec2 ScrollView::releaseVelocity() const {
    Vec2 distance = _pendingMove;
    // Movement since the last tick has no measured time yet, so the last frame's length stands in
    // for it; without such movement no time is added, which would lower the speed. Three samples
    // of 10, 12 and 14 points at 1/60 s each give 36 / 0.05 = 720 points per second.
    float time = distance == Vec2() ? 0 : _lastFrameTime;
    for (const MoveSample& sample : _moveSamples) {
        distance += sample.delta;
        time += sample.duration;
    }
    return time > 0 ? distance / time : Vec2();
}

void ScrollView::startTicking() {
    schedule(&ScrollView::scrollTick);
}

void ScrollView::scrollTick(float dt) {
    if (dt > 0) _lastFrameTime = dt;
    if (_dragging) {
        // A sample is taken even when the finger rests. After three still frames the samples are
        // all zero, so lifting the finger then starts no glide.
        _moveSamples.push_back({_pendingMove, dt});
        _pendingMove = Vec2();
        while (_moveSamples.size() > kVelocityFrames) _moveSamples.pop_front();
    } else if (_animating) {
        stepAnimation(dt);
    } else if (_decelerating) {
        stepDeceleration(dt);
    }
    // Checked after the steps, because a glide that ends may have started a slide that still needs
    // ticks.
    if (!_dragging && !_animating && !_decelerating) unschedule(&ScrollView::scrollTick);
}

void ScrollView::stepAnimation(float dt) {
    _animationElapsed += dt;
    float t = std::min(1.0f, _animationElapsed / _animationDuration);
    // Cleared before applyOffset, so a new slide that the delegate starts from its callback is
    // kept.
    if (t >= 1) _animating = false;
    applyOffset(_animationFrom + (_animationTo - _animationFrom) * t);
}

void ScrollView::stepDeceleration(float dt) {
    Vec2 offset = getContentOffset() + _velocity * dt;
    if (!_bounceable) {
        Vec2 clamped = clampedOffset(offset);
        // Without bouncing, an axis that hits its bound loses its speed while the other glides on.
        if (clamped.x != offset.x) _velocity.x = 0;
        if (clamped.y != offset.y) _velocity.y = 0;
        offset = clamped;
    }
    applyOffset(offset);
    bool pastAnEnd = !(clampedOffset(offset) == offset);
    // Raising the factor to the number of 1/60 s frames makes the slowdown independent of the
    // frame rate: a tick of 1/30 s counts as 2 frames and keeps 0.95 * 0.95 = 0.9025 of the speed.
    float frames = dt * 60;
    _velocity = _velocity * std::pow(pastAnEnd ? kOverscrollDecelerationPerFrame : kDecelerationPerFrame, frames);
    if (_velocity.length() < kStopSpeed) {
        _decelerating = false;
        relocateContainer(true);
    }
}

}  // namespace eng
