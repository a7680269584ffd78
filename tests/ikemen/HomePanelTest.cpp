/*
 * Opens the affection panel the way a player does, from a running home screen, and checks that
 * panel, room and stored settings agree after each choice. openPanelFromTheRoom writes the
 * settings, plays through the door and both lines, taps the love button and fills home and panel,
 * which the tests then read. The tests go on to spend points, reach the last level, sit through
 * the level-up voice and close the panel during the tutorial.
 */
#include "VoiceEventFixture.h"
#include "core/GameSettings.h"
#include "engine/scene/Director.h"
#include "ikemen/HomeLayer.h"
#include "ikemen/PanelLayer.h"
#include "story/TutorialLayer.h"

// The panel opened by the love button of the real home screen.
namespace {

class HomePanelTest : public VoiceEventFixture {
protected:
    // A returning player in the room with the door open and both lines read, the panel open.
    void openPanelFromTheRoom(int love, int points, int requirement) {
        GameSettings* settings = GameSettings::sharedSettings();
        // True stands for a finished tutorial; the last test sets it to false to be inside one.
        // All four values are written before the scene is made, so that the room is built from
        // them.
        settings->setTutorialFlg(true);
        settings->setLoveValue(love);
        settings->setHoubiPoint(points);
        settings->setExpPoint(requirement);
        eng::Director::getInstance().replaceRootScene(HomeLayer::scene());
        step(2);
        home = HomeLayer::sharedScene();
        ASSERT_NE(home, nullptr);
        harness.tap({160, 300});  // the door
        // A tap before this flag is up would not start the second line.
        ASSERT_TRUE(until([this] { return home->getSerifuNo2Flg(); }));
        harness.tap({160, 300});
        // The button grows to its full size after it appears, so the tap waits for scale 1 and not
        // just for visibility.
        ASSERT_TRUE(until([this] { return home->getBtnLove()->isVisible() && home->getBtnLove()->getScale() == 1; }));
        ASSERT_NO_FATAL_FAILURE(tapNode(home->getBtnLove()));
        advance(0.3f);
        panel = PanelLayer::sharedScene();
        ASSERT_NE(panel, nullptr);
    }
    bool until(const std::function<bool()>& done) {
        // Gives up after 30 * 60 = 1800 steps, so a condition that is never met fails the test
        // instead of hanging it.
        for (int frame = 0; frame < 30 * 60; ++frame) {
            if (done()) return true;
            step();
        }
        return false;
    }
    eng::Node* yes() const { return shown("ikemen_btn_yes_off"); }

    HomeLayer* home = nullptr;
    PanelLayer* panel = nullptr;
};

TEST_F(HomePanelTest, EachYesIsSpentOnceAndTheRoomCountsWithThePanel) {
    // One yes costs the requirement of 200: 1000 points become 800 and love rises from 53 to 54.
    openPanelFromTheRoom(53, 1000, 200);
    ASSERT_NO_FATAL_FAILURE(tapNode(yes()));
    advance(1.0f);
    EXPECT_EQ(GameSettings::sharedSettings()->getHoubiPoint(), 800);
    EXPECT_EQ(home->getHoubiLabel()->getString(), "800");
    EXPECT_EQ(panel->getPointLabel()->getString(), "800");
    EXPECT_EQ(home->getLoveValueLabel()->getString(), "54");

    ASSERT_NO_FATAL_FAILURE(tapNode(shown("ikemen_btn_no_off")));
    step();
    EXPECT_EQ(PanelLayer::sharedScene(), nullptr);
    EXPECT_FALSE(home->getDimLayer()->isVisible());
    EXPECT_EQ(home->getHeartIcon()->getZOrder(), 0);
}

TEST_F(HomePanelTest, TheLastLevelTurnsTheRoomsLoveDisplayPink) {
    // 119 is one below the maximum, so a single yes reaches 120.
    openPanelFromTheRoom(119, 3000, 2066);
    ASSERT_NO_FATAL_FAILURE(tapNode(yes()));
    step();
    EXPECT_TRUE(home->getMaxLoveValueLabel()->isVisible());
    EXPECT_FALSE(home->getLoveValueLabel()->isVisible());
    EXPECT_EQ(home->getHeartIcon()->getShownName(), "ikemen_icon_heartpnk");
}

TEST_F(HomePanelTest, TheLevelUpVoiceIsPlayedOverTheRoomAndItsClosingResetsTheGreeting) {
    openPanelFromTheRoom(0, 100, 10);
    ASSERT_NO_FATAL_FAILURE(tapNode(yes()));
    advance(0.6f);
    ASSERT_NE(event(), nullptr);
    // The voice scene lies on top of the room's scene, which stays alive below it, so home and
    // panel remain valid.
    EXPECT_EQ(eng::Director::getInstance().getSceneStackSize(), 2u);
    advance(0.5f);
    untilWritten();
    advance(0.5f);
    harness.tap({160, 300});
    step(2);
    EXPECT_EQ(eng::Director::getInstance().getSceneStackSize(), 1u);
    EXPECT_EQ(runningLayer(), home);
    // Both line numbers return to 0, unlike the -1 they hold once the second line has started.
    EXPECT_EQ(home->getSerifuNo1(), 0);
    EXPECT_EQ(home->getSerifuNo2(), 0);
    EXPECT_FALSE(home->getPresentFlg());
    EXPECT_TRUE(home->getIkemenSpr()->getFaceSpr()->isVisible());
    EXPECT_EQ(PanelLayer::sharedScene(), panel);  // still open over the room
}

TEST_F(HomePanelTest, DuringTheTutorialClosingThePanelLeadsToItsNextStep) {
    openPanelFromTheRoom(5, 0, 0);
    // The flag is lowered only now, so the way to the panel runs as for a finished tutorial and
    // just the closing sees an unfinished one.
    GameSettings::sharedSettings()->setTutorialFlg(false);
    harness.tap({20, 460});
    step();
    EXPECT_EQ(PanelLayer::sharedScene(), nullptr);
    EXPECT_EQ(home->getTutorialCnt(), 5);  // step 4 ran and counted on
    EXPECT_NE(TutorialLayer::sharedScene(), nullptr);
}

}  // namespace
