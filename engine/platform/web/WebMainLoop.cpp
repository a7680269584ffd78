/*
 * Runs an application from browser events. start() makes the WebGL context, launches the
 * application and registers static callbacks, which get this object back through their user
 * pointer. Each animation frame turns the time that passed into fixed steps, and only the last
 * step of a frame draws. Mouse and touch events share the three finger methods, which keep one
 * Touch per finger from press to release or cancel. Going to the background cancels the held
 * fingers and stops the steps until the page is visible again.
 */
#include "engine/platform/web/WebMainLoop.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/draw/Viewport.h"
#include "engine/scene/Application.h"
#include "engine/scene/Director.h"
#include "engine/scene/KeypadDispatcher.h"
#include "engine/scene/TouchDispatcher.h"

namespace eng {

namespace {
// A CSS selector: the context, the size queries and the press events all look for the element with
// the id "canvas".
constexpr const char* kCanvas = "#canvas";
// The mouse is one more finger, apart from every touch point's identifier.
constexpr long kMouseFinger = -1;
}  // namespace

WebMainLoop::WebMainLoop(Application& application) : _application(application) {}

// The order matters: the context is current before the backend is built, and both exist before the
// application launches. The callbacks come last, so a failed launch leaves no event handler or
// frame loop pointing at this object.
bool WebMainLoop::start() {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 1;
    attributes.alpha = EM_FALSE;
    attributes.antialias = EM_FALSE;
    attributes.preserveDrawingBuffer = EM_TRUE;  // the test and the share read the canvas back
    _context = emscripten_webgl_create_context(kCanvas, &attributes);
    if (_context <= 0 || emscripten_webgl_make_context_current(_context) != EMSCRIPTEN_RESULT_SUCCESS) {
        log("WebMainLoop: cannot make a WebGL context (%d)", int(_context));
        return false;
    }
    _backend = std::make_unique<GlesRenderBackend>();
    Director& director = Director::getInstance();
    director.setMainThread();
    if (!_application.applicationDidFinishLaunching()) {
        log("WebMainLoop: the application failed to launch");
        return false;
    }
    // The callbacks hold a bare pointer to this object, so it must live as long as they are
    // registered. Presses count on the canvas only, while mouse moves and releases come from the
    // whole document, so a drag that leaves the canvas still gets its end.
    emscripten_set_mousedown_callback(kCanvas, this, EM_TRUE, &WebMainLoop::mouseEvent);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE, &WebMainLoop::mouseEvent);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE, &WebMainLoop::mouseEvent);
    emscripten_set_touchstart_callback(kCanvas, this, EM_TRUE, &WebMainLoop::touchEvent);
    emscripten_set_touchmove_callback(kCanvas, this, EM_TRUE, &WebMainLoop::touchEvent);
    emscripten_set_touchend_callback(kCanvas, this, EM_TRUE, &WebMainLoop::touchEvent);
    emscripten_set_touchcancel_callback(kCanvas, this, EM_TRUE, &WebMainLoop::touchEvent);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE, &WebMainLoop::keyEvent);
    emscripten_set_visibilitychange_callback(this, EM_TRUE, &WebMainLoop::visibilityEvent);
    emscripten_request_animation_frame_loop(&WebMainLoop::animationFrame, this);
    return true;
}

// Returning EM_FALSE ends Emscripten's request loop, so no further frame comes once the director
// has ended.
EM_BOOL WebMainLoop::animationFrame(double timeMilliseconds, void* self) {
    return static_cast<WebMainLoop*>(self)->frame(timeMilliseconds) ? EM_TRUE : EM_FALSE;
}

