#pragma once

#include <string>

#include "HostOverlay.h"
#include "WebHost.h"
#include "engine/platform/web/WebMainLoop.h"

namespace eng {
class Application;
}

// One play in the page: the application in the canvas's loop with the stand-in host's overlay
// over it, and the data folder stored in the browser after every save the game wrote.
class WebSession {
public:
    WebSession(eng::Application& application, const std::string& dataFolder);
    ~WebSession();
    WebSession(const WebSession&) = delete;
    WebSession& operator=(const WebSession&) = delete;

    bool start();
    void backKey() { _loop.backKey(); }
    unsigned stepsRun() const { return _loop.getStepsRun(); }

private:
    void storeWrittenFiles();

    WebHost _host;
    HostOverlay _overlay;
    eng::WebMainLoop _loop;
    bool _written = false;
};
