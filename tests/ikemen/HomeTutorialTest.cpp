#include "HomeFixture.h"
#include "core/GameSettings.h"
#include "ikemen/PanelLayer.h"
#include "story/TutorialLayer.h"
#include "zukan/ZukanSwipeLayer.h"

// The guided first visit: the tutorial dialogs step by step, the pulses, and the bar given back
// at the end.
namespace {

class HomeTutorialTest : public HomeFixture {
protected:
    // The picture of the tutorial dialog on stage, or "" when none is open.
    static std::string dialogShown() {
        TutorialLayer* dialog = TutorialLayer::sharedScene();
        return dialog ? dialog->getPicture()->getShownName() : "";
    }

    // Closes the open dialog with its button, as the player does.
    void closeDialog() {
        harness.advance(0.2f);  // past the pop-in
        TutorialLayer* dialog = TutorialLayer::sharedScene();
        ASSERT_NE(dialog, nullptr);
        eng::Node* button = dialog->getMenu()->getChildren().front();
        tapNode(button);
        harness.step();
    }

    static bool barIsOff(HomeLayer* room) {
        return !room->getNaviMenu()->isEnabled() &&
               room->getNaviMenu()->getItem(NavigationBar::Tab::Hunt)->getColor() == eng::Color3B{166, 166, 166};
    }

    // Pulse copies on a button (its own images are not tagged).
    static size_t pulses(eng::MenuItemSprite* button, const std::string& frame) {
        size_t count = 0;
        for (const eng::RefPtr<eng::Node>& child : button->getChildren())
            if (child->getShownName() == frame && child->getZOrder() == 50) ++count;
        return count;
    }
};

TEST_F(HomeTutorialTest, TheFirstVisitRunsEveryStepAndGivesTheBarBackAtTheEnd) {
    GameSettings* settings = GameSettings::sharedSettings();
    settings->setLoveValue(0);
    writeCaught({{2, "3"}});  // caught on the first hunt
    HomeLayer* room = openHome();
    EXPECT_EQ(dialogShown(), "tutorial03_bg.png");
    EXPECT_EQ(room->getTutorialCnt(), 1);
    EXPECT_TRUE(barIsOff(room));
    EXPECT_TRUE(room->getDimLayer()->isVisible());
    ASSERT_NO_FATAL_FAILURE(closeDialog());
    EXPECT_EQ(dialogShown(), "");
    EXPECT_FALSE(room->getDimLayer()->isVisible());
    EXPECT_TRUE(barIsOff(room));

    ASSERT_NO_FATAL_FAILURE(openDoorAndReadFirstLine());
    ASSERT_NO_FATAL_FAILURE(readSecondLine());
    EXPECT_EQ(dialogShown(), "tutorial04_bg.png");
    EXPECT_FALSE(room->getBtnLove()->isVisible()) << "the love button waits for its own step";
    EXPECT_EQ(pulses(room->getPresentBtn(), "BtnPresent"), 1u);
    harness.advance(0.8f);
    EXPECT_EQ(pulses(room->getPresentBtn(), "BtnPresent"), 1u) << "the next pulse follows the last";
    ASSERT_NO_FATAL_FAILURE(closeDialog());

    // The encyclopedia, with its own guidance, and the first present given there.
    tapNode(room->getPresentBtn());
    ZukanSwipeLayer* pager = ZukanSwipeLayer::sharedScene();
    ASSERT_NE(pager, nullptr);
    EXPECT_TRUE(room->getStrongPresentFlg());
    EXPECT_EQ(dialogShown(), "tutorial05_bg.png");
    ASSERT_NO_FATAL_FAILURE(closeDialog());
    EXPECT_EQ(ZukanSwipeLayer::sharedScene(), pager) << "the encyclopedia stays open under its dialog";
    EXPECT_TRUE(room->getDimLayer()->isVisible());
    room->setZukanPresentFlg(true);
    pager->closeTapped();
    EXPECT_EQ(dialogShown(), "tutorial06_bg.png");
    EXPECT_FALSE(room->getDimLayer()->isVisible());
    EXPECT_LT(room->getHoubiLabel()->getZOrder(), TutorialLayer::sharedScene()->getParent()->getZOrder())
        << "the counter the encyclopedia raised is back under the love dialog";
    harness.advance(0.2f);
    EXPECT_TRUE(room->getBtnLove()->isVisible());
    EXPECT_FLOAT_EQ(room->getBtnLove()->getScale(), 1.0f);
    EXPECT_EQ(pulses(room->getBtnLove(), "BtnLove"), 1u);
    ASSERT_NO_FATAL_FAILURE(closeDialog());
    EXPECT_EQ(dialogShown(), "") << "closing the love dialog runs no step";

    // The affection panel, opened by the love button and closed with its no button.
    tapNode(room->getBtnLove());
    ASSERT_NE(PanelLayer::sharedScene(), nullptr);
    EXPECT_TRUE(room->getStrongLoveFlg());
    harness.advance(0.2f);
    eng::Node* no = harness.findNodeByShownName("ikemen_btn_no_off");
    ASSERT_NE(no, nullptr);
    tapNode(no);
    harness.step();
    EXPECT_EQ(PanelLayer::sharedScene(), nullptr);
    EXPECT_EQ(dialogShown(), "tutorial07_bg.png");
    ASSERT_NO_FATAL_FAILURE(closeDialog());
    EXPECT_EQ(dialogShown(), "tutorial08_bg.png");
    auto* start = static_cast<eng::MenuItemSprite*>(TutorialLayer::sharedScene()->getMenu()->getChildren().front().get());
    EXPECT_EQ(start->getNormalImage()->getShownName(), "start_btn_off");
    ASSERT_NO_FATAL_FAILURE(closeDialog());

    EXPECT_TRUE(settings->getTutorialFlg());
    EXPECT_EQ(dialogShown(), "");
    EXPECT_TRUE(room->getNaviMenu()->isEnabled());
    EXPECT_EQ(room->getNaviMenu()->getItem(NavigationBar::Tab::Hunt)->getColor(), room->getNaviColor());
    EXPECT_FALSE(room->getDimLayer()->isVisible());

    // Pop-ups closing later run no tutorial step.
    room->closeTapped();
    room->tutotialCloseTapped();
    harness.step();
    EXPECT_EQ(dialogShown(), "");
    EXPECT_EQ(room->getTutorialCnt(), 7);
}

TEST_F(HomeTutorialTest, TappingAPulsingButtonStopsItsPulses) {
    returningPlayer(0);
    HomeLayer* room = openHome();
    ASSERT_NO_FATAL_FAILURE(openDoorAndReadFirstLine());
    ASSERT_NO_FATAL_FAILURE(readSecondLine());
    room->strongLoveBtn();
    harness.advance(0.5f);
    ASSERT_EQ(pulses(room->getBtnLove(), "BtnLove"), 1u);
    tapNode(room->getBtnLove());
    EXPECT_TRUE(room->getStrongLoveFlg());
    harness.advance(0.9f);
    EXPECT_EQ(pulses(room->getBtnLove(), "BtnLove"), 0u);
}

}  // namespace

namespace {

// Every tutorial dialog of the room lies above the navigation bar, which would hide its button.
TEST_F(HomeTutorialTest, TheWelcomeDialogLiesAboveTheNavigationBar) {
    GameSettings::sharedSettings()->setLoveValue(0);
    HomeLayer* room = openHome();
    TutorialLayer* dialog = TutorialLayer::sharedScene();
    ASSERT_NE(dialog, nullptr);
    EXPECT_GT(dialog->getParent()->getZOrder(), room->getNaviMenu()->getZOrder());
}

}  // namespace
