/*
 * Drives the global Director by hand in place of a window: the constructor resets it and points
 * files and settings at a temporary folder, and the destructor ends the scenes before that folder
 * goes. Input goes straight to the dispatchers, while frames run only through step(), which
 * advance() and drag() build on. The touch methods share the one _touch, and node searches walk
 * the tree afresh on each call.
 */
#include "engine/platform/headless/HeadlessHarness.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/UserDefault.h"
#include "engine/platform/sdl/RenderTexture.h"
#include "engine/scene/Director.h"
#include "engine/scene/KeypadDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Touch.h"
#include "engine/scene/TouchDispatcher.h"
#include "engine/scene/TransitionScene.h"

namespace eng {

namespace {

std::string makeTemporaryFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "namako-headless-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        log("HeadlessHarness: cannot make a temporary folder from %s", pattern.c_str());
        return "";
    }
    // File names are appended directly to the writable path, as in UserDefault::filePath(), so it
    // must end in a slash.
    return pattern + "/";
}

// Relies on the children being sorted by z order: with z values -1, 0 and 2 the result is -1, the
// node, 0, 2.
void collect(Node* node, std::vector<Node*>& out) {
    const auto& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getZOrder() < 0; ++i) collect(children[i], out);
    out.push_back(node);
    for (; i < children.size(); ++i) collect(children[i], out);
}

}  // namespace

HeadlessHarness::HeadlessHarness() {
    Director::reset();
    Director& director = Director::getInstance();
    director.setDesignResolutionSize({320, 480});
    director.setContentScaleFactor(2);
    director.setMainThread();
    RenderTexture::installAsRenderTarget();
    _writablePath = makeTemporaryFolder();
    FileUtils::getInstance().setWritablePath(_writablePath);
    // A store built earlier keeps the path it was built with; dropping it after the folder is set
    // makes the next getInstance() read from there.
    UserDefault::destroyInstance();
    if (const char* resources = std::getenv("NAMAKO_RESOURCES")) FileUtils::getInstance().setResourceRoot(resources);
}

HeadlessHarness::~HeadlessHarness() {
    _touch.reset();
    Director::reset();
    UserDefault::destroyInstance();
    if (_writablePath.empty()) return;
    std::error_code error;
    std::filesystem::remove_all(_writablePath, error);
    if (error) log("HeadlessHarness: cannot remove %s: %s", _writablePath.c_str(), error.message().c_str());
}

void HeadlessHarness::runWithScene(Scene* scene) { Director::getInstance().runWithScene(scene); }

void HeadlessHarness::step(int frames) {
    for (int i = 0; i < frames; ++i) Director::getInstance().mainLoop(kFrameSeconds);
}

// 0.01 s is 0.6 frames and runs one; less than half a frame runs none.
void HeadlessHarness::advance(float seconds) { step(static_cast<int>(std::lround(seconds / kFrameSeconds))); }

void HeadlessHarness::touchBegan(Vec2 windowPoint) {
    Director& director = Director::getInstance();
    if (_touch) director.getTouchDispatcher().touchesCancelled({_touch});
    _touch = makeRef<Touch>(_nextTouchId++, director.convertToUI(windowPoint));
    director.getTouchDispatcher().touchesBegan({_touch});
}

void HeadlessHarness::moveTouchTo(Vec2 windowPoint) {
    // A move or end without a beginning gets a touch of its own here, though touchesBegan is not
    // sent for it.
    if (!_touch) _touch = makeRef<Touch>(_nextTouchId++, Director::getInstance().convertToUI(windowPoint));
    _touch->moveTo(Director::getInstance().convertToUI(windowPoint));
}

void HeadlessHarness::touchMoved(Vec2 windowPoint) {
    moveTouchTo(windowPoint);
    Director::getInstance().getTouchDispatcher().touchesMoved({_touch});
}

void HeadlessHarness::touchEnded(Vec2 windowPoint) {
    moveTouchTo(windowPoint);
    // Taken out of _touch before dispatch, so a handler that begins a new touch does not cancel
    // this one.
    RefPtr<Touch> touch = std::move(_touch);
    Director::getInstance().getTouchDispatcher().touchesEnded({touch});
}

void HeadlessHarness::touchCancelled(Vec2 windowPoint) {
    moveTouchTo(windowPoint);
    RefPtr<Touch> touch = std::move(_touch);
    Director::getInstance().getTouchDispatcher().touchesCancelled({touch});
}

void HeadlessHarness::tap(Vec2 windowPoint) {
    touchBegan(windowPoint);
    touchEnded(windowPoint);
}

void HeadlessHarness::drag(Vec2 from, Vec2 to, float seconds) {
    // At least one move, which also keeps the division by frames valid. 0.05 s gives 3 frames with
    // moves at 1/3, 2/3 and the full way, each after its frame has run.
    int frames = std::max(1, static_cast<int>(std::lround(seconds / kFrameSeconds)));
    touchBegan(from);
    for (int i = 1; i <= frames; ++i) {
        step(1);
        float t = static_cast<float>(i) / frames;
        touchMoved(from + (to - from) * t);
    }
    touchEnded(to);
}

void HeadlessHarness::backKey() { Director::getInstance().getKeypadDispatcher().dispatchBackClicked(); }

std::vector<Node*> HeadlessHarness::allNodes() const {
    std::vector<Node*> nodes;
    Scene* stage = Director::getInstance().getRunningScene();
    // During a transition the running scene is the TransitionScene itself, so the scene it shows
    // is searched instead.
    if (auto* transition = dynamic_cast<TransitionScene*>(stage)) stage = transition->getShownScene();
    if (stage) collect(stage, nodes);
    return nodes;
}

Node* HeadlessHarness::findNode(const std::function<bool(Node*)>& predicate) const {
    // The list holds plain pointers taken beforehand, so the predicate must not remove nodes.
    for (Node* node : allNodes())
        if (predicate(node)) return node;
    return nullptr;
}

Node* HeadlessHarness::findNodeByShownName(const std::string& name) const {
    return findNode([&](Node* node) { return node->isVisibleOnStage() && node->getShownName() == name; });
}

}  // namespace eng
