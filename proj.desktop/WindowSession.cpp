#include "WindowSession.h"

#include <SDL2/SDL.h>

#include "DesktopHost.h"

namespace {

constexpr const char* kTitle = "Namako";

}  // namespace

WindowSession::WindowSession(eng::Application& application, DesktopHost& host, float scale)
    : _overlay(host, application.getCurrentLanguage()), _runner(application, scale, kTitle) {
    _runner.setOverlayDrawer([this](eng::Renderer& renderer) { drawOverlay(renderer); });
    _runner.setPressInterceptor([this](eng::Vec2 windowPoint) { return _overlay.press(windowPoint); });
    _runner.setBackInterceptor([this] { return _overlay.back(); });
}

int WindowSession::run(unsigned frameLimit) {
    _runner.setFrameLimit(frameLimit);
    return _runner.run();
}

void WindowSession::drawOverlay(eng::Renderer& renderer) {
    _overlay.draw(renderer);
    showCaption();
}

void WindowSession::showCaption() {
    std::string caption = _overlay.caption();
    if (caption == _shownCaption || !_runner.getWindow()) return;
    _shownCaption = caption;
    std::string title = caption.empty() ? kTitle : std::string(kTitle) + " ― " + caption;
    SDL_SetWindowTitle(_runner.getWindow(), title.c_str());
}
