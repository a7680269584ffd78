/*
 * Drives the pop-up container, its buttons, the navigation bar and the tutorial layer inside a
 * live scene and checks what is shown and what a tap does. The fixture puts a touch-counting layer
 * in that scene first, so a test can tell from its counter whether a touch got past whatever lies
 * on top. Tests add a node, run a frame with step() so that it is live, then tap at window
 * coordinates taken from the node itself. The tab test brings its own pair of scenes instead,
 * because it has to watch the director replace one with the other.
 */
#include <gtest/gtest.h>

#include "HuntFixture.h"
#include "core/GSUtil.h"
#include "core/GameSettings.h"
#include "core/NavigationBar.h"
#include "core/Popup.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/TransitionScene.h"
#include "engine/ui/Menu.h"
#include "story/TutorialLayer.h"

namespace {

// A screen that counts the touches that reach it.
class CountingLayer : public eng::Layer {
public:
    CountingLayer() { setTouchEnabled(true); }
    // Answering true claims the touch, so one tap adds one to the counter, and only if nothing
    // above has swallowed it first.
    bool onTouchBegan(eng::Touch*) override {
        ++touches;
        return true;
    }
    int touches = 0;
};

class PopupTest : public HuntFixture {
protected:
    void SetUp() override {
        HuntFixture::SetUp();
        // A skip raised in the base SetUp returns from that function alone. Without this check the
        // scene would still be built on a fixture that did not finish its own setup.
        if (IsSkipped()) return;
        scene = eng::Scene::create();
        screen = eng::makeRef<CountingLayer>();
        scene->addChild(screen);
        start(scene);
    }

    // Opens a tutorial pop-up of the type over the screen, as the screens do.
    TutorialLayer* open(int type) {
        // The local reference ends with this function, and from then on the scene's tree keeps the
        // pop-up alive. The pointer returned is therefore good only until the pop-up closes. Null
        // comes back for a type that create refuses, so callers assert on it before use.
        eng::RefPtr<TutorialLayer> popup = TutorialLayer::create(type);
        if (!popup) return nullptr;
        scene->addChild(Popup::wrap(popup), 50);
        step();
        return popup.get();
    }

