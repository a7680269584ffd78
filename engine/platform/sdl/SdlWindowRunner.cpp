/*
 * Turns real time and SDL events into fixed steps of an application. The run loop owes the
 * director as many steps as the clock has measured, reads the event queue before each one and
 * draws just the last step of a round. Mouse, key and window events become touches, back keys and
 * background changes; an interceptor may take a press or back key first, then the input observer
 * is told, then the application. The window must be opened before anything is launched or drawn,
 * and closing undoes whatever part of that opening succeeded.
 */
#include "engine/platform/sdl/SdlWindowRunner.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/platform/sdl/RenderTexture.h"
#include "engine/platform/sdl/SdlRenderBackend.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Application.h"
#include "engine/scene/Director.h"
#include "engine/scene/KeypadDispatcher.h"
#include "engine/scene/Touch.h"
#include "engine/scene/TouchDispatcher.h"

namespace eng {

namespace {
constexpr int kTouchId = 0;
constexpr float kPointGrid = 64;
}

// A zero, negative or NaN scale fails the comparison and becomes 1, so the window size is never
// computed from it.
SdlWindowRunner::SdlWindowRunner(Application& application, float scale, std::string title)
    : _application(application), _scale(scale > 0 ? scale : 1.f), _title(std::move(title)) {}

SdlWindowRunner::~SdlWindowRunner() {
    close();
}

bool SdlWindowRunner::open() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log("SdlWindowRunner: cannot start SDL video: %s", SDL_GetError());
        return false;
    }
    // Set as soon as the subsystem is up, so that close() balances the start even when a later
    // part of open() fails.
    _videoInitialized = true;
    RenderTexture::installAsRenderTarget();
    const Size& design = Director::getInstance().getWinSize();
    _window =
        SDL_CreateWindow(_title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         int(std::lround(design.width * _scale)), int(std::lround(design.height * _scale)),
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!_window) {
        log("SdlWindowRunner: cannot open a window: %s", SDL_GetError());
        return false;
    }
    // Index -1 lets SDL take the first driver that has the requested flags.
    _sdlRenderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED);
    if (!_sdlRenderer) {
        log("SdlWindowRunner: no GPU renderer (%s); using the software renderer", SDL_GetError());
        _sdlRenderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!_sdlRenderer) {
        log("SdlWindowRunner: cannot create a renderer: %s", SDL_GetError());
        return false;
    }
    _backend = std::make_unique<SdlRenderBackend>(_sdlRenderer);
    return true;
}

void SdlWindowRunner::close() {
    // The backend goes before the renderer it draws with, and the renderer before its window.
    // Cleared pointers and flag make a second call do nothing.
    _backend.reset();
    if (_sdlRenderer) SDL_DestroyRenderer(_sdlRenderer);
    if (_window) SDL_DestroyWindow(_window);
    _sdlRenderer = nullptr;
    _window = nullptr;
    if (_videoInitialized) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    _videoInitialized = false;
}

int SdlWindowRunner::run() {
    if (!open()) return 1;
    Director& director = Director::getInstance();
    director.setMainThread();
    if (!_application.applicationDidFinishLaunching()) return 1;
    const Size& design = director.getWinSize();
    // open() sized the window before the launch; the design size is read again here, so a size set
    // during the launch takes effect.
    SDL_SetWindowSize(_window, int(std::lround(design.width * _scale)),
                      int(std::lround(design.height * _scale)));

    Uint64 frequency = SDL_GetPerformanceFrequency();
    Uint64 last = SDL_GetPerformanceCounter();
    double owed = kStepSeconds;  // the first frame runs at once
    while (!_quit && !director.isEnded() && !frameLimitReached()) {
        Uint64 now = SDL_GetPerformanceCounter();
        owed += double(now - last) / double(frequency);
        last = now;
        // 40 ms owed is 2.4 steps: 2 run and about 6.7 ms carry over. 100 ms would be 6 steps: 4
        // run and nothing carries over. The cap is applied before the conversion, so a very long
        // pause cannot overflow the int.
        int steps = int(std::min(std::floor(owed / kStepSeconds), double(kMostStepsAFrame)));
        // Behind by more than the steps of one frame: the rest of the time is dropped.
        owed = steps == kMostStepsAFrame ? 0 : owed - steps * kStepSeconds;
        for (int i = 0; i < steps && !_quit && !director.isEnded() && !frameLimitReached(); ++i) {
            pollEvents();
            // The events just read may have ended the run; no further step follows then.
            if (_quit || director.isEnded()) break;
            step(i + 1 == steps);
        }
        // With no step due yet, the queue is still read so that the window keeps responding.
        if (steps == 0) pollEvents();
        // Time left until the next step is due: with 4 ms owed and 5 ms spent on this round, about
        // 7.7 ms. The delay cuts that to 7 whole milliseconds, and the loop measures the rest on
        // its next round.
        double wait = kStepSeconds - owed - double(SDL_GetPerformanceCounter() - last) / double(frequency);
        if (wait > 0) SDL_Delay(Uint32(wait * 1000));
    }
    return 0;
}

