#pragma once

#include <string>

#include "HostOverlay.h"
#include "engine/platform/sdl/SdlWindowRunner.h"

namespace eng {
class Application;
}
class DesktopHost;
class PlayRecorder;

// Plays the game in a window through the engine's SDL window runner, with the simulated host in
// front of it: the overlay (banner, prompts) is drawn over every frame, presses and the back key
// go to an open prompt instead of the game (the back key closes it, the prompt's buttons answer
// it), and the window title says what the front prompt asks.
class WindowSession {
public:
    // With a recorder, what the player does and the host answers are written to it.
    WindowSession(eng::Application& application, DesktopHost& host, float scale, PlayRecorder* recorder = nullptr);
    ~WindowSession();
    WindowSession(const WindowSession&) = delete;
    WindowSession& operator=(const WindowSession&) = delete;

    // Runs until the window closes or the game ends; the runner's exit code. frameLimit > 0 stops
    // after that many frames (automation).
    int run(unsigned frameLimit = 0);

    // The draw commands of the last frame shown (game and overlay).
    const eng::Renderer& lastFrame() const { return _runner.getFrameRenderer(); }

private:
    void drawOverlay(eng::Renderer& renderer);
    void showCaption();

    DesktopHost& _host;
    PlayRecorder* _recorder;
    HostOverlay _overlay;
    eng::SdlWindowRunner _runner;
    std::string _shownCaption;
};
