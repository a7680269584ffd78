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
// brings it back. About 60 frames a second with measured frame times, long frames clamped.
// Quits when the window is closed or the director ends.
// A host layer (the desktop's simulated phone host) can draw over every frame and take presses
// and the back key before the application sees them.
class SdlWindowRunner {
public:
    static constexpr float kLongestFrame = 0.1f;  // seconds; a longer stall counts as this much

    SdlWindowRunner(Application& application, float scale = 1.f, std::string title = "Namako");
    ~SdlWindowRunner();
    SdlWindowRunner(const SdlWindowRunner&) = delete;
    SdlWindowRunner& operator=(const SdlWindowRunner&) = delete;

    // Opens the window, launches the application and runs until the end. 0 on a normal end,
    // 1 when no window or renderer could be made or the launch failed.
    int run();
    // For automation: run() returns after this many frames (0: no limit).
    void setFrameLimit(unsigned frames) { _frameLimit = frames; }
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

private:
    bool open();
    void close();
    void handleEvent(const SDL_Event& event);
    void handleWindowEvent(const SDL_Event& event);
    void enterBackground();
    void enterForeground();
    Vec2 viewPointOfMouse(int x, int y) const;
    void pressBegan(int x, int y);
    void backKey();
    void frame(float dt);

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
    bool _quit = false;
    bool _inBackground = false;
    bool _videoInitialized = false;
    unsigned _frameLimit = 0;
    unsigned _framesRun = 0;
};

}  // namespace eng