// Compared with >= so that a limit set below the steps already run also ends the loop.
bool SdlWindowRunner::frameLimitReached() const { return _frameLimit != 0 && _framesRun >= _frameLimit; }

void SdlWindowRunner::pollEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) handleEvent(event);
}

void SdlWindowRunner::step(bool draw) {
    Director& director = Director::getInstance();
    // A step that is not drawn leaves the renderer alone, so it keeps the commands of the last
    // drawn frame.
    if (draw) _renderer.beginFrame();
    director.mainLoop(kStepSeconds, draw ? &_renderer : nullptr);
    ++_framesRun;
    if (_stepObserver) _stepObserver(_framesRun);
    if (draw) present();
}

void SdlWindowRunner::present() {
    Director& director = Director::getInstance();
    if (director.isAnimationStopped()) return;
    // Runs after the scene has filled the renderer, which puts the overlay on top. With the
    // animation stopped, the window is left as it was.
    if (_overlayDrawer) _overlayDrawer(_renderer);
    _backend->uploadAhead(TextureCache::getInstance().getTextures());
    // Clears every frame, since SDL does not keep the back buffer after presenting; this also
    // blackens the borders that submit leaves undrawn.
    _backend->clear({0, 0, 0, 255});
    _backend->submit(_renderer, director.getWinSize());
    SDL_RenderPresent(_sdlRenderer);
}

void SdlWindowRunner::observe(Input input, Vec2 windowPoint) const {
    if (_inputObserver) _inputObserver(input, windowPoint);
}

// SDL reports the mouse in window units, while the viewport works in output pixels: with an 800
// wide window and a 1600 wide output, x = 100 becomes pixel 200. The viewport is fitted anew on
// each call, so a resize counts at once. A zero window size falls back to a ratio of 1.
Vec2 SdlWindowRunner::viewPointOfMouse(int x, int y) const {
    int windowW = 0, windowH = 0, outputW = 0, outputH = 0;
    SDL_GetWindowSize(_window, &windowW, &windowH);
    SDL_GetRendererOutputSize(_sdlRenderer, &outputW, &outputH);
    float ratioX = windowW > 0 ? float(outputW) / float(windowW) : 1.f;
    float ratioY = windowH > 0 ? float(outputH) / float(windowH) : 1.f;
    Viewport viewport = Viewport::fit(Director::getInstance().getWinSize(), float(outputW), float(outputH));
    Vec2 point = viewport.toViewPoint(Vec2(float(x) * ratioX, float(y) * ratioY));
    // On a grid of 1/64 point: exact in a float, so that the window point reported to the
    // observer turns back into this view point exactly.
    auto onGrid = [](float v) { return std::round(v * kPointGrid) / kPointGrid; };
    // For example 100.3 × 64 = 6419.2 rounds to 6419, giving 100.296875.
    return {onGrid(point.x), onGrid(point.y)};
}

