#pragma once

#include "engine/scene/Scene.h"

namespace eng {

// A scene that shows the switch from the running scene to a new one. While it runs, touches are
// off; the outgoing scene has been told that its exit started and the incoming one has entered.
// When the effect calls finish(), the director replaces the transition by the incoming scene:
// the outgoing one exits (and is cleaned up when it was replaced, not when it was pushed over),
// then the incoming one hears that its entrance has finished.
class TransitionScene : public Scene {
public:
    Scene* getInScene() const { return _inScene.get(); }
    Scene* getOutScene() const { return _outScene.get(); }
    // The scene drawn at present: the outgoing one until the effect switches to the incoming one.
    Scene* getShownScene() const { return _outShown && _outScene ? _outScene.get() : _inScene.get(); }
    float getDuration() const { return _duration; }
    bool isFinished() const { return _finished; }

    // Ends the transition: the director switches to the incoming scene in this frame.
    void finish();

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void visit(Renderer& renderer, const AffineTransform& parentTransform) override;

protected:
    // The outgoing scene is the director's running scene at this moment.
    TransitionScene(float duration, Scene* inScene);
    // Stops drawing the outgoing scene and starts drawing the incoming one.
    void hideOutShowIn() { _outShown = false; }

    RefPtr<Scene> _inScene;
    RefPtr<Scene> _outScene;
    float _duration;
    bool _outShown = true;
    bool _finished = false;
    bool _cleanupOutScene = false;
};

}  // namespace eng
