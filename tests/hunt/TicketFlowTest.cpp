/*
 * Follows tickets through the hunt screen: the daily gift, the warp that spends one and the videos
 * that earn one. Ticket settings are written before enter, because entering counts as the visit
 * that acts on them. Video answers arrive through the static host callbacks and are judged after
 * further frames. The warp flag is 0 while a warp blocks the hunt and is expected back at 1 when
 * the screen is free again.
 */
#include <gtest/gtest.h>

#include "HuntScreen.h"
#include "core/GSUtil.h"
#include "core/GameSettings.h"
#include "core/HostCallbacks.h"
#include "core/WallClock.h"
#include "engine/scene/Director.h"
#include "hunt/DialogLayer.h"
#include "hunt/HuntSecretLayer.h"
#include "start/AppDelegate.h"
#include "story/TutorialLayer.h"

namespace {

class TicketFlowTest : public HuntScreen {
protected:
    void SetUp() override {
        HuntScreen::SetUp();
        if (IsSkipped()) return;
        // No stones and no time away, so the field adds nothing of its own to the ticket tests.
        returningPlayer(0, 0);
    }

    int tickets() const { return GameSettings::sharedSettings()->getTicketCnt(); }
    bool showsMessage(int type) const { return visibleShowing(TutorialLayer::pictureName(type, false)) != nullptr; }
    void closeMessage() {
        ASSERT_NO_FATAL_FAILURE(tapShown("ikemen_btn_close_off"));
        step(2);
    }
    // The frame after the callback gives the screen a chance to act on the answer before anything
    // is checked.
    void deliver(void (*callback)()) {
        callback();
        step();
    }
};

TEST_F(TicketFlowTest, TheFirstVisitOfADayGivesATicketWithItsMessageAndAPulsingButton) {
    GameSettings* settings = GameSettings::sharedSettings();
    // Replaces the date of today set by the base fixture, which would hold the gift back.
    settings->setTicketDate(WallClock::today() - 1);
    settings->setTicketCnt(3);
    ASSERT_NO_FATAL_FAILURE(enter());
    EXPECT_EQ(tickets(), 4);
    EXPECT_TRUE(showsMessage(8));
    EXPECT_FALSE(settings->getTicketAnimeFlg());
    advance(0.3f);
    // The button itself is one of the nodes, so a second one with the same picture is the ghost.
    EXPECT_GE(nodesShowing("ryo_btn_Secret_off").size(), 2u) << "a ghost of the button pulses out";
    ASSERT_NO_FATAL_FAILURE(screenshot("hunt_ticket_message_ja"));
    // A second visit on the same simulated day: the count must stay at 4 and the message must not
    // return.
    eng::Director::getInstance().replaceScene(HuntLayer::scene());
    advance(0.2f);
    EXPECT_EQ(tickets(), 4) << "one ticket a day";
    EXPECT_FALSE(showsMessage(8));
}

TEST_F(TicketFlowTest, NoFreeTicketAtTheLimitAndTheDayIsNotUsedUp) {
    GameSettings* settings = GameSettings::sharedSettings();
    settings->setTicketDate(WallClock::today() - 1);
    settings->setTicketCnt(9999);
    ASSERT_NO_FATAL_FAILURE(enter());
    EXPECT_EQ(tickets(), 9999);
    // The date stays at yesterday, so the gift is still open for today.
    EXPECT_EQ(settings->getTicketDate(), WallClock::today() - 1);
}

TEST_F(TicketFlowTest, ConfirmingTheDialogWarpsToTheSecretGroundAndTheTicketIsTakenOnTheWayBack) {
    GameSettings::sharedSettings()->setTicketCnt(1);
    ASSERT_NO_FATAL_FAILURE(enter());
    ASSERT_NO_FATAL_FAILURE(tapShown("ryo_btn_Secret_off"));
    advance(0.2f);
    ASSERT_NE(visibleShowing("ryo_bg01"), nullptr);
    ASSERT_NO_FATAL_FAILURE(tapShown("ryo_btn_go_off"));
    EXPECT_EQ(hunt()->getWarpFlg(), 0);
    EXPECT_TRUE(hunt()->isWarping());
    // Together with the next advance this is 3.2 s, by which time the stage lies over the hunt as
    // the second scene.
    advance(1.5f);
    ASSERT_NO_FATAL_FAILURE(screenshot("hunt_warp_white_out_ja"));
    advance(1.7f);
    ASSERT_NE(HuntSecretLayer::sharedScene(), nullptr);
    EXPECT_EQ(eng::Director::getInstance().getSceneStackSize(), 2u);
    EXPECT_EQ(tickets(), 1) << "the ticket is taken only when the hunt returns";

    // Cleared here so that the music calls checked below come from the return and not from the way
    // in.
    env.audio().clearCalls();
    // Popping the stage by hand brings the hunt back, and only then does the count fall from 1 to
    // 0.
    eng::Director::getInstance().popScene();
    advance(1.2f);
    EXPECT_EQ(HuntSecretLayer::sharedScene(), nullptr);
    EXPECT_EQ(tickets(), 0);
    EXPECT_EQ(hunt()->getWarpFlg(), 1);
    ASSERT_FALSE(env.audio().callsOf("playBackgroundMusic").empty());
    EXPECT_EQ(env.audio().callsOf("playBackgroundMusic").back().file, "BGM_100.ogg");
    EXPECT_FLOAT_EQ(env.audio().callsOf("playBackgroundMusic").back().musicVolume, 0.3f);
}

TEST_F(TicketFlowTest, DismissingASpeechLineNeverUnblocksAWarp) {
    GameSettings::sharedSettings()->setTicketCnt(1);
    ASSERT_NO_FATAL_FAILURE(enter());
    hunt()->setWarpFlg(0);
    hunt()->warpStart();
    // Setting the flag to 1 is what would free the screen; during a warp it has to stay at 0.
    hunt()->setWarpFlg(1);
    EXPECT_EQ(hunt()->getWarpFlg(), 0);
    const size_t namako = fieldNamako().size();
    tap({160, 300});
    step();
    EXPECT_EQ(fieldNamako().size(), namako);
}

TEST_F(TicketFlowTest, EveryFifthVisitOffersAVideoTicketAndDrawsTheNextInterval) {
    GameSettings* settings = GameSettings::sharedSettings();
    // With four visits counted, entering makes the fifth: the offer appears, the counter restarts
    // at 0 and the next interval is drawn from 5 to 10.
    settings->setMovieTicketDispCnt(4);
    ASSERT_NO_FATAL_FAILURE(enter());
    EXPECT_TRUE(hunt()->getMovieTicketBtn()->isVisible());
    EXPECT_EQ(settings->getMovieTicketDispCnt(), 0);
    EXPECT_GE(settings->getMovieTicketNextCnt(), 5);
    EXPECT_LE(settings->getMovieTicketNextCnt(), 10);
    advance(1.5f);
    ASSERT_NO_FATAL_FAILURE(screenshot("hunt_video_ticket_button_ja"));
}

TEST_F(TicketFlowTest, AVideoNeverPreparedTimesOutWithAMessageThatAnyTapCloses) {
    GameSettings::sharedSettings()->setMovieTicketDispCnt(4);
    // The host keeps answering that no video is ready, so the wait can only end by running out.
    env.host().movieAdPrepared = false;
    ASSERT_NO_FATAL_FAILURE(enter());
    advance(1.2f);
    hunt()->movieTicketTapped(nullptr);
    step();
    EXPECT_TRUE(hunt()->getWaitLayer()->isVisible());
    ASSERT_NO_FATAL_FAILURE(screenshot("hunt_video_wait_ja"));
    // The wait lasts its whole 10 s, then gives up.
    advance(9.8f);
    EXPECT_TRUE(hunt()->getWaitLayer()->isVisible());
    EXPECT_FALSE(showsMessage(10));
    // 9.8 s and 0.4 s make 10.2 s, just past the limit, so the two checks enclose the moment of
    // giving up.
    advance(0.4f);
    EXPECT_FALSE(hunt()->getWaitLayer()->isVisible());
    EXPECT_TRUE(showsMessage(10));
    EXPECT_EQ(env.host().count("movieAdPlay"), 0u);
    // The tap is not aimed at the close button, since this message closes wherever it is touched.
    tap({40, 440});
    step(2);
    EXPECT_FALSE(showsMessage(10));
    EXPECT_EQ(hunt()->getWarpFlg(), 1);
}

TEST_F(TicketFlowTest, ACompletedVideoAddsExactlyOneTicketAndACancelledOneNone) {
    GameSettings::sharedSettings()->setTicketCnt(2);
    env.host().movieAdPrepared = true;
    ASSERT_NO_FATAL_FAILURE(enter());
    hunt()->movieAdPlay();
    // By 1.1 s the prepared video has been requested from the host exactly once, and an answer can
    // be delivered.
    advance(1.1f);
    EXPECT_EQ(env.host().count("movieAdPlay"), 1u);
    env.audio().clearCalls();
    deliver(&HostCallbacks::movieAdDone);
    step();
    EXPECT_EQ(tickets(), 3);
    EXPECT_EQ(effectCount("Sound_Love"), 1u);
    EXPECT_TRUE(showsMessage(8));
    // The first answer has already used up the request, so the count must stay at 3.
    deliver(&HostCallbacks::movieAdDone);
    step();
    EXPECT_EQ(tickets(), 3) << "a repeated answer grants nothing";
    // The message is closed before the second video is started.
    closeMessage();

    hunt()->movieAdPlay();
    advance(1.1f);
    deliver(&HostCallbacks::movieAdCancel);
    step();
    EXPECT_EQ(tickets(), 3);
    EXPECT_FALSE(hunt()->getWaitLayer()->isVisible());
    EXPECT_EQ(hunt()->getWarpFlg(), 1);
}

TEST_F(TicketFlowTest, AVideoWithoutAnAnswerIsGivenUpSoonAfterTheGameComesBack) {
    env.host().movieAdPrepared = true;
    ASSERT_NO_FATAL_FAILURE(enter());
    hunt()->movieAdPlay();
    advance(1.1f);
    // The app delegate is created only to send the screen through the background and back.
    AppDelegate app;
    app.applicationDidEnterBackground();
    app.applicationWillEnterForeground();
    // The wait is still up 2 s after the return and gone at 3.5 s, so it is given up somewhere
    // between.
    advance(2.0f);
    EXPECT_TRUE(hunt()->getWaitLayer()->isVisible());
    advance(1.5f);
    EXPECT_FALSE(hunt()->getWaitLayer()->isVisible());
    // The answer comes after the wait was given up, when no video is awaited any more.
    deliver(&HostCallbacks::movieAdDone);
    step();
    EXPECT_EQ(tickets(), 0) << "a late answer grants nothing";
}

TEST_F(TicketFlowTest, VideoAnswersWithoutAHuntScreenChangeNothing) {
    GameSettings::sharedSettings()->setTicketCnt(5);
    // A bare scene runs here, so both callbacks have to cope without a hunt screen to receive
    // them.
    start(eng::Scene::create());
    deliver(&HostCallbacks::movieAdDone);
    deliver(&HostCallbacks::movieAdCancel);
    step();
    EXPECT_EQ(tickets(), 5);
}

}  // namespace
