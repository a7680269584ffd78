/*
 * Plays through encyclopedia pages by tapping their buttons and checks the slots, the selection,
 * the reward points and the voice events that a present may open. A test stores the counts first,
 * then opens the pager and runs frames until the page has settled, since the selection is made on
 * entry. Presenting books the points at once, while the counter, the lights and the move to the
 * next selection follow over later frames. Time steps are therefore part of the checks: some look
 * in the middle of a present, others wait for its end through finishPresent.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "ZukanFixture.h"
#include "core/GameSettings.h"
#include "core/NamakoDM.h"
#include "core/NamakoDMInfo.h"
#include "core/VoiceZukanDM.h"
#include "engine/base/FileUtils.h"
#include "engine/scene/Director.h"
#include "zukan/VoiceEventLayer.h"

// One encyclopedia page: its slots, the selection, and the present that turns catches into
// reward points while lights fly to the opening screen's counter.
namespace {

using ZukanPageTest = ZukanFixture;

// Goes through two tables: the info record of the number gives a type number, and the item record
// of that type gives the name. It suits only numbers that both tables know, because the results
// are used without a check.
std::string nameOf(int number) {
    eng::RefPtr<NamakoDMInfo> info = NamakoDMInfo::create();
    eng::RefPtr<NamakoDM> items = NamakoDM::create();
    const eng::ValueMap* record = items->getNamakoInfo(info->getNamakoInfo(number)->at("typeno").asInt());
    return record->at("name").asString();
}


TEST_F(ZukanPageTest, SlotsShowDiscoveredNamakoWithCountsAndRarityAndPlaceholdersForTheRest) {
    // Stage 4 holds namako 12 … 15; 13 has a "star" that overrides its rarity, 15's stored
    // count is beyond the cap; stage 2 is wholly undiscovered.
    ASSERT_NO_FATAL_FAILURE(writeCounts(std::map<int, std::string>{{12, "5"}, {13, "0"}, {15, "12000"}}));
    open(addOpener(true));

    ZukanLayer* stage4 = pager->getStagePage(4);
    std::vector<std::string> pictures;
    // The first shown name within a slot is its picture, as parents and earlier children are
    // visited first.
    for (eng::Node* slot : slotButtons(stage4)) pictures.push_back(shownNames(slot, "").front());
    // Having an entry makes a namako discovered, not its count: 13 is stored with 0 and still
    // shows its picture, while 14 has no entry and gets the placeholder.
    EXPECT_EQ(pictures, (std::vector<std::string>{"Nk112", "Nk113", "zukan_img_noget", "Nk115"}));
    // Three texts for four slots, because the placeholder has no count; the stored 12000 is shown
    // as 9999.
    EXPECT_EQ(shownNames(stage4->getBackground(), "x"), (std::vector<std::string>{"x5", "x0", "x9999"}));
    std::vector<std::string> marks = shownNames(stage4->getBackground(), "zukan_img_Lea");
    EXPECT_EQ(marks, (std::vector<std::string>{"zukan_img_Lea1", "zukan_img_Lea3", "zukan_img_Lea1"}));

    ZukanLayer* stage2 = pager->getStagePage(2);
    std::vector<eng::Node*> placeholders = slotButtons(stage2);
    ASSERT_EQ(placeholders.size(), 4u);
    for (eng::Node* slot : placeholders) {
        EXPECT_EQ(slot->getTag(), ZukanLayer::kUndiscoveredTag);
        EXPECT_EQ(shownNames(slot, "").front(), "zukan_img_noget");
    }
    // A page without counts has no selection, which is the value -1, and so no highlight and empty
    // texts.
    EXPECT_EQ(stage2->getBefTapNo(), -1);
    EXPECT_TRUE(nodesShowing(stage2->getBackground(), "zukan_btn_naamko_on").empty());
    EXPECT_EQ(stage2->getNameLabel()->getString(), "");
    EXPECT_EQ(stage2->getDescriptionLabel()->getString(), "");

    // Discovered namako breathe; placeholders stand still.
    harness.advance(1.5f);
    std::vector<eng::Node*> slots = slotButtons(stage4);
    EXPECT_NE(slots[0]->getScaleY(), 1.0f);
    EXPECT_EQ(slots[2]->getScaleY(), 1.0f);
}

TEST_F(ZukanPageTest, TappingANamakoShowsItsNameAndDescriptionAndTappingItAgainDoesNothing) {
    ASSERT_NO_FATAL_FAILURE(writeCounts(std::map<int, int>{{0, 2}, {1, 3}}));
    open(addOpener(true));
    harness.advance(0.5f);
    ZukanLayer* page = shownPage();
    ASSERT_EQ(page->getStageNo(), 1);
    ASSERT_EQ(page->getBefTapNo(), 0);  // the first namako with a count is selected on entry

    // The sound log may already hold taps from opening the page, so the checks below compare with
    // this number.
    size_t taps = effectsPlayed("Sound_Tap");
    tapNode(buttonTagged(page, 1));
    EXPECT_EQ(page->getBefTapNo(), 1);
    EXPECT_EQ(page->getNameLabel()->getString(), nameOf(1));
    EXPECT_FALSE(page->getDescriptionLabel()->getString().empty());
    EXPECT_EQ(effectsPlayed("Sound_Tap"), taps + 1);
    std::vector<eng::Node*> highlights = nodesShowing(page->getBackground(), "zukan_btn_naamko_on");
    // Exactly one highlight proves that the one on namako 0 went away when namako 1 was chosen.
    ASSERT_EQ(highlights.size(), 1u);
    EXPECT_EQ(highlights[0]->getPosition(), buttonTagged(page, 1)->getPosition());

    tapNode(buttonTagged(page, 1));
    // Still one more than before the first tap: the second tap on the selected namako makes no
    // sound.
    EXPECT_EQ(effectsPlayed("Sound_Tap"), taps + 1);
    EXPECT_EQ(page->getBefTapNo(), 1);
}

// Points to give, points held before (as stored), the total after, the counter's step per
// frame and the number of lights sent.
struct PresentCase {
    int number;
    int count;
    // Kept as text so that a case can store amounts outside the permitted range, such as -40.
    std::string held;
    int total;
    int step;
    int lights;
};

class ZukanPresentTest : public ZukanFixture, public ::testing::WithParamInterface<PresentCase> {};

TEST_P(ZukanPresentTest, ThePresentRunsTheCounterUpToTheCappedTotalWhileLightsFly) {
    const PresentCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(writeCounts(std::map<int, int>{{c.number, c.count}}));
    GameSettings* settings = GameSettings::sharedSettings();
    // Put straight into the stored data, so the odd amounts of some cases reach the screen as they
    // are. This has to happen before the pager opens.
    settings->getGameDataDM()->getDicItem()["HoubiPointKey"] = eng::Value(c.held);
    TestOpener* home = addOpener(true);
    open(home);
    harness.advance(0.3f);
    // Pages are numbered from 0 here and hold four namako: 16 / 4 is 4, the page of stage 5, while
    // 0 and 1 give the first page.
    pager->getScrollLayer()->moveToTagPage(static_cast<unsigned>(c.number / 4));
    harness.advance(0.3f);
    ZukanLayer* page = shownPage();
    ASSERT_EQ(page->getBefTapNo(), c.number);
    eng::MenuItemSprite* present = page->getBtnPresent();
    ASSERT_NE(present, nullptr);
    ASSERT_TRUE(present->isEnabled());

    tapNode(present);
    // The full total is booked on the tap itself; only the counter on the screen takes its time.
    EXPECT_EQ(settings->getHoubiPoint(), c.total);
    EXPECT_EQ(shownNames(page->getBackground(), "x"), std::vector<std::string>{"x0"});
    // The save file still holds the old count, while the pager's own data, checked next, is
    // already at 0.
    EXPECT_EQ(ZukanDM::create()->getDicItem().at("ZukanID_" + std::to_string(c.number)).asString(),
              std::to_string(c.count))
        << "written when the pager closes";
    EXPECT_EQ(pager->getZukanDM()->getDicItem().at("ZukanID_" + std::to_string(c.number)).asString(), "0");

    std::vector<int> shown;
    // Forty frames are enough for the slowest case: 150 points at 7 a frame need 22 frames, and 50
    // points at 2 a frame need 25.
    for (int frame = 0; frame < 40; ++frame) {
        step();
        std::string text = home->houbiLabel->getString();
        // The counter text may contain commas between digits, which have to go before it can be
        // read as a number.
        text.erase(std::remove(text.begin(), text.end(), ','), text.end());
        shown.push_back(eng::Value(text).asInt());
    }
    int sent = 0;
    // Lights are counted by their pickup sounds, which are spread over four files, so the counts
    // of the four are added up.
    for (int sound = 0; sound <= 3; ++sound) sent += static_cast<int>(effectsPlayed("Sound_Pickup10" + std::to_string(sound)));
    EXPECT_EQ(shown.back(), c.total);
    // The same limits as the game's: 2147483647 starts at 9999999 and so has nothing left to gain,
    // and -40 starts at 0.
    int start = std::clamp(eng::Value(c.held).asInt(), 0, 9999999);
    EXPECT_EQ(shown.front(), std::min(start + c.step, c.total));
    EXPECT_EQ(sent, c.lights);
    // Every frame one step, the last one shorter so that the counter ends on the total.
    for (size_t i = 1; i < shown.size() && shown[i] < c.total; ++i) EXPECT_EQ(shown[i] - shown[i - 1], c.step);
}

// 10 × 15 points step 7 a frame; 10 × 1 point step 1 a frame but send only five delayed lights
// beside the two immediate ones, 2 points two of them; 25 × 2 points on 9 999 990 stop at
// 9 999 999; a stored total beyond the cap or below zero is clamped first.
INSTANTIATE_TEST_SUITE_P(Cases, ZukanPresentTest,
                         ::testing::Values(PresentCase{16, 10, "0", 150, 7, 7},
                                           PresentCase{0, 10, "0", 10, 1, 7},
                                           PresentCase{1, 1, "0", 2, 1, 4},
                                           PresentCase{1, 25, "9999990", 9999999, 1, 7},
                                           PresentCase{1, 25, "2147483647", 9999999, 1, 2},
                                           PresentCase{1, 25, "-40", 50, 2, 7}));

TEST_F(ZukanPageTest, TheLightsFlyFromTheNamakoToTheCounter) {
    ASSERT_NO_FATAL_FAILURE(writeCounts(std::map<int, int>{{0, 10}}));
    TestOpener* home = addOpener(true);
    open(home);
    harness.advance(0.5f);
    ZukanLayer* page = shownPage();
    eng::Node* namako = buttonTagged(page, 0);
    // Taken before the tap, so that it is the place from which the lights must start.
    eng::Vec2 from = namako->getParent()->convertToWorldSpace(namako->getPosition());
    tapNode(page->getBtnPresent());
    step();
    std::vector<eng::Node*> lights = nodesShowing(page->getBackground(), "light.plist");
    ASSERT_FALSE(lights.empty());
    EXPECT_LT((lights[0]->getParent()->convertToWorldSpace(lights[0]->getPosition()) - from).length(), 5.0f);
    // With the frame above this makes 33 frames, or 0.55 s.
    step(32);  // past 0.5 s: the first lights have arrived and glow out there
    eng::Vec2 counter = home->houbiLabel->convertToWorldSpace(eng::Vec2(0, 0));
    // The label's own position serves as a world position, which works because the opener is put
    // on the scene without being moved. The lights aim a tenth of the label's width to the right
    // of its left edge.
    eng::Vec2 target(home->houbiLabel->getPositionX() + 0.1f * home->houbiLabel->getContentSize().width,
                     home->houbiLabel->getPositionY());
    // Looked up again, because the nodes found earlier may be gone by now.
    lights = nodesShowing(page->getBackground(), "light.plist");
    ASSERT_FALSE(lights.empty());
    eng::Vec2 at = lights[0]->getParent()->convertToWorldSpace(lights[0]->getPosition());
    EXPECT_LT((at - target).length(), 5.0f) << at.x << "," << at.y << " counter " << counter.x << "," << counter.y;
}

TEST_F(ZukanPageTest, DuringAPresentEveryButtonIsOffAndSwipingIsRefused) {
    ASSERT_NO_FATAL_FAILURE(writeCounts(std::map<int, int>{{0, 10}, {1, 1}}));
    open(addOpener(true));
    harness.advance(0.5f);
    ZukanLayer* page = shownPage();
    tapNode(page->getBtnPresent());
    EXPECT_FALSE(page->getMenuAll()->isEnabled());
    EXPECT_FALSE(page->getBtnPresent()->isEnabled());
    EXPECT_EQ(page->getBtnPresent()->getOpacity(), 127);
    // A drag to the left would normally turn to the next page; the two taps after it try the right
    // arrow and the close button.
    harness.drag(eng::Vec2(250, 240), eng::Vec2(100, 240), 0.2f);
    tapNode(buttonTagged(page, ZukanLayer::kRightTag));
    tapNode(buttonTagged(page, ZukanLayer::kCloseTag));
    harness.advance(0.3f);
    // Fails as well if a page move has merely begun, since no page or another one would then be at
    // the left edge.
    EXPECT_EQ(shownPage(), page);
    EXPECT_EQ(ZukanSwipeLayer::sharedScene(), pager.get());
}

// The tap on the present button also springs the pages back in place; the end of that move must
// not lift the present's lock while the lights still fly, and the lights' landing lifts it.
TEST_F(ZukanPageTest, SwipingStaysLockedUntilThePresentsLightsHaveLandedThenWorksAgain) {
    writeCounts(std::map<int, int>{{0, 10}, {1, 1}});
    open(addOpener(true));
    harness.advance(0.5f);
    ZukanLayer* page = shownPage();
    tapNode(page->getBtnPresent());
    // This wait, the drag of 0.2 s and the next wait add up to 0.75 s, just before the last light
    // lands at 0.8 s. Longer times here would check the lock after it has been lifted.
    harness.advance(0.25f);
    harness.drag(eng::Vec2(250, 240), eng::Vec2(100, 240), 0.2f);
    harness.advance(0.3f);
    EXPECT_EQ(shownPage(), page) << "a swipe while the lights fly turned the page";
    EXPECT_TRUE(pager->getScrollLayer()->getWaitFlg());

    finishPresent();
    ASSERT_EQ(shownPage(), page);
    EXPECT_EQ(page->getBefTapNo(), 1) << "the selection moved on within the page";
    // The same drag as before, so the difference in outcome comes from the lock alone.
    harness.drag(eng::Vec2(250, 240), eng::Vec2(100, 240), 0.2f);
    harness.advance(0.5f);
    ZukanLayer* reached = shownPage();
    ASSERT_NE(reached, page) << "swiping stays dead after the lights have landed";
    EXPECT_EQ(reached->getStageNo(), 2);
    EXPECT_TRUE(reached->getMenuAll()->isEnabled()) << "the reached page's arrows and close are dead";
}

TEST_F(ZukanPageTest, AfterAPresentTheSelectionMovesOnWithinThePageThenToTheNextPageWithACount) {
    // Leads through three outcomes in turn: from 0 to 2 on the same page, from 2 to 5 on stage 2,
    // and then no count left at all.
    ASSERT_NO_FATAL_FAILURE(writeCounts(std::map<int, int>{{0, 10}, {2, 3}, {5, 1}}));
    TestOpener* home = addOpener(true);
    open(home);
    harness.advance(0.5f);
    ZukanLayer* page = shownPage();
    tapNode(page->getBtnPresent());
    finishPresent();
    EXPECT_TRUE(home->presentFlg);
    EXPECT_EQ(page->getBefTapNo(), 2);
    EXPECT_TRUE(page->getMenuAll()->isEnabled());
    EXPECT_TRUE(page->getBtnPresent()->isEnabled());
    EXPECT_EQ(shownPage(), page);

    tapNode(page->getBtnPresent());
    finishPresent();
    ZukanLayer* next = shownPage();
    ASSERT_EQ(next->getStageNo(), 2) << "the last count of stage 1 went: on to the next page";
    EXPECT_EQ(page->getNameLabel()->getString(), "");
    EXPECT_EQ(next->getBefTapNo(), 5);
    EXPECT_TRUE(next->getMenuAll()->isEnabled());
    EXPECT_TRUE(next->getBtnPresent()->isEnabled());

    tapNode(next->getBtnPresent());
    finishPresent();
    EXPECT_EQ(shownPage(), next) << "nothing left anywhere: the page stays";
    // With nothing left to give the selection is empty and the present button is off, yet the
    // pager can still be swiped.
    EXPECT_EQ(next->getBefTapNo(), -1);
    EXPECT_FALSE(pager->getScrollLayer()->getWaitFlg()) << "the swipe lock is lifted";
    EXPECT_FALSE(next->getBtnPresent()->isEnabled());
}

// Voices 0 … 19 collected beforehand; namako 0's voice type is group 100 (voices 28 … 31).
TEST_F(ZukanPageTest, APresentOfANewVoiceCollectsItAndOpensItsVoiceEventWithTheCompletion) {
    eng::RefPtr<VoiceZukanDM> before = VoiceZukanDM::create();
    for (int id = 0; id < 20; ++id) before->getDicItem()["ZukanID_" + std::to_string(id)] = eng::Value(1);
    ASSERT_TRUE(before->writeSaveFile());
    ASSERT_NO_FATAL_FAILURE(writeCounts(std::map<int, int>{{0, 1}}));
    open(addOpener(true));
    harness.advance(0.5f);
    tapNode(shownPage()->getBtnPresent());
    harness.advance(1.0f);

    eng::RefPtr<VoiceZukanDM> saved = VoiceZukanDM::create();  // written at once
    const eng::ValueMap& voices = saved->getDicItem();
    // The 20 voices from before, the new one and entry 42, which is the entry the voice list uses
    // for its ending row.
    ASSERT_EQ(voices.size(), 22u);
    EXPECT_EQ(voices.at("ZukanID_42").asString(), "0");
    VoiceEventLayer* event = VoiceEventLayer::sharedScene();
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(eng::Director::getInstance().getSceneStack().size(), 2u);
    EXPECT_TRUE(event->getNewWordFlg());
    // The group has four voices and none of them is collected yet, so whichever is picked counts
    // as new and the test accepts all four.
    EXPECT_GE(event->getNewWordNo(), 28);
    EXPECT_LE(event->getNewWordNo(), 31);
    EXPECT_EQ(voices.at("ZukanID_" + std::to_string(event->getNewWordNo())).asString(), "0");
    // 20 voices and the new one make 21 of 42, which is 50; entry 42 is stored but does not raise
    // the rate.
    EXPECT_EQ(event->getVoiceCompVal(), 21 * 100 / 42);
    EXPECT_EQ(event->getKeyword(), nameOf(0));
}

TEST_F(ZukanPageTest, APresentOfACollectedVoiceOpensTheEventAboutOneTimeInTen) {
    eng::RefPtr<VoiceZukanDM> voices = VoiceZukanDM::create();
    // With the whole group collected no pick can be new, which leaves only the chance of a repeat.
    for (int id = 28; id <= 31; ++id) voices->getDicItem()["ZukanID_" + std::to_string(id)] = eng::Value(1);
    ASSERT_TRUE(voices->writeSaveFile());
    ASSERT_NO_FATAL_FAILURE(writeCounts(std::map<int, int>{{0, 1}}));
    open(addOpener(true));
    ZukanLayer* page = pager->getStagePage(1);
    ASSERT_EQ(page->getBefTapNo(), 0);
    // A reference, so the size read after the loop includes the scenes pushed during it.
    const auto& stack = eng::Director::getInstance().getSceneStack();
    const int presents = 400;
    for (int i = 0; i < presents; ++i) page->dispVoiceEvent();
    const int events = static_cast<int>(stack.size()) - 1;
    // One in ten of 400 is about 40. The limits of 20 and 80 lie more than three standard
    // deviations (6 each) away, so chance rarely breaks the test.
    EXPECT_GT(events, presents / 20);
    EXPECT_LT(events, presents / 5);
    EXPECT_FALSE(VoiceEventLayer::sharedScene()->getNewWordFlg());
    EXPECT_EQ(VoiceZukanDM::create()->getDicItem().size(), 4u) << "nothing new collected";
}

TEST_F(ZukanPageTest, WithoutAVoiceForTheNamakoThePresentCollectsNothingAndOpensNoEvent) {
    // The pack with a voice table that has no voices.
    const std::string pack = eng::FileUtils::getInstance().getResourceRoot();
    const std::filesystem::path resources = std::filesystem::path(harness.getWritablePath()) / "pack";
    std::filesystem::create_directories(resources);
    // Links the whole pack except the voice table, which is then written anew with an empty list.
    // The root is switched before the pager opens and set back only after the present has run.
    for (const auto& entry : std::filesystem::directory_iterator(pack))
        if (entry.path().filename() != "VoiceItem.plist")
            std::filesystem::create_symlink(entry.path(), resources / entry.path().filename());
    std::ofstream(resources / "VoiceItem.plist")
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>voice</key><array/></dict></plist>\n";
    eng::FileUtils::getInstance().setResourceRoot(resources.string() + "/");

    ASSERT_NO_FATAL_FAILURE(writeCounts(std::map<int, int>{{0, 2}}));
    TestOpener* home = addOpener(true);
    open(home);
    harness.advance(0.5f);
    tapNode(shownPage()->getBtnPresent());
    harness.advance(1.5f);
    eng::FileUtils::getInstance().setResourceRoot(pack);
    EXPECT_TRUE(home->presentFlg);
    EXPECT_EQ(eng::Director::getInstance().getSceneStack().size(), 1u);
    EXPECT_TRUE(VoiceZukanDM::create()->getDicItem().empty()) << "voice 0 is not collected in its place";
    // The points are given all the same: 2 catches at 1 point each.
    EXPECT_EQ(GameSettings::sharedSettings()->getHoubiPoint(), 2);
}

TEST_F(ZukanPageTest, ThePresentButtonExistsOnlyOnAScreenWithACounterWhileTheDoorIsOpen) {
    ASSERT_NO_FATAL_FAILURE(writeCounts(std::map<int, int>{{0, 4}}));
    struct Case {
        bool counter;
        bool doorOpen;
        bool button;
    };
    for (Case c : {Case{true, true, true}, Case{true, false, false}, Case{false, true, false}}) {
        // The door flag is set before the pager opens, because the button's existence is settled
        // when the pages are built.
        GameSettings::sharedSettings()->setDoorOpenFlg(c.doorOpen);
        TestOpener* screen = addOpener(c.counter);
        open(screen);
        for (int stage = 1; stage <= ZukanLayer::kStageCount; ++stage)
            EXPECT_EQ(pager->getStagePage(stage)->getBtnPresent() != nullptr, c.button)
                << "counter " << c.counter << " door " << c.doorOpen;
        // Screen and pager both go before the next case, since the fixture's own reference would
        // otherwise keep the old pager alive.
        screen->removeFromParent();
        pager.reset();
        step();
    }
}

TEST_F(ZukanPageTest, DuringTheTutorialTheFirstPageSelectsTheFirstNamako) {
    // SetUp marks the tutorial as done, so this has to be undone before the pager opens.
    GameSettings::sharedSettings()->setTutorialFlg(false);
    ASSERT_NO_FATAL_FAILURE(writeCounts(std::map<int, int>{{0, 1}, {2, 4}}));
    open(addOpener(true));
    ZukanLayer* page = pager->getStagePage(1);
    EXPECT_EQ(page->getBefTapNo(), 0);
    EXPECT_EQ(page->getNameLabel()->getString(), nameOf(0));
    EXPECT_TRUE(page->getBtnPresent()->isEnabled());
    EXPECT_EQ(pager->getStagePage(3)->getBefTapNo(), -1);
}

TEST_F(ZukanPageTest, APageEntersOnceEvenWhenTheVoiceEventOverTheEncyclopediaPops) {
    writeCounts(std::map<int, int>{{4, 1}});  // stage 2 only: every other page has nothing
    open(addOpener(true));
    harness.advance(0.5f);
    tapNode(buttonTagged(shownPage(), ZukanLayer::kRightTag));
    harness.advance(0.5f);
    ASSERT_EQ(shownPage()->getStageNo(), 2);
    tapNode(shownPage()->getBtnPresent());
    harness.advance(1.5f);
    // No voice is stored in this test, so the present brings a new one and the event opens without
    // relying on chance.
    ASSERT_NE(VoiceEventLayer::sharedScene(), nullptr);
    // Both counts are taken with the event still on top, so that only what the return to the
    // encyclopedia causes can change them.
    const size_t events = env.host().count("sendGAIEvent");
    const size_t taps = effectsPlayed("Sound_Tap");
    eng::Director::getInstance().popScene();
    harness.advance(0.5f);
    for (int stage = 1; stage <= ZukanLayer::kStageCount; ++stage)
        EXPECT_EQ(slotButtons(pager->getStagePage(stage)).size(), 4u) << "stage " << stage;
    EXPECT_EQ(env.host().count("sendGAIEvent"), events);
    EXPECT_EQ(effectsPlayed("Sound_Tap"), taps) << "no page turned the pager";
    EXPECT_EQ(shownPage()->getStageNo(), 2);
}

}  // namespace
