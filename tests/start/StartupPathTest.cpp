/*
 * Plays the way from launch to the hunt on simulated time and checks which layer is on stage after
 * each wait. A test begins at AppDelegate, a title scene or a story, then moves on with advance
 * and taps, so an expectation rests on the sum of the waits before it. Progress is kept in the
 * shared GameSettings, and a flag has to be set before the moment that reads it.
 */
#include <typeinfo>

#include "StoryFixture.h"
#include "core/GameSettings.h"
#include "engine/scene/Director.h"
#include "hunt/HuntLayer.h"
#include "start/AppDelegate.h"
#include "start/SplashLayer.h"
#include "start/TitleLayer.h"

namespace {

class StartupPathTest : public StoryFixture {
protected:
    // The story shown (or being faded to), 0 when the stage shows no story.
    int storyTypeOnStage() const {
        auto* story = dynamic_cast<StoryLayer*>(runningLayer());
        return story ? story->getStoryType() : 0;
    }
    bool titleOnStage() const { return dynamic_cast<TitleLayer*>(runningLayer()) != nullptr; }
    eng::Director& director() { return eng::Director::getInstance(); }
    AppDelegate app;
};

TEST_F(StartupPathTest, AFirstStartGoesFromTheSplashThroughThePrologueTheTitleAndTheFirstMeetingToTheHunt) {
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    // The splash timer of 3.0 s and the 0.5 s fade fit in 3.6 s with 0.1 s to spare.
    advance(3.6f);
    EXPECT_EQ(storyTypeOnStage(), 1);
    EXPECT_EQ(SplashLayer::sharedScene(), nullptr);
    advance(2.0f);
    ASSERT_NO_FATAL_FAILURE(tapSkip());
    advance(0.6f);
    ASSERT_TRUE(titleOnStage());
    // No line here sets the flag: skipping the prologue is enough to mark the opening as seen.
    EXPECT_TRUE(GameSettings::sharedSettings()->getOpeningFlg());
    tap({160, 240});
    advance(0.6f);
    EXPECT_EQ(storyTypeOnStage(), 2);
    EXPECT_EQ(effectCount("Vo_Title100"), 1u);
    advance(4.5f);  // the door opened: the first line
    // The first tap completes a line, the 0.2 s let the box notice it, and the second tap leads
    // on.
    for (int line = 0; line < 3; ++line) {
        tap({160, 300});
        advance(0.2f);
        tap({160, 300});
        advance(0.1f);
    }
    advance(5.0f);
    EXPECT_NE(dynamic_cast<HuntLayer*>(runningLayer()), nullptr);
    EXPECT_EQ(director().getSceneStackSize(), 1u);
}

TEST_F(StartupPathTest, AnUntouchedTitlePlaysThePrologueAfterFifteenSecondsAndAgainAfterIt) {
    GameSettings::sharedSettings()->setOpeningFlg(true);
    harness.runWithScene(TitleLayer::scene());
    // Time counts from the title itself here: 14.9 s is just short of the limit, and 0.2 s more
    // make 15.1 s.
    advance(14.9f);
    EXPECT_TRUE(titleOnStage());
    advance(0.2f);
    EXPECT_EQ(storyTypeOnStage(), 1) << "the prologue plays even though it was seen";
    advance(0.6f);
    ASSERT_NO_FATAL_FAILURE(tapSkip());
    advance(0.6f);
    ASSERT_TRUE(titleOnStage());
    // The fade took 0.5 of the last 0.6 s, so the new timer stands at about 0.1 s: 14.8 s more
    // make 14.9, and the next 0.4 s make 15.3. A timer counting from the skip would already have
    // fired.
    advance(14.8f);
    EXPECT_TRUE(titleOnStage()) << "the timer starts anew with the title";
    advance(0.4f);
    EXPECT_EQ(storyTypeOnStage(), 1);
    EXPECT_EQ(director().getSceneStackSize(), 1u);
}

TEST_F(StartupPathTest, ATouchJustBeforeFifteenSecondsMakesOneSceneChange) {
    harness.runWithScene(TitleLayer::scene());
    advance(14.95f);
    tap({160, 240});
    advance(0.6f);  // the attract mode's moment passes during the fade
    StoryLayer* meeting = StoryLayer::sharedScene();
    ASSERT_NE(meeting, nullptr);
    EXPECT_EQ(storyTypeOnStage(), 2);
    advance(2.0f);
    // The same object and type 2 show that no prologue replaced the meeting after the 15 s mark.
    EXPECT_EQ(StoryLayer::sharedScene(), meeting);
    EXPECT_EQ(storyTypeOnStage(), 2);
    EXPECT_EQ(director().getSceneStackSize(), 1u);
}

TEST_F(StartupPathTest, ComingBackToTheForegroundDuringAStoryKeepsTheBannerHidden) {
    GameSettings* settings = GameSettings::sharedSettings();
    // With the tutorial not done the banner stays hidden anyway, and the loop below would prove
    // nothing.
    settings->setTutorialFlg(true);
    for (int type : {1, 2, 3}) {
        startStory(type);
        app.applicationDidEnterBackground();
        // Going to the background hides the banner through the same call, so the record is emptied
        // before the return.
        env.host().clear();
        app.applicationWillEnterForeground();
        EXPECT_EQ(env.host().count("dispAdFooter"), 0u) << "story " << type;
    }
    // The same settings without a story on stage show the banner again.
    harness.runWithScene(eng::Scene::create());
    advance(0.1f);
    ASSERT_EQ(StoryLayer::sharedScene(), nullptr);
    app.applicationDidEnterBackground();
    env.host().clear();
    app.applicationWillEnterForeground();
    EXPECT_EQ(env.host().callsNamed("dispAdFooter"), (std::vector<RecordingHost::Call>{{"dispAdFooter", {"true"}}}));
}

}  // namespace
