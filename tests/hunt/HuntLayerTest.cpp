/*
 * Plays the hunting screen from outside: it prepares saved settings, enters the screen, taps or
 * drags in the window and checks what the field, the sounds, the host calls and the save data
 * show. The settings must be in place before the screen is entered, since the field is built from
 * them. From then on stones grow, are tapped into bursts of namako, and the namako are caught and
 * counted in the encyclopedia. Saving writes the field back, and the tests follow that round trip
 * through time away, restarts, tab switches and the tutorial.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>

#include "HuntScreen.h"
#include "core/GSUtil.h"
#include "core/GameSettings.h"
#include "core/Popup.h"
#include "core/WallClock.h"
#include "core/ZukanDM.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "hunt/Stone.h"
#include "ikemen/HomeLayer.h"
#include "side/SettingLayer.h"
#include "side/ShopLayer.h"
#include "story/TutorialLayer.h"
#include "zukan/VoiceListLayer.h"
#include "zukan/ZukanSwipeLayer.h"

namespace {

using HuntLayerTest = HuntScreen;

TEST_F(HuntLayerTest, TheScreenShowsTheFieldTheBucketTheBarAndTheSideButtons) {
    // The first number is the count of stones saved and the second the seconds spent away, so this
    // field opens with exactly three stones.
    returningPlayer(3, 0);
    ASSERT_NO_FATAL_FAILURE(enter());
    EXPECT_EQ(stones().size(), 3u);
    ASSERT_NE(visibleShowing("GameBack300.png"), nullptr);
    EXPECT_NE(visibleShowing("baketu100"), nullptr);
    EXPECT_NE(visibleShowing("baketu101"), nullptr);
    EXPECT_NE(visibleShowing("navi_02_on"), nullptr);
    for (const char* off : {"navi_01_off", "navi_03_off", "navi_04_off", "navi_05_off", "ryo_btn_zukan_off",
                            "ryo_btn_Secret_off"})
        EXPECT_NE(visibleShowing(off), nullptr) << off;
    EXPECT_EQ(visibleShowing("MovieAdTicket"), nullptr);
    // The encyclopedia button sits in the top right corner, the ticket button left of it.
    eng::Rect zukan = windowRect(visibleShowing("ryo_btn_zukan_off"));
    eng::Rect ticket = windowRect(visibleShowing("ryo_btn_Secret_off"));
    EXPECT_LT(zukan.getMaxX(), 320);
    EXPECT_LT(zukan.getMaxY(), 480);
    EXPECT_LT(ticket.getMaxX(), zukan.getMinX());
    EXPECT_FLOAT_EQ(ticket.getMidY(), zukan.getMidY());
    // The music fades in the hunt's theme; the analytics hear of the screen.
    advance(1.1f);
    EXPECT_EQ(env.audio().getBackgroundMusicFile(), "BGM_100.ogg");
    EXPECT_EQ(env.host().callsNamed("sendGAIView").back().args, std::vector<std::string>{"漁画面"});
    EXPECT_EQ(env.host().callsNamed("dispAdFooter").back().args, std::vector<std::string>{"true"});
    EXPECT_EQ(GameSettings::sharedSettings()->getBefLayerNo(), 1);
}

TEST_F(HuntLayerTest, ATapOnAStoneBreaksOnlyThatStoneIntoABurstAndCatchesNothing) {
    returningPlayer(3, 0);
    ASSERT_NO_FATAL_FAILURE(enter());
    eng::Node* target = stones().front();
    // The point is copied before the tap, because the stone is gone from the field afterwards and
    // the burst is compared with the place where it stood.
    const eng::Vec2 at = target->getPosition();
    eng::Vec2 sceneBefore = eng::Director::getInstance().getRunningScene()->getPosition();
    tap(at);
    EXPECT_EQ(stones().size(), 2u);
    const size_t burst = fieldNamako().size();
    EXPECT_GE(burst, 12u);
    EXPECT_LE(burst, 18u);
    EXPECT_TRUE(flying().empty());
    EXPECT_EQ(effectCount("Sound_Bomb"), 1u);
    EXPECT_EQ(nodesShowing("Broken.plist").size(), 1u);
    EXPECT_EQ(nodesShowing("Explosion.plist").size(), 1u);
    EXPECT_EQ(hunt()->getStoneBreakCnt(), 1);
    // Every namako jumps out of the stone and cannot be caught until it has landed.
    for (eng::Node* namako : fieldNamako()) {
        EXPECT_EQ(namako->getPosition(), at);
        EXPECT_FALSE(recordOf(namako)->getTouchFlg());
    }
    step(5);
    EXPECT_NE(eng::Director::getInstance().getRunningScene()->getPosition(), sceneBefore);  // the screen shakes
    // Five frames and 0.6 s make about 0.68 s, longer than both the shake and the jump, so the
    // scene is back at its origin and the whole burst can be caught.
    advance(0.6f);
    EXPECT_EQ(eng::Director::getInstance().getRunningScene()->getPosition(), eng::Vec2(0, 0));
    for (eng::Node* namako : fieldNamako()) EXPECT_TRUE(recordOf(namako)->getTouchFlg());
    advance(3);
    // The particle systems end and leave the screen.
    EXPECT_TRUE(nodesShowing("Broken.plist").empty());
    EXPECT_TRUE(nodesShowing("Explosion.plist").empty());
}

TEST_F(HuntLayerTest, AJumpingNamakoCannotBeCaughtAndShieldsTheOnesBeneathIt) {
    // The one saved namako, of kind 4, is standing when the screen opens and can be caught from
    // the start. Only the burst above it can therefore be the reason why a tap there fails.
    GameSettings::sharedSettings()->setNamakoCnt(1);
    GameSettings::sharedSettings()->setHouchiNamakoType(0, 4);
    returningPlayer(1, 0);
    ASSERT_NO_FATAL_FAILURE(enter());
    ASSERT_EQ(fieldNamako().size(), 1u);
    eng::Node* standing = fieldNamako().front();
    // A burst right over the standing namako: the stone is moved there first.
    stones().front()->setPosition(standing->getPosition());
    tap(standing->getPosition());
    // One standing namako and a burst of at least 12 make more than 12.
    ASSERT_GT(fieldNamako().size(), 12u);
    step();
    tap(standing->getPosition());
    EXPECT_TRUE(flying().empty());
    // The standing namako is still in the batch, so the tap did not pass through the jumping ones
    // to reach it.
    EXPECT_EQ(standing->getParent(), hunt()->getNamakoBatch());
    advance(0.6f);
    // The last namako of the field came from the burst. After 0.6 s it has landed, and the same
    // kind of tap now catches.
    tap(fieldNamako().back()->getPosition());
    EXPECT_FALSE(flying().empty());
}

TEST_F(HuntLayerTest, ADragCatchesEveryNamakoItPassesButNeverBreaksAStone) {
    GameSettings* settings = GameSettings::sharedSettings();
    settings->setNamakoCnt(6);
    for (int i = 0; i < 6; ++i) settings->setHouchiNamakoType(i, 2);
    returningPlayer(4, 0);
    ASSERT_NO_FATAL_FAILURE(enter());
    // The namako stand in a row across the field, the stones on the same row.
    for (size_t i = 0; i < 6; ++i) fieldNamako()[i]->setPosition(30 + 50 * static_cast<float>(i), 300);
    for (size_t i = 0; i < 4; ++i) stones()[i]->setPosition(55 + 60 * static_cast<float>(i), 300);
    harness.drag({10, 300}, {310, 300}, 0.3f);
    EXPECT_TRUE(fieldNamako().empty());
    EXPECT_EQ(flying().size(), 6u);
    EXPECT_EQ(stones().size(), 4u);
    EXPECT_EQ(effectCount("Sound_Bomb"), 0u);
}

TEST_F(HuntLayerTest, ACatchFliesAlongACurveIntoTheBucketAndCountsInTheEncyclopedia) {
    GameSettings* settings = GameSettings::sharedSettings();
    settings->setNamakoCnt(2);
    settings->setHouchiNamakoType(0, 7);
    settings->setHouchiNamakoType(1, 9);
    eng::RefPtr<ZukanDM> zukan = ZukanDM::create();
    // Kind 9 starts at 9999 to show that the count stops there. The file is written before the
    // screen is entered, because the screen counts in a copy of its own.
    zukan->getDicItem()["ZukanID_9"] = eng::Value(9999);
    zukan->writeSaveFile();
    returningPlayer(0, 0);
    ASSERT_NO_FATAL_FAILURE(enter());
    ASSERT_EQ(fieldNamako().size(), 2u);
    fieldNamako()[0]->setPosition(60, 300);
    fieldNamako()[1]->setPosition(260, 300);
    tap({60, 300});
    ASSERT_EQ(flying().size(), 1u);
    eng::Node* flyer = flying().front();
    EXPECT_EQ(flyer->getShownName(), "Nk107");
    EXPECT_EQ(effectCount("Sound_Pickup100"), 1u);
    // The curve has to rise above both three quarters of the window, 360 of 480 points, and the
    // bucket, so a straight flight down into the bucket would fail.
    const float bucketY = hunt()->getBucketBack()->getPositionY();
    float highest = 0;
    for (int frame = 0; frame < 40 && flyer->getParent(); ++frame) {
        highest = std::max(highest, flyer->getPositionY());
        step();
    }
    EXPECT_GT(highest, 480 * 0.75f);  // up through the top of the curve
    advance(0.5f);
    EXPECT_TRUE(flying().empty());
    EXPECT_EQ(effectCount("Sound_Biku100"), 1u);
    EXPECT_GT(highest, bucketY);
    // The second catch is the kind already at 9999. Its count must stay as it is, while kind 7
    // goes from nothing to 1.
    tap({260, 300});
    advance(2);
    // Counted in the screen's copy; the file is written when the screen is left.
    EXPECT_EQ(hunt()->getZukanDM()->getDicItem()["ZukanID_7"].asString(), "1");
    EXPECT_EQ(hunt()->getZukanDM()->getDicItem()["ZukanID_9"].asString(), "9999");
    // A newly created ZukanDM shows what the file holds: no entry for kind 7 before the save, and
    // 1 after it.
    EXPECT_EQ(ZukanDM::create()->getDicItem().count("ZukanID_7"), 0u);
    GSUtil::sharedGSUtil()->saveGameData();
    EXPECT_EQ(ZukanDM::create()->getDicItem()["ZukanID_7"].asString(), "1");
}

TEST_F(HuntLayerTest, ABurstOfNewKindsPlaysOnePickupSoundAndAnnouncesEachKindInTurn) {
    GameSettings* settings = GameSettings::sharedSettings();
    settings->setNamakoCnt(20);
    // The remainder gives the kinds 3, 4 and 5 in turn, which show as Nk103, Nk104 and Nk105.
    for (int i = 0; i < 20; ++i) settings->setHouchiNamakoType(i, 3 + i % 3);
    returningPlayer(0, 0);
    ASSERT_NO_FATAL_FAILURE(enter());
    // The x positions run from 20 to 286 in steps of 14, and the heights repeat 250, 255, 260 and
    // 265, close enough to the drag at 255 for it to catch all twenty.
    for (size_t i = 0; i < 20; ++i) fieldNamako()[i]->setPosition(20 + 14 * static_cast<float>(i), 250 + 5 * static_cast<float>(i % 4));
    harness.drag({10, 255}, {310, 255}, 0.25f);
    ASSERT_TRUE(fieldNamako().empty());
    EXPECT_EQ(effectCount("Sound_Pickup100"), 1u);
    // Three new kinds were caught, but only the first has been announced so far; the other two
    // sounds come with their own banners, which makes three at the end.
    EXPECT_EQ(effectCount("Sound_New"), 1u);
    std::vector<std::string> announced;
    for (int frame = 0; frame < 60 * 12; ++frame) {
        step();
        std::vector<eng::Node*> banners = nodesShowing("bg_shape_hunt");
        EXPECT_LE(banners.size(), 1u);
        if (banners.empty()) continue;
        std::string kind = banners.front()->getChildren()[0]->getShownName();
        // A banner stays for many frames, so a kind is noted only when it differs from the last
        // one. A kind announced again later would make the list longer than three and fail the
        // test.
        if (announced.empty() || announced.back() != kind) announced.push_back(kind);
        if (frame == 60) screenshot("hunt_new_kind_banner");
    }
    // One banner for each kind, one after the other.
    ASSERT_EQ(announced.size(), 3u);
    EXPECT_EQ(std::set<std::string>(announced.begin(), announced.end()),
              (std::set<std::string>{"Nk103", "Nk104", "Nk105"}));
    EXPECT_EQ(effectCount("Sound_New"), 3u);
    // A later catch after the pause plays the pickup sound again.
    ASSERT_NO_FATAL_FAILURE(breakFirstStone());
    ASSERT_GT(catchAll(), 0);
    EXPECT_GT(effectCount("Sound_Pickup100"), 1u);
}

TEST_F(HuntLayerTest, StonesGrowBackQuicklyUntilTheTwentyFifthBreakAndAgainOnTheNextVisit) {
    returningPlayer(0, 0);
    ASSERT_NO_FATAL_FAILURE(enter());
    // Stones grow every 0.7 s at first: 0.75 s has room for one, and 5.65 s in all for eight,
    // since 8 times 0.7 is 5.6. Three more seconds would bring further stones, but the count stops
    // at ten.
    advance(0.75f);
    EXPECT_EQ(stones().size(), 1u);
    advance(7 * 0.7f);
    EXPECT_EQ(stones().size(), 8u);
    advance(3);
    EXPECT_EQ(stones().size(), 10u);  // never more than ten
    // Twenty-five breaks need more stones than the ten that can stand at once, so the loop steps
    // until another has grown whenever the field is empty.
    for (int broken = 0; broken < 25; ++broken) {
        while (stones().empty()) step();
        tap(stones().front()->getPosition());
        step();
    }
    EXPECT_EQ(hunt()->getStoneBreakCnt(), 25);
    // Whatever tick was due runs, then the next comes 5 to 7 s later.
    advance(0.8f);
    // The last quick stone came 0.1 to 0.8 s before this point. Another 4.0 s makes at most 4.8 s,
    // under the shortest wait of 5 s. The 3.5 s after that make at least 7.6 s, past the longest
    // wait of 7 s, and at most 8.3 s, too soon for a second stone.
    const size_t after = stones().size();
    advance(4.0f);
    EXPECT_EQ(stones().size(), after);
    advance(3.5f);
    EXPECT_EQ(stones().size(), after + 1);

    // The slow growth belongs to the old screen. The new one gains a stone within 0.75 s, although
    // 25 were broken on the last visit.
    eng::Director::getInstance().replaceScene(HuntLayer::scene());
    step(2);
    const size_t rebuilt = stones().size();
    advance(0.75f);
    EXPECT_EQ(stones().size(), rebuilt + 1);
}

TEST_F(HuntLayerTest, TimeAwayGrowsOneStoneEveryTwoSecondsUpToTen) {
    struct Case {
        int saved;
        double away;
        size_t shown;
    };
    // Three stones and 12 s give 3 + 6 = 9, and 30 s would give 18 but stop at 10. One second is
    // less than a full step and adds nothing. A negative time, as when the clock was set back,
    // takes no stone away.
    for (const Case c : {Case{3, 30, 10}, Case{3, 12, 9}, Case{3, 1, 3}, Case{0, 0, 0}, Case{10, 100, 10},
                         Case{9, -40, 9}}) {
        returningPlayer(c.saved, c.away);
        eng::Director::getInstance().replaceScene(HuntLayer::scene());
        step(2);
        EXPECT_EQ(stones().size(), c.shown) << c.saved << " saved, " << c.away << " s away";
        // The director is reset after each case, so the next one builds its field from its own
        // settings and not from a screen still running.
        resetDirector();
    }
}

TEST_F(HuntLayerTest, TimeAwayIsCountedOnceWhenTheLastScreenWasSavedOnItsWayOut) {
    returningPlayer(3, 0);
    ASSERT_NO_FATAL_FAILURE(enter());
    GSUtil::sharedGSUtil()->saveGameData();  // as a tab switch saves before it leaves
    EXPECT_TRUE(GameSettings::sharedSettings()->getHuntingFlg());
    // Twelve seconds add 6 stones to the 3 saved. If the same time were counted a second time, the
    // field would stand at its limit of 10 instead of 9.
    WallClock::advance(12);
    eng::Director::getInstance().replaceScene(HuntLayer::scene());
    step(3);
    EXPECT_EQ(stones().size(), 9u);
}

TEST_F(HuntLayerTest, TheFieldGrowsForTheTimeInTheBackground) {
    returningPlayer(2, 0);
    ASSERT_NO_FATAL_FAILURE(enter());
    GSUtil::sharedGSUtil()->saveGameData();
    // Eight seconds on the wall clock pass while the screen stays where it is. The next frame adds
    // the 4 stones due and clears the hunting flag, so the ten frames that follow do not add them
    // again.
    WallClock::advance(8);
    step();
    EXPECT_EQ(stones().size(), 6u);
    EXPECT_FALSE(GameSettings::sharedSettings()->getHuntingFlg());
    step(10);
    EXPECT_EQ(stones().size(), 6u);
}

TEST_F(HuntLayerTest, TheFieldIsSavedWithItsNamakoAndRebuiltFromIt) {
    GameSettings* settings = GameSettings::sharedSettings();
    settings->setNamakoCnt(3);
    for (int i = 0; i < 3; ++i) settings->setHouchiNamakoType(i, 10 + i);
    returningPlayer(2, 0);
    ASSERT_NO_FATAL_FAILURE(enter());
    tap(stones().front()->getPosition());
    const size_t namako = fieldNamako().size();
    GSUtil::sharedGSUtil()->saveGameData();
    EXPECT_EQ(settings->getStoneCnt(), 1);
    EXPECT_EQ(settings->getNamakoCnt(), static_cast<int>(namako));
    // Multisets are compared because a burst can hold the same kind more than once, and because
    // the order of saving does not matter here.
    std::multiset<int> kinds;
    for (eng::Node* sprite : fieldNamako()) kinds.insert(recordOf(sprite)->getNamakoID());
    std::multiset<int> saved;
    for (size_t i = 0; i < namako; ++i) saved.insert(settings->getHouchiNamakoType(static_cast<int>(i)));
    EXPECT_EQ(saved, kinds);
    EXPECT_EQ(settings->getStTime().tv_sec, WallClock::now().tv_sec);

    env.restart();
    resetDirector();
    // The writable path is set again after the reset, so that the new screen is built from the
    // files the first one saved.
    eng::FileUtils::getInstance().setWritablePath(env.writableDir());
    ASSERT_NO_FATAL_FAILURE(enter());
    EXPECT_EQ(stones().size(), 1u);
    EXPECT_EQ(fieldNamako().size(), namako);
}

TEST_F(HuntLayerTest, SavedFieldValuesOutsideTheirRangesAreClamped) {
    GameSettings* settings = GameSettings::sharedSettings();
    struct Case {
        const char* stones;
        const char* namako;
        const char* kind;
        size_t shownStones, shownNamako;
        const char* frame;
    };
    // Stones are held between 0 and 10 and namako between 0 and kMaxSavedNamako. Kinds 999 and -1
    // both fall back to kind 0, shown as Nk100, while 7 and 31 are kept. A stone count that is not
    // a number gives no stones.
    for (const Case c : {Case{"50", "100000", "999", 10, HuntLayer::kMaxSavedNamako, "Nk100"},
                         Case{"3", "338", "7", 3, 338, "Nk107"}, Case{"-7", "-3", "5", 0, 0, ""},
                         Case{"4", "2", "-1", 4, 2, "Nk100"}, Case{"junk", "1", "31", 0, 1, "Nk131"}}) {
        // The texts go straight into the stored map, because the setters take numbers and could
        // not store a value such as junk.
        eng::ValueMap& data = settings->getGameDataDM()->getDicItem();
        data["Stonekey"] = eng::Value(c.stones);
        data["Namakokey"] = eng::Value(c.namako);
        for (int i = 0; i < 3; ++i) data["NamakoTypeKey_" + std::to_string(i)] = eng::Value(c.kind);
        settings->setTutorialFlg(true);
        settings->setStTime(WallClock::now());
        settings->setLoveValue(100000);
        eng::LogCapture log;
        eng::Director::getInstance().replaceScene(HuntLayer::scene());
        step(2);
        // Only a count that had to be clamped (a damaged file) is logged.
        EXPECT_EQ(log.contains("namako is out of range"), std::atoi(c.namako) != static_cast<int>(c.shownNamako))
            << c.namako;
        EXPECT_EQ(stones().size(), c.shownStones) << c.stones;
        EXPECT_EQ(fieldNamako().size(), c.shownNamako) << c.namako;
        if (!fieldNamako().empty()) {
            EXPECT_EQ(fieldNamako().front()->getShownName(), c.frame) << c.kind;
        }
        // The stored love value of 100000 is cut to 120 when the screen reads it.
        EXPECT_EQ(hunt()->getLoveValue(), 120);
        resetDirector();
    }
}

// Breaking stones without catching fills the field up to its limit and no further: the stones
// still break, and the full field is saved and rebuilt whole.
TEST_F(HuntLayerTest, AFullFieldGetsNoMoreNamakoAndIsSavedAndRebuiltWhole) {
    GameSettings* settings = GameSettings::sharedSettings();
    // Room for five is left, and a burst brings at least 12. The first break therefore fills the
    // field and the rest of its namako are not made; the next two breaks add none.
    const int nearlyFull = HuntLayer::kMaxFieldNamako - 5;
    settings->setNamakoCnt(nearlyFull);
    returningPlayer(3, 0);
    enter();
    ASSERT_EQ(fieldNamako().size(), static_cast<size_t>(nearlyFull));
    for (int broken = 1; broken <= 3; ++broken) {
        tap(stones().back()->getPosition());
        step();
        EXPECT_EQ(stones().size(), static_cast<size_t>(3 - broken));
        EXPECT_EQ(fieldNamako().size(), static_cast<size_t>(HuntLayer::kMaxFieldNamako)) << "break " << broken;
    }
    GSUtil::sharedGSUtil()->saveGameData();
    EXPECT_EQ(settings->getNamakoCnt(), HuntLayer::kMaxFieldNamako);

    env.restart();
    resetDirector();
    eng::FileUtils::getInstance().setWritablePath(env.writableDir());
    enter();
    EXPECT_EQ(fieldNamako().size(), static_cast<size_t>(HuntLayer::kMaxFieldNamako));
}

// Bursts in one frame, or one during another, shake the scene within 5 points and leave it at
// rest exactly: no offset, no black strip, no button out of place.
TEST_F(HuntLayerTest, ShakesThatMeetNeverLeaveTheSceneOffset) {
    returningPlayer(10, 0);
    enter();
    // The shake moves the scene that holds the layer, not the layer itself, so the offset is read
    // from the parent.
    eng::Node* scene = hunt()->getParent();
    for (int bursts : {1, 2, 6, 10}) {
        // All these shakes begin in the same frame, and one more joins at frame 3. If their
        // offsets added up, ten of them could go far beyond 5 points, and a shake that took a
        // shifted place for its rest would leave the scene there.
        for (int i = 0; i < bursts; ++i) hunt()->shakeScreen();
        for (int frame = 0; frame < 60; ++frame) {
            if (frame == 3) hunt()->shakeScreen();  // one more, half-way through
            step();
            EXPECT_LE(std::abs(scene->getPositionX()), 5.0f) << bursts << " bursts, frame " << frame;
            EXPECT_LE(std::abs(scene->getPositionY()), 5.0f) << bursts << " bursts, frame " << frame;
        }
        // The comparison is exact on purpose, since a small leftover from each shake would add up
        // over a long hunt.
        EXPECT_EQ(scene->getPosition(), eng::Vec2(0, 0)) << bursts << " bursts";
    }
    // Stones broken in one frame shake it too, and it comes back to rest.
    std::vector<eng::Vec2> stonePoints;
    // The points are collected first, because each tap breaks a stone and changes the set of
    // stones still standing.
    for (eng::Node* stone : stones()) stonePoints.push_back(stone->getPosition());
    ASSERT_GE(stonePoints.size(), 2u);
    for (const eng::Vec2& point : stonePoints) tap(point);
    step(60);
    EXPECT_EQ(scene->getPosition(), eng::Vec2(0, 0));
}

TEST_F(HuntLayerTest, NamakoWanderAndBreatheWithinTheFieldEvenInAShortWindow) {
    for (float height : {480.0f, 300.0f}) {
        // The window height is set before the screen is built, so the field takes its limits from
        // it.
        eng::Director::getInstance().setDesignResolutionSize({320, height});
        GameSettings* settings = GameSettings::sharedSettings();
        settings->setNamakoCnt(30);
        for (int i = 0; i < 30; ++i) settings->setHouchiNamakoType(i, i);
        returningPlayer(0, 0);
        eng::Director::getInstance().replaceScene(HuntLayer::scene());
        step(2);
        ASSERT_EQ(fieldNamako().size(), 30u);
        float smallest = 1, largest = 0;
        for (int second = 0; second < 40; ++second) {
            advance(1);
            for (eng::Node* sprite : fieldNamako()) {
                const eng::Size& size = sprite->getContentSize();
                // With a height of 300 the upper limit is 285 less half the namako's height. That
                // falls below 200 for a sprite taller than 170 points, and then the larger value,
                // 200, keeps the limits from crossing.
                const float top = std::max(200.0f, height * 0.95f - size.height * 0.5f);
                EXPECT_GE(sprite->getPositionX(), size.width * 0.25f - 0.01f);
                EXPECT_LE(sprite->getPositionX(), 320 - size.width * 0.25f + 0.01f);
                EXPECT_GE(sprite->getPositionY(), 199.99f) << height;
                EXPECT_LE(sprite->getPositionY(), top + 0.01f) << height;
                smallest = std::min(smallest, sprite->getScaleX());
                largest = std::max(largest, sprite->getScaleX());
            }
            // Breaking the stones that have grown adds namako that jumped to those that were
            // saved. They have a second to land before the next round checks them against the same
            // limits.
            for (eng::Node* stone : stones()) tap(stone->getPosition());
        }
        // Over 40 s the width scale has to reach both ends of the breathing, 0.5 and 0.55; a
        // sprite that stood still at 0.5 would fail the second check.
        EXPECT_NEAR(smallest, 0.5f, 0.01f);
        EXPECT_NEAR(largest, 0.55f, 0.01f);
        EXPECT_NE(fieldNamako().front()->getActionByTag(HuntLayer::kWanderTag), nullptr);
        resetDirector();
    }
    // The usual window height is put back, so that tests run later in the same process do not get
    // the short field.
    eng::Director::getInstance().setDesignResolutionSize({320, 480});
}

TEST_F(HuntLayerTest, ClearingTheFieldAsksOnceForTheAdvertisementAndShowsALineUntilTapped) {
    GameSettings* settings = GameSettings::sharedSettings();
    // With the count at 4, this one clearing is enough to ask for the advertisement, and the count
    // is 0 again afterwards.
    settings->setDispPopCnt(4);
    returningPlayer(0, 0);
    ASSERT_NO_FATAL_FAILURE(enter());
    // Setting the break count to the slow limit leaves only the quick stone already due. The next
    // one is then seconds away, and the field can stay empty long enough to count as cleared.
    hunt()->setStoneBreakCnt(HuntLayer::kSlowGrowthBreaks);
    advance(0.75f);
    ASSERT_EQ(stones().size(), 1u);
    ASSERT_NO_FATAL_FAILURE(breakFirstStone());
    catchAll();
    ASSERT_TRUE(fieldNamako().empty());
    ASSERT_TRUE(stones().empty());
    // Calls made while entering are dropped, so the counts of showAdPop below belong to this
    // clearing alone.
    env.host().clear();
    advance(1.2f);
    EXPECT_EQ(settings->getDispPopCnt(), 0);
    EXPECT_EQ(hunt()->getAdType(), GSUtil::AdPopAnswer::AdPop);
    EXPECT_EQ(hunt()->getWarpFlg(), 0);
    advance(1.5f);
    const std::string line = hunt()->getSerifu()->getFont()->getString();
    std::set<std::string> lines;
    eng::RefPtr<SerifuDM> serifu = SerifuDM::create();
    // The speech may be any of the three lines numbered 800 to 802, so the test accepts each of
    // them.
    for (int no = 800; no <= 802; ++no) lines.insert(serifu->getSerifuInfo(no)->at("word").asString());
    EXPECT_TRUE(lines.count(line)) << line;

    // The field ignores taps until the line is written out, then a tap dismisses it.
    advance(6);
    ASSERT_FALSE(stones().empty());
    // The loop taps a stone in every frame until the line is written out, and gives up after 600
    // frames, or 10 s, if that never happens.
    for (int frame = 0; frame < 600 && !hunt()->getSerifuDoneFlg(); ++frame) {
        tap(stones().front()->getPosition());
        step();
    }
    ASSERT_TRUE(hunt()->getSerifuDoneFlg());
    // The single bomb sound comes from the stone broken to clear the field, so none of the taps in
    // the loop broke another.
    EXPECT_EQ(effectCount("Sound_Bomb"), 1u);
    EXPECT_EQ(env.host().count("showAdPop"), 0u);
    EXPECT_TRUE(hunt()->getSerifu()->getNextMark()->getNumberOfRunningActions() > 0);
    ASSERT_NO_FATAL_FAILURE(screenshot("hunt_speech_after_clear"));
    tap({160, 300});
    // The advertisement is asked for by the tap that dismisses the line and not by the clearing
    // itself. The flag goes from 0 to 1 with it, and the second tap below asks for nothing more.
    EXPECT_EQ(env.host().count("showAdPop"), 1u);
    EXPECT_EQ(effectCount("Sound_Next"), 1u);
    EXPECT_EQ(hunt()->getWarpFlg(), 1);
    EXPECT_EQ(hunt()->getSerifuSpr()->getOpacity(), 0);
    tap({160, 300});
    EXPECT_EQ(env.host().count("showAdPop"), 1u);
}

TEST_F(HuntLayerTest, TheBackKeySavesTheFieldAndAsksForTheExitDialog) {
    returningPlayer(2, 0);
    ASSERT_NO_FATAL_FAILURE(enter());
    tap(stones().front()->getPosition());
    harness.backKey();
    EXPECT_EQ(env.host().count("showExitAD"), 1u);
    // Two stones were there and one was broken before the key, so a stored count of 1 shows that
    // the key saved the field as it stood then.
    EXPECT_EQ(GameSettings::sharedSettings()->getStoneCnt(), 1);
    EXPECT_TRUE(env.writableExists("jp.test.game.ZukanItem.svd"));
}

TEST_F(HuntLayerTest, TheFirstVisitTeachesTheHuntAndLeavesOnlyTheHomeButton) {
    // No returningPlayer call comes first, so the tutorial is not yet done and the screen opens as
    // a first visit.
    ASSERT_NO_FATAL_FAILURE(enter());
    // Six stones, the first pop-up, no bar and no side buttons.
    EXPECT_EQ(stones().size(), 6u);
    ASSERT_NE(TutorialLayer::sharedScene(), nullptr);
    EXPECT_EQ(TutorialLayer::sharedScene()->getDialogType(), 0);
    EXPECT_FALSE(hunt()->getNaviMenu()->isVisible());
    EXPECT_FALSE(hunt()->getSideMenu()->isVisible());
    EXPECT_TRUE(hunt()->getDimLayer()->isVisible());
    advance(0.3f);
    ASSERT_NO_FATAL_FAILURE(screenshot("hunt_tutorial_step0"));
    tap({160, 300});  // the pop-up swallows the touch
    EXPECT_EQ(stones().size(), 6u);
    ASSERT_NO_FATAL_FAILURE(tapShown("ikemen_btn_close_off"));
    EXPECT_FALSE(hunt()->getDimLayer()->isVisible());
    EXPECT_EQ(TutorialLayer::sharedScene(), nullptr);

    // At the quick pace 3 s would bring four more stones, as 4 times 0.7 is 2.8, so an unchanged
    // six shows that growth is off.
    advance(3);
    EXPECT_EQ(stones().size(), 6u);  // no regrowth on this visit
    // Every stone broken and every namako caught: all of them show and count as kind 0.
    int spawned = 0;
    // Each round breaks one stone, waits until the burst has landed and catches what it can. The
    // limit of 40 rounds ends the loop even if a namako is never caught, and the ASSERT after it
    // then fails.
    for (int round = 0; round < 40 && !(stones().empty() && fieldNamako().empty()); ++round) {
        if (!stones().empty()) {
            const size_t before = fieldNamako().size();
            tap(stones().front()->getPosition());
            // The burst is measured right after the tap and before any catch, so the sum is the
            // number of namako that came out of all six stones.
            spawned += static_cast<int>(fieldNamako().size() - before);
            for (eng::Node* sprite : fieldNamako()) EXPECT_EQ(sprite->getShownName(), "Nk100");
            advance(0.6f);
        }
        catchAll();
    }
    ASSERT_TRUE(stones().empty() && fieldNamako().empty());
    advance(1.5f);
    ASSERT_NE(TutorialLayer::sharedScene(), nullptr);
    EXPECT_EQ(TutorialLayer::sharedScene()->getDialogType(), 1);
    EXPECT_EQ(hunt()->getZukanDM()->getDicItem()["ZukanID_0"].asInt(), spawned);
    // One entry in the whole map, with a count equal to the namako that appeared, shows that each
    // catch was counted once and under no other kind.
    EXPECT_EQ(hunt()->getZukanDM()->getDicItem().size(), 1u);
    ASSERT_NO_FATAL_FAILURE(tapShown("ikemen_btn_close_off"));
    advance(0.3f);
    EXPECT_TRUE(hunt()->getNaviMenu()->isVisible());
    EXPECT_NE(visibleShowing("navi_01_off"), nullptr);
    for (const char* hidden : {"navi_02_on", "navi_03_off", "navi_04_off", "navi_05_off", "ryo_btn_zukan_off"})
        EXPECT_EQ(visibleShowing(hidden), nullptr) << hidden;
    EXPECT_FLOAT_EQ(hunt()->getNaviMenu()->getItem(NavigationBar::Tab::Home)->getScale(), 1.0f);
}

}  // namespace

namespace {

TEST_F(HuntLayerTest, TheEncyclopediaButtonOpensThePagerWithTheCatchesSoFar) {
    GameSettings* settings = GameSettings::sharedSettings();
    settings->setNamakoCnt(1);
    settings->setHouchiNamakoType(0, 6);
    // The number starts at something other than -1, so the check further down can see that opening
    // the pager changed it.
    settings->seticonAdNo(3);
    returningPlayer(0, 0);
    ASSERT_NO_FATAL_FAILURE(enter());
    fieldNamako().front()->setPosition(160, 300);
    tap({160, 300});
    // The button is pressed straight after the catch, with no wait for the flight to end. The
    // pager and the file must both have the catch already.
    ASSERT_NO_FATAL_FAILURE(tapShown("ryo_btn_zukan_off"));
    step();
    ASSERT_NE(ZukanSwipeLayer::sharedScene(), nullptr);
    EXPECT_EQ(ZukanSwipeLayer::sharedScene()->getZukanNoCnt(6), 1);
    EXPECT_EQ(ZukanDM::create()->getDicItem()["ZukanID_6"].asString(), "1");
    EXPECT_EQ(settings->geticonAdNo(), -1);
    EXPECT_EQ(effectCount("Sound_Tap"), 1u);
    EXPECT_TRUE(hunt()->getDimLayer()->isVisible());
    EXPECT_EQ(hunt()->getDimLayer()->getZOrder(), HuntLayer::kZFront);
    advance(0.3f);
    ASSERT_NO_FATAL_FAILURE(screenshot("hunt_zukan_open"));
    // A tutorial pop-up over the hunt that closes while the pager is open tells both.
    eng::RefPtr<TutorialLayer> notice = TutorialLayer::create(8);
    hunt()->addChild(Popup::wrap(notice), HuntLayer::kZSpeech);
    step();
    notice->closeTapped(nullptr);
    step();
    EXPECT_FALSE(hunt()->getDimLayer()->isVisible());
    EXPECT_EQ(ZukanSwipeLayer::sharedScene(), nullptr);  // with the tutorial done the pager closes too

    // The pager's empty container is taken away when the next pop-up opens.
    ASSERT_NO_FATAL_FAILURE(tapShown("ryo_btn_zukan_off"));
    step();
    size_t containers = 0;
    // The comparison adds 1 for each child that carries the container name. One is the pager open
    // now; a container left by an earlier pop-up would raise the sum.
    for (const auto& child : hunt()->getChildren()) containers += child->getName() == Popup::kContainerName;
    EXPECT_EQ(containers, 1u);
}

}  // namespace

namespace {

TEST_F(HuntLayerTest, TheHomeTabSavesTheFieldAndSwitchesOnceToTheRoom) {
    struct Case {
        bool tutorialDone;
        int tabCount;
    };
    // The second case leaves by the home tab while the tutorial is still unfinished. The switch
    // and the save must work in the same way, but the count of tab changes stays at 0.
    for (const Case c : {Case{true, 1}, Case{false, 0}}) {
        GameSettings* settings = GameSettings::sharedSettings();
        settings->setDispTabPopCnt(0);
        settings->setNamakoCnt(2);
        settings->setHouchiNamakoType(0, 8);
        settings->setHouchiNamakoType(1, 9);
        returningPlayer(3, 0);
        settings->setTutorialFlg(c.tutorialDone);
        eng::Director::getInstance().replaceScene(HuntLayer::scene());
        step(2);
        if (!c.tutorialDone) {
            tapShown("ikemen_btn_close_off");  // the first pop-up of the first visit
            // The bar is hidden during the first visit, so the test shows it by hand to have a
            // home button to tap.
            hunt()->getNaviMenu()->setVisible(true);
        }
        // The clock moves on so that the stored time can match it only if the tap on the tab
        // writes a new one.
        WallClock::advance(5);
        const size_t stonesShown = stones().size();
        fieldNamako().front()->setPosition(160, 330);
        eng::Vec2 home = windowCenter(visibleShowing("navi_01_off"));
        tap(home);
        tap(home);
        tap({160, 330});  // the field answers nothing once it was saved
        // The two taps on the tab make one sound between them. The unfinished tutorial has one
        // more, from closing its first pop-up.
        EXPECT_EQ(effectCount("Sound_Tap"), c.tutorialDone ? 1u : 2u);
        EXPECT_TRUE(flying().empty());
        EXPECT_EQ(settings->getStoneCnt(), static_cast<int>(stonesShown));
        EXPECT_EQ(settings->getNamakoCnt(), 2);
        EXPECT_EQ(settings->getStTime().tv_sec, WallClock::now().tv_sec);
        EXPECT_FALSE(settings->getHuntingFlg());
        EXPECT_TRUE(env.writableExists("jp.test.game.ZukanItem.svd"));
        EXPECT_EQ(settings->getDispTabPopCnt(), c.tabCount);
        // By the end of 0.7 s the change of screens is over: the room exists, the hunt is gone and
        // one scene is left on the stack.
        advance(0.7f);
        EXPECT_NE(HomeLayer::sharedScene(), nullptr);
        EXPECT_EQ(HuntLayer::sharedScene(), nullptr);
        EXPECT_EQ(eng::Director::getInstance().getSceneStackSize(), 1u);
        resetDirector();
        // The recorded sounds would otherwise carry over, and the next case would count them as
        // its own.
        env.audio().clearCalls();
    }
}

}  // namespace

namespace {

TEST_F(HuntLayerTest, TheOtherTabsSaveTheWholeGameAndSwitchToTheirScreens) {
    struct Case {
        const char* button;
        std::function<bool()> shown;
    };
    // Each button is paired with a question about the screen it opens. The function is called only
    // after the switch, when that screen can exist.
    const Case cases[] = {
        {"navi_03_off", [] { return VoiceListLayer::sharedScene() != nullptr; }},
        {"navi_04_off", [] { return ShopLayer::sharedScene() != nullptr; }},
        {"navi_05_off", [] { return SettingLayer::sharedScene() != nullptr; }},
    };
    for (const Case& c : cases) {
        GameSettings* settings = GameSettings::sharedSettings();
        settings->setDispTabPopCnt(0);
        returningPlayer(4, 0);
        eng::Director::getInstance().replaceScene(HuntLayer::scene());
        step(2);
        // Breaking one of the four stones changes the field first, so the save has to hold 3
        // stones and the namako of the burst, not the values the screen started with.
        tap(stones().front()->getPosition());
        const size_t namako = fieldNamako().size();
        const eng::Vec2 button = windowCenter(visibleShowing(c.button));
        tap(button);
        tap(button);
        EXPECT_EQ(effectCount("Sound_Tap"), 1u) << c.button;
        EXPECT_EQ(settings->getStoneCnt(), 3) << c.button;
        EXPECT_EQ(settings->getNamakoCnt(), static_cast<int>(namako));
        // These tabs leave the hunting flag set, as saveGameData does, whereas the home tab leaves
        // it cleared.
        EXPECT_TRUE(settings->getHuntingFlg());
        EXPECT_EQ(settings->getDispTabPopCnt(), 1);
        advance(0.7f);
        EXPECT_TRUE(c.shown()) << c.button;
        EXPECT_EQ(HuntLayer::sharedScene(), nullptr);
        EXPECT_EQ(eng::Director::getInstance().getSceneStackSize(), 1u);
        resetDirector();
        env.audio().clearCalls();
    }
}

}  // namespace
