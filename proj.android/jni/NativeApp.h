#pragma once

#include <functional>
#include <memory>
#include <string>

#include "JniHost.h"
#include "TouchInput.h"
#include "engine/draw/Renderer.h"
#include "engine/platform/gles/GlesRenderBackend.h"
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

    // Sets where resources come from (the application package through the host's asset class
    // when resourcePath is empty, else that folder), the writable folder and the device language
    // ("ja", "zh", …), makes the calling thread the main loop's thread, installs the JNI host and
    // the host's audio players and launches the application. A second call (a new surface after the activity was rebuilt) keeps the
    // running application, moves the main loop to the calling thread and forgets the GL objects
    // of the old context: the surface, and with it the context, was made anew.
    void init(const std::string& resourcePath, const std::string& writablePath, const std::string& language);
    bool isStarted() const { return _application != nullptr; }

    // The surface's size: touches are mapped and the frame is letterboxed into it.
    void surfaceChanged(int widthInPixels, int heightInPixels);
    // One frame of the director's animation interval, drawn with OpenGL ES into the current
    // context. Without a current context (a JVM without GL) the frame runs but nothing is drawn.
    // false once the director has ended: the Java side then closes the activity.
    bool renderFrame();

    void touchBegan(int id, float x, float y);
    void touchMoved(int id, float x, float y);
    void touchEnded(int id, float x, float y);
    void touchCancelled(int id, float x, float y);
    void backKey();
    // The activity leaves the screen and comes back: the application's handlers run, and the
    // host's players pause everything and resume what the game had playing.
    void pause();
    void resume();

private:
    NativeApp();

    ApplicationFactory _applicationFactory;
    std::unique_ptr<eng::Application> _application;
    JniHost _host;
    TouchInput _touches;
    eng::Renderer _renderer;
    eng::GlesRenderBackend _backend;
};
