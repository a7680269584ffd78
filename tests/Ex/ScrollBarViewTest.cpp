/*
 * Checks where the scroll bar stands, how long it is, how it follows the content and when it
 * fades, with a real ScrollView run headlessly. SetUp writes the two bar pictures into the
 * harness's writable directory, makes that the resource root and puts a layer on stage; makeView
 * then builds a view and its bar on that layer. Scrolling reaches the bar through BarOwner, the
 * view's delegate, so a test moves the bar by setting the content offset and lets time pass with
 * harness.advance.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "Ex/ScrollBarView.h"
#include "engine/base/FileUtils.h"
#include "engine/platform/headless/HeadlessHarness.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/ScrollViewDelegate.h"

using namespace eng;

namespace {

// The ASSERT macros need a void function and leave just this one when they fail, so SetUp goes on
// after a failed picture.
void writePicture(const std::string& path, int width, int height) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 200, 200, 200, 255));
    ASSERT_EQ(IMG_SavePNG(surface, path.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(surface);
}

// Refreshes the bar on every scroll, as the voice list does.
class BarOwner : public ScrollViewDelegate {
public:
    void scrollViewDidScroll(ScrollView*) override {
        if (bar) bar->refresh();
    }
    ScrollBarView* bar = nullptr;
};

// A vertical scroll view of 200 × 300 at (20, 100) in a screen layer; the bar pictures are
// fixtures of 10 × 20 (vertical) and 20 × 40 (horizontal) pixels.
class ScrollBarViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        FileUtils::getInstance().setResourceRoot(harness.getWritablePath());
        writePicture(harness.getWritablePath() + "scrollbar_vertical.png", 10, 20);
        writePicture(harness.getWritablePath() + "scrollbar_horizontal.png", 20, 40);
        scene = Scene::create();
        screen = Layer::create();
        scene->addChild(screen);
        harness.runWithScene(scene);
        harness.step();
    }
    // Can be called again within a test: the previous view and bar leave the screen first, so that
    // one pair at a time stands there.
    void makeView(float contentHeight, ScrollBarView::BarType type = ScrollBarView::BarVerticalInside) {
        if (view) view->removeFromParent();
        if (bar) bar->removeFromParent();
        RefPtr<Node> content = Node::create();
        content->setContentSize(Size(200, contentHeight));
        view = ScrollView::create(Size(200, 300), content);
        view->setDirection(ScrollViewDirection::Vertical);
        view->setPosition(20, 100);
        view->setContentOffset(Vec2(0, 300 - contentHeight));  // at the top
        // The view needs its parent before the bar is made: nothing here adds the bar to the
        // layer, yet the tests find it there.
        screen->addChild(view);
        bar = ScrollBarView::create(view, type);
        owner.bar = bar;
        // Set after the first offset, so what a test sees before it scrolls is the state the bar
        // was created with.
        view->setDelegate(&owner);
    }
    float barY() const { return bar->getBar()->getPositionY(); }
    float barScaleX() const { return bar->getBar()->getScaleX(); }

    // Declared first and so destroyed last, after the references to the scene, the view and the
    // bar are released.
    HeadlessHarness harness;
    RefPtr<Scene> scene;
    RefPtr<Layer> screen;
    RefPtr<ScrollView> view;
    RefPtr<ScrollBarView> bar;
    BarOwner owner;
};

TEST_F(ScrollBarViewTest, TheBarStandsBesideTheViewByItsType) {
    // The view's right edge is at 20 + 200 = 220; the inside bar starts 10 points to its left. The
    // horizontal bars lie 11 points above and below the view's bottom edge at 100.
    struct Case {
        ScrollBarView::BarType type;
        Vec2 position;
    } cases[] = {
        {ScrollBarView::BarVerticalInside, {210, 100}},
        {ScrollBarView::BarVerticalOutside, {220, 100}},
        {ScrollBarView::BarHorizontalInside, {20, 111}},   // 1 + half of the 20-point bar
        {ScrollBarView::BarHorizontalOutside, {20, 89}},
    };
    for (const Case& c : cases) {
        makeView(900, c.type);
        EXPECT_EQ(bar->getPosition(), c.position) << c.type;
        EXPECT_EQ(bar->getParent(), screen.get()) << c.type;
        EXPECT_EQ(bar->getZOrder(), 1000) << c.type;
        EXPECT_EQ(bar->getTag(), 1000) << c.type;
        // Relies on the vertical types having the lower enum values.
        EXPECT_EQ(bar->getBar()->getShownName(),
                  c.type <= ScrollBarView::BarVerticalOutside ? "scrollbar_vertical.png" : "scrollbar_horizontal.png");
    }
}

TEST_F(ScrollBarViewTest, ContentThatFitsShowsNoBar) {
    makeView(300);
    EXPECT_FALSE(bar->isVisible());
    makeView(301);
    EXPECT_TRUE(bar->isVisible());
}

TEST_F(ScrollBarViewTest, TheBarShowsTheVisibleShareAndFollowsTheOffset) {
    // The length is 300 × 300 / 900 = 100, which leaves 200 points of travel for 600 points of
    // scrolling: offset -300 gives 300 / 600 × 200 = 100.
    makeView(900);
    EXPECT_FLOAT_EQ(bar->getBarLength(), 100);
    EXPECT_EQ(bar->getBar()->getContentSize(), Size(10, 100));
    struct Case {
        float offset, barY;
    } cases[] = {
        {-600, 200},  // the top of the list
        {-650, 200},  // bouncing past the top: the bar stays
        {-300, 100},
        {0, 0},       // the end of the list
        {50, 0},      // and past it
    };
    for (const Case& c : cases) {
        view->setContentOffset(Vec2(0, c.offset));
        EXPECT_FLOAT_EQ(barY(), c.barY) << c.offset;
    }
}

TEST_F(ScrollBarViewTest, ABarShorterThanTwentyPointsKeepsItsSize) {
    makeView(6000);  // 300 × 300 / 6000 = 15
    EXPECT_FLOAT_EQ(bar->getBarLength(), 15);
    EXPECT_EQ(bar->getBar()->getContentSize(), bar->getBar()->getOriginalSize());
    EXPECT_FLOAT_EQ(barY(), 285);  // placed with the short length

    makeView(900);
    // The sprite was already stretched to 100, and a length below 20 does not resize it, so it
    // keeps 100 instead of going back to the picture's 20.
    view->getContainer()->setContentSize(Size(200, 6000));  // the list grows
    view->setContentOffset(Vec2(0, -5700));
    EXPECT_FLOAT_EQ(bar->getBarLength(), 15);
    EXPECT_EQ(bar->getBar()->getContentSize(), Size(10, 100));
    EXPECT_FLOAT_EQ(barY(), 285);
}

TEST_F(ScrollBarViewTest, TheBarShrinksAwayHalfASecondAfterTheLastScroll) {
    makeView(900);
    harness.advance(0.45f);
    EXPECT_FLOAT_EQ(barScaleX(), 1);
    harness.advance(0.2f);  // 0.5 s, then 0.1 s of shrinking
    EXPECT_FLOAT_EQ(barScaleX(), 0);
    EXPECT_FLOAT_EQ(bar->getBar()->getScaleY(), 1);

    view->setContentOffset(Vec2(0, -500));
    harness.advance(0.05f);
    EXPECT_FLOAT_EQ(barScaleX(), 1);  // grown back in 0.05 s
    // The pauses add up to more than 0.5 s, but each scroll starts the wait anew.
    for (int i = 0; i < 4; ++i) {  // scrolls every 0.3 s keep it
        harness.advance(0.3f);
        view->setContentOffset(Vec2(0, -500 + 10.0f * static_cast<float>(i)));
    }
    harness.advance(0.45f);
    EXPECT_FLOAT_EQ(barScaleX(), 1);
    harness.advance(0.2f);
    EXPECT_FLOAT_EQ(barScaleX(), 0);
}

TEST_F(ScrollBarViewTest, WithoutFadingTheBarStays) {
    makeView(900);
    bar->setBarFade(false);
    harness.advance(1);
    EXPECT_FLOAT_EQ(barScaleX(), 1);
}

}  // namespace
