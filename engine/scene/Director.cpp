/*
 * Drives the frame loop and the stack of scenes. Scene calls change the stack and record
 * _nextScene; mainLoop makes the switch through setNextScene after timers and actions have run,
 * then draws. The first scene is the exception and enters at once. _sendCleanupToScene carries to
 * the switch whether the outgoing scene is finished or only covered. Other threads reach the loop
 * through a locked queue that is emptied at the start of each frame.
 */
#include "engine/scene/Director.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/draw/Renderer.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/KeypadDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/TouchDispatcher.h"
#include "engine/scene/TransitionFade.h"

namespace eng {

// Never destroyed: nodes, layers and actions may call into it from their destructors until the
// very end of the process.
Director& Director::getInstance() {
    static Director* instance = new Director();
    return *instance;
}

Director::Director() : _mainThread(std::this_thread::get_id()) { makeSubsystems(); }

Director::~Director() = default;

void Director::makeSubsystems() {
    _actionManager = std::make_unique<ActionManager>();
    _scheduler = std::make_unique<Scheduler>();
    // The hook holds a plain pointer, so this scheduler must not run after its action manager is
    // gone. Moving the unique_ptr in reset does not change the address.
    _scheduler->setPostTimerHook([actions = _actionManager.get()](float dt) { actions->update(dt); });
    _touchDispatcher = std::make_unique<TouchDispatcher>();
    _keypadDispatcher = std::make_unique<KeypadDispatcher>();
}

void Director::reset() {
    Director& d = getInstance();
    // Scenes exit and clean up while the subsystems they registered with are still installed.
    d.purge();
    // The old subsystems go only after the new ones are in place: destructors that run meanwhile
    // (nodes released by the old scheduler) find a working director.
    auto oldScheduler = std::move(d._scheduler);
    auto oldActions = std::move(d._actionManager);
    auto oldTouches = std::move(d._touchDispatcher);
    auto oldKeypad = std::move(d._keypadDispatcher);
    d.makeSubsystems();
    oldScheduler.reset();
    oldActions.reset();
    oldTouches.reset();
    oldKeypad.reset();

    d._sendCleanupToScene = false;
    d._ended = false;
    d._winSize = Size(320, 480);
    d._contentScaleFactor = 1;
    d._animationInterval = 1.0 / 60;
    d._animationStopped = false;
    d._displayStats = false;
    d._deltaTime = 0;
    d._totalFrames = 0;
    {
        std::lock_guard<std::mutex> lock(d._queueMutex);
        d._queued.clear();
    }
    // The thread that calls reset becomes the main thread.
    d._mainThread.store(std::this_thread::get_id());
}

// --- scenes ------------------------------------------------------------------------------------

void Director::runWithScene(Scene* scene) {
    if (!scene) {
        log("Director::runWithScene: no scene");
        return;
    }
    if (_runningScene || !_sceneStack.empty()) {
        log("Director::runWithScene: a scene already runs; replacing it");
        replaceScene(scene);
        return;
    }
    _ended = false;
    _sendCleanupToScene = false;
    _sceneStack.emplace_back(scene);
    _nextScene = scene;
    // Nothing is running that could be in the middle of a callback, so the switch need not wait
    // for mainLoop.
    setNextScene();
}

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        log("Director::replaceScene: no scene");
        return;
    }
    if (_sceneStack.empty()) {
        runWithScene(scene);
        return;
    }
    // The running scene stays in _runningScene until the switch, so it can replace itself from its
    // own callback. When two calls come in one frame, the later scene is the one that enters.
    _sendCleanupToScene = true;
    _sceneStack.back() = scene;
    _nextScene = scene;
}

void Director::replaceRootScene(RefPtr<Scene> scene) {
    if (!scene) {
        log("Director::replaceRootScene: no scene");
        return;
    }
    if (_sceneStack.empty()) {
        runWithScene(scene);
        return;
    }
    // The running scene is handled by the switch itself (exit, then clean-up); the others were
    // covered (or never shown) and only need their clean-up.
    for (RefPtr<Scene>& covered : _sceneStack)
        if (covered != _runningScene && covered != scene) _scenesToDrop.push_back(std::move(covered));
    // With menu, map and battle stacked, battle running and menu as the new root, only map is set
    // aside for clean-up. The by-value parameter keeps menu alive while the stack is cleared.
    _sceneStack.clear();
    _sceneStack.push_back(scene);
    _sendCleanupToScene = true;
    _nextScene = std::move(scene);
}

void Director::pushScene(Scene* scene) {
    if (!scene) {
        log("Director::pushScene: no scene");
        return;
    }
    if (_sceneStack.empty()) {
        runWithScene(scene);
        return;
    }
    // The covered scene exits without clean-up because it stays on the stack and may enter again.
    _sendCleanupToScene = false;
    _sceneStack.emplace_back(scene);
    _nextScene = scene;
}

