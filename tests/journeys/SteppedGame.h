#pragma once

#include <functional>

#include "engine/base/Object.h"
#include "engine/scene/Application.h"
#include "start/AppDelegate.h"

// The real game for a journey played in the window, with the test's call after each of its steps
// (the step's number, counted from 1): there the test pushes the player's input, read before the
// next step, or writes a dump.
class SteppedGame : public eng::Application {
public:
    using AfterStep = std::function<void(unsigned step)>;

    explicit SteppedGame(AfterStep afterStep) : _afterStep(std::move(afterStep)) {}

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override { _game.applicationDidEnterBackground(); }
    void applicationWillEnterForeground() override { _game.applicationWillEnterForeground(); }

private:
    AfterStep _afterStep;
    AppDelegate _game;
    eng::RefPtr<eng::Object> _ticker;
    unsigned _steps = 0;
};
