/*
 * Runs the game inside the Android host: init installs the platform services and launches the
 * application, then each renderFrame advances the director and submits the recorded scene to the
 * GL backend. Surface, touch, key and lifecycle events are handed to the director's main loop, so
 * that they change game state there and not on the thread that delivers them.
 */
#include "NativeApp.h"

#include <EGL/egl.h>

#include "JniAssetReader.h"
#include "JniAudioEngine.h"
#include "core/UtilCom.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/platform/sdl/RenderTexture.h"
#include "engine/scene/Director.h"
#include "engine/scene/KeypadDispatcher.h"
#include "start/AppDelegate.h"

using eng::Director;

// Only stores how to make the application; init calls this once the services it relies on are
// installed.
NativeApp::NativeApp() : _applicationFactory([] { return std::make_unique<AppDelegate>(); }) {}

NativeApp& NativeApp::getInstance() {
    static NativeApp instance;
    return instance;
}

void NativeApp::init(const std::string& resourcePath, const std::string& writablePath,
                     const std::string& language) {
    // Comes before the early return because a repeated init may arrive on another thread, which
    // then has to own the main loop.
    Director::getInstance().setMainThread();
    if (isStarted()) {
        eng::log("NativeApp: already running; main loop on the calling thread, GL objects made anew");
        // The running game is kept; only the backend's GL objects belong to the old context and
        // have to be replaced.
        _backend.invalidateContext();
        return;
    }
    eng::FileUtils& files = eng::FileUtils::getInstance();
    // An empty path selects reading from inside the package; otherwise resources are files below
    // the given root.
    if (resourcePath.empty())
        files.setResourceReader(std::make_unique<JniAssetReader>());
    else
        files.setResourceRoot(resourcePath);
    files.setWritablePath(writablePath);
    UtilCom::setHost(&_host);
    eng::RenderTexture::installAsRenderTarget();
    eng::AudioEngine::install(std::make_unique<JniAudioEngine>());
    // Files, host, render target and audio are set up before this point, so the application can
    // use them while it launches.
    _application = _applicationFactory();
    _application->setCurrentLanguage(eng::Application::languageFromCode(language));
    if (!_application->applicationDidFinishLaunching())
        eng::log("NativeApp: the application failed to launch");
}

void NativeApp::surfaceChanged(int widthInPixels, int heightInPixels) {
    // The sizes are captured by value because the task may run after this call returns. Touches
    // and backend change in one task, so they agree on the surface size.
    Director::getInstance().runOnMainLoop([this, widthInPixels, heightInPixels] {
        _touches.setSurfaceSize(widthInPixels, heightInPixels);
        _backend.setOutputSize(widthInPixels, heightInPixels);
    });
}

bool NativeApp::renderFrame() {
    Director& director = Director::getInstance();
    if (director.isEnded()) return false;
    // The nominal interval, not measured time: at 1/60 s, a frame that arrives late still advances
    // the game by 1/60 s.
    const float dt = static_cast<float>(director.getAnimationInterval());
    // Without a current GL context the game logic still advances, but nothing is drawn.
    if (eglGetCurrentContext() == EGL_NO_CONTEXT) {
        director.mainLoop(dt);
        return !director.isEnded();
    }
    const unsigned framesBefore = director.getTotalFrames();
    director.mainLoop(dt, &_renderer);
    // A frame that did not draw (animation stopped, director ended) still fills the buffer
    // that is shown next: with the scene as it stands.
    if (director.getTotalFrames() == framesBefore) director.drawScene(_renderer);
    // Clearing after the scene was drawn loses nothing, since its drawing waits in _renderer until
    // submit.
    _backend.clear({0, 0, 0, 255});
    _backend.submit(_renderer, director.getWinSize());
    return !director.isEnded();
}

void NativeApp::touchBegan(int id, float x, float y) {
    Director::getInstance().runOnMainLoop([this, id, x, y] { _touches.began(id, x, y); });
}

void NativeApp::touchMoved(int id, float x, float y) {
    Director::getInstance().runOnMainLoop([this, id, x, y] { _touches.moved(id, x, y); });
}

void NativeApp::touchEnded(int id, float x, float y) {
    Director::getInstance().runOnMainLoop([this, id, x, y] { _touches.ended(id, x, y); });
}

void NativeApp::touchCancelled(int id, float x, float y) {
    Director::getInstance().runOnMainLoop([this, id, x, y] { _touches.cancelled(id, x, y); });
}

void NativeApp::backKey() {
    Director::getInstance().runOnMainLoop(
        [] { Director::getInstance().getKeypadDispatcher().dispatchBackClicked(); });
}

namespace {

// The host's players, when they are the installed backend.
JniAudioEngine* hostAudio() {
    // Null when another audio engine is installed; the lifecycle calls then leave the sound alone.
    return dynamic_cast<JniAudioEngine*>(&eng::AudioEngine::getInstance());
}

}  // namespace

void NativeApp::pause() {
    Director::getInstance().runOnMainLoop([this] {
        // The application is told first, so the audio pause comes after whatever its handler does
        // to the sound.
        if (_application) _application->applicationDidEnterBackground();
        if (JniAudioEngine* audio = hostAudio()) audio->pauseForLifecycle();
    });
}

void NativeApp::resume() {
    Director::getInstance().runOnMainLoop([this] {
        if (_application) _application->applicationWillEnterForeground();
        if (JniAudioEngine* audio = hostAudio()) audio->resumeForLifecycle();
    });
}
