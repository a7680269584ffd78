#include "engine/platform/headless/HeadlessRunner.h"

#include <chrono>
#include <cmath>

#include "engine/platform/sdl/RenderTexture.h"
#include "engine/scene/Application.h"
#include "engine/scene/Director.h"

namespace eng {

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
        director.mainLoop(kFrameTime);
        ++_framesRun;
        if (_frameTarget) {
            auto start = std::chrono::steady_clock::now();
            _frameTarget->drawRunningScene();
            _drawSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            ++_framesDrawn;
        }
    }
}

void HeadlessRunner::stepSeconds(float seconds) {
    if (seconds > 0) stepFrames(unsigned(std::lround(seconds / kFrameTime)));
}

bool HeadlessRunner::screenshot(const std::string& path) const {
    RefPtr<RenderTexture> target = RenderTexture::create();
    if (!target) return false;
    target->drawRunningScene(_screenshotOverlay);
    return target->saveToFileAtPath(path, ImageFormat::PNG);
}

}  // namespace eng
