#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "DesktopHost.h"
#include "GameSettings.h"
#include "GameTestEnvironment.h"
#include "HostOverlay.h"
#include "ProbeApplication.h"
#include "UtilCom.h"
#include "WindowSession.h"
#include "engine/scene/Director.h"

namespace {

void push(SDL_Event event) { SDL_PushEvent(&event); }

void pressAt(eng::Vec2 windowPoint) {
    SDL_Event event{};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = int(windowPoint.x);
    event.button.y = int(480 - windowPoint.y);
    push(event);
    event.type = SDL_MOUSEBUTTONUP;
    push(event);
}

void pressKey(SDL_Keycode key) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    push(event);
}

}  // namespace

// A window on SDL's dummy video driver at scale 1 (one pixel a point): host prompts take the
// presses and keys meant for them.
TEST(WindowSessionTest, PromptsAnswerPressesAndKeysInTheWindow) {
    GameTestEnvironment environment;
    DesktopHost host(environment.writableDir(), false, true);
    UtilCom::setHost(&host);
    ProbeApplication application;
    ProbeApplication::journal().clear();
    ProbeApplication::onLaunched() = [&host] {
        UtilCom::showReview();
        eng::Rect right = HostOverlay::rightButton();
        pressAt({right.getMidX(), right.getMidY()});
        EXPECT_EQ(host.currentPrompt(), nullptr);
        pressKey(SDLK_ESCAPE);
        UtilCom::showExitAD();
        pressKey(SDLK_ESCAPE);
        EXPECT_EQ(host.currentPrompt(), nullptr) << "the back key closed the exit prompt";
        UtilCom::showExitAD();
        pressKey(SDLK_RETURN);
    };

    WindowSession session(application, host, 1.0f);
    EXPECT_EQ(session.run(600), 0);
    ProbeApplication::onLaunched() = nullptr;
    UtilCom::setHost(&environment.host());

    EXPECT_TRUE(GameSettings::sharedSettings()->getReviewFlg());
    EXPECT_TRUE(eng::Director::getInstance().isEnded()) << "Enter confirmed the exit";
    EXPECT_LT(eng::Director::getInstance().getTotalFrames(), 600u);
}
