#pragma once

#include "engine/scene/Application.h"

// The application that the native library starts until the game's own application class takes
// its place: it shows nothing at launch and ignores the lifecycle.
class EmptyApplication : public eng::Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};
