#pragma once

#include <string>

#include "HostOverlay.h"
#include "engine/base/Object.h"

namespace eng {
class Application;
class SdlWindowRunner;
}  // namespace eng
class DesktopHost;
union SDL_Event;

// Plays the game in a window through the engine's SDL window runner, with the simulated host in
// front of it: while a host prompt is open, the window title says what it asks, presses and the
// back key go to the prompt instead of the game (Enter confirms, Escape or Backspace closes), and
// the prompt's buttons answer presses. Input reaches the prompt through an SDL event filter.
class WindowSession {
public:
    WindowSession(eng::Application& application, DesktopHost& host, float scale)
        : _application(application), _host(host), _overlay(host), _scale(scale) {}

    // Runs until the window closes or the game ends; the runner's exit code. frameLimit > 0 stops
    // after that many frames (automation).
    int run(unsigned frameLimit = 0);

private:
    static int filterEvent(void* session, SDL_Event* event);
    // false when the event was the prompt's and must not reach the game.
    bool passToGame(const SDL_Event& event);
    eng::Vec2 windowPointOfMouse(int x, int y) const;
    void showCaption();

    eng::Application& _application;
    DesktopHost& _host;
    HostOverlay _overlay;
    float _scale;
    eng::SdlWindowRunner* _runner = nullptr;
    eng::RefPtr<eng::Object> _clock;
    bool _pressTaken = false;
    std::string _shownCaption;
};
