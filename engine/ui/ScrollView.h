#pragma once

#include <deque>

#include "engine/scene/Layer.h"
#include "engine/scene/Touch.h"

namespace eng {

class ScrollViewDelegate;

enum class ScrollViewDirection { Horizontal, Vertical, Both };

// A window onto a larger container node. The finger drags the container; released, it glides on
// with the speed of the last moves, slows down each frame and comes to rest inside the bounds,
// springing back when it went past an end. Drawing is clipped to the view rectangle. Children
// added to the scroll view go into the container. The content size is the container's size.
// Touches inside the view rectangle are taken (default priority 0, not swallowed), one at a time.
class ScrollView : public Layer {
public:
    static RefPtr<ScrollView> create(const Size& viewSize, Node* container = nullptr);
    ScrollView();
    ~ScrollView() override;
    // A new transparent container is made when none is given.
    bool initWithViewSize(const Size& viewSize, Node* container = nullptr);

    Node* getContainer() const { return _container.get(); }
    void setContainer(Node* container);
    const Size& getViewSize() const { return _viewSize; }
    void setViewSize(const Size& size);
    ScrollViewDirection getDirection() const { return _direction; }
    virtual void setDirection(ScrollViewDirection direction) { _direction = direction; }
    bool isBounceable() const { return _bounceable; }
    void setBounceable(bool bounceable) { _bounceable = bounceable; }
    bool isClippingToBounds() const { return _clippingToBounds; }
    void setClippingToBounds(bool clipping) { _clippingToBounds = clipping; }
    ScrollViewDelegate* getDelegate() const { return _delegate; }
    void setDelegate(ScrollViewDelegate* delegate) { _delegate = delegate; }

    // The container's position. Without bouncing the offset is kept inside the bounds; animated,
    // the container slides there in kBounceDuration.
    void setContentOffset(const Vec2& offset, bool animated = false);
    void setContentOffsetInDuration(const Vec2& offset, float duration);
    Vec2 getContentOffset() const;
    // Bounds of the content offset: the content's far end at the view's far end (min) and its
    // start at the view's start (max, (0, 0)). Content smaller than the view rests at the view's
    // top left.
    Vec2 minContainerOffset() const;
    Vec2 maxContainerOffset() const;

    // Scales the container about the view's centre.
    void setZoomScale(float scale);
    float getZoomScale() const;

    void setContentSize(const Size& size) override;
    const Size& getContentSize() const;
    // The view rectangle in window coordinates.
    Rect getViewRect() const;
    bool isDragging() const { return _dragging; }
    // The finger has travelled far enough to scroll.
    bool isTouchMoved() const { return _touchMoved; }
    bool isScrolling() const { return _decelerating || _animating; }

    void addChild(Node* child) override;
    void addChild(Node* child, int zOrder) override;
    void addChild(Node* child, int zOrder, int tag) override;
    void visit(Renderer& renderer, const AffineTransform& parentTransform) override;
    void setTouchEnabled(bool enabled) override;
    void onExit() override;

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;

    static constexpr float kBounceDuration = 0.15f;
    // Distance a finger travels before the view starts to scroll, so that a tap may jitter.
    static constexpr float kTouchSlop = 7;

protected:
    // Called on every offset change before the delegate hears of it.
    virtual void onContentOffsetChanged() {}
    void relocateContainer(bool animated);
    Vec2 clampedOffset(const Vec2& offset) const;
    void endTouch();

private:
    struct MoveSample {
        Vec2 delta;
        float duration;
    };
    void applyOffset(const Vec2& offset);
    Vec2 restrictToDirection(const Vec2& v) const;
    void startTicking();
    void scrollTick(float dt);
    void stepAnimation(float dt);
    void stepDeceleration(float dt);
    Vec2 releaseVelocity() const;

    RefPtr<Node> _container;
    Size _viewSize;
    ScrollViewDirection _direction = ScrollViewDirection::Both;
    bool _bounceable = true;
    bool _clippingToBounds = true;
    ScrollViewDelegate* _delegate = nullptr;

    RefPtr<Touch> _trackedTouch;
    Vec2 _touchPoint;                // last finger position in this node's space
    bool _dragging = false;
    bool _touchMoved = false;
    Vec2 _pendingMove;               // finger movement since the last frame
    float _lastFrameTime = 1.0f / 60;
    std::deque<MoveSample> _moveSamples;

    bool _decelerating = false;
    Vec2 _velocity;  // points per second

    bool _animating = false;
    Vec2 _animationFrom, _animationTo;
    float _animationDuration = 0, _animationElapsed = 0;
};

}  // namespace eng
