#include "engine/platform/headless/HeadlessRunner.h"

#include <cmath>

#include "engine/platform/sdl/RenderTexture.h"
#include "engine/scene/Application.h"
#include "engine/scene/Director.h"

namespace eng {

HeadlessRunner::HeadlessRunner(Application& application) : _application(application) {}

bool HeadlessRunner::start() {
    Director::getInstance().setMainThread();
    return _application.applicationDidFinishLaunching();
}

void HeadlessRunner::stepFrames(unsigned frames) {
    Director& director = Director::getInstance();
    for (unsigned i = 0; i < frames; ++i) {
        director.mainLoop(kFrameTime);
        ++_framesRun;
    }
}

void HeadlessRunner::stepSeconds(float seconds) {
    if (seconds > 0) stepFrames(unsigned(std::lround(seconds / kFrameTime)));
}

bool HeadlessRunner::screenshot(const std::string& path) const {
    RefPtr<RenderTexture> target = RenderTexture::create();
    if (!target) return false;
    target->drawRunningScene();
    return target->saveToFileAtPath(path, ImageFormat::PNG);
}

}  // namespace eng
