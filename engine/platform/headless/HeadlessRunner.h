#pragma once

#include <chrono>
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

    // Real time, and the time this thread ran on a processor (what is left waited: for the disk,
    // a loader thread, or the processor taken by another).
    struct FrameTime {
        double wallSeconds = 0;
        double cpuSeconds = 0;
        FrameTime& operator+=(const FrameTime& more);
    };
    // Started when made; elapsed() is the time since then.
    struct Stopwatch {
        Stopwatch();
        FrameTime elapsed() const;
        std::chrono::steady_clock::time_point wall;
        double cpu;
    };

    // Called after every frame with its update time: the input and host callbacks given since
    // the frame before (addInputTime), then the main loop's step. A window counts them alike:
    // it reads the input before each step.
    using FrameObserver = std::function<void(const FrameTime& update)>;
    void setFrameObserver(FrameObserver observer) { _frameObserver = std::move(observer); }
    // Time the game spent on input given between frames; it goes into the next frame's update.
    void addInputTime(const FrameTime& time) { _inputTime += time; }
    // Frames start 1/60 s of real time apart, as a window's do, instead of one after the other:
    // loader threads then get the time between frames that they get in a window.
    void setRealTimePacing(bool paced) { _paced = paced; }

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
    FrameObserver _frameObserver;
    FrameTime _inputTime;
    bool _paced = false;
    std::chrono::steady_clock::time_point _nextFrameStart;
};

}  // namespace eng
