#pragma once

#include <functional>
#include <string>

#include "Script.h"

namespace eng {
class HeadlessHarness;
class HeadlessRunner;
}  // namespace eng
class DesktopHost;

// Plays a headless script against a launched application: time passes in exact frames, touches
// and keys arrive as a player gives them, host callbacks go through HostCallbacks, and screenshots
// and scene dumps are written where the script says.
class ScriptRunner {
public:
    ScriptRunner(eng::HeadlessRunner& runner, eng::HeadlessHarness& harness, DesktopHost& host)
        : _runner(runner), _harness(harness), _host(host) {}

    // "" when every step ran, else "line N: what failed". Stops at the first failing step.
    std::string run(const Script& script);

private:
    // "" or what failed.
    std::string runStep(const ScriptStep& step);
    // Gives the game an input (a touch, a key, a host callback) and counts its time into the
    // next frame's update, as a window reads input before each step.
    void input(const std::function<void()>& give);
    std::string tapNode(const std::string& shownName);
    std::string screenshot(const std::string& path);
    std::string dump(const std::string& path);

    eng::HeadlessRunner& _runner;
    eng::HeadlessHarness& _harness;
    DesktopHost& _host;
    bool _inBackground = false;
};
