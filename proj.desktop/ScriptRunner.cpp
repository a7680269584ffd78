/*
 * Plays a parsed script step by step and stops at the first step that fails. Failures travel as
 * strings, empty for success: the helpers return a reason, runStep() passes it on and run() puts
 * the script's line number in front. Wait and frames steps move time through the runner, single
 * touches, keys and host events pass through input() so that their cost is counted, and
 * screenshots and dumps write files without moving time.
 */
#include "ScriptRunner.h"

#include <filesystem>
#include <functional>
#include <system_error>

#include "DesktopHost.h"
#include "HostEvents.h"
#include "NodeGeometry.h"
#include "SceneDump.h"
#include "core/WallClock.h"
#include "engine/platform/headless/HeadlessHarness.h"
#include "engine/platform/headless/HeadlessRunner.h"
#include "engine/scene/Application.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

namespace {

// "" when the file's folder exists or was made, else why not.
std::string makeParentFolder(const std::string& path) {
    // create_directories() returns false for a folder that already exists, so the error code
    // decides, not the result. This overload reports through the code instead of throwing.
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    return error ? "cannot make the folder of " + path + ": " + error.message() : "";
}

}  // namespace

std::string ScriptRunner::run(const Script& script) {
    for (const ScriptStep& step : script.steps()) {
        // Checked before each step, so a script may end the game with its last step, but a step
        // after that fails, even a dump.
        std::string failure = eng::Director::getInstance().isEnded() ? "the game has already ended" : runStep(step);
        if (!failure.empty()) return "line " + std::to_string(step.line) + ": " + failure;
    }
    return "";
}

std::string ScriptRunner::runStep(const ScriptStep& step) {
    switch (step.kind) {
        case ScriptStep::Kind::Wait:
            _runner.stepSeconds(step.seconds);
            return "";
        case ScriptStep::Kind::Frames:
            _runner.stepFrames(static_cast<unsigned>(step.frames));
            return "";
        case ScriptStep::Kind::Tap:
            input([&] { _harness.tap(step.from); });
            return "";
        case ScriptStep::Kind::Drag:
            // A drag spreads over its own seconds, so it isn't timed as one input ahead of a
            // frame.
            _harness.drag(step.from, step.to, step.seconds);
            return "";
        case ScriptStep::Kind::Press:
            input([&] { _harness.touchBegan(step.from); });
            return "";
        case ScriptStep::Kind::Move:
            input([&] { _harness.touchMoved(step.from); });
            return "";
        case ScriptStep::Kind::Release:
            input([&] { _harness.touchEnded(step.from); });
            return "";
        case ScriptStep::Kind::Cancel:
            input([&] { _harness.touchCancelled(step.from); });
            return "";
        case ScriptStep::Kind::TapNode:
            return tapNode(step.text);
        case ScriptStep::Kind::Back:
            input([&] { _harness.backKey(); });
            return "";
        case ScriptStep::Kind::Background:
            // The flag makes the two steps alternate, starting in the foreground: a second
            // background in a row fails the script instead of telling the application twice.
            if (_inBackground) return "the game is already in the background";
            _inBackground = true;
            input([&] { _runner.getApplication().applicationDidEnterBackground(); });
            return "";
        case ScriptStep::Kind::Foreground:
            if (!_inBackground) return "the game is not in the background";
            _inBackground = false;
            input([&] { _runner.getApplication().applicationWillEnterForeground(); });
            return "";
        case ScriptStep::Kind::Host:
            input([&] { HostEvents::deliver(step.text, step.argument); });
            return "";
        case ScriptStep::Kind::Screenshot:
            return screenshot(step.text);
        case ScriptStep::Kind::Dump:
            return dump(step.text);
        case ScriptStep::Kind::Clock:
            // Only a simulated clock can be moved. The jump runs no frames, so a script that wants
            // the game to act on it needs a wait or frames step afterwards.
            if (!WallClock::isSimulated()) return "the wall clock is not simulated";
            WallClock::advance(step.seconds);
            return "";
    }
    return "unknown step";
}

void ScriptRunner::input(const std::function<void()>& give) {
    eng::HeadlessRunner::Stopwatch start;
    give();
    _runner.addInputTime(start.elapsed());
}

std::string ScriptRunner::tapNode(const std::string& shownName) {
    // The search runs when the step does, so the node must be on stage by then. It stays outside
    // input(), which times the tap alone.
    eng::Node* node = _harness.findNodeByShownName(shownName);
    if (!node) return "no visible node shows \"" + shownName + "\"";
    const eng::Vec2 centre = NodeGeometry::windowCenter(node);
    input([&] { _harness.tap(centre); });
    return "";
}

std::string ScriptRunner::screenshot(const std::string& path) {
    std::string folderFailure = makeParentFolder(path);
    if (!folderFailure.empty()) return folderFailure;
    return _runner.screenshot(path) ? "" : "cannot write the screenshot " + path;
}

std::string ScriptRunner::dump(const std::string& path) {
    std::string folderFailure = makeParentFolder(path);
    if (!folderFailure.empty()) return folderFailure;
    nlohmann::json contents = SceneDump::sceneStack();
    // Adding a key by name needs the scene stack's JSON to be an object; nlohmann's operator[]
    // throws on an array.
    contents["host"] = {{"banner", _host.isBannerShown()}, {"requests", _host.requests()}};
    return SceneDump::write(contents, path) ? "" : "cannot write the dump " + path;
}
