#pragma once

#include <emscripten/html5.h>

#include <functional>
#include <map>
#include <memory>
#include <set>

#include "engine/base/Object.h"
#include "engine/draw/Renderer.h"
#include "engine/platform/gles/GlesRenderBackend.h"
#include "engine/scene/Touch.h"

namespace eng {

class Application;

// Plays an application in the page's canvas: a WebGL 1 context drawn through the OpenGL ES 2
// backend, stepped from the browser's animation frames in fixed steps of 1/60 s (as many as the
// real time that passed holds, at most kMostStepsAFrame a frame; time beyond that is dropped),
// input read before the steps. Touches and the mouse are fingers (every touch point its own),
// Escape is the back key (the page sends the browser's back through backKey()), the page going
// hidden and visible sends the application to the background and brings it back. The canvas's
// pixel size is read every frame: the page keeps it at the design area's aspect, scaled by the
// screen's pixel density. A host layer (the stand-in phone host) can draw over every frame and
// take presses and the back key before the application sees them.
class WebMainLoop {
public:
    static constexpr double kStepSeconds = 1.0 / 60;
    static constexpr int kMostStepsAFrame = 4;

    explicit WebMainLoop(Application& application);
    WebMainLoop(const WebMainLoop&) = delete;
    WebMainLoop& operator=(const WebMainLoop&) = delete;

    // Makes the WebGL context, launches the application and hands the loop to the browser.
    // false when no context could be made or the launch failed.
    bool start();
    void backKey();
    // The steps run so far (the page's tests and frame figures count game time by them).
    unsigned getStepsRun() const { return _stepsRun; }
    // Called after each frame's steps and on entering the background (the page stores the
    // data folder from here).
    void setAfterFrame(std::function<void()> afterFrame) { _afterFrame = std::move(afterFrame); }
    // Draws into every frame's renderer after the scene, in window points.
    void setOverlayDrawer(std::function<void(Renderer&)> draw) { _overlayDrawer = std::move(draw); }
    // Sees each press first, at its window point (design points, origin bottom left); true keeps
    // the press, its motion and its release from the application.
    void setPressInterceptor(std::function<bool(Vec2 windowPoint)> intercept) {
        _pressInterceptor = std::move(intercept);
    }
    // Sees each back key first; true keeps it from the application.
    void setBackInterceptor(std::function<bool()> intercept) { _backInterceptor = std::move(intercept); }

private:
    static EM_BOOL animationFrame(double timeMilliseconds, void* self);
    static EM_BOOL mouseEvent(int type, const EmscriptenMouseEvent* event, void* self);
    static EM_BOOL touchEvent(int type, const EmscriptenTouchEvent* event, void* self);
    static EM_BOOL keyEvent(int type, const EmscriptenKeyboardEvent* event, void* self);
    static EM_BOOL visibilityEvent(int type, const EmscriptenVisibilityChangeEvent* event, void* self);

    bool frame(double timeMilliseconds);
    void step(bool draw);
    void readCanvasSize();
    Vec2 viewPointOf(double cssX, double cssY) const;
    void fingerDown(long id, double cssX, double cssY);
    void fingerMoved(long id, double cssX, double cssY);
    void fingerUp(long id, double cssX, double cssY, bool cancelled);
    void enterBackground();
    void enterForeground();

    Application& _application;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE _context = 0;
    std::unique_ptr<GlesRenderBackend> _backend;
    Renderer _renderer;
    std::map<long, RefPtr<Touch>> _fingers;
    // Fingers whose press the host layer took, until they lift.
    std::set<long> _interceptedFingers;
    int _pixelWidth = 0;
    int _pixelHeight = 0;
    double _cssWidth = 0;
    double _cssHeight = 0;
    double _lastTime = -1;
    double _owed = 0;
    bool _inBackground = false;
    unsigned _stepsRun = 0;
    std::function<void()> _afterFrame;
    std::function<void(Renderer&)> _overlayDrawer;
    std::function<bool(Vec2)> _pressInterceptor;
    std::function<bool()> _backInterceptor;
};

}  // namespace eng
