#include <gtest/gtest.h>

#include "DesktopHost.h"
#include "GameTestEnvironment.h"
#include "core/InAppManager.h"
#include "core/UtilCom.h"
#include "engine/scene/Director.h"

// Every callback the window's host gives the game by itself is told to the observer (which the
// recorder writes as "host EVENT ARGUMENT"), when it is delivered: the player's answers at once,
// the price list and the end of the stand-in video on the next frame.
TEST(HostAnswersTest, TheObserverHearsEveryCallbackTheHostGives) {
    GameTestEnvironment environment;
    DesktopHost host(environment.writableDir(), false, true);
    UtilCom::setHost(&host);
    std::vector<std::string> heard;
    host.setAnswerObserver([&](const std::string& event, const std::string& argument) {
        heard.push_back(argument.empty() ? event : event + " " + argument);
    });
    auto frame = [] { eng::Director::getInstance().mainLoop(1.0f / 60); };

    UtilCom::showReview();
    host.answerPrompt(true);
    UtilCom::showExitAD();
    host.answerPrompt(false);
    InAppManager::purchaseForItemId(InAppManager::productId(2));
    host.answerPrompt(true);
    InAppManager::requestItemList();
    EXPECT_EQ(heard.size(), 3u) << "the price list is not delivered inside the game's call";
    frame();
    UtilCom::movieAdPlay();
    host.update(DesktopHost::kMovieSeconds + 0.1f);
    EXPECT_EQ(heard.size(), 4u) << "the video's end comes on the next frame";
    frame();
    UtilCom::setHost(&environment.host());

    EXPECT_EQ(heard, (std::vector<std::string>{"reviewDone", "dialogDone", "onSuccess com.namakogame.app.Consumable002",
                                               "onLoad ¥120$120@¥250$250@¥600$600@¥1,400$1400@¥3,600$3600",
                                               "movieAdDone"}));
}
