/*
 * Joins the window runner to the host overlay and an optional recorder. The constructor installs
 * the callbacks, and run then lets the runner drive them until it returns.
 */
#include "WindowSession.h"

#include <SDL2/SDL.h>

#include "DesktopHost.h"
#include "PlayRecorder.h"

namespace {

constexpr const char* kTitle = "Namako";

}  // namespace

WindowSession::WindowSession(eng::Application& application, DesktopHost& host, float scale, PlayRecorder* recorder)
    : _host(host),
      _recorder(recorder),
      _overlay(host, application.getCurrentLanguage()),
      _runner(application, scale, kTitle) {
    // The callbacks capture this, so the session must stay at one address while the runner can
    // call them.
    _runner.setOverlayDrawer([this](eng::Renderer& renderer) { drawOverlay(renderer); });
    _runner.setPressInterceptor([this](eng::Vec2 windowPoint) { return _overlay.press(windowPoint); });
    _runner.setBackInterceptor([this] { return _overlay.back(); });
    if (!_recorder) return;
    _runner.setInputObserver([this](eng::SdlWindowRunner::Input input, eng::Vec2 windowPoint) {
        _recorder->input(input, windowPoint, _runner.getFramesRun());
    });
    _host.setAnswerObserver([this](const std::string& event, const std::string& argument) {
        _recorder->hostAnswer(event, argument, _runner.getFramesRun());
    });
}

WindowSession::~WindowSession() {
    // The host is held by reference and may outlive the session, so the observer capturing this
    // must go.
    if (_recorder) _host.setAnswerObserver(nullptr);
}

int WindowSession::run(unsigned frameLimit) {
    _runner.setFrameLimit(frameLimit);
    int result = _runner.run();
    // Writes the steps after the last event, which no later event would bring out.
    if (_recorder) _recorder->finish(_runner.getFramesRun());
    return result;
}

void WindowSession::drawOverlay(eng::Renderer& renderer) {
    _overlay.draw(renderer);
    showCaption();
}

void WindowSession::showCaption() {
    std::string caption = _overlay.caption();
    // Called with each overlay drawing, so the title is set only on a change. Without a window the
    // caption isn't marked as shown, and a later frame tries again.
    if (caption == _shownCaption || !_runner.getWindow()) return;
    _shownCaption = caption;
    std::string title = caption.empty() ? kTitle : std::string(kTitle) + " ― " + caption;
    SDL_SetWindowTitle(_runner.getWindow(), title.c_str());
}
