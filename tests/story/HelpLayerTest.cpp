/*
 * Opens the help scene directly and pages through it with the buttons and with swipes, then leaves
 * it for the home screen. After a press or a drag the tests let the page move settle before they
 * read the page number and the buttons, since the pressed button is disabled meanwhile. Two parts
 * run once per parameter: the pictures per language, and the closing per way of closing.
 */
#include <typeinfo>

#include "HomeFixture.h"
#include "engine/scene/Director.h"
#include "story/HelpLayer.h"
#include "story/HelpSubLayer.h"

// The help pages: four pictures, the back and next buttons by page, the swipe, closing.
namespace {

class HelpLayerTest : public HomeFixture {
protected:
    // The language goes to the base fixture's constructor, so it is fixed before a test body runs.
    explicit HelpLayerTest(eng::LanguageType language = eng::LanguageType::Japanese) : HomeFixture(language) {}

    HelpLayer* openHelp() {
        harness.runWithScene(HelpLayer::scene());
        harness.step();
        return HelpLayer::sharedScene();
    }

    // Where the buttons are: (visible back x or -1, visible next x or -1).
    static std::pair<float, float> buttons(HelpLayer* help) {
        // A hidden button answers -1, so a single comparison checks both which buttons show and
        // where they stand.
        auto x = [](eng::MenuItemSprite* button) { return button->isVisible() ? button->getPositionX() : -1.0f; };
        return {x(help->getBackButton()), x(help->getNextButton())};
    }

    // Outlasts the page move, after which the buttons are enabled again.
    void settle() { harness.advance(0.3f); }
};

// Each language has its own page pictures, since the text is part of the picture.
class HelpPicturesTest : public HelpLayerTest, public ::testing::WithParamInterface<bool> {
protected:
    // GetParam is static, so it can be read here although the parameter base is constructed after
    // HelpLayerTest.
    HelpPicturesTest() : HelpLayerTest(GetParam() ? eng::LanguageType::Chinese : eng::LanguageType::Japanese) {}
};

TEST_P(HelpPicturesTest, FourPagesEachWithItsPictureInThePlayersLanguage) {
    const std::string suffix = GetParam() ? "_ch" : "";
    HelpLayer* help = openHelp();
    const auto& pages = help->getPagedLayer()->getPages();
    // Stops the test before the loop indexes a list that is too short.
    ASSERT_EQ(pages.size(), 4u);
    for (int index = 0; index < 4; ++index) {
        auto* page = dynamic_cast<HelpSubLayer*>(pages[index].get());
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->getPage(), index);
        EXPECT_EQ(page->getTag(), index);
        // Pages count from 0 and the files from 1: index 0 expects page1_howto.png, or
        // page1_howto_ch.png in Chinese.
        EXPECT_EQ(page->getPictureSpr()->getShownName(), "page" + std::to_string(index + 1) + "_howto" + suffix + ".png");
        EXPECT_EQ(page->getPictureSpr()->getContentSize(), eng::Size(300, 400)) << "the picture was found";
        EXPECT_EQ(page->getPictureSpr()->getPosition(), eng::Vec2(160, 264));
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, HelpPicturesTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Chinese" : "Japanese"; });

TEST_F(HelpLayerTest, TheButtonsFollowThePageWhenSteppingThroughIt) {
    HelpLayer* help = openHelp();
    EXPECT_EQ(buttons(help), std::make_pair(-1.0f, 160.0f));
    // Indexed by page - 1. The two middle pages show both buttons 48 points either side of the
    // centre at 160; the last page has back alone in the centre, as the first has next.
    const std::pair<float, float> expected[] = {{112, 208}, {112, 208}, {160, -1}};
    for (unsigned int page = 1; page <= 3; ++page) {
        tapNode(help->getNextButton());
        EXPECT_FALSE(help->getNextButton()->isEnabled()) << "the pressed button waits for the move";
        settle();
        EXPECT_EQ(help->getPage(), page);
        EXPECT_EQ(buttons(help), expected[page - 1]) << "page " << page;
        EXPECT_TRUE(help->getNextButton()->isEnabled());
    }
    tapNode(help->getBackButton());
    settle();
    EXPECT_EQ(help->getPage(), 2u);
    EXPECT_EQ(buttons(help), std::make_pair(112.0f, 208.0f));
    // Each page is 320 points wide and the layer moves left, so page 2 stands at -2 * 320 = -640.
    EXPECT_EQ(help->getPagedLayer()->getPosition(), eng::Vec2(-640, 0));
}

TEST_F(HelpLayerTest, ASwipeOfFifteenPointsChangesThePageAndAShorterOneSpringsBack) {
    HelpLayer* help = openHelp();
    // 14 points to the left, one short of the limit; the next drag covers exactly 15 and turns the
    // page.
    harness.drag({200, 250}, {186, 250}, 0.1f);
    settle();
    EXPECT_EQ(help->getPage(), 0u);
    harness.drag({200, 250}, {185, 250}, 0.1f);
    settle();
    EXPECT_EQ(help->getPage(), 1u);
    EXPECT_EQ(buttons(help), std::make_pair(112.0f, 208.0f));
    // Dragging to the right goes back a page.
    harness.drag({100, 250}, {200, 250}, 0.2f);
    settle();
    EXPECT_EQ(help->getPage(), 0u);
    harness.drag({100, 250}, {200, 250}, 0.2f);  // nothing before the first page
    settle();
    EXPECT_EQ(help->getPage(), 0u);
}

enum class CloseWay { Button, BackKey, BothInOneFrame };

class HelpCloseTest : public HelpLayerTest, public ::testing::WithParamInterface<CloseWay> {};

TEST_P(HelpCloseTest, ClosingGoesToTheHomeScreenOnce) {
    HelpLayer* help = openHelp();
    // Two separate conditions and no else: BothInOneFrame meets both, so the button and the back
    // key follow each other without a frame between them.
    if (GetParam() != CloseWay::BackKey) tapNode(help->getCloseButton());
    if (GetParam() != CloseWay::Button) harness.backKey();
    harness.advance(0.7f);
    eng::Director& director = eng::Director::getInstance();
    ASSERT_NE(HomeLayer::sharedScene(), nullptr);
    // The running scene is the home layer's own parent, so the transition is over and not merely
    // begun.
    EXPECT_EQ(director.getRunningScene(), HomeLayer::sharedScene()->getParent());
    EXPECT_EQ(director.getSceneStackSize(), 1u);
    EXPECT_EQ(HelpLayer::sharedScene(), nullptr);
    // One tap sound for all three ways, so in the double case the second request was ignored.
    EXPECT_EQ(playedEffects(), (std::vector<std::string>{"Sound_Tap.ogg"}));
}

INSTANTIATE_TEST_SUITE_P(Ways, HelpCloseTest,
                         ::testing::Values(CloseWay::Button, CloseWay::BackKey, CloseWay::BothInOneFrame));

}  // namespace
