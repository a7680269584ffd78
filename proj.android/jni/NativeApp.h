#pragma once

#include <functional>
#include <memory>
#include <string>

#include "JniHost.h"
#include "TouchInput.h"
#include "engine/scene/Application.h"

// What the Android application's Java side drives through the native entry points: the start,
// the frames, touches, the back key and the lifecycle. Everything but init runs on the main
// loop: a call that arrives on another thread is queued for the next frame.
class NativeApp {
public:
    static NativeApp& getInstance();

    using ApplicationFactory = std::function<std::unique_ptr<eng::Application>()>;
    // What init launches: the game (AppDelegate) unless another factory is set before init.
    void setApplicationFactory(ApplicationFactory factory) { _applicationFactory = std::move(factory); }

    // Sets the resource root, the writable folder and the device language ("ja", "zh", …),
    // makes the calling thread the main loop's thread, installs the JNI host and launches the
    // application. A second call (a new surface after the activity was rebuilt) keeps the
    // running application and only moves the main loop to the calling thread.
    void init(const std::string& resourcePath, const std::string& writablePath, const std::string& language);
    bool isStarted() const { return _application != nullptr; }

    void surfaceChanged(int widthInPixels, int heightInPixels);
    // One frame of the director's animation interval. false once the director has ended: the
    // Java side then closes the activity.
    bool renderFrame();

    void touchBegan(int id, float x, float y);
    void touchMoved(int id, float x, float y);
    void touchEnded(int id, float x, float y);
    void touchCancelled(int id, float x, float y);
    void backKey();
    void pause();
    void resume();

private:
    NativeApp();

    ApplicationFactory _applicationFactory;
    std::unique_ptr<eng::Application> _application;
    JniHost _host;
    TouchInput _touches;
};
