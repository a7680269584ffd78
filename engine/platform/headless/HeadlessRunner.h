#pragma once

#include <string>

namespace eng {

class Application;

// Runs an application without a display: fixed 1/60 s frames, drawing only for screenshots
// (SDL's software renderer into an offscreen picture).
class HeadlessRunner {
public:
    static constexpr float kFrameTime = 1.f / 60;

    explicit HeadlessRunner(Application& application);

    // Calls applicationDidFinishLaunching; its result.
    bool start();
    void stepFrames(unsigned frames);
    // As many whole frames as fit in the time (rounded to the nearest frame).
    void stepSeconds(float seconds);
    unsigned getFramesRun() const { return _framesRun; }

    // PNG of the current frame (the running scene at window size × content scale factor).
    // false and a log line when it cannot be written.
    bool screenshot(const std::string& path) const;

    Application& getApplication() const { return _application; }

private:
    Application& _application;
    unsigned _framesRun = 0;
};

}  // namespace eng
