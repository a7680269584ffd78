#pragma once

#include <functional>
#include <string>

#include "engine/base/Object.h"

namespace eng {

class Application;
class RenderTexture;
class Renderer;

// Runs an application without a display: fixed 1/60 s frames, drawing only for screenshots
// (SDL's software renderer into an offscreen picture), or every frame when asked, as a window
// would, so that drawing can be measured.
class HeadlessRunner {
public:
    static constexpr float kFrameTime = 1.f / 60;

    explicit HeadlessRunner(Application& application);
    ~HeadlessRunner();

    // Calls applicationDidFinishLaunching; its result.
    bool start();
    void stepFrames(unsigned frames);
    // As many whole frames as fit in the time (rounded to the nearest frame).
    void stepSeconds(float seconds);
    unsigned getFramesRun() const { return _framesRun; }

    // Draws the running scene after every frame into a window-sized offscreen picture.
    void setDrawEveryFrame(bool draw);
    unsigned getFramesDrawn() const { return _framesDrawn; }
    // Wall time spent drawing those frames.
    double getDrawSeconds() const { return _drawSeconds; }

    // PNG of the current frame (the running scene at window size × content scale factor, then
    // the screenshot overlay). false and a log line when it cannot be written.
    bool screenshot(const std::string& path) const;
    // Draws over every screenshot, in window points, after the scene (the desktop host's notices).
    void setScreenshotOverlay(std::function<void(Renderer&)> draw) { _screenshotOverlay = std::move(draw); }

    Application& getApplication() const { return _application; }

private:
    Application& _application;
    unsigned _framesRun = 0;
    RefPtr<RenderTexture> _frameTarget;  // set while every frame is drawn
    std::function<void(Renderer&)> _screenshotOverlay;
    unsigned _framesDrawn = 0;
    double _drawSeconds = 0;
};

}  // namespace eng
