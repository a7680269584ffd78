#include <gtest/gtest.h>

#include <memory>

#include "Ex/MenuEx.h"
#include "Ex/ScrollViewEx.h"
#include "engine/platform/headless/HeadlessHarness.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TouchDispatcher.h"

using namespace eng;

namespace {

// A screen that counts the touches reaching it.
class CountingLayer : public Layer {
public:
    bool onTouchBegan(Touch*) override {
        ++touches;
        return true;
    }
    int touches = 0;
};

// A list as the settings screen builds it: a 320 × 300 view at (0, 100) onto a container of
// 320 × 800, scrolled to its top; a button of 100 × 40 in the list's menu shows at window
// (160, 300).
class ScrollViewExTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = Scene::create();
        screen = makeRef<CountingLayer>();
        screen->setTouchEnabled(true);
        scene->addChild(screen);
        view = ScrollViewEx::create();
        container = Layer::create();
        container->setContentSize(Size(320, 800));
        view->setContainer(container);
        view->setViewSize(Size(320, 300));
        view->setDirection(ScrollViewDirection::Vertical);
        view->setPosition(0, 100);
        view->setContentOffset(Vec2(0, -500));
        screen->addChild(view);
        menu = MenuEx::create();
        menu->setPosition(0, 0);
        button = MenuItem::create([this](Object*) { ++fired; });
        button->setContentSize(Size(100, 40));
        button->setPosition(160, 700);
        menu->addChild(button);
        view->addChild(menu, 1);
        view->setMenu(menu);
        harness.runWithScene(scene);
        harness.step();
    }

    HeadlessHarness harness;
    RefPtr<Scene> scene;
    RefPtr<CountingLayer> screen;
    RefPtr<ScrollViewEx> view;
    RefPtr<Layer> container;
    RefPtr<MenuEx> menu;
    RefPtr<MenuItem> button;
    int fired = 0;
};

TEST_F(ScrollViewExTest, TheMenuSitsInTheContainerAndKnowsTheVisibleRectangle) {
    EXPECT_EQ(menu->getParent(), container.get());
    EXPECT_EQ(menu->getViewRect(), Rect(0, 100, 320, 300));
    EXPECT_EQ(Director::getInstance().getTouchDispatcher().findHandler(view)->getPriority(), -129);
}

TEST_F(ScrollViewExTest, AButtonPressesOnlyWhileTheFingerStaysWithinTenPoints) {
    struct Case {
        const char* what;
        std::vector<Vec2> moves;  // the finger lifts at the last point
        bool fires;
    } cases[] = {
        {"9 points", {{160, 305}, {160, 309}}, true},
        {"10 points", {{160, 305}, {160, 310}}, false},
        {"measured from the start, not the last move", {{160, 306}, {160, 294}}, true},
        {"away and back", {{160, 330}, {160, 300}}, false},
    };
    for (const Case& c : cases) {
        fired = 0;
        view->setContentOffset(Vec2(0, -500));
        harness.touchBegan({160, 300});
        EXPECT_TRUE(button->isSelected()) << c.what;
        for (const Vec2& p : c.moves) {
            harness.touchMoved(p);
            harness.step();
        }
        EXPECT_EQ(button->isSelected(), c.fires) << c.what;
        harness.touchEnded(c.moves.back());
        EXPECT_EQ(fired, c.fires ? 1 : 0) << c.what;
        EXPECT_FALSE(button->isSelected()) << c.what;
        harness.advance(1);
    }
    EXPECT_EQ(screen->touches, 0);  // the list swallowed every one of them
}

TEST_F(ScrollViewExTest, AButtonScrolledOutOfTheViewCannotBePressed) {
    view->setContentOffset(Vec2(0, -370));  // the button now shows at window y 430, above the view
    harness.tap({160, 430});
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(screen->touches, 1);  // outside the list the screen gets the touch
    view->setContentOffset(Vec2(0, -400));  // at window y 400, the view's top edge
    harness.tap({160, 399});
    EXPECT_EQ(fired, 1);
}

TEST_F(ScrollViewExTest, ADragScrollsTheListAndReleasesTheButton) {
    harness.drag({160, 300}, {160, 330}, 0.5f);
    harness.advance(1);
    EXPECT_EQ(fired, 0);
    EXPECT_FALSE(button->isSelected());
    EXPECT_GT(view->getContentOffset().y, -500);  // the content went up with the finger
    float buttonY = 100 + 700 + view->getContentOffset().y;
    ASSERT_LT(buttonY, 400);
    harness.tap({160, buttonY});
    EXPECT_EQ(fired, 1);
}

// A screen pushed over the list while a button is held (a timer or a host callback can do
// that) ends the press; back on stage, the next tap presses the button again.
TEST_F(ScrollViewExTest, APressEndedByLeavingTheStageLeavesTheNextTapWorking) {
    harness.touchBegan({160, 300});
    ASSERT_TRUE(button->isSelected());
    Director::getInstance().pushScene(Scene::create());
    harness.step();
    EXPECT_FALSE(button->isSelected());
    Director::getInstance().popScene();
    harness.step();
    harness.touchCancelled({160, 300});  // the old finger's end reaches nobody on stage
    harness.tap({160, 300});
    EXPECT_EQ(fired, 1);
}

// On a phone every finger arrives on its own: a second finger that lands while the first holds
// a button is refused by the view and leaves the first finger's press alone.
TEST_F(ScrollViewExTest, ASecondFingerLeavesTheFirstFingersPressAlone) {
    TouchDispatcher& touches = Director::getInstance().getTouchDispatcher();
    Director& director = Director::getInstance();
    RefPtr<Touch> first = makeRef<Touch>(100, director.convertToUI({160, 300}));
    RefPtr<Touch> second = makeRef<Touch>(101, director.convertToUI({40, 150}));
    touches.touchesBegan({first});
    ASSERT_TRUE(button->isSelected());
    touches.touchesBegan({second});
    EXPECT_TRUE(button->isSelected());
    first->moveTo(director.convertToUI({163, 302}));
    touches.touchesMoved({first});
    EXPECT_TRUE(button->isSelected()) << "the first finger moved 4 points from where it came down";
    touches.touchesEnded({first});
    touches.touchesEnded({second});
    EXPECT_EQ(fired, 1);
}

}  // namespace
