#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Application.h"

// A small application for the runner's tests: its first screen (ProbeFirstLayer) shows the
// picture "ProbeButton.png"; a touch on it replaces the scene by ProbeSecondLayer, which shows
// "ProbeMark.png". Lifecycle calls and back keys are noted in a journal.
class ProbeApplication : public eng::Application {
public:
    static std::vector<std::string>& journal();
    // Runs at the end of the launch (tests use it to ask the host something).
    static std::function<void()>& onLaunched();

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override { journal().push_back("background"); }
    void applicationWillEnterForeground() override { journal().push_back("foreground"); }
};
