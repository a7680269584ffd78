#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Object.h"
#include "engine/scene/SchedulerKey.h"

namespace eng {

class Action;
class Renderer;
class Scheduler;
class ActionManager;
class Touch;

constexpr int kInvalidTag = -1;
constexpr unsigned kRepeatForever = 0xfffffffe;

// A node of the scene graph. Children are drawn and hit in order of z, then order of adding.
// The parent owns its children; a node owns its user object.
class Node : public Object {
public:
    static RefPtr<Node> create();
    Node();
    ~Node() override;

    // --- hierarchy -------------------------------------------------------------------------
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int zOrder);
    virtual void addChild(Node* child, int zOrder, int tag);
    // With clean-up the child's timers and actions stop for good (recursively).
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeAllChildren(bool cleanup = true);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    virtual void reorderChild(Node* child, int zOrder);
    Node* getChildByTag(int tag) const;
    // Children sorted by z, then order of adding.
    const std::vector<RefPtr<Node>>& getChildren() const;
    size_t getChildrenCount() const { return _children.size(); }
    Node* getParent() const { return _parent; }

    int getZOrder() const { return _zOrder; }
    void setZOrder(int z);  // reorders in the parent
    int getTag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }
    const std::string& getName() const { return _name; }
    void setName(const std::string& name) { _name = name; }
    Object* getUserObject() const { return _userObject.get(); }
    void setUserObject(Object* object) { _userObject = object; }

    // What the node shows, for tests, the runner's tapnode and scene dumps: a picture or frame
    // name for sprites, the text for labels, "" otherwise.
    virtual std::string getShownName() const { return ""; }

    // --- geometry --------------------------------------------------------------------------
    virtual void setPosition(const Vec2& p);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return _position; }
    float getPositionX() const { return _position.x; }
    float getPositionY() const { return _position.y; }
    void setPositionX(float x) { setPosition(Vec2(x, _position.y)); }
    void setPositionY(float y) { setPosition(Vec2(_position.x, y)); }

    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return _anchorPoint; }
    Vec2 getAnchorPointInPoints() const;
    // Layers and scenes place their lower-left corner at their position.
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return _ignoreAnchorPointForPosition; }

    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return _contentSize; }

    virtual void setScale(float s);
    virtual void setScaleX(float s);
    virtual void setScaleY(float s);
    void setScale(float sx, float sy);
    float getScale() const { return _scaleX; }
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }

    // Degrees, clockwise.
    virtual void setRotation(float degrees);
    float getRotation() const { return _rotation; }

    // Turn about the vertical (z angle) and horizontal (x angle) axes, in degrees, as an orbiting
    // camera sees it: drawn as a horizontal scale of cos(z) and a vertical scale of cos(x) about
    // the anchor point. A quarter turn ends edge-on.
    void setOrbitAngles(float zDegrees, float xDegrees);
    float getOrbitAngleZ() const { return _orbitZ; }
    float getOrbitAngleX() const { return _orbitX; }

    virtual void setVisible(bool visible) { _visible = visible; }
    bool isVisible() const { return _visible; }

    // --- colour and opacity ------------------------------------------------------------------
    // Cascading passes this node's displayed colour/opacity multiplicatively to its children.
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return _realOpacity; }
    uint8_t getDisplayedOpacity() const { return _displayedOpacity; }
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return _realColor; }
    const Color3B& getDisplayedColor() const { return _displayedColor; }
    void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeOpacityEnabled() const { return _cascadeOpacity; }
    void setCascadeColorEnabled(bool enabled);
    bool isCascadeColorEnabled() const { return _cascadeColor; }
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);
    virtual void updateDisplayedColor(const Color3B& parentColor);

    // --- transforms --------------------------------------------------------------------------
    AffineTransform getNodeToParentTransform() const;
    AffineTransform getParentToNodeTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // Relative to the anchor point.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;
    // Content rectangle in the parent's coordinates.
    Rect getBoundingBox() const;
    // Visible on stage: this node and every ancestor visible, and attached to the running scene.
    bool isVisibleOnStage() const;

    // --- lifecycle ---------------------------------------------------------------------------
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops timers and actions for good, recursively.
    virtual void cleanup();
    bool isRunning() const { return _running; }

    // --- timers ------------------------------------------------------------------------------
    // The member function is the key: scheduling it again changes its interval.
    template <class T>
    void schedule(void (T::*fn)(float), float interval = 0, unsigned repeat = kRepeatForever, float delay = 0) {
        T* self = static_cast<T*>(this);
        scheduleKeyed(SchedulerKey::of(fn), [self, fn](float dt) { (self->*fn)(dt); }, interval, repeat, delay);
    }
    template <class T>
    void schedule(void (T::*fn)(), float interval = 0, unsigned repeat = kRepeatForever, float delay = 0) {
        T* self = static_cast<T*>(this);
        scheduleKeyed(SchedulerKey::of(fn), [self, fn](float) { (self->*fn)(); }, interval, repeat, delay);
    }
    template <class F>
        requires std::is_member_function_pointer_v<F>
    void scheduleOnce(F fn, float delay) {
        schedule(fn, 0, 0, delay);
    }
    template <class F>
        requires std::is_member_function_pointer_v<F>
    void unschedule(F fn) {
        unscheduleKeyed(SchedulerKey::of(fn));
    }
    template <class F>
        requires std::is_member_function_pointer_v<F>
    bool isScheduled(F fn) const {
        return isScheduledKeyed(SchedulerKey::of(fn));
    }
    // Callable timers, keyed by a name.
    void schedule(std::function<void(float)> callback, const std::string& key, float interval = 0,
                  unsigned repeat = kRepeatForever, float delay = 0);
    void scheduleOnce(std::function<void(float)> callback, const std::string& key, float delay);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    // Calls update(dt) every frame.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt);
    void unscheduleAllSelectors();

    void scheduleKeyed(const SchedulerKey& key, std::function<void(float)> callback, float interval,
                       unsigned repeat, float delay);
    void unscheduleKeyed(const SchedulerKey& key);
    bool isScheduledKeyed(const SchedulerKey& key) const;

    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();

    // --- actions -----------------------------------------------------------------------------
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // --- drawing -----------------------------------------------------------------------------
    // Sorts children, draws children with negative z, itself, then the rest.
    virtual void visit(Renderer& renderer, const AffineTransform& parentTransform);
    virtual void draw(Renderer& renderer, const AffineTransform& transform);

    unsigned getOrderOfArrival() const { return _orderOfArrival; }

