/*
 * Drives the encyclopedia pager with taps, drags, direct calls and stepped frames, then checks
 * which page shows and what closing leaves behind. Each test adds an opener screen, opens the
 * pager over it and acts on the page that is showing. The opener counts ordinary closes and
 * tutorial closes separately. Saved values are read back through newly created data managers, so a
 * value held only in the pager's own copies would not pass.
 */
#include <cmath>

#include "ZukanFixture.h"
#include "core/GSUtil.h"
#include "core/GameSettings.h"
#include "core/VoiceZukanDM.h"
#include "core/ZukanDM.h"
#include "engine/render/LayerColor.h"
#include "engine/ui/Menu.h"
#include "story/TutorialLayer.h"

// The pager: eight pages in an endless loop, its arrows and swipes, saving, and closing back to
// the screen it was added to.
namespace {

using ZukanPagerTest = ZukanFixture;

// From stage 1 the four steps go to 8, 1, 2 and 1, so the wrap is crossed both ways and an
// ordinary step is taken both ways.
TEST_F(ZukanPagerTest, TheArrowsWrapBetweenTheFirstAndTheLastStageWithOnePageOfSliding) {
    ASSERT_NO_FATAL_FAILURE(writeCounts(std::map<int, int>{{0, 1}, {28, 1}}));
    open(addOpener(true));
    harness.advance(0.5f);
    ASSERT_EQ(shownPage()->getStageNo(), 1);

    struct Step {
        int arrow;
        int stage;
    };
    for (Step s : {Step{ZukanLayer::kLeftTag, 8}, Step{ZukanLayer::kRightTag, 1}, Step{ZukanLayer::kRightTag, 2},
                   Step{ZukanLayer::kLeftTag, 1}}) {
        // The page showing before the tap is the one followed. Its largest sideways distance from
        // the start must be one page width, so a wrap that ran back across the pages in between
        // would fail.
        ZukanLayer* from = shownPage();
        const float startX = from->convertToWorldSpace(eng::Vec2(0, 0)).x;
        float furthest = 0;
        tapNode(buttonTagged(from, s.arrow));
        for (int frame = 0; frame < 20; ++frame) {
            step();
            furthest = std::max(furthest, std::fabs(from->convertToWorldSpace(eng::Vec2(0, 0)).x - startX));
        }
        ASSERT_EQ(shownPage()->getStageNo(), s.stage);
        // Pages count from 0 and stages from 1, so stage 8 is page 7.
        EXPECT_EQ(pager->getPage(), s.stage - 1);
        EXPECT_NEAR(furthest, 320, 0.5f) << "one page of sliding to stage " << s.stage;
        EXPECT_TRUE(shownPage()->getMenuAll()->isEnabled());
    }
}

TEST_F(ZukanPagerTest, ADragOf45PointsFromTouchDownChangesThePage) {
    ASSERT_NO_FATAL_FAILURE(writeCounts(std::map<int, int>{{0, 1}}));
    open(addOpener(false));
    harness.advance(0.5f);
    struct Case {
        float distance;
        int stage;
    };
    // Both drags run on the same pager, so their order matters: the first ends at x 160 and must
    // leave stage 1 showing for the second, ending at x 155, to reach stage 2.
    for (Case c : {Case{40, 1}, Case{45, 2}}) {
        harness.drag(eng::Vec2(200, 100), eng::Vec2(200 - c.distance, 100), 0.2f);
        harness.advance(0.5f);
        EXPECT_EQ(shownPage()->getStageNo(), c.stage) << c.distance << " points";
    }
}

TEST_F(ZukanPagerTest, AnArrowTappedAsTheEncyclopediaOpensStepsFromTheFirstStage) {
    ASSERT_NO_FATAL_FAILURE(writeCounts(std::map<int, int>{{0, 1}}));
    open(addOpener(false));
    // This test lets no time pass between opening and tapping, so the tap comes before the usual
    // half second of settling.
    tapNode(buttonTagged(shownPage(), ZukanLayer::kRightTag));
    harness.advance(0.5f);
    EXPECT_EQ(shownPage()->getStageNo(), 2);
    EXPECT_EQ(pager->getPage(), 1);
}

TEST_F(ZukanPagerTest, ClosingSavesBothCollectionsAndTellsOnlyTheScreenItWasAddedTo) {
    ASSERT_NO_FATAL_FAILURE(writeCounts(std::map<int, int>{{0, 1}}));
    TestOpener* home = addOpener(true);  // still alive elsewhere
    TestOpener* hunt = addOpener(false);
    open(hunt);
    harness.advance(0.5f);
    pager->getZukanDM()->getDicItem()["ZukanID_5"] = eng::Value(3);
    pager->getVoiceZukanDM()->getDicItem()["ZukanID_7"] = eng::Value(0);

    eng::Node* close = buttonTagged(shownPage(), ZukanLayer::kCloseTag);
    tapNode(close);
    pager->closeTapped();  // a second close in the same frame
    step();
    EXPECT_EQ(hunt->closes, 1);
    EXPECT_EQ(home->closes + home->tutorialCloses + hunt->tutorialCloses, 0);
    EXPECT_EQ(pager->getParent(), nullptr);
    // The number stored as 3 is compared as text. The lookup needs the key to exist, so the 0 in
    // the voice collection must have been written out too.
    EXPECT_EQ(ZukanDM::create()->getDicItem().at("ZukanID_5").asString(), "3");
    EXPECT_EQ(VoiceZukanDM::create()->getDicItem().at("ZukanID_7").asString(), "0");
    // The fixture's reference kept the pager usable after it left its parent; dropping it must
    // also clear the shared pointer.
    pager.reset();
    EXPECT_EQ(ZukanSwipeLayer::sharedScene(), nullptr);
}

TEST_F(ZukanPagerTest, ClosingAfterTheTutorialsFirstPresentContinuesTheHomeTutorial) {
    struct Case {
        bool present;
        int love;
        bool tutorialDone;
        bool tutorialClose;
    };
    ASSERT_NO_FATAL_FAILURE(writeCounts(std::map<int, int>{{0, 1}}));
    // Only the first case meets all the conditions: present flag set, love value below 10,
    // tutorial not finished. Each of the others breaks exactly one, and 9 and 10 sit on either
    // side of the limit.
    for (Case c : {Case{true, 9, false, true}, Case{true, 10, false, false}, Case{false, 0, false, false},
                   Case{true, 0, true, false}}) {
        GameSettings::sharedSettings()->setLoveValue(c.love);
        GameSettings::sharedSettings()->setTutorialFlg(c.tutorialDone);
        TestOpener* home = addOpener(true);
        home->presentFlg = c.present;
        open(home)->closeTapped();
        EXPECT_EQ(home->tutorialCloses, c.tutorialClose ? 1 : 0) << c.love;
        EXPECT_EQ(home->closes, c.tutorialClose ? 0 : 1) << c.love;
        pager.reset();
        home->removeFromParent();
    }
}

TEST_F(ZukanPagerTest, SavingTheGameWritesThePagersCopies) {
    open(addOpener(false));
    pager->getZukanDM()->getDicItem()["ZukanID_3"] = eng::Value(2);
    pager->getVoiceZukanDM()->getDicItem()["ZukanID_9"] = eng::Value(1);
    // The pager is still open here, so the save has to reach its copies without a close.
    GSUtil::sharedGSUtil()->saveGameData();
    EXPECT_EQ(ZukanDM::create()->getDicItem().at("ZukanID_3").asString(), "2");
    EXPECT_EQ(VoiceZukanDM::create()->getDicItem().at("ZukanID_9").asString(), "1");
}

TEST_F(ZukanPagerTest, NothingBelowTheEncyclopediaIsTouched) {
    TestOpener* screen = addOpener(false);
    int pressed = 0;
    eng::RefPtr<eng::MenuItem> below = eng::MenuItem::create([&](eng::Object*) { ++pressed; });
    below->setContentSize(eng::Size(320, 60));
    eng::RefPtr<eng::Menu> menu = eng::Menu::createWithItems({below.get()});
    menu->setPosition(0, 0);
    below->setPosition(160, 30);  // under the page's picture, where the encyclopedia shows nothing
    screen->addChild(menu);
    // This tap proves that the button answers at this point. Without it, an unchanged count after
    // opening the pager could just mean that the tap missed.
    harness.tap(eng::Vec2(160, 30));
    ASSERT_EQ(pressed, 1);
    open(screen);
    harness.advance(0.5f);
    harness.tap(eng::Vec2(160, 30));
    EXPECT_EQ(pressed, 1);
}

}  // namespace