void Director::popScene() {
    if (_sceneStack.empty()) return;
    _sceneStack.pop_back();
    if (_sceneStack.empty()) {
        // The last scene keeps running to the end of this frame; the next mainLoop sees _ended and
        // purges it.
        end();
        return;
    }
    _sendCleanupToScene = true;
    _nextScene = _sceneStack.back();
}

void Director::popSceneWithFade(float duration, const Color3B& color) {
    if (_sceneStack.empty()) return;
    _sceneStack.pop_back();
    if (_sceneStack.empty()) {
        end();
        return;
    }
    _sendCleanupToScene = true;
    RefPtr<Scene> fade = TransitionFade::create(duration, _sceneStack.back(), color);
    // The fade takes the place of the scene it leads to, so the top of the stack and _nextScene
    // agree.
    _sceneStack.back() = fade;
    _nextScene = fade;
}

void Director::end() { _ended = true; }

void Director::setNextScene() {
    RefPtr<Scene> previous = _runningScene;
    // Emptied before any callback runs, so a scene requested from onExit or onEnter is kept for
    // the next frame's switch.
    RefPtr<Scene> next = std::move(_nextScene);
    _nextScene = nullptr;
    auto* previousTransition = dynamic_cast<TransitionScene*>(previous.get());
    bool nextIsTransition = dynamic_cast<TransitionScene*>(next.get()) != nullptr;
    // A transition takes care of the outgoing scene itself.
    if (previous && !nextIsTransition) {
        previous->onExitTransitionDidStart();
        previous->onExit();
        if (_sendCleanupToScene) previous->cleanup();
    }
    dropCoveredScenes();
    _runningScene = next;
    // The incoming scene of a finished transition entered when the transition began.
    bool alreadyEntered = previousTransition && previousTransition->isFinished() &&
                          previousTransition->getInScene() == next.get();
    // A transition that is unfinished, or followed by some other scene, fails the test above, and
    // the incoming scene is entered here.
    if (next && !alreadyEntered) next->onEnter();
    if (next) next->onEnterTransitionDidFinish();
}

void Director::dropCoveredScenes() {
    std::vector<RefPtr<Scene>> dropped;
    // Swapped out first, so a clean-up that sets more scenes aside does not change the list being
    // walked.
    dropped.swap(_scenesToDrop);
    for (const RefPtr<Scene>& scene : dropped) {
        // Put back on the stack since (replaced again before the switch): not dropped.
        if (std::find(_sceneStack.begin(), _sceneStack.end(), scene) != _sceneStack.end()) continue;
        scene->cleanup();
    }
}

void Director::purge() {
    _nextScene = nullptr;
    dropCoveredScenes();
    // The members are emptied before the callbacks, which then find no running scene and an empty
    // stack.
    RefPtr<Scene> running = std::move(_runningScene);
    _runningScene = nullptr;
    std::vector<RefPtr<Scene>> stack;
    stack.swap(_sceneStack);
    if (running) {
        running->onExitTransitionDidStart();
        running->onExit();
        running->cleanup();
    }
    // The running scene is usually on the stack as well; skipping it prevents a second clean-up.
    for (const RefPtr<Scene>& scene : stack)
        if (scene != running) scene->cleanup();
}

// --- frame -------------------------------------------------------------------------------------

void Director::mainLoop(float dt, Renderer* renderer) {
    // Comes before both early returns, so queued calls run even while the animation is stopped,
    // and a queued end() takes effect in this frame.
    runQueuedCalls();
    if (_ended) {
        if (_runningScene || !_sceneStack.empty()) purge();
        return;
    }
    if (_animationStopped) return;
    _deltaTime = dt;
    // Must precede the scheduler, so that actions added by its timers count as new in this frame.
    _actionManager->beginFrame();
    _scheduler->update(dt);
    // After the scheduler's callbacks and before drawing, so the incoming scene is shown in the
    // same frame.
    if (_nextScene) setNextScene();
    if (renderer) drawScene(*renderer);
    ++_totalFrames;
}

void Director::drawScene(Renderer& renderer) {
    renderer.beginFrame();
    if (_runningScene) _runningScene->visit(renderer, AffineTransform::identity());
}

// --- threads -----------------------------------------------------------------------------------

void Director::runOnMainLoop(std::function<void()> fn) {
    // On the main thread fn has run by the time this returns; from elsewhere it has only been
    // queued.
    if (isMainThread())
        fn();
    else
        queueForNextFrame(std::move(fn));
}

void Director::queueForNextFrame(std::function<void()> fn) {
    std::lock_guard<std::mutex> lock(_queueMutex);
    _queued.push_back(std::move(fn));
}

void Director::runQueuedCalls() {
    std::vector<std::function<void()>> calls;
    {
        std::lock_guard<std::mutex> lock(_queueMutex);
        // The calls run outside the lock, since one that queues another would lock the same mutex
        // again. What it adds waits for the next frame.
        calls.swap(_queued);
    }
    // Empty functions are skipped because calling one throws.
    for (auto& call : calls)
        if (call) call();
}

}  // namespace eng
