/*
 * Drives a home screen through the bar's hunt item at different moments of a visit and checks what
 * the room still does afterwards. Each test sets the saved values, opens the room, brings the door
 * and the conversation to the wanted point, calls leaveForTheHunt and then moves the harness clock
 * on in measured steps. Results are read from the room, the stored settings, the list of played
 * effects and the director's scene stack. Pointers to the room serve only until the switch has
 * finished, because expectTheHuntAlone requires that the HomeLayer is gone.
 */
#include <algorithm>

#include "HomeFixture.h"
#include "core/GameSettings.h"
#include "core/SerifuDM.h"
#include "engine/scene/Director.h"
#include "hunt/HuntLayer.h"

// Leaving the room: the goodbye, the closing door, and everything of the room that must stop
// once it starts leaving.
namespace {

class HomeLeavingTest : public HomeFixture {
protected:
    // The player chooses the hunt screen in the bar.
    void leaveForTheHunt() { tapNode(home()->getNaviMenu()->getItem(NavigationBar::Tab::Hunt)); }

    // The hunt screen is on stage, alone on the stack, and the room is gone.
    static void expectTheHuntAlone() {
        eng::Director& director = eng::Director::getInstance();
        ASSERT_EQ(director.getSceneStackSize(), 1u);
        EXPECT_NE(HuntLayer::sharedScene(), nullptr);
        // sharedScene gives the layer, while the director runs the scene around it, so the
        // comparison goes through getParent.
        EXPECT_EQ(director.getRunningScene(), HuntLayer::sharedScene()->getParent());
        EXPECT_EQ(HomeLayer::sharedScene(), nullptr);
    }

    // The goodbye record whose text the box shows, or 0.
    int goodbyeShown(int base) {
        // The box is compared with the records base to base + 4, so a test need not know which of
        // them was picked: base 2010 covers 2010 to 2014. An id without a record is passed over.
        eng::RefPtr<SerifuDM> lines = SerifuDM::create();
        const std::string& shown = home()->getSerifu()->getFont()->getString();
        for (int id = base; id <= base + 4; ++id) {
            const eng::ValueMap* record = lines->getSerifuInfo(id);
            if (record && record->at("word").asString() == shown) return id;
        }
        return 0;
    }

