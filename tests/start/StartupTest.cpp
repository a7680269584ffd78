/*
 * Launches the app through AppDelegate and checks what it does to the director, the sound and the
 * host platform: splash and title, the back key, and the way to the background and back. The
 * harness moves the time, while the environment records host and audio calls for the tests to
 * compare. Since launching makes calls of its own, tests that count later ones clear the host's
 * record first. Going to the background comes before returning to the foreground.
 */
#include <gtest/gtest.h>

#include <typeinfo>

#include "GameTestEnvironment.h"
#include "core/GameSettings.h"
#include "engine/platform/headless/HeadlessHarness.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "start/AppDelegate.h"
#include "start/SplashLayer.h"
#include "start/TitleLayer.h"

namespace {

class StartupTest : public ::testing::Test {
protected:
    // The harness drives time and touches; the environment (made after it) owns the folders,
    // the recording host and the silent audio engine.
    eng::HeadlessHarness harness;
    // Members are destroyed in reverse order: the app goes first, then the environment, and the
    // harness last.
    GameTestEnvironment env;
    AppDelegate app;

    // A failed ASSERT leaves this helper but not the test that called it; the test runs on with
    // the failure recorded.
    void launch() { ASSERT_TRUE(app.applicationDidFinishLaunching()); }
    // A later start (the opening seen), on the title after the splash and its fade.
    void launchToTitle() {
        GameSettings::sharedSettings()->setOpeningFlg(true);
        launch();
        // 4.0 s cover the 3.0 s splash and the 0.5 s fade, and stay far from the 15 s after which
        // an untouched title moves on.
        harness.advance(4.0f);
    }

    // Compares the exact dynamic type of the scene's first child, so a derived class does not
    // match. No running scene, or one without children, answers false.
    bool showsLayer(const std::type_info& type) const {
        eng::Scene* scene = eng::Director::getInstance().getRunningScene();
        if (!scene || scene->getChildrenCount() == 0) return false;
        eng::Node* layer = scene->getChildren().front().get();
        return typeid(*layer) == type;
    }

