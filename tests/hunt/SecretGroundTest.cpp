/*
 * Plays the secret ground in simulated frames and checks its stones, countdown, collection,
 * ending, saved catches and banners. The fixture enters a hunt without stones and pushes the stage
 * over it, so popping the stage leads back to that hunt. Two frames have already run when a test
 * body starts, and the times below count from there. The shared stage becomes null once it has
 * ended, so loops that may reach the end look it up again after a step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HuntScreen.h"
#include "NotedResources.h"
#include "core/GSUtil.h"
#include "core/GameSettings.h"
#include "core/ZukanDM.h"
#include "engine/scene/Director.h"
#include "hunt/HuntSecretLayer.h"
#include "start/AppDelegate.h"

namespace {

// The secret fishing ground pushed over a hunt screen, as the warp leaves it.
class SecretGroundTest : public HuntScreen {
protected:
    void SetUp() override {
        HuntScreen::SetUp();
        // A skip in the base SetUp returns only from that function, so it has to be checked here
        // before a screen is built.
        if (IsSkipped()) return;
        returningPlayer(0, 0);
        ASSERT_NO_FATAL_FAILURE(enter());
        eng::Director::getInstance().pushScene(HuntSecretLayer::scene());
        step(2);
        ASSERT_NE(stage(), nullptr);
    }

    HuntSecretLayer* stage() const { return HuntSecretLayer::sharedScene(); }
    size_t stageStones() const { return stage()->getStoneBatch()->getChildrenCount(); }
    size_t stageNamako() const { return stage()->getNamakoBatch()->getChildrenCount(); }
    size_t stageFlying() const { return stage()->getFlyBatch()->getChildrenCount(); }
    // The two labels take turns: as soon as the timer label is hidden, the text is read from the
    // alarm label.
    std::string timerText() const {
        return (stage()->getTimerLabel()->isVisible() ? stage()->getTimerLabel() : stage()->getAlarmLabel())->getString();
    }
};

TEST_F(SecretGroundTest, StonesComeEveryTenthOfASecondUpToTenAndOneBurstsEachSecond) {
    // At 0.35 s three tenths have passed; the range up to four leaves room for the frames run in
    // SetUp.
    advance(0.35f);
    EXPECT_GE(stageStones(), 3u);
    EXPECT_LE(stageStones(), 4u);
    // This makes 0.95 s: nine stones, and still short of the first burst.
    advance(0.6f);
    EXPECT_EQ(stageStones(), 9u);
    EXPECT_EQ(effectCount("Sound_Bomb"), 0u);
    advance(0.1f);
    EXPECT_EQ(effectCount("Sound_Bomb"), 1u) << "the first burst comes at the first second";
    EXPECT_GE(stageNamako(), 12u);
    // At 1.55 s the first burst is past and the stones stand at their limit of ten.
    advance(0.5f);
    EXPECT_EQ(stageStones(), 10u);
    advance(1.0f);
    EXPECT_EQ(effectCount("Sound_Bomb"), 2u);
}

TEST_F(SecretGroundTest, BurstsReadNoFile) {
    // The stage gets half a second before the noting reader is put in, so what it loads at its
    // start is not counted. The next 3 s run from 0.5 to 3.5 and hold the bursts at seconds 1, 2
    // and 3.
    advance(0.5f);
    const size_t bombs = effectCount("Sound_Bomb");
    NotedResources resources;
    advance(3.0f);
    EXPECT_EQ(effectCount("Sound_Bomb"), bombs + 3) << "three bursts with their chips and dust";
    // The chips must really be showing, or the absence of reads would prove nothing.
    EXPECT_FALSE(nodesShowing("Broken.plist").empty());
    EXPECT_EQ(resources.askedEndingWith(""), "");
}

TEST_F(SecretGroundTest, TheCountdownShows29FirstTurnsPinkForTheLastSecondsAndEndsASecondAfterZero) {
    // The steps add up from the start: 30 at 3.75 s, 29 at 3.85 s, 4 at 28.85 s, 3 at 29.85 s, 0
    // at 32.85 s, and the end of the bonus by 33.85 s. A changed step shifts all the later
    // expectations.
    advance(3.75f);
    EXPECT_EQ(timerText(), "30 秒");
    advance(0.1f);
    EXPECT_EQ(timerText(), "29 秒");
    EXPECT_TRUE(stage()->getTimerLabel()->isVisible());
    ASSERT_NO_FATAL_FAILURE(screenshot("secret_countdown_blue_ja"));
    advance(25.0f);
    EXPECT_EQ(timerText(), "4 秒");
    advance(1.0f);
    EXPECT_EQ(timerText(), "3 秒");
    EXPECT_FALSE(stage()->getTimerLabel()->isVisible());
    EXPECT_TRUE(stage()->getAlarmLabel()->isVisible());
    advance(0.15f);
    EXPECT_GT(stage()->getAlarmLabel()->getScale(), 1.0f) << "the last seconds pulse twice as big";
    ASSERT_NO_FATAL_FAILURE(screenshot("secret_countdown_pink_ja"));
    advance(2.85f);
    EXPECT_EQ(timerText(), "0 秒");
    EXPECT_FALSE(stage()->getBonusDoneFlg());
    advance(1.0f);
    EXPECT_TRUE(stage()->getBonusDoneFlg());
}

TEST_F(SecretGroundTest, FortyNamakoOnTheFieldFlyIntoTheBucketButTheJumpingOnesStay) {
    advance(0.5f);
    HuntSecretLayer* secret = stage();
    // Without the timed bursts, only the calls below add namako, so the count stays exact.
    secret->unschedule(&HuntSecretLayer::stoneBreakTick);
    eng::Sprite* stone = static_cast<eng::Sprite*>(secret->getStoneBatch()->getChildren().front().get());
    // Starting from the present count fills the field to 39, one short of the forty that set off
    // the collection.
    for (size_t i = stageNamako(); i < 39; ++i) secret->dispNamako(stone);
    // Gives the added namako time to land, since those still jumping are not collected.
    advance(0.6f);
    secret->forceNamakoHunt();
    EXPECT_EQ(stageNamako(), 39u);
    EXPECT_EQ(stageFlying(), 0u);
    // The fortieth reaches the threshold but has only just jumped: 39 fly and one stays.
    secret->dispNamako(stone);
    secret->forceNamakoHunt();
    EXPECT_EQ(stageNamako(), 1u) << "the namako still jumping stays";
    EXPECT_EQ(stageFlying(), 39u);
    advance(0.3f);
    ASSERT_NO_FATAL_FAILURE(screenshot("secret_forced_collection_ja"));
}

TEST_F(SecretGroundTest, AfterTheCountdownTheStageEndsOnTheLastLandingAndTheCatchesAreKept) {
    // The countdown is over by now, but the stage goes on while namako are left, so they are
    // tapped away below.
    advance(36.0f);
    ASSERT_TRUE(stage()->getBonusDoneFlg());
    int caught = 0;
    for (int second = 0; second < 60 && stage() && !stage()->getWarpStartFlg(); ++second) {
        for (int frame = 0; frame < 60; ++frame) {
            eng::Node* namako = stage()->getNamakoBatch()->getChildrenCount()
                                    ? stage()->getNamakoBatch()->getChildren().back().get()
                                    : nullptr;
            if (namako) tap(namako->getPosition());
            step();
            // This leaves only the inner loop; the outer condition makes the same check and ends
            // the search.
            if (!stage() || stage()->getWarpStartFlg()) break;
        }
    }
    ASSERT_NE(stage(), nullptr);
    EXPECT_TRUE(stage()->getWarpStartFlg());
    // Read before the warp finishes, because the stage is gone afterwards.
    caught = stage()->getNamakoHuntCnt();
    EXPECT_GT(caught, 0);
    // A newly created record is summed instead of the stage's own, and it matches only if nothing
    // had been caught before this stage.
    eng::RefPtr<ZukanDM> saved = ZukanDM::create();
    int counted = 0;
    for (const auto& [key, value] : saved->getDicItem()) counted += value.asInt();
    EXPECT_EQ(counted, caught) << "the catches were written when the warp out began";
    advance(5.5f);
    EXPECT_EQ(HuntSecretLayer::sharedScene(), nullptr);
    EXPECT_EQ(eng::Director::getInstance().getSceneStackSize(), 1u);
}

TEST_F(SecretGroundTest, GoingToTheBackgroundMidStageLosesNoCatch) {
    advance(4.0f);
    for (int frame = 0; frame < 120; ++frame) {
        if (stageNamako() > 0) tap(stage()->getNamakoBatch()->getChildren().back()->getPosition());
        step();
    }
    const int caught = stage()->getNamakoHuntCnt();
    ASSERT_GT(caught, 0);
    // The save is called directly while the stage is still running, so no warp out has written the
    // catches yet.
    GSUtil::sharedGSUtil()->saveGameData();
    eng::RefPtr<ZukanDM> saved = ZukanDM::create();
    int counted = 0;
    for (const auto& [key, value] : saved->getDicItem()) counted += value.asInt();
    EXPECT_EQ(counted, caught) << "the stage's copy is the one written, not the hunt's stale one";
}

// On a first stage every kind is new: banner after banner slides in at the top while the
// countdown beats there. Neither ever covers the other, in any frame of the stage.
TEST_F(SecretGroundTest, TheNewKindBannersNeverCoverTheCountdown) {
    // The two frame counts show at the end that both things were on screen; without them, zero
    // overlaps could pass on an empty stage.
    int bannerFrames = 0, countdownFrames = 0, overlaps = 0;
    bool shot = false;
    for (int frame = 0; frame < 36 * 60 && stage() && !stage()->getWarpStartFlg(); ++frame) {
        if (stageNamako() > 0) tap(stage()->getNamakoBatch()->getChildren().back()->getPosition());
        step();
        if (!stage()) break;
        eng::LabelBMFont* countdown =
            stage()->getTimerLabel()->isVisible() ? stage()->getTimerLabel() : stage()->getAlarmLabel();
        const eng::Rect label = windowRect(countdown);
        // A label whose lower edge is at 480 or above has not come into the window, so it cannot
        // be covered.
        const bool counting = countdown->isVisibleOnStage() && label.getMinY() < 480;
        if (counting) ++countdownFrames;
        for (eng::Node* banner : nodesShowing("bg_shape_hunt")) {
            const eng::Rect drawn = windowRect(banner);
            // A banner whose right edge is at or below 0 is still wholly off the left side.
            if (drawn.getMaxX() <= 0) continue;
            ++bannerFrames;
            if (counting && drawn.intersectsRect(label)) {
                ++overlaps;
                ADD_FAILURE() << "frame " << frame << ": banner y " << drawn.getMinY() << "…" << drawn.getMaxY()
                              << " over the countdown y " << label.getMinY() << "…" << label.getMaxY();
            }
            // One picture is enough: the first after 240 frames with the countdown showing and the
            // banner's left edge inside the window.
            if (!shot && frame > 4 * 60 && counting && drawn.getMinX() >= 0) {
                screenshot("secret_banner_and_countdown_ja");
                shot = true;
            }
        }
        // Stops at the fourth overlap, so that a lasting one does not report a failure for each
        // remaining frame.
        if (overlaps > 3) break;
    }
    EXPECT_GT(bannerFrames, 300) << "several new kinds were announced";
    EXPECT_GT(countdownFrames, 25 * 60);
    EXPECT_TRUE(shot);
}

// The stage hides the advertisement banner; a trip to the background does not bring it back
// over the stage, while over the hunt screen alone it does come back.
TEST_F(SecretGroundTest, TheBannerStaysHiddenOverTheStageAfterTheBackground) {
    AppDelegate game;
    // Answers the argument of the latest banner call, or "none" if the host was never called,
    // which matches neither expected value.
    auto lastBanner = [this] {
        std::vector<RecordingHost::Call> calls = env.host().callsNamed("dispAdFooter");
        return calls.empty() ? std::string("none") : calls.back().args.at(0);
    };
    EXPECT_EQ(lastBanner(), "false");
    game.applicationDidEnterBackground();
    game.applicationWillEnterForeground();
    step();
    EXPECT_EQ(lastBanner(), "false");

    // With the stage popped, the same trip to the background must now end with the banner shown.
    eng::Director::getInstance().popScene();
    step(2);
    ASSERT_EQ(stage(), nullptr);
    game.applicationDidEnterBackground();
    game.applicationWillEnterForeground();
    EXPECT_EQ(lastBanner(), "true");
}

}  // namespace