namespace {

// Which dialog opens over the pager: type 9 on the home screen when nothing has been caught, even
// after the tutorial; type 4 during the tutorial; none otherwise. Closing type 9 after the
// tutorial closes the encyclopedia; otherwise the pager stays and the reward labels go back up.
TEST_F(ZukanPagerTest, TheTutorialDialogsOverThePager) {
    struct Case {
        bool home;
        bool caught;
        bool tutorialDone;
        int dialog;
        bool closesPager;
    };
    for (Case c : {Case{true, false, true, 9, true}, Case{true, false, false, 9, false},
                   Case{true, true, false, 4, false}, Case{false, false, false, 4, false},
                   Case{false, false, true, -1, false}, Case{true, true, true, -1, false}}) {
        const std::string label = std::string("home ") + (c.home ? "1" : "0") + " caught " +
                                  (c.caught ? "1" : "0") + " tutorial " + (c.tutorialDone ? "1" : "0");
        // Nothing caught is written as an entry with a count of 0, not as an empty map.
        ASSERT_NO_FATAL_FAILURE(writeCounts(c.caught ? std::map<int, int>{{0, 1}} : std::map<int, int>{{0, 0}}));
        GameSettings::sharedSettings()->setTutorialFlg(c.tutorialDone);
        TestOpener* screen = addOpener(c.home);
        open(screen);
        harness.advance(0.3f);
        TutorialLayer* dialog = TutorialLayer::sharedScene();
        if (c.dialog < 0) {
            EXPECT_EQ(dialog, nullptr) << label;
        } else {
            ASSERT_NE(dialog, nullptr) << label;
            EXPECT_EQ(dialog->getDialogType(), c.dialog) << label;
            // The scale is compared exactly, so the 0.3 seconds above must cover the whole pop.
            EXPECT_EQ(dialog->getParent()->getScale(), 1.0f) << "popped in";
            // Exactly one visible colour layer may lie directly in the pager; hidden ones are not
            // counted.
            std::vector<eng::Node*> dim;
            for (const auto& child : pager->getChildren())
                if (dynamic_cast<eng::LayerColor*>(child.get()) && child->isVisible()) dim.push_back(child.get());
            EXPECT_EQ(dim.size(), 1u) << label;
            if (c.home) {
                EXPECT_EQ(screen->houbiLabel->getZOrder(), 0) << label;
            }

            tapNode(dialog->getMenu()->getChildren().front().get());
            step();
            EXPECT_EQ(TutorialLayer::sharedScene(), nullptr) << label;
            EXPECT_EQ(pager->getParent() == nullptr, c.closesPager) << label;
            EXPECT_EQ(screen->closes, c.closesPager ? 1 : 0) << label;
            if (c.home && !c.closesPager) {
                EXPECT_EQ(screen->houbiLabel->getZOrder(), 90) << label;
                EXPECT_EQ(screen->pointLabel->getZOrder(), 90) << label << ": the pill rises with its counter";
            }
        }
        // The cases share one running scene, so the screen and pager go before the next case,
        // where a leftover dialog would upset the checks that expect none.
        screen->removeFromParent();
        pager.reset();
        step();
    }
}

}  // namespace
