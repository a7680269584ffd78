#pragma once

#include "engine/scene/Application.h"

// The game's application: fixes the screen and frame rate at launch and runs the splash; sends
// the game to the background (loop stopped, music paused, reminders scheduled, state saved,
// banner hidden) and brings it back.
class AppDelegate : public eng::Application {
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};