    static size_t count(const std::vector<std::string>& files, const std::string& file) {
        return std::count(files.begin(), files.end(), file);
    }
};

TEST_F(HomeLeavingTest, WithoutCaughtNamakoTheIkemenSaysGoodbyeAndTheDoorCloses) {
    // The love value decides where the goodbyes are looked up: 10 goes with base 2000, 50 with
    // 2010 and 95 with 2020.
    returningPlayer(50);
    HomeLayer* room = openHome();
    ASSERT_NO_FATAL_FAILURE(openDoorAndReadFirstLine());
    ASSERT_NO_FATAL_FAILURE(readSecondLine());
    leaveForTheHunt();

    EXPECT_NE(goodbyeShown(2010), 0);
    EXPECT_FALSE(room->getButtonMenu()->isEnabled());
    EXPECT_FALSE(room->getNaviMenu()->isEnabled());
    EXPECT_EQ(room->getBtnLove()->getColor(), (eng::Color3B{166, 166, 166}));
    EXPECT_EQ(room->getNaviMenu()->getItem(NavigationBar::Tab::Hunt)->getColor(), (eng::Color3B{166, 166, 166}));

    // The times below count from the frame in which the goodbye is fully written. The door is
    // still silent at 1.2 s and has sounded at 1.4 s, so the closing must begin between the two.
    ASSERT_TRUE(stepUntil([&] { return room->getSerifu()->isFinish(); }, 30));
    harness.advance(1.2f);
    EXPECT_EQ(count(playedEffects(), "Sound_DoorClose.ogg"), 0u);
    harness.advance(0.2f);
    EXPECT_EQ(count(playedEffects(), "Sound_DoorClose.ogg"), 1u);
    EXPECT_FALSE(GameSettings::sharedSettings()->getDoorOpenFlg());
    EXPECT_EQ(room->getSerifuNo2(), 999);
    EXPECT_FALSE(room->getPresentBtn()->isVisible());
    EXPECT_FALSE(room->getBtnLove()->isVisible());
    // An open door has its wings hidden, so closing must show them again. Order 200 puts them
    // above the dimming layer at 60 and the raised labels at 90.
    for (eng::Sprite* wing : {room->getDoorSprL(), room->getDoorSprR()}) {
        EXPECT_TRUE(wing->isVisible());
        EXPECT_EQ(wing->getZOrder(), 200);
    }
    harness.advance(1.2f);
    EXPECT_FLOAT_EQ(room->getDoorSprL()->getOrbitAngleZ(), 0);
    EXPECT_FLOAT_EQ(room->getDoorSprR()->getOrbitAngleZ(), 0);
    EXPECT_EQ(room->getIkemenSpr()->getFaceSpr()->getOpacity(), 0);
    EXPECT_EQ(HuntLayer::sharedScene(), nullptr) << "the switch waits 0.5 s after the door closed";

    harness.advance(0.6f);
    // The hunt layer is looked for in the scene now shown, since the room is only required to be
    // gone one second later.
    EXPECT_NE(dynamic_cast<HuntLayer*>(shownScene()->getChildren().front().get()), nullptr);
    EXPECT_EQ(env.audio().callsOf("unloadEffect").back().file, "BGMRoom.ogg");
    EXPECT_EQ(GameSettings::sharedSettings()->getDispTabPopCnt(), 1) << "a tab switch counts towards the advertisement";
    harness.advance(1);
    expectTheHuntAlone();
}

TEST_F(HomeLeavingTest, WithCaughtNamakoHeldTheRoomLeavesWithoutAGoodbyeAndTheDoorStaysOpen) {
    returningPlayer(50);
    // Three namako of kind 4 are enough to make the room skip the goodbye.
    ASSERT_NO_FATAL_FAILURE(writeCaught({{4, "3"}}));
    HomeLayer* room = openHome();
    ASSERT_NO_FATAL_FAILURE(openDoorAndReadFirstLine());
    // Keeping the greeting proves that the box was not rewritten at all; goodbyeShown alone would
    // only rule out the five goodbyes.
    const std::string greeting = room->getSerifu()->getFont()->getString();
    leaveForTheHunt();
    EXPECT_EQ(goodbyeShown(2010), 0);
    EXPECT_EQ(room->getSerifu()->getFont()->getString(), greeting);
    // One second is enough here because neither a goodbye nor a closing door has to be waited for.
    harness.advance(1);
    expectTheHuntAlone();
    EXPECT_TRUE(GameSettings::sharedSettings()->getDoorOpenFlg()) << "the next visit finds the door open";
    EXPECT_EQ(count(playedEffects(), "Sound_DoorClose.ogg"), 0u);
}

TEST_F(HomeLeavingTest, LeavingBeforeTheGreetingOfAnOpenDoorVisitStopsTheGreetingAndTheCounter) {
    returningPlayer(95, 500);
    GameSettings::sharedSettings()->setDoorOpenFlg(true);
    HomeLayer* room = openHome();
    // The label falls by 200 / 20 = 10 a frame and would need 20 frames to reach 300. After 0.1 s
    // it is still on its way, so leaving has to stop the tick and write the final number itself.
    room->pointDecAction(200);
    harness.advance(0.1f);
    leaveForTheHunt();
    EXPECT_FALSE(room->isScheduled(&HomeLayer::pointTick));
    EXPECT_EQ(room->getHoubiLabel()->getString(), "300");
    EXPECT_NE(goodbyeShown(2020), 0);

    // Three seconds go well past the 1 s after which an open-door visit greets, so a greeting left
    // scheduled would be heard by now.
    harness.advance(3);
    EXPECT_EQ(count(playedEffects(), "Vo_45.ogg"), 0u) << "the greeting started on a room that was leaving";
    EXPECT_FALSE(room->isScheduled(&HomeLayer::serifuTick));
    EXPECT_EQ(count(playedEffects(), "Sound_DoorClose.ogg"), 1u);
}

TEST_F(HomeLeavingTest, LeavingWhileTheDoorOpensStopsTheOpeningAndTheDoorStaysClosedForTheNextVisit) {
    returningPlayer(10);
    HomeLayer* room = openHome();
    tapRoom();
    // The wings need 1.2 s for their turn, so the hunt is chosen halfway through it.
    harness.advance(0.6f);
    leaveForTheHunt();
    EXPECT_EQ(room->getDoorSprL()->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(room->getDoorSprR()->getNumberOfRunningActions(), 0u);
    tapRoom();  // a screen is chosen: the door cannot be opened again
    harness.advance(0.2f);
    EXPECT_EQ(playedEffects(), (std::vector<std::string>{"Sound_DoorOpen.ogg", "Sound_Tap.ogg"}));
    harness.advance(4);
    // The flag rises together with the greeting, not with the first turn of the wings, so an
    // opening that was broken off leaves it false.
    EXPECT_FALSE(GameSettings::sharedSettings()->getDoorOpenFlg());
    EXPECT_EQ(count(playedEffects(), "Vo_43.ogg"), 0u);
    expectTheHuntAlone();
}

TEST_F(HomeLeavingTest, LeavingWhileTheNextMarkBlinksCannotBringTheSecondLineOverTheGoodbye) {
    returningPlayer(10);
    HomeLayer* room = openHome();
    ASSERT_NO_FATAL_FAILURE(openDoorAndReadFirstLine());
    leaveForTheHunt();
    eng::Sprite* mark = room->getSerifu()->getNextMark();
    EXPECT_FALSE(mark->isVisible());
    EXPECT_EQ(mark->getNumberOfRunningActions(), 0u);
    ASSERT_TRUE(stepUntil([&] { return room->getSerifu()->isFinish(); }, 30));
    // In this state a tap would normally start the second line and play Sound_Next.ogg; the
    // goodbye must keep the box instead.
    tapRoom();
    EXPECT_NE(goodbyeShown(2000), 0);
    EXPECT_EQ(count(playedEffects(), "Sound_Next.ogg"), 0u);
}

TEST_F(HomeLeavingTest, ASecondChoiceWhileLeavingChangesNothing) {
    returningPlayer(10);
    HomeLayer* room = openHome();
    ASSERT_NO_FATAL_FAILURE(openDoorAndReadFirstLine());
    ASSERT_NO_FATAL_FAILURE(readSecondLine());
    leaveForTheHunt();
    ASSERT_NE(goodbyeShown(2000), 0);
    leaveForTheHunt();
    // The tap above goes through the bar, while this call reaches the room directly. Neither may
    // restart the goodbye or close the door a second time.
    room->dispCloseSerifu();
    harness.advance(6);
    EXPECT_EQ(count(playedEffects(), "Sound_DoorClose.ogg"), 1u);
    EXPECT_EQ(count(playedEffects(), "Sound_Tap.ogg"), 1u);
    expectTheHuntAlone();
}

}  // namespace
