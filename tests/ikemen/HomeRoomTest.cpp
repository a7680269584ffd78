/*
 * Checks how the home screen is built from the stored settings and how it then behaves over time.
 * The parameterised tests run through love bands, love displays and spendings; the plain ones
 * follow the door, the two lines, the caught counts, the music and the pop-ups. Settings, caught
 * counts and prepared random draws have to be in place before openHome, since the room takes them
 * up while it is being built. After that a test taps, advances the harness clock to just before
 * and just after an expected moment, and compares the room with the settings and the recorded
 * audio calls.
 */
#include <climits>
#include <cmath>

#include "HomeFixture.h"
#include "SequenceRandomSource.h"
#include "core/GSUtil.h"
#include "core/GameSettings.h"
#include "core/Popup.h"
#include "engine/scene/Director.h"
#include "ikemen/PanelLayer.h"
#include "zukan/ZukanSwipeLayer.h"

// The room as it is built and as its door, conversation, love display, reward counter, music
// and back key behave.
namespace {

// One love value with the look and voice it must lead to. set is the band from 1 to 3, changing at
// 40 and at 90, and is also the upper end of the body draw. The background is GameBack210.png for
// body 3 and GameBack200.png for the other two.
struct Band {
    int love;
    int drawnBody;  // what getRandInt(1, set) is made to give
    int body;
    int set;
    const char* greeting;
    const char* room;
};

class HomeBandTest : public HomeFixture, public ::testing::WithParamInterface<Band> {};

TEST_P(HomeBandTest, BodyTypeExpressionRoomAndGreetingFollowTheLoveBand) {
    const Band& band = GetParam();
    returningPlayer(band.love);
    // rawFor finds the raw random value that makes getRandInt(1, set) return drawnBody. It has to
    // be queued before openHome, because the body is drawn while the room is built.
    useDraws({SequenceRandomSource::rawFor(band.drawnBody, 1, band.set)});
    HomeLayer* room = openHome();

    GameSettings* settings = GameSettings::sharedSettings();
    EXPECT_EQ(settings->getBaseTypeNo(), 1);
    EXPECT_EQ(settings->getBodyTypeNo(), band.body);
    EXPECT_EQ(room->getIkemenSpr()->getFaceSpr()->getShownName(), "C_001_000_00" + std::to_string(band.body) + ".png");
    // Eyes and mouth follow the band and not the drawn body: love 90 with body 1 still uses
    // animation set 3.
    EXPECT_EQ(room->getIkemenSpr()->getEyeAnimeNameNo(), band.set);
    EXPECT_EQ(room->getIkemenSpr()->getMouthAnimeNameNo(), band.set);
    EXPECT_EQ(room->getBackSpr()->getShownName(), band.room);

    ASSERT_NO_FATAL_FAILURE(openDoorAndReadFirstLine());
    std::vector<std::string> effects = playedEffects();
    // The door's own sound is in the list too, so the greeting is counted rather than compared
    // with the whole list.
    EXPECT_EQ(std::count(effects.begin(), effects.end(), std::string(band.greeting) + ".ogg"), 1);
}

// The pairs 39 and 40, and 89 and 90, fix the edges of the bands. Love 40 and 90 appear with two
// bodies each, to show that the voice stays the same while the body changes.
INSTANTIATE_TEST_SUITE_P(
    Bands, HomeBandTest,
    ::testing::Values(Band{0, 1, 1, 1, "Vo_43", "GameBack200.png"}, Band{39, 1, 1, 1, "Vo_43", "GameBack200.png"},
                      Band{40, 1, 1, 2, "Vo_44", "GameBack200.png"}, Band{40, 2, 2, 2, "Vo_44", "GameBack200.png"},
                      Band{89, 2, 2, 2, "Vo_44", "GameBack200.png"}, Band{90, 3, 3, 3, "Vo_45", "GameBack210.png"},
                      Band{90, 1, 1, 3, "Vo_45", "GameBack200.png"}, Band{120, 2, 2, 3, "Vo_45", "GameBack200.png"},
                      // A love value out of range in the save file counts as its nearest end.
                      Band{500, 3, 3, 3, "Vo_45", "GameBack210.png"}, Band{-7, 1, 1, 1, "Vo_43", "GameBack200.png"}),
    [](const ::testing::TestParamInfo<Band>& info) {
        // GoogleTest wants unique names without a minus sign. Love -7 is therefore written as
        // Love0Body1Negative, and the suffix keeps it apart from the row with love 0, which is
        // Love0Body1.
        return "Love" + std::to_string(info.param.love < 0 ? 0 : info.param.love) + "Body" +
               std::to_string(info.param.body) + (info.param.love < 0 ? "Negative" : "");
    });

using HomeRoomTest = HomeFixture;

TEST_F(HomeRoomTest, TheClosedDoorTurnsAQuarterOnEachWingThenTheIkemenFadesInAndGreets) {
    returningPlayer(10);
    HomeLayer* room = openHome();
    eng::Sprite* face = room->getIkemenSpr()->getFaceSpr();
    EXPECT_TRUE(room->getDoorSprL()->isVisible());
    EXPECT_TRUE(room->getDoorSprR()->isVisible());
    EXPECT_EQ(face->getOpacity(), 0);

    tapRoom();
    EXPECT_TRUE(room->getDoorMoveFlg());
    // Half of the 1.2 s turn gives half of the 90 degrees. The tolerance of 2 degrees allows for
    // the clock moving in whole frames.
    harness.advance(0.6f);
    EXPECT_NEAR(room->getDoorSprL()->getOrbitAngleZ(), 45, 2);
    EXPECT_NEAR(room->getDoorSprR()->getOrbitAngleZ(), -45, 2);
    tapRoom();  // a tap while the wings turn does not open them again
    // 0.6 + 0.65 = 1.25 s is just past the end of the turn. Had the second tap started the turn
    // again, the wings would not stand at 90 degrees yet.
    harness.advance(0.65f);
    EXPECT_FLOAT_EQ(room->getDoorSprL()->getOrbitAngleZ(), 90);
    EXPECT_FLOAT_EQ(room->getDoorSprR()->getOrbitAngleZ(), -90);
    // At 2.25 s the face is fully shown, but the greeting is due at 1.2 + 1.5 = 2.7 s. The flag
    // must still be false, because a visit cut short before the greeting counts as one with a
    // closed door.
    harness.advance(1.0f);
    EXPECT_EQ(face->getOpacity(), 255);
    EXPECT_FALSE(GameSettings::sharedSettings()->getDoorOpenFlg());
    EXPECT_EQ(playedEffects(), (std::vector<std::string>{"Sound_DoorOpen.ogg"}));

    harness.advance(0.6f);  // 1.2 s turn, 1.5 s wait
    EXPECT_TRUE(GameSettings::sharedSettings()->getDoorOpenFlg());
    EXPECT_EQ(playedEffects(), (std::vector<std::string>{"Sound_DoorOpen.ogg", "Vo_43.ogg"}));
    EXPECT_FALSE(room->getSerifu()->getFont()->getString().empty());
}

TEST_F(HomeRoomTest, AVisitWithTheDoorOpenShowsTheIkemenAtOnceAndGreetsAfterOneSecond) {
    returningPlayer(50);
    GameSettings::sharedSettings()->setDoorOpenFlg(true);
    HomeLayer* room = openHome();
    EXPECT_FALSE(room->getDoorSprL()->isVisible());
    EXPECT_FALSE(room->getDoorSprR()->isVisible());
    EXPECT_EQ(room->getIkemenSpr()->getFaceSpr()->getOpacity(), 255);
    // The checks at 0.9 s and 1.1 s enclose the one second wait.
    harness.advance(0.9f);
    EXPECT_TRUE(playedEffects().empty());
    harness.advance(0.2f);
    EXPECT_EQ(playedEffects(), (std::vector<std::string>{"Vo_44.ogg"}));
}

TEST_F(HomeRoomTest, ATapCompletesTheLineAndTheNextTapAfterTheMarkStartsTheSecondThenTheButtonsPopIn) {
    returningPlayer(10);
    HomeLayer* room = openHome();
    LabelAttributedBMFont* font = room->getSerifu()->getFont();
    eng::Sprite* mark = room->getSerifu()->getNextMark();
    tapRoom();
    // More than two characters written means the line is under way, so the next tap meets it
    // unfinished. getString already gives the whole text at this point, while getDispIndex tells
    // how far the writing has come.
    ASSERT_TRUE(stepUntil([&] { return font->getDispIndex() > 2; }, 5));
    const std::string first = font->getString();

    tapRoom();  // completes the first line, does not skip to the second
    EXPECT_TRUE(room->getSerifu()->isFinish());
    EXPECT_EQ(font->getString(), first);
    EXPECT_FALSE(room->getSerifuNo2Flg());
    // The flag that admits the second line follows shortly after the first is complete, not in the
    // same frame.
    harness.advance(0.15f);
    EXPECT_TRUE(room->getSerifuNo2Flg());
    EXPECT_GT(mark->getNumberOfRunningActions(), 0u);
    bool markShown = false;
    // The mark blinks and may be hidden in any single frame, so 40 frames are watched and one
    // sighting is enough.
    for (int frame = 0; frame < 40; ++frame, harness.step()) markShown = markShown || mark->isVisible();
    EXPECT_TRUE(markShown) << "the next mark never blinked";

    tapRoom();
    // -1 marks both lines as used up, which is why later taps find nothing to start.
    EXPECT_EQ(room->getSerifuNo1(), -1);
    EXPECT_EQ(room->getSerifuNo2(), -1);
    EXPECT_FALSE(mark->isVisible());
    EXPECT_EQ(mark->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(playedEffects().back(), "Sound_Next.ogg");
    EXPECT_NE(font->getString(), first);
    const std::string second = font->getString();

    ASSERT_TRUE(stepUntil([&] { return room->getSerifu()->isFinish(); }, 30));
    // The buttons are checked at three moments after the line is finished: hidden at scale 0.8
    // after 0.15 s, visible after 0.65 s, and at full size after 0.85 s.
    harness.advance(0.15f);
    EXPECT_FALSE(room->getPresentBtn()->isVisible());  // each button waits 0.5 s
    EXPECT_FLOAT_EQ(room->getPresentBtn()->getScale(), 0.8f);
    harness.advance(0.5f);
    EXPECT_TRUE(room->getPresentBtn()->isVisible());
    EXPECT_TRUE(room->getBtnLove()->isVisible());
    harness.advance(0.2f);
    EXPECT_FLOAT_EQ(room->getPresentBtn()->getScale(), 1.0f);
    EXPECT_FLOAT_EQ(room->getBtnLove()->getScale(), 1.0f);

    // The conversation is over: taps no longer change the line.
    tapRoom();
    harness.advance(2);
    EXPECT_EQ(font->getString(), second);
    EXPECT_EQ(playedEffects().back(), "Sound_Next.ogg");
}

// shown is the text after limiting: a stored 9999 appears as "120" and looks just like a stored
// 120.
struct LoveLook {
    int love;
    const char* heart;
    const char* font;
    const char* shown;
};

class HomeLoveDisplayTest : public HomeFixture, public ::testing::WithParamInterface<LoveLook> {};

TEST_P(HomeLoveDisplayTest, TheLoveDisplayShowsTheValueAndTurnsPinkAt120) {
    returningPlayer(GetParam().love);
    HomeLayer* room = openHome();
    EXPECT_EQ(room->getHeartIcon()->getShownName(), GetParam().heart);
    EXPECT_EQ(room->getLoveValueLabel()->getString(), GetParam().shown);
    // A room built at 120 gives the ordinary labels the pink font and keeps the max labels hidden.
    // The swap to the twins belongs to dispMaxLove, which acts on a room that is already standing.
    for (eng::LabelBMFont* label : {room->getLoveWordLabel(), room->getPercentLabel(), room->getLoveValueLabel()}) {
        EXPECT_TRUE(label->isVisible());
        EXPECT_EQ(label->getFntFile(), GetParam().font) << label->getString();
    }
    EXPECT_EQ(room->getLoveWordLabel()->getString(), "親密度");
    EXPECT_FALSE(room->getMaxLoveValueLabel()->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Looks, HomeLoveDisplayTest,
                         ::testing::Values(LoveLook{0, "ikemen_icon_heartblue", "FontWhite.fnt", "0"},
                                           LoveLook{119, "ikemen_icon_heartblue", "FontWhite.fnt", "119"},
                                           LoveLook{120, "ikemen_icon_heartpnk", "FontWhitePink.fnt", "120"},
                                           LoveLook{9999, "ikemen_icon_heartpnk", "FontWhitePink.fnt", "120"}),
                         [](const ::testing::TestParamInfo<LoveLook>& info) {
                             return "Love" + std::to_string(info.param.love);
                         });

TEST_F(HomeRoomTest, TheMaximumLookSwapsTheLabelsForTheirPinkTwins) {
    returningPlayer(119);
    HomeLayer* room = openHome();
    // The room was built with 119, yet the twin must read 120: it shows the maximum and not the
    // value the room started with.
    room->dispMaxLove();
    EXPECT_EQ(room->getHeartIcon()->getShownName(), "ikemen_icon_heartpnk");
    for (eng::LabelBMFont* label : {room->getLoveWordLabel(), room->getPercentLabel(), room->getLoveValueLabel()})
        EXPECT_FALSE(label->isVisible());
    for (eng::LabelBMFont* label :
         {room->getMaxLoveWordLabel(), room->getMaxPercentLabel(), room->getMaxLoveValueLabel()}) {
        EXPECT_TRUE(label->isVisible());
        EXPECT_EQ(label->getFntFile(), "FontWhitePink.fnt");
    }
    EXPECT_EQ(room->getMaxLoveValueLabel()->getString(), "120");
    // Equal positions keep the text from jumping when the labels are swapped.
    EXPECT_EQ(room->getMaxLoveWordLabel()->getPosition(), room->getLoveWordLabel()->getPosition());
}

// framesToTarget counts every frame from the call to the end of the countdown, the first one
// included. stored is what the settings must hold as soon as pointDecAction returns, before the
// label has moved.
struct Spending {
    int points;
    int spent;
    const char* afterOneFrame;
    int framesToTarget;
    int stored;
};

class HomeCounterTest : public HomeFixture, public ::testing::WithParamInterface<Spending> {};

TEST_P(HomeCounterTest, PointDecActionStoresAtOnceAndCountsDownByATwentiethAFrame) {
    const Spending& spending = GetParam();
    returningPlayer(10, spending.points);
    HomeLayer* room = openHome();
    room->pointDecAction(spending.spent);
    EXPECT_EQ(GameSettings::sharedSettings()->getHoubiPoint(), spending.stored);
    harness.step();
    EXPECT_EQ(room->getHoubiLabel()->getString(), spending.afterOneFrame);
    // One frame has already run, so this stops one short of the target: with 10 frames, 1 + 8 = 9
    // are done and the tick must still be scheduled. The next step is the tenth and must end it.
    harness.step(spending.framesToTarget - 2);
    EXPECT_TRUE(room->isScheduled(&HomeLayer::pointTick));
    harness.step();
    EXPECT_FALSE(room->isScheduled(&HomeLayer::pointTick));
    // convert writes into the caller's buffer, which needs kConvertBufferSize characters, and
    // groups the digits in threes: 4000 becomes "4,000".
    char target[GSUtil::kConvertBufferSize];
    GSUtil::sharedGSUtil()->convert(spending.stored, target);
    EXPECT_EQ(room->getHoubiLabel()->getString(), target);
}

// The step is the amount really spent divided by 20, but at least 1. Spending 10 gives 10 / 20 =
// 0, raised to 1, so ten frames. Spending 1003 gives 50, and 20 frames take off 1000, so a 21st is
// needed for the last 3. With 30 points a spending of 100 is cut to 30 first, hence a step of 1
// and 30 frames. From 9,999,999 a spending of 40 goes down by 2 a frame.
INSTANTIATE_TEST_SUITE_P(
    Spendings, HomeCounterTest,
    ::testing::Values(Spending{100, 10, "99", 10, 90}, Spending{5000, 1000, "4,950", 20, 4000},
                      Spending{1003, 1003, "953", 21, 0},
                      // More than the player holds: the points stop at 0 rather than going negative.
                      Spending{30, 100, "29", 30, 0},
                      // Points stored beyond the most a player holds (a damaged file) are shown
                      // and spent as 9 999 999, without wrapping around.
                      Spending{INT_MAX, 40, "9,999,997", 20, 9999959},
                      Spending{50000000, 40, "9,999,997", 20, 9999959}),
    [](const ::testing::TestParamInfo<Spending>& info) { return "Case" + std::to_string(info.index); });

TEST_F(HomeRoomTest, CaughtCountsAreClampedAndSummedOverTheThirtyTwoKinds) {
    returningPlayer(10);
    // Kind 0 is cut to 9999, a negative count becomes 0 and text that is no number adds nothing.
    // Id 32 lies outside the kinds 0 to 31 and is left out, so the sum is 9999 + 12 = 10011.
    ASSERT_NO_FATAL_FAILURE(writeCaught({{0, "9999999"}, {1, "-4"}, {5, "12"}, {31, "abc"}, {32, "50"}}));
    HomeLayer* room = openHome();
    EXPECT_EQ(room->getZukanNoCnt(0), 9999);
    EXPECT_EQ(room->getZukanNoCnt(1), 0);
    EXPECT_EQ(room->getZukanNoCnt(7), 0);
    EXPECT_EQ(room->getNamakoCnt(), 9999 + 12);

    std::map<int, std::string> full;
    // Adding 32 such numbers unlimited would overflow an int. Each is limited to 9999 before the
    // sum, which gives 319968.
    for (int id = 0; id < HomeLayer::kNamakoKinds; ++id) full[id] = "2147483647";
    ASSERT_NO_FATAL_FAILURE(writeCaught(full));
    room->closeTapped();  // a closing pop-up re-reads the counts
    EXPECT_EQ(room->getNamakoCnt(), 32 * 9999);
}

TEST_F(HomeRoomTest, TheMusicFadesToTheRoomTuneWhenAnotherScreenHadTheMusic) {
    returningPlayer(10);
    GameSettings* settings = GameSettings::sharedSettings();
    // 0 stands for the room as the last owner of the music, so 1 makes another screen the owner
    // and calls for a fade.
    settings->setBefLayerNo(1);
    GSUtil::sharedGSUtil()->setBGMVolume(0.3f);
    openHome();
    EXPECT_EQ(settings->getBefLayerNo(), 0);
    // The old music fades out over about one second: half the volume at 0.5 s, the new tune
    // started by 1.1 s, and the full 0.3 again by 3.2 s.
    harness.advance(0.5f);
    EXPECT_NEAR(GSUtil::sharedGSUtil()->getBGMVolume(), 0.15f, 0.02f);
    EXPECT_TRUE(env.audio().callsOf("playBackgroundMusic").empty());
    harness.advance(0.6f);
    auto music = env.audio().callsOf("playBackgroundMusic");
    ASSERT_EQ(music.size(), 1u);
    EXPECT_EQ(music[0].file, "BGMRoom.ogg");
    EXPECT_TRUE(music[0].loop);
    harness.advance(2.1f);
    EXPECT_NEAR(GSUtil::sharedGSUtil()->getBGMVolume(), 0.3f, 0.001f);
}

TEST_F(HomeRoomTest, TheRoomTuneGoesOnWhenTheRoomHadTheMusicAlready) {
    returningPlayer(10);
    GameSettings::sharedSettings()->setBefLayerNo(0);
    GSUtil::sharedGSUtil()->setBGMVolume(0.1f);
    openHome();
    harness.advance(3.5f);
    EXPECT_TRUE(env.audio().callsOf("playBackgroundMusic").empty());
    // The volume still climbs back from 0.1 to 0.3, although the tune is not started anew.
    EXPECT_FLOAT_EQ(GSUtil::sharedGSUtil()->getBGMVolume(), 0.3f);
}

TEST_F(HomeRoomTest, TheBackKeySavesAndAsksForTheExitDialogAndTheRoomIsReachableWhileItLives) {
    returningPlayer(10);
    HomeLayer* room = openHome();
    EXPECT_EQ(HomeLayer::sharedScene(), room);
    // Forgets the host calls made while the room opened, so the count below belongs to the back
    // key alone.
    env.host().clear();
    harness.backKey();
    EXPECT_EQ(env.host().count("showExitAD"), 1u);
    // The reset takes the room down with its scene, so the room pointer must not be used from here
    // on.
    eng::Director::reset();
    EXPECT_EQ(HomeLayer::sharedScene(), nullptr);
}

TEST_F(HomeRoomTest, TheLoveButtonOpensTheAffectionPanelOnlyWhileTheDoorIsOpen) {
    returningPlayer(10, 100);
    HomeLayer* room = openHome();
    // The button is not on show while the door is closed, so its handler is called directly.
    room->loveTapped(nullptr);
    EXPECT_EQ(PanelLayer::sharedScene(), nullptr);
    EXPECT_TRUE(playedEffects().empty());
    EXPECT_FALSE(room->getStrongLoveFlg());

    ASSERT_NO_FATAL_FAILURE(openDoorAndReadFirstLine());
    ASSERT_NO_FATAL_FAILURE(readSecondLine());
    tapNode(room->getBtnLove());
    PanelLayer* panel = PanelLayer::sharedScene();
    ASSERT_NE(panel, nullptr);
    // The panel does not hang on the room itself: a container lies between them, and that
    // container carries the order 60.
    EXPECT_EQ(panel->getParent()->getParent(), room);
    EXPECT_EQ(panel->getParent()->getZOrder(), 60);
    EXPECT_TRUE(room->getDimLayer()->isVisible());
    EXPECT_EQ(room->getDimLayer()->getZOrder(), 60);
    for (eng::Node* label : {static_cast<eng::Node*>(room->getHeartIcon()), static_cast<eng::Node*>(room->getHoubiLabel()),
                             static_cast<eng::Node*>(room->getLoveValueLabel())})
        EXPECT_EQ(label->getZOrder(), 90);
    EXPECT_EQ(playedEffects().back(), "Sound_Tap.ogg");

    harness.advance(0.2f);
    tapNode(harness.findNodeByShownName("ikemen_btn_no_off"));
    harness.step();
    EXPECT_EQ(PanelLayer::sharedScene(), nullptr);
    EXPECT_FALSE(room->getDimLayer()->isVisible());
    EXPECT_EQ(room->getHeartIcon()->getZOrder(), 0);
    EXPECT_EQ(room->getTutorialCnt(), 0) << "a finished tutorial takes no step";
}

TEST_F(HomeRoomTest, ThePresentButtonOpensTheEncyclopediaWhoseClosingRecountsTheCaughtNamako) {
    returningPlayer(10);
    ASSERT_NO_FATAL_FAILURE(writeCaught({{3, "2"}}));
    // Any value other than -1 would do; it makes the reset by the present button visible.
    GameSettings::sharedSettings()->seticonAdNo(5);
    HomeLayer* room = openHome();
    ASSERT_NO_FATAL_FAILURE(openDoorAndReadFirstLine());
    ASSERT_NO_FATAL_FAILURE(readSecondLine());
    tapNode(room->getPresentBtn());
    ZukanSwipeLayer* pager = ZukanSwipeLayer::sharedScene();
    ASSERT_NE(pager, nullptr);
    EXPECT_EQ(pager->getParent()->getParent(), room);
    EXPECT_EQ(pager->getParent()->getZOrder(), 70);
    EXPECT_EQ(pager->getOpener(), room);
    EXPECT_EQ(GameSettings::sharedSettings()->geticonAdNo(), -1);
    EXPECT_TRUE(room->getDimLayer()->isVisible());
    EXPECT_EQ(room->getPointLabel()->getZOrder(), 90) << "the pill rises with its points, above the page's frame";
    EXPECT_EQ(room->getHoubiLabel()->getZOrder(), 90);
    // Unlike the affection panel, the encyclopedia leaves the heart in its place and raises the
    // points only.
    EXPECT_EQ(room->getHeartIcon()->getZOrder(), 0);

    // The count is changed in the pager's own data, as if it had been altered while the page was
    // open. The closing must read it back: 2 of kind 3 and 5 of kind 7 make 7.
    pager->getZukanDM()->getDicItem()["ZukanID_7"] = eng::Value("5");
    harness.advance(0.3f);
    pager->closeTapped();
    harness.step();
    EXPECT_EQ(ZukanSwipeLayer::sharedScene(), nullptr);
    for (const auto& child : room->getChildren())
        EXPECT_NE(child->getName(), Popup::kContainerName) << "the pop-up container went with the pager";
    EXPECT_FALSE(room->getDimLayer()->isVisible());
    EXPECT_EQ(room->getHoubiLabel()->getZOrder(), 0);
    EXPECT_EQ(room->getNamakoCnt(), 7);
}

}  // namespace
