#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Object.h"

namespace eng {

class Node;
class Scene;
class Touch;

// Runs the director without a window, for tests and scripted runs: a fresh director (design
// area 320 × 480, content scale 2), a fresh temporary writable folder and a fresh user store;
// frames of exactly 1/60 s; touches and the back key given as a player gives them; nodes found
// by what they show. The destructor ends every scene and removes the temporary folder.
class HeadlessHarness {
public:
    static constexpr float kFrameSeconds = 1.0f / 60;

    HeadlessHarness();
    ~HeadlessHarness();
    HeadlessHarness(const HeadlessHarness&) = delete;
    HeadlessHarness& operator=(const HeadlessHarness&) = delete;

    const std::string& getWritablePath() const { return _writablePath; }

    void runWithScene(Scene* scene);
    // Runs frames of exactly 1/60 s each.
    void step(int frames = 1);
    // Runs as many whole frames as the time takes (rounded to the nearest frame).
    void advance(float seconds);

    // Touches at window points (origin bottom left, design points), delivered at once. One finger:
    // a new beginning replaces a touch that has not ended.
    void touchBegan(Vec2 windowPoint);
    void touchMoved(Vec2 windowPoint);
    void touchEnded(Vec2 windowPoint);
    void touchCancelled(Vec2 windowPoint);
    // Down and up at the same point, without a frame between.
    void tap(Vec2 windowPoint);
    // Down at from, one move a frame along the straight line for the given time, up at to.
    void drag(Vec2 from, Vec2 to, float seconds);
    void backKey();

    // Every node of the stage (the running scene, or the scene a transition shows) in visiting
    // order: children of negative z, the node, then the other children.
    std::vector<Node*> allNodes() const;
    // The first node of allNodes() that satisfies the predicate; nullptr when none does.
    Node* findNode(const std::function<bool(Node*)>& predicate) const;
    // The first node visible on stage whose getShownName() is name.
    Node* findNodeByShownName(const std::string& name) const;

private:
    void moveTouchTo(Vec2 windowPoint);

    std::string _writablePath;
    RefPtr<Touch> _touch;
    int _nextTouchId = 0;
};

}  // namespace eng
