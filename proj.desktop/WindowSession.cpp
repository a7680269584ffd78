#include "WindowSession.h"

#include <SDL2/SDL.h>

#include "DesktopHost.h"
#include "engine/platform/sdl/SdlWindowRunner.h"
#include "engine/render/Viewport.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"

namespace {

constexpr const char* kTitle = "Namako";

bool isBackKey(SDL_Keycode key) { return key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK; }

bool isConfirmKey(SDL_Keycode key) { return key == SDLK_RETURN || key == SDLK_KP_ENTER; }

}  // namespace

int WindowSession::run(unsigned frameLimit) {
    eng::SdlWindowRunner runner(_application, _scale, kTitle);
    runner.setFrameLimit(frameLimit);
    _runner = &runner;
    SDL_SetEventFilter(&WindowSession::filterEvent, this);
    _clock = eng::makeRef<eng::Object>();
    eng::Director::getInstance().getScheduler().schedule(eng::SchedulerKey::named("WindowSession::showCaption"),
                                                         _clock, [this](float) { showCaption(); }, 0,
                                                         eng::kSchedulerRepeatForever, 0, false);
    int result = runner.run();
    eng::Director::getInstance().getScheduler().unscheduleAllForTarget(_clock);
    SDL_SetEventFilter(nullptr, nullptr);
    _runner = nullptr;
    return result;
}

int WindowSession::filterEvent(void* session, SDL_Event* event) {
    return static_cast<WindowSession*>(session)->passToGame(*event) ? 1 : 0;
}

bool WindowSession::passToGame(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button != SDL_BUTTON_LEFT) return true;
            _pressTaken = _overlay.press(windowPointOfMouse(event.button.x, event.button.y));
            return !_pressTaken;
        case SDL_MOUSEMOTION:
            return !_pressTaken;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button != SDL_BUTTON_LEFT || !_pressTaken) return true;
            _pressTaken = false;
            return false;
        case SDL_KEYDOWN:
            if (isBackKey(event.key.keysym.sym)) return event.key.repeat ? !_host.currentPrompt() : !_overlay.back();
            if (isConfirmKey(event.key.keysym.sym)) return !_overlay.confirm();
            return true;
        default:
            return true;
    }
}

eng::Vec2 WindowSession::windowPointOfMouse(int x, int y) const {
    SDL_Window* window = _runner ? _runner->getWindow() : nullptr;
    SDL_Renderer* renderer = window ? SDL_GetRenderer(window) : nullptr;
    if (!renderer) return {};
    int windowW = 0, windowH = 0, outputW = 0, outputH = 0;
    SDL_GetWindowSize(window, &windowW, &windowH);
    SDL_GetRendererOutputSize(renderer, &outputW, &outputH);
    float ratioX = windowW > 0 ? float(outputW) / float(windowW) : 1.f;
    float ratioY = windowH > 0 ? float(outputH) / float(windowH) : 1.f;
    eng::Director& director = eng::Director::getInstance();
    eng::Viewport viewport = eng::Viewport::fit(director.getWinSize(), float(outputW), float(outputH));
    return director.convertToGL(viewport.toViewPoint({float(x) * ratioX, float(y) * ratioY}));
}

void WindowSession::showCaption() {
    std::string caption = _overlay.caption();
    if (caption == _shownCaption || !_runner || !_runner->getWindow()) return;
    _shownCaption = caption;
    std::string title = caption.empty() ? kTitle : std::string(kTitle) + " ― " + caption;
    SDL_SetWindowTitle(_runner->getWindow(), title.c_str());
}