    eng::RefPtr<eng::Scene> scene;
    eng::RefPtr<CountingLayer> screen;
};

TEST_F(PopupTest, TheContainerPopsInFromEightTenthsOverOneTenthMoreToFullSize) {
    eng::RefPtr<eng::Layer> content = eng::Layer::create();
    eng::RefPtr<eng::Scene> container = Popup::wrap(content);
    EXPECT_EQ(container->getPosition(), eng::Vec2(0, 0));
    EXPECT_FLOAT_EQ(container->getScale(), 0.8f);
    scene->addChild(container);
    float peak = 0;
    // The scale is sampled once a frame, so the true peak may fall between two samples; hence the
    // 0.02 of slack on 1.1. Twelve frames must cover the whole animation, because the exact final
    // scale is checked right after the loop.
    for (int frame = 0; frame < 12; ++frame) {
        step();
        peak = std::max(peak, container->getScale());
    }
    EXPECT_NEAR(peak, 1.1f, 0.02f);
    EXPECT_FLOAT_EQ(container->getScale(), 1.0f);
    // The scale turns about the window's centre.
    EXPECT_EQ(container->convertToWorldSpace(eng::Vec2(160, 240)), eng::Vec2(160, 240));

    // The flag is set before wrap is called, since the position is read from a fresh container: y
    // is 50 with the flag, against 0 for the container made above.
    GameSettings::sharedSettings()->setWideFlg(true);
    EXPECT_EQ(Popup::wrap(eng::Layer::create())->getPositionY(), 50);
}

TEST_F(PopupTest, AButtonShowsItsFrameAndTurnsGreyWhilePressed) {
    int taps = 0;
    eng::RefPtr<eng::MenuItemSprite> button = Popup::createButton("ikemen_btn_close_off", [&](eng::Object*) { ++taps; });
    auto* normal = static_cast<eng::Sprite*>(button->getNormalImage());
    auto* pressed = static_cast<eng::Sprite*>(button->getSelectedImage());
    EXPECT_EQ(normal->getShownName(), "ikemen_btn_close_off");
    EXPECT_EQ(pressed->getShownName(), "ikemen_btn_close_off");
    EXPECT_EQ(normal->getColor(), eng::Color3B::white());
    // The extra parentheses keep the commas inside the braces from being taken as separators
    // between macro arguments.
    EXPECT_EQ(pressed->getColor(), (eng::Color3B{166, 166, 166}));
    eng::RefPtr<eng::Menu> menu = eng::Menu::createWithItems({button.get()});
    scene->addChild(menu);
    step();
    tap(windowCenter(button));
    EXPECT_EQ(taps, 1);
    // The button's menu took the touch, so the layer below it counted nothing.
    EXPECT_EQ(screen->touches, 0);

    eng::RefPtr<eng::LayerColor> dim = Popup::createDimLayer(120);
    // A dim layer starts hidden, so whoever creates it has to show it. The argument becomes its
    // opacity, and it covers the full 320 by 480 screen.
    EXPECT_FALSE(dim->isVisible());
    EXPECT_EQ(dim->getOpacity(), 120);
    EXPECT_EQ(dim->getColor(), eng::Color3B::black());
    EXPECT_EQ(dim->getContentSize(), eng::Size(320, 480));
}

TEST_F(PopupTest, TheBarShowsTheCurrentTabOnAndTheOthersOffSideBySideAboveTheBanner) {
    std::vector<int> tapped;
    NavigationBar::Handlers handlers;
    // The index is captured by value because the handlers run long after this loop variable is
    // gone; the vector outlives them and can be captured by reference.
    for (int i = 0; i < NavigationBar::kTabCount; ++i) handlers[i] = [&tapped, i](eng::Object*) { tapped.push_back(i); };
    eng::RefPtr<NavigationBar> bar = NavigationBar::create(NavigationBar::Tab::Shop, handlers);
    scene->addChild(bar, 100);
    step();
    const char* frames[] = {"navi_01_off", "navi_02_off", "navi_03_off", "navi_04_on", "navi_05_off"};
    // Holds the right edge of the previous item, which the next item's left edge must meet. After
    // the loop it is the right edge of the last item.
    float right = 0;
    for (int i = 0; i < NavigationBar::kTabCount; ++i) {
        eng::MenuItemSprite* item = bar->getItem(static_cast<NavigationBar::Tab>(i));
        EXPECT_EQ(item->getNormalImage()->getShownName(), frames[i]);
        EXPECT_EQ(static_cast<eng::Sprite*>(item->getSelectedImage())->getColor(), Popup::kPressedTint);
        eng::Rect r = windowRect(item);
        if (i > 0) {
            EXPECT_NEAR(r.getMinX(), right, 0.01f) << frames[i];
        }
        right = r.getMaxX();
        EXPECT_NEAR(r.getMinY(), 50, 0.01f);
    }
    // Equal margins on both sides make the two edges add up to the screen width: a row from 5 to
    // 315, for example, gives 320.
    EXPECT_NEAR(windowRect(bar->getItem(NavigationBar::Tab::Home)).getMinX() + right, 320, 0.01f);
    // The tab that is already current is tapped as well, and its handler runs like the others.
    for (int i = 0; i < NavigationBar::kTabCount; ++i) tap(windowCenter(bar->getItem(static_cast<NavigationBar::Tab>(i))));
    EXPECT_EQ(tapped, (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST_F(PopupTest, ATabSwitchFadesToTheNextScreenOnceAndCountsTowardsTheTabAdvertisement) {
    struct Case {
        bool tutorialDone;
        int countAfter;
    };
    // The advertisement counter is reset to 0 in both passes and must rise to 1 only in the one
    // where the tutorial flag is set.
    for (const Case c : {Case{false, 0}, Case{true, 1}}) {
        GameSettings::sharedSettings()->setTutorialFlg(c.tutorialDone);
        GameSettings::sharedSettings()->setDispTabPopCnt(0);
        eng::RefPtr<eng::Scene> from = eng::Scene::create();
        eng::RefPtr<eng::Scene> next = eng::Scene::create();
        eng::RefPtr<NavigationBar> bar;
        int switches = 0;
        NavigationBar::Handlers handlers;
        // The handler captures the bar by reference because the bar does not exist yet: create
        // needs the handlers first. It is assigned before the first tap can call this.
        handlers[0] = [&](eng::Object*) { switches += bar->switchTo(next) ? 1 : 0; };
        bar = NavigationBar::create(NavigationBar::Tab::Hunt, handlers);
        from->addChild(bar);
        eng::Director::getInstance().replaceScene(from);
        step(2);
        // Two taps before the next frame: one switch.
        eng::Vec2 home = windowCenter(bar->getItem(NavigationBar::Tab::Home));
        tap(home);
        tap(home);
        EXPECT_EQ(switches, 1);
        // A direct call is refused too while the first switch is pending, so the guard lies in
        // switchTo and not in the handling of taps.
        EXPECT_FALSE(bar->switchTo(eng::Scene::create()));
        step();
        EXPECT_NE(dynamic_cast<eng::TransitionScene*>(eng::Director::getInstance().getRunningScene()), nullptr);
        advance(0.6f);
        EXPECT_EQ(eng::Director::getInstance().getRunningScene(), next.get());
        // One scene on the stack shows that the old screen was replaced and not left underneath.
        EXPECT_EQ(eng::Director::getInstance().getSceneStackSize(), 1u);
        EXPECT_EQ(GameSettings::sharedSettings()->getDispTabPopCnt(), c.countAfter);
    }
}

TEST_F(PopupTest, EveryTutorialTypeShowsItsPictureAndButtonInEitherLanguage) {
    for (bool chinese : {false, true}) {
        // The interface sheet of the language, as the splash screen loads it.
        eng::SpriteFrameCache::getInstance().removeAllSpriteFrames();
        // The flag has to be set before dataInit. Emptying the cache first matters because the
        // button frames have the same names in both languages, and a frame left from the first
        // pass would hide a sheet that failed to load.
        GameSettings::sharedSettings()->setChinaFlg(chinese);
        GSUtil::sharedGSUtil()->dataInit();
        for (int type = TutorialLayer::kFirstType; type <= TutorialLayer::kLastType; ++type) {
            TutorialLayer* popup = open(type);
            ASSERT_NE(popup, nullptr);
            char picture[40];
            // File numbers run one ahead of the types: type 0 shows tutorial01_bg.png, and type 10
            // in Chinese shows tutorial11_bg_ch.png.
            std::snprintf(picture, sizeof picture, "tutorial%02d_bg%s.png", type + 1, chinese ? "_ch" : "");
            EXPECT_EQ(popup->getPicture()->getShownName(), picture);
            EXPECT_GT(popup->getPicture()->getContentSize().width, 200) << picture;
            EXPECT_EQ(popup->getPicture()->getPosition(), eng::Vec2(160, 260));
            EXPECT_EQ(popup->getDialogType(), type);
            EXPECT_EQ(TutorialLayer::sharedScene(), popup);
            const std::string button = type == 7 ? "start_btn_off" : "ikemen_btn_close_off";
            ASSERT_EQ(nodesShowing(button).size(), 2u) << type;  // the frame and its grey copy
            // Two nodes carry the frame name, but only the unpressed one is visible, and that is
            // the one whose place is measured.
            eng::Node* shown = visibleShowing(button);
            ASSERT_NE(shown, nullptr);
            // Centred near the bottom edge of the picture.
            EXPECT_NEAR(windowCenter(shown).x, 160, 0.5f);
            EXPECT_LT(windowCenter(shown).y, windowRect(popup->getPicture()).getMinY() + 80);
            // Lets the pop-in scale settle before the screenshot and the tap. The check on x could
            // come earlier because 160 is the centre of the scaling and stays put.
            advance(0.2f);
            // A fatal failure inside a helper ends only that helper; this wrapper makes it end the
            // test as well.
            ASSERT_NO_FATAL_FAILURE(screenshot("tutorial_type" + std::to_string(type) + (chinese ? "_zh" : "_ja")));
            ASSERT_NO_FATAL_FAILURE(tapShown(button));
            step();
            EXPECT_EQ(TutorialLayer::sharedScene(), nullptr);
            EXPECT_TRUE(nodesShowing(picture).empty());
        }
    }
    EXPECT_EQ(TutorialLayer::create(11), nullptr);
    EXPECT_EQ(TutorialLayer::create(-1), nullptr);
}

TEST_F(PopupTest, OnlyTypeTenClosesOnATapAnywhereAndThePopUpSwallowsEveryTouch) {
    // Type 8 stands for the pop-ups with a close button: a tap far from the button neither closes
    // it nor reaches the screen.
    TutorialLayer* ticket = open(8);
    tap({30, 450});
    step();
    EXPECT_EQ(TutorialLayer::sharedScene(), ticket);
    EXPECT_EQ(screen->touches, 0);

    ASSERT_NO_FATAL_FAILURE(tapShown("ikemen_btn_close_off"));
    step();
    open(10);
    // Counted after the pop-up has opened, so that the difference holds just the sounds of the two
    // taps below.
    size_t closedBefore = effectCount("Sound_Tap");
    tap({30, 450});
    tap({30, 450});
    step();
    EXPECT_EQ(TutorialLayer::sharedScene(), nullptr);
    EXPECT_EQ(effectCount("Sound_Tap"), closedBefore + 1);
    // The container left with the pop-up: nothing of it stays on the scene.
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    // The first tap is swallowed and closes the pop-up at once; the second, in the same frame,
    // finds nothing in the way and lands on the screen without a second sound.
    EXPECT_EQ(screen->touches, 1);
}

}  // namespace
