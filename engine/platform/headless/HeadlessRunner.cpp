/*
 * Steps the director frame by frame on the calling thread and times it: each frame waits for its
 * start time if paced, runs the main loop, reports its update time, then draws if asked. start()
 * comes first, since it registers the thread with the director and launches the application.
 * Drawing time is kept apart from update time.
 */
#include "engine/platform/headless/HeadlessRunner.h"

#include <chrono>
#include <algorithm>
#include <cmath>
#include <ctime>
#include <thread>

#include "engine/platform/sdl/RenderTexture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Application.h"
#include "engine/scene/Director.h"

namespace eng {

namespace {

// Counts the calling thread only, so a Stopwatch must be read on the thread that made it.
double threadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

}  // namespace

HeadlessRunner::FrameTime& HeadlessRunner::FrameTime::operator+=(const FrameTime& more) {
    wallSeconds += more.wallSeconds;
    cpuSeconds += more.cpuSeconds;
    return *this;
}

HeadlessRunner::Stopwatch::Stopwatch() : wall(std::chrono::steady_clock::now()), cpu(threadCpuSeconds()) {}

HeadlessRunner::FrameTime HeadlessRunner::Stopwatch::elapsed() const {
    return {std::chrono::duration<double>(std::chrono::steady_clock::now() - wall).count(), threadCpuSeconds() - cpu};
}

HeadlessRunner::HeadlessRunner(Application& application) : _application(application) {}

HeadlessRunner::~HeadlessRunner() = default;

void HeadlessRunner::setDrawEveryFrame(bool draw) {
    _frameTarget = draw ? RenderTexture::create() : nullptr;
}

bool HeadlessRunner::start() {
    Director::getInstance().setMainThread();
    return _application.applicationDidFinishLaunching();
}

void HeadlessRunner::stepFrames(unsigned frames) {
    Director& director = Director::getInstance();
    for (unsigned i = 0; i < frames; ++i) {
        if (_paced) {
            std::this_thread::sleep_until(_nextFrameStart);
            // A late frame shifts the schedule instead of causing a burst to catch up: due at 100
            // ms but woken at 130 ms, the next starts at about 146.7 ms, not 116.7 ms.
            _nextFrameStart = std::max(_nextFrameStart, std::chrono::steady_clock::now()) +
                              std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                  std::chrono::duration<double>(kFrameTime));
        }
        // Started after the wait, so pacing does not count as update time.
        Stopwatch step;
        director.mainLoop(kFrameTime);
        if (_frameObserver) {
            FrameTime update = _inputTime;
            update += step.elapsed();
            _frameObserver(update);
        }
        _inputTime = FrameTime();
        ++_framesRun;
        if (_frameTarget) {
            auto start = std::chrono::steady_clock::now();
            _frameTarget->uploadAhead(TextureCache::getInstance().getTextures());
            _frameTarget->drawRunningScene();
            _drawSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            ++_framesDrawn;
        }
    }
}

void HeadlessRunner::stepSeconds(float seconds) {
    // A negative time must not reach the cast to unsigned; 0.1 s gives 6 frames.
    if (seconds > 0) stepFrames(unsigned(std::lround(seconds / kFrameTime)));
}

bool HeadlessRunner::screenshot(const std::string& path) const {
    // A target of its own, so screenshots leave the drawn-frame count and draw time unchanged.
    RefPtr<RenderTexture> target = RenderTexture::create();
    if (!target) return false;
    target->drawRunningScene(_screenshotOverlay);
    return target->saveToFileAtPath(path, ImageFormat::PNG);
}

}  // namespace eng
