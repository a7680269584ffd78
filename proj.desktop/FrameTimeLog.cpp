/*
 * Writes one tab-separated line for each recorded frame, with its wall and CPU time in
 * milliseconds and the screens on the director's stack. The file is open from constructor to
 * destructor; if it could not be opened, record() does nothing.
 */
#include "FrameTimeLog.h"

#include "SceneDump.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionScene.h"

FrameTimeLog::FrameTimeLog(const std::string& path) : _file(std::fopen(path.c_str(), "w")) {
    if (_file) std::fputs("# frame\tupdate_ms\tcpu_ms\tscreens\n", _file);
}

FrameTimeLog::~FrameTimeLog() {
    if (_file) std::fclose(_file);
}

void FrameTimeLog::record(const eng::HeadlessRunner::FrameTime& update) {
    if (!_file) return;
    std::fprintf(_file, "%u\t%.3f\t%.3f\t%s\n", ++_frame, update.wallSeconds * 1000, update.cpuSeconds * 1000,
                 screens().c_str());
}

namespace {

// The screen a scene shows: its first child's class; for a transition, the incoming scene's.
std::string layerOf(const eng::Scene* scene) {
    if (const auto* transition = dynamic_cast<const eng::TransitionScene*>(scene)) scene = transition->getInScene();
    // Without a scene or a child there is no class to name, and front() needs a list that is not
    // empty.
    if (!scene || scene->getChildrenCount() == 0) return "Scene";
    return SceneDump::className(scene->getChildren().front().get());
}

}  // namespace

std::string FrameTimeLog::screens() {
    const eng::Director& director = eng::Director::getInstance();
    std::string out;
    for (const eng::RefPtr<eng::Scene>& scene : director.getSceneStack()) {
        if (!out.empty()) out += " > ";
        out += layerOf(scene.get());
    }
    eng::Scene* running = director.getRunningScene();
    // Two stacked scenes during a transition read "A > B | T", with T the transition's class.
    if (auto* transition = dynamic_cast<eng::TransitionScene*>(running)) out += " | " + SceneDump::className(transition);
    return out;
}