// Time is saved up in _owed and spent in whole steps. After 0.04 s, floor(0.04 × 60) = 2 steps run
// and about 0.0067 s stays owed. After 0.1 s, 6 steps are due, 4 run and the rest is dropped. On a
// 120 Hz screen about every other frame runs no step and draws nothing.
bool WebMainLoop::frame(double timeMilliseconds) {
    Director& director = Director::getInstance();
    if (director.isEnded()) return false;
    const double now = timeMilliseconds / 1000;
    // The first frame runs one step at once.
    _owed += _lastTime < 0 ? kStepSeconds : now - _lastTime;
    _lastTime = now;
    // _lastTime is already updated, so frames spent in the background leave no time to catch up
    // on. If the browser gives no frames while hidden, the first one after the return sees a long
    // gap, and the step cap bounds it.
    if (_inBackground) {
        _owed = 0;
        return true;
    }
    const int steps = int(std::min(std::floor(_owed / kStepSeconds), double(kMostStepsAFrame)));
    // Behind by more than the steps of one frame: the rest of the time is dropped.
    _owed = steps == kMostStepsAFrame ? 0 : _owed - steps * kStepSeconds;
    // Read before the steps, so that the drawing step already uses the new output size.
    readCanvasSize();
    // The end is tested before each step, because a step can end the director. The remaining
    // steps, the drawing one included, are then left out.
    for (int i = 0; i < steps && !director.isEnded(); ++i) step(i + 1 == steps);
    if (_afterFrame) _afterFrame();
    return !director.isEnded();
}

// A step that does not draw hands the director a null renderer and leaves early. In a drawing
// step, the overlay is added after the scene and before the submission, so both go out in one
// frame.
void WebMainLoop::step(bool draw) {
    Director& director = Director::getInstance();
    if (draw) _renderer.beginFrame();
    director.mainLoop(float(kStepSeconds), draw ? &_renderer : nullptr);
    ++_stepsRun;
    // With the animation stopped nothing is cleared or submitted, so the canvas keeps its last
    // picture.
    if (!draw || director.isAnimationStopped()) return;
    if (_overlayDrawer) _overlayDrawer(_renderer);
    _backend->clear({0, 0, 0, 255});
    _backend->submit(_renderer, director.getWinSize());
}

// The CSS size is refreshed each time, since it can change while the pixel size stays the same.
// The backend hears only of a new pixel size; a zero or negative one is ignored and the last good
// size stays.
void WebMainLoop::readCanvasSize() {
    int width = 0, height = 0;
    emscripten_get_canvas_element_size(kCanvas, &width, &height);
    emscripten_get_element_css_size(kCanvas, &_cssWidth, &_cssHeight);
    if (width <= 0 || height <= 0 || (width == _pixelWidth && height == _pixelHeight)) return;
    _pixelWidth = width;
    _pixelHeight = height;
    _backend->setOutputSize(width, height);
}

// Events come in CSS pixels, the viewport works in canvas pixels. A canvas 640 pixels wide shown
// at 320 CSS pixels has the factor 2, so x = 100 becomes 200 before the viewport maps it. An
// unknown CSS size counts as factor 1.
Vec2 WebMainLoop::viewPointOf(double cssX, double cssY) const {
    const double toPixelX = _cssWidth > 0 ? _pixelWidth / _cssWidth : 1;
    const double toPixelY = _cssHeight > 0 ? _pixelHeight / _cssHeight : 1;
    const Viewport viewport =
        Viewport::fit(Director::getInstance().getWinSize(), float(_pixelWidth), float(_pixelHeight));
    return viewport.toViewPoint(Vec2(float(cssX * toPixelX), float(cssY * toPixelY)));
}

void WebMainLoop::fingerDown(long id, double cssX, double cssY) {
    // Until a frame has read a canvas size there is nothing to map points with, so presses are
    // dropped. A second press of a finger already down is ignored too, which keeps one Touch per
    // id.
    if (_inBackground || _pixelWidth == 0 || _fingers.count(id) || _interceptedFingers.count(id)) return;
    Director& director = Director::getInstance();
    const Vec2 viewPoint = viewPointOf(cssX, cssY);
    // A finger taken here never enters _fingers, so fingerMoved() and fingerUp() find nothing to
    // pass on for it.
    if (_pressInterceptor && _pressInterceptor(director.convertToGL(viewPoint))) {
        _interceptedFingers.insert(id);
        return;
    }
    RefPtr<Touch> touch = makeRef<Touch>(int(id), viewPoint);
    _fingers[id] = touch;
    director.getTouchDispatcher().touchesBegan({touch.get()});
}

void WebMainLoop::fingerMoved(long id, double cssX, double cssY) {
    auto found = _fingers.find(id);
    // Mouse moves with no button held end here, as no finger is down for them.
    if (found == _fingers.end()) return;
    found->second->moveTo(viewPointOf(cssX, cssY));
    Director::getInstance().getTouchDispatcher().touchesMoved({found->second.get()});
}

