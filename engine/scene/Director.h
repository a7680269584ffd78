#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Object.h"

namespace eng {

class ActionManager;
class KeypadDispatcher;
class Renderer;
class Scene;
class Scheduler;
class TouchDispatcher;

// Runs the scene stack and the frame: 1. queued input and host callbacks, 2. timers then
// actions, 3. drawing (when a renderer is given). One instance per process.
class Director {
public:
    static Director& getInstance();
    // Ends every scene (with clean-up) and starts afresh: new scheduler, action manager and
    // dispatchers, frame count 0, animation running. Tests call it between cases.
    static void reset();

    // --- screen ------------------------------------------------------------------------------
    void setDesignResolutionSize(const Size& size) { _winSize = size; }
    const Size& getWinSize() const { return _winSize; }
    Size getVisibleSize() const { return _winSize; }
    Vec2 getVisibleOrigin() const { return {}; }
    void setContentScaleFactor(float f) { _contentScaleFactor = f; }
    float getContentScaleFactor() const { return _contentScaleFactor; }
    Size getWinSizeInPixels() const { return _winSize * _contentScaleFactor; }
    // View (top-left origin) to window (bottom-left origin) coordinates, both in design points.
    Vec2 convertToGL(const Vec2& viewPoint) const { return {viewPoint.x, _winSize.height - viewPoint.y}; }
    Vec2 convertToUI(const Vec2& glPoint) const { return {glPoint.x, _winSize.height - glPoint.y}; }

    // --- scenes ------------------------------------------------------------------------------
    // The first scene; it enters at once.
    void runWithScene(Scene* scene);
    // The switch happens at the start of the next frame's drawing step, as in every engine of
    // this kind: the old scene exits (and is cleaned up), the new one enters.
    void replaceScene(Scene* scene);
    // Makes the given scene (or a transition that ends with one) the only scene on the stack:
    // the running scene leaves as with replaceScene, and every scene below it is cleaned up and
    // released at the same switch. For a new root screen reached from a pushed one.
    void replaceRootScene(RefPtr<Scene> scene);
    void pushScene(Scene* scene);
    void popScene();
    // Pop through a fade of the given colour.
    void popSceneWithFade(float duration, const Color3B& color = Color3B::black());
    void end();
    bool isEnded() const { return _ended; }
    Scene* getRunningScene() const { return _runningScene.get(); }
    size_t getSceneStackSize() const { return _sceneStack.size(); }
    const std::vector<RefPtr<Scene>>& getSceneStack() const { return _sceneStack; }
    // Whether the scene that leaves at the next switch is cleaned up (replaced or popped: yes;
    // pushed over: no).
    bool isSendCleanupToScene() const { return _sendCleanupToScene; }

    // --- time --------------------------------------------------------------------------------
    void setAnimationInterval(double seconds) { _animationInterval = seconds; }
    double getAnimationInterval() const { return _animationInterval; }
    void stopAnimation() { _animationStopped = true; }
    void startAnimation() { _animationStopped = false; }
    bool isAnimationStopped() const { return _animationStopped; }
    float getDeltaTime() const { return _deltaTime; }
    // Frames run since start (or reset).
    unsigned getTotalFrames() const { return _totalFrames; }
    void setDisplayStats(bool show) { _displayStats = show; }

    // One frame of dt seconds: queued calls, timers and actions, the pending scene switch, then
    // drawing when a renderer is given. While the animation is stopped only queued calls run.
    // After end() the next frame ends every scene (with clean-up) and nothing runs any more.
    void mainLoop(float dt, Renderer* renderer = nullptr);
    // Visits the running scene into the renderer (also used for screenshots).
    void drawScene(Renderer& renderer);

    // --- threads -----------------------------------------------------------------------------
    // Runs fn now when called on the main loop's thread, else queues it for the next frame.
    void runOnMainLoop(std::function<void()> fn);
    // Always queues fn for the start of the next frame (thread-safe).
    void queueForNextFrame(std::function<void()> fn);
    bool isMainThread() const { return std::this_thread::get_id() == _mainThread.load(); }
    // The calling thread becomes the main loop's thread.
    void setMainThread() { _mainThread.store(std::this_thread::get_id()); }

    Scheduler& getScheduler() { return *_scheduler; }
    ActionManager& getActionManager() { return *_actionManager; }
    TouchDispatcher& getTouchDispatcher() { return *_touchDispatcher; }
    KeypadDispatcher& getKeypadDispatcher() { return *_keypadDispatcher; }

private:
    Director();
    ~Director();
    void setNextScene();
    void dropCoveredScenes();
    void runQueuedCalls();
    void purge();
    void makeSubsystems();

    std::unique_ptr<Scheduler> _scheduler;
    std::unique_ptr<ActionManager> _actionManager;
    std::unique_ptr<TouchDispatcher> _touchDispatcher;
    std::unique_ptr<KeypadDispatcher> _keypadDispatcher;

    std::vector<RefPtr<Scene>> _sceneStack;
    RefPtr<Scene> _runningScene;
    RefPtr<Scene> _nextScene;
    // Scenes taken off the stack by replaceRootScene, cleaned up at the next switch.
    std::vector<RefPtr<Scene>> _scenesToDrop;
    bool _sendCleanupToScene = false;
    bool _ended = false;

    Size _winSize{320, 480};
    float _contentScaleFactor = 1;
    double _animationInterval = 1.0 / 60;
    bool _animationStopped = false;
    bool _displayStats = false;
    float _deltaTime = 0;
    unsigned _totalFrames = 0;

    std::mutex _queueMutex;
    std::vector<std::function<void()>> _queued;
    // Read by host callbacks on any thread while the main loop's thread may set it.
    std::atomic<std::thread::id> _mainThread;
};

}  // namespace eng