protected:
    Scheduler& scheduler() const;
    ActionManager& actionManager() const;
    void sortChildrenIfNeeded() const;
    void setParent(Node* parent) { _parent = parent; }
    void insertChild(Node* child, int z);
    void detachChild(Node* child, bool cleanup);
    // The children as they are now; lifecycle calls walk this copy so that callbacks may change
    // the list meanwhile.
    std::vector<RefPtr<Node>> childrenSnapshot() const;

    mutable std::vector<RefPtr<Node>> _children;
    mutable bool _childrenDirty = false;
    Node* _parent = nullptr;
    int _zOrder = 0;
    unsigned _orderOfArrival = 0;
    int _tag = kInvalidTag;
    std::string _name;
    RefPtr<Object> _userObject;

    Vec2 _position;
    Vec2 _anchorPoint;
    Size _contentSize;
    float _scaleX = 1, _scaleY = 1;
    float _rotation = 0;
    float _rotationCos = 1;
    float _rotationSin = 0;
    float _orbitZ = 0, _orbitX = 0;
    bool _ignoreAnchorPointForPosition = false;
    bool _visible = true;
    bool _running = false;
    bool _enterTransitionFinished = false;

    uint8_t _realOpacity = 255, _displayedOpacity = 255;
    Color3B _realColor, _displayedColor;
    bool _cascadeOpacity = false, _cascadeColor = false;
};

}  // namespace eng
