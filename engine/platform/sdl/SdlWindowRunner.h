#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Object.h"
#include "engine/draw/Renderer.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace eng {

class Application;
class SdlRenderBackend;
class Touch;

// Plays an application in an SDL window: the design area at a chosen scale (any window size
// shows it whole, letterboxed), the mouse as the single finger, Escape and Backspace as the
// back key, minimising or losing focus sends the application to the background and restoring
// brings it back. The application runs in fixed steps of 1/60 s, as many as the real time that
// passed holds (at most kMostStepsAFrame a drawn frame; time beyond that is dropped, so a window
// that falls behind plays slower, never in bigger steps). Input is read before every step.
// Quits when the director ends, or when the window is closed or a quit event comes (SIGINT and
// SIGTERM among them): then the application goes to the background first, so that it saves.
// A host layer (the desktop's simulated phone host) can draw over every frame and take presses
// and the back key before the application sees them.
class SdlWindowRunner {
public:
    static constexpr float kStepSeconds = 1.f / 60;
    static constexpr int kMostStepsAFrame = 4;

    // What the player did, as the application received it: window points in design points,
    // origin bottom left (presses the host layer took are not reported).
    enum class Input { Press, Move, Release, Cancel, Back, Background, Foreground };

    SdlWindowRunner(Application& application, float scale = 1.f, std::string title = "Namako");
    ~SdlWindowRunner();
    SdlWindowRunner(const SdlWindowRunner&) = delete;
    SdlWindowRunner& operator=(const SdlWindowRunner&) = delete;

    // Opens the window, launches the application and runs until the end. 0 on a normal end,
    // 1 when no window or renderer could be made or the launch failed.
    int run();
    // For automation: run() returns after this many steps (0: no limit).
    void setFrameLimit(unsigned frames) { _frameLimit = frames; }
    // The steps run so far.
    unsigned getFramesRun() const { return _framesRun; }
    bool isInBackground() const { return _inBackground; }

    // PNG of the current frame (the running scene at window size × content scale factor).
    bool screenshot(const std::string& path) const;

    SDL_Window* getWindow() const { return _window; }
    // The draw commands of the last frame shown: the scene, then the overlay.
    const Renderer& getFrameRenderer() const { return _renderer; }

    // Draws into every frame's renderer after the scene, in window points, before the frame is
    // submitted; never part of the scene's own pictures (RenderTexture::drawRunningScene).
    void setOverlayDrawer(std::function<void(Renderer&)> draw) { _overlayDrawer = std::move(draw); }
    // Sees each left-button press first, at its window point (design points, origin bottom left);
    // true keeps the press, its motion and its release from the application.
    void setPressInterceptor(std::function<bool(Vec2 windowPoint)> intercept) {
        _pressInterceptor = std::move(intercept);
    }
    // Sees each back key first; true keeps it from the application.
    void setBackInterceptor(std::function<bool()> intercept) { _backInterceptor = std::move(intercept); }
    // Told of every input that reaches the application, when it does (between steps).
    void setInputObserver(std::function<void(Input, Vec2 windowPoint)> observe) {
        _inputObserver = std::move(observe);
    }
    // Called after every step with the number of steps run so far (outside the director's loop).
    void setStepObserver(std::function<void(unsigned steps)> observe) { _stepObserver = std::move(observe); }

private:
    bool open();
    void close();
    void handleEvent(const SDL_Event& event);
    void handleWindowEvent(const SDL_Event& event);
    void enterBackground();
    void enterForeground();
    void quit();
    Vec2 viewPointOfMouse(int x, int y) const;
    void pressBegan(int x, int y);
    void backKey();
    // The current touch's point in window points.
    Vec2 touchWindowPoint() const;
    bool frameLimitReached() const;
    void pollEvents();
    void step(bool draw);
    void present();
    void observe(Input input, Vec2 windowPoint = {}) const;

    Application& _application;
    float _scale;
    std::string _title;
    SDL_Window* _window = nullptr;
    SDL_Renderer* _sdlRenderer = nullptr;
    std::unique_ptr<SdlRenderBackend> _backend;
    Renderer _renderer;
    RefPtr<Touch> _touch;
    bool _pressIntercepted = false;
    std::function<void(Renderer&)> _overlayDrawer;
    std::function<bool(Vec2)> _pressInterceptor;
    std::function<bool()> _backInterceptor;
    std::function<void(Input, Vec2)> _inputObserver;
    std::function<void(unsigned)> _stepObserver;
    bool _quit = false;
    bool _inBackground = false;
    bool _videoInitialized = false;
    unsigned _frameLimit = 0;
    unsigned _framesRun = 0;
};

}  // namespace eng