void WebMainLoop::fingerUp(long id, double cssX, double cssY, bool cancelled) {
    _interceptedFingers.erase(id);
    auto found = _fingers.find(id);
    if (found == _fingers.end()) return;
    // The local reference keeps the touch alive after it leaves the map. It leaves before the
    // dispatch, so a handler that reaches enterBackground() cannot cause a second end for it.
    RefPtr<Touch> touch = found->second;
    _fingers.erase(found);
    touch->moveTo(viewPointOf(cssX, cssY));
    TouchDispatcher& touches = Director::getInstance().getTouchDispatcher();
    if (cancelled)
        touches.touchesCancelled({touch.get()});
    else
        touches.touchesEnded({touch.get()});
}

EM_BOOL WebMainLoop::mouseEvent(int type, const EmscriptenMouseEvent* event, void* self) {
    auto* loop = static_cast<WebMainLoop*>(self);
    // Only the main button (0) presses and releases. Moves pass whatever the field holds, since it
    // names a button that changed and a move changes none.
    if (event->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
    const double x = event->targetX, y = event->targetY;
    switch (type) {
        case EMSCRIPTEN_EVENT_MOUSEDOWN:
            loop->fingerDown(kMouseFinger, x, y);
            return EM_TRUE;
        case EMSCRIPTEN_EVENT_MOUSEMOVE:
            loop->fingerMoved(kMouseFinger, x, y);
            return EM_FALSE;
        case EMSCRIPTEN_EVENT_MOUSEUP:
            loop->fingerUp(kMouseFinger, x, y, false);
            return EM_FALSE;
        default:
            return EM_FALSE;
    }
}

EM_BOOL WebMainLoop::touchEvent(int type, const EmscriptenTouchEvent* event, void* self) {
    auto* loop = static_cast<WebMainLoop*>(self);
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& point = event->touches[i];
        // The list also holds fingers that merely rest on the screen. Without this test, lifting
        // one finger would lift them all.
        if (!point.isChanged) continue;
        const double x = point.targetX, y = point.targetY;
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART)
            loop->fingerDown(point.identifier, x, y);
        else if (type == EMSCRIPTEN_EVENT_TOUCHMOVE)
            loop->fingerMoved(point.identifier, x, y);
        else
            loop->fingerUp(point.identifier, x, y, type == EMSCRIPTEN_EVENT_TOUCHCANCEL);
    }
    // Handled: the browser makes no mouse events of these touches.
    return EM_TRUE;
}

EM_BOOL WebMainLoop::keyEvent(int, const EmscriptenKeyboardEvent* event, void* self) {
    // Skipping repeats makes a held Escape count as one back press. Other keys stay with the
    // browser.
    if (event->repeat || std::strcmp(event->key, "Escape") != 0) return EM_FALSE;
    static_cast<WebMainLoop*>(self)->backKey();
    return EM_TRUE;
}

EM_BOOL WebMainLoop::visibilityEvent(int, const EmscriptenVisibilityChangeEvent* event, void* self) {
    auto* loop = static_cast<WebMainLoop*>(self);
    if (event->hidden)
        loop->enterBackground();
    else
        loop->enterForeground();
    return EM_FALSE;
}

void WebMainLoop::backKey() {
    // The background test comes first, so the interceptor is not asked while the application is
    // hidden.
    if (_inBackground || (_backInterceptor && _backInterceptor())) return;
    Director::getInstance().getKeypadDispatcher().dispatchBackClicked();
}

// The flag is set before the handlers run, so a press arriving meanwhile is refused. Touches are
// taken out one by one rather than iterated over, so the loop holds no iterator while a handler
// runs.
void WebMainLoop::enterBackground() {
    if (_inBackground) return;
    _inBackground = true;
    _interceptedFingers.clear();
    while (!_fingers.empty()) {
        RefPtr<Touch> touch = _fingers.begin()->second;
        _fingers.erase(_fingers.begin());
        Director::getInstance().getTouchDispatcher().touchesCancelled({touch.get()});
    }
    _application.applicationDidEnterBackground();
    // frame() returns before this call while in the background, so this is the last one until the
    // return.
    if (_afterFrame) _afterFrame();
}

// Cancelled fingers are not restored: one still held down needs a new press to count again.
void WebMainLoop::enterForeground() {
    if (!_inBackground) return;
    _inBackground = false;
    _application.applicationWillEnterForeground();
}

}  // namespace eng
