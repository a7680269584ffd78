#include "engine/scene/TransitionScene.h"

#include "engine/scene/Director.h"
#include "engine/scene/TouchDispatcher.h"

namespace eng {

TransitionScene::TransitionScene(float duration, Scene* inScene)
    : _inScene(inScene), _outScene(Director::getInstance().getRunningScene()), _duration(duration) {
    if (_outScene == _inScene) _outScene = nullptr;
}

void TransitionScene::finish() {
    if (_finished) return;
    _finished = true;
    Director::getInstance().replaceScene(_inScene);
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    Director& director = Director::getInstance();
    // A replaced (or popped) outgoing scene is cleaned up at the end; one pushed over is kept.
    _cleanupOutScene = director.isSendCleanupToScene();
    director.getTouchDispatcher().setDispatchEvents(false);
    if (_outScene) _outScene->onExitTransitionDidStart();
    _inScene->onEnter();
}

void TransitionScene::onExit() {
    Scene::onExit();
    Director::getInstance().getTouchDispatcher().setDispatchEvents(true);
    if (_outScene) _outScene->onExit();
    // Replaced by another scene before the effect ended: the incoming scene leaves too. (After a
    // finished effect the director tells the incoming scene that its entrance has finished.)
    if (!_finished) {
        _inScene->onExitTransitionDidStart();
        _inScene->onExit();
    }
}

void TransitionScene::cleanup() {
    Scene::cleanup();
    if (_outScene && _cleanupOutScene) _outScene->cleanup();
    if (!_finished) _inScene->cleanup();
}

void TransitionScene::visit(Renderer& renderer, const AffineTransform& parentTransform) {
    if (Scene* shown = getShownScene()) shown->visit(renderer, parentTransform);
    Scene::visit(renderer, parentTransform);
}

}  // namespace eng