void SdlWindowRunner::handleEvent(const SDL_Event& event) {
    TouchDispatcher& touches = Director::getInstance().getTouchDispatcher();
    switch (event.type) {
        case SDL_QUIT:  // also what SDL makes of SIGINT and SIGTERM
            quit();
            break;
        case SDL_WINDOWEVENT:
            handleWindowEvent(event);
            break;
        case SDL_KEYDOWN:
            // Holding the key down counts as one back key.
            if (!event.key.repeat &&
                (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_BACKSPACE ||
                 event.key.keysym.sym == SDLK_AC_BACK))
                backKey();
            break;
        case SDL_MOUSEBUTTONDOWN:
            // A press is ignored while another is in progress, whether the application or the
            // interceptor has it.
            if (event.button.button == SDL_BUTTON_LEFT && !_touch && !_pressIntercepted)
                pressBegan(event.button.x, event.button.y);
            break;
        case SDL_MOUSEMOTION:
            if (_touch) {
                _touch->moveTo(viewPointOfMouse(event.motion.x, event.motion.y));
                observe(Input::Move, touchWindowPoint());
                touches.touchesMoved({_touch.get()});
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button != SDL_BUTTON_LEFT) break;
            // Cleared before the touch is looked at: an intercepted press made no touch, so its
            // release ends here.
            _pressIntercepted = false;
            if (_touch) {
                _touch->moveTo(viewPointOfMouse(event.button.x, event.button.y));
                observe(Input::Release, touchWindowPoint());
                // The local reference keeps the touch alive through the dispatch, while the runner
                // already counts as having no finger down.
                RefPtr<Touch> ended = _touch;
                _touch.reset();
                touches.touchesEnded({ended.get()});
            }
            break;
        default:
            break;
    }
}

void SdlWindowRunner::pressBegan(int x, int y) {
    Director& director = Director::getInstance();
    Vec2 viewPoint = viewPointOfMouse(x, y);
    if (_pressInterceptor && _pressInterceptor(director.convertToGL(viewPoint))) {
        _pressIntercepted = true;
        return;
    }
    // Made before the observer is told, because touchWindowPoint() reads it and needs it to exist.
    _touch = makeRef<Touch>(kTouchId, viewPoint);
    observe(Input::Press, touchWindowPoint());
    director.getTouchDispatcher().touchesBegan({_touch.get()});
}

Vec2 SdlWindowRunner::touchWindowPoint() const { return _touch->getLocation(); }

void SdlWindowRunner::backKey() {
    if (_backInterceptor && _backInterceptor()) return;
    observe(Input::Back);
    Director::getInstance().getKeypadDispatcher().dispatchBackClicked();
}

void SdlWindowRunner::handleWindowEvent(const SDL_Event& event) {
    switch (event.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_FOCUS_LOST:
            enterBackground();
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            enterForeground();
            break;
        case SDL_WINDOWEVENT_CLOSE:
            quit();
            break;
        default:
            break;
    }
}

void SdlWindowRunner::enterBackground() {
    // Minimising may also lose the focus; the second event finds the flag set and the application
    // is told once.
    if (_inBackground) return;
    _inBackground = true;
    // A finger still down is cancelled before the application goes to the background, and its
    // later release then finds no touch.
    if (_touch) {
        observe(Input::Cancel, touchWindowPoint());
        RefPtr<Touch> cancelled = _touch;
        _touch.reset();
        Director::getInstance().getTouchDispatcher().touchesCancelled({cancelled.get()});
    }
    observe(Input::Background);
    _application.applicationDidEnterBackground();
}

// Leaving the window ends the visit as going to the background does (the application saves and
// schedules its reminders there), then the loop ends.
void SdlWindowRunner::quit() {
    // Does nothing when already in the background, so quitting from there does not notify the
    // application twice.
    enterBackground();
    _quit = true;
}

void SdlWindowRunner::enterForeground() {
    // Gaining the focus without having been in the background, as when the window first opens, is
    // not reported.
    if (!_inBackground) return;
    _inBackground = false;
    observe(Input::Foreground);
    _application.applicationWillEnterForeground();
}

// Draws the scene again into an offscreen target instead of reading the window; false when the
// target cannot be made or the file not saved.
bool SdlWindowRunner::screenshot(const std::string& path) const {
    RefPtr<RenderTexture> target = RenderTexture::create();
    if (!target) return false;
    target->drawRunningScene();
    return target->saveToFileAtPath(path, ImageFormat::PNG);
}

}  // namespace eng