    // Keeps the order of the calls and their repeats, so comparing the whole list also checks how
    // often a file was played.
    std::vector<std::string> playedFiles(const std::string& operation) {
        std::vector<std::string> files;
        for (const auto& call : env.audio().callsOf(operation)) files.push_back(call.file);
        return files;
    }
};

TEST_F(StartupTest, ALaterLaunchShowsTheSplashThenTheTitleAfterThreeSeconds) {
    GameSettings::sharedSettings()->setOpeningFlg(true);
    launch();
    const eng::Director& director = eng::Director::getInstance();
    EXPECT_EQ(director.getWinSize(), eng::Size(320, 480));
    EXPECT_FLOAT_EQ(director.getContentScaleFactor(), 2.0f);
    EXPECT_TRUE(showsLayer(typeid(SplashLayer)));
    EXPECT_EQ(env.host().callsNamed("cancelNotification"),
              (std::vector<RecordingHost::Call>{{"cancelNotification", {"1"}}}));

    // 2.9 s is just short of the timer, which pins the switch to the 3.0 s mark from both sides.
    harness.advance(2.9f);
    EXPECT_TRUE(showsLayer(typeid(SplashLayer)));
    harness.advance(0.2f + 0.6f);  // the timer at 3.0 s, then the 0.5 s fade
    EXPECT_TRUE(showsLayer(typeid(TitleLayer)));
    EXPECT_EQ(SplashLayer::sharedScene(), nullptr);
    // The title leaves -1 here, the value for which the foreground test below expects no banner.
    EXPECT_EQ(GameSettings::sharedSettings()->getBefLayerNo(), -1);

    auto music = env.audio().callsOf("playBackgroundMusic");
    ASSERT_EQ(music.size(), 1u);
    EXPECT_EQ(music[0].file, "BGMTitle.ogg");
    EXPECT_TRUE(music[0].loop);
    EXPECT_FLOAT_EQ(music[0].musicVolume, 0.3f);
    EXPECT_EQ(env.host().callsNamed("sendGAIView"),
              (std::vector<RecordingHost::Call>{{"sendGAIView", {"タイトル画面"}}}));
}

TEST_F(StartupTest, TouchingTheTitleTwicePlaysTheTitleVoiceOnce) {
    launchToTitle();
    ASSERT_NE(TitleLayer::sharedScene(), nullptr);
    harness.tap({160, 240});
    // The step lets the title handle the first touch, so the second arrives in a later frame and
    // must be refused by the touch flag.
    harness.step();
    harness.tap({100, 100});
    harness.step();
    EXPECT_EQ(playedFiles("playEffect"), (std::vector<std::string>{"Vo_Title100.ogg"}));
    EXPECT_TRUE(TitleLayer::sharedScene()->getTouchFlg());
}

TEST_F(StartupTest, BackKeyOnTheTitleSavesAndAsksForTheExitDialog) {
    launchToTitle();
    // Forgets the calls of the launch, so that the counts below belong to the back key.
    env.host().clear();
    harness.backKey();
    EXPECT_EQ(env.host().count("showExitAD"), 1u);
    EXPECT_FALSE(eng::Director::getInstance().isEnded());
    EXPECT_TRUE(env.writableExists("jp.test.game.GameData.svd"));
}

TEST_F(StartupTest, BackKeyOnAnAmazonBuildSchedulesTheRemindersAndEnds) {
    // Set before the launch; the same key then schedules four reminders and ends the director
    // instead of asking for the dialog.
    env.host().amazon = true;
    launchToTitle();
    env.host().clear();
    harness.backKey();
    EXPECT_EQ(env.host().count("showExitAD"), 0u);
    EXPECT_EQ(env.host().count("showNotification"), 4u);
    EXPECT_TRUE(eng::Director::getInstance().isEnded());
}

TEST_F(StartupTest, BackgroundStopsTheLoopPausesMusicSchedulesRemindersAndHidesTheBanner) {
    launchToTitle();
    env.host().clear();
    app.applicationDidEnterBackground();
    EXPECT_TRUE(eng::Director::getInstance().isAnimationStopped());
    EXPECT_TRUE(env.audio().isBackgroundMusicPaused());
    EXPECT_EQ(env.host().count("showNotification"), 4u);
    EXPECT_EQ(env.host().callsNamed("dispAdFooter"),
              (std::vector<RecordingHost::Call>{{"dispAdFooter", {"false"}}}));
}

TEST_F(StartupTest, ForegroundKeepsTheBannerHiddenOnTheTitleAndShowsItOnAMainScreen) {
    struct Case {
        bool tutorialDone;
        // The banner needs both a finished tutorial and a number other than -1. The first and
        // third rows differ in the number alone, the second and third in the flag alone.
        int befLayerNo;
        size_t bannerShows;
    } cases[] = {{true, -1, 0}, {false, 0, 0}, {true, 0, 1}, {true, 1, 1}};
    // One launch serves all rows: the title stays on stage throughout, and the settings alone make
    // the difference between the rows.
    launchToTitle();
    for (const Case& c : cases) {
        GameSettings::sharedSettings()->setTutorialFlg(c.tutorialDone);
        GameSettings::sharedSettings()->setBefLayerNo(c.befLayerNo);
        app.applicationDidEnterBackground();
        // Must stand between the two calls, since entering the background records a dispAdFooter
        // of its own.
        env.host().clear();
        app.applicationWillEnterForeground();
        EXPECT_FALSE(eng::Director::getInstance().isAnimationStopped());
        EXPECT_FALSE(env.audio().isBackgroundMusicPaused());
        EXPECT_EQ(env.host().callsNamed("cancelNotification"),
                  (std::vector<RecordingHost::Call>{{"cancelNotification", {"1"}}}));
        auto banner = env.host().callsNamed("dispAdFooter");
        EXPECT_EQ(banner.size(), c.bannerShows) << c.tutorialDone << " " << c.befLayerNo;
    }
}

}  // namespace
