/*
 * Checks how a scroll view turns touches, requested offsets and zoom into the position of its
 * content, and how it clips drawing. An offset places the content's lower left corner in the view,
 * so 0 shows the bottom of tall content and negative values show what lies higher up. Touches are
 * given in window coordinates, and the tests then step frames to let glides, bounces and animated
 * moves run. A delegate records the offsets and zooms it is told about.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/ScrollViewDelegate.h"

using namespace eng;
using uitest::Box;

namespace {

class RecordingScrollDelegate : public ScrollViewDelegate {
public:
    void scrollViewDidScroll(ScrollView* view) override { offsets.push_back(view->getContentOffset()); }
    void scrollViewDidZoom(ScrollView*) override { ++zooms; }
    std::vector<Vec2> offsets;
    int zooms = 0;
};

// A vertical scroll view of 200 × 100 at (10, 20) inside a parent at (5, 5): its view rectangle
// in the window is (15, 25, 200, 100).
class ScrollViewTest : public uitest::StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        parent = Node::create();
        parent->setPosition(5, 5);
        scene->addChild(parent);
        makeView(Size(200, 1000));
    }
    void makeView(const Size& contentSize) {
        // The old view must go first, or it would still take touches in the same place. The
        // delegate's records carry over to the new view.
        if (view) view->removeFromParent();
        content = Box::create(contentSize.width, contentSize.height);
        view = ScrollView::create(Size(200, 100), content);
        view->setPosition(10, 20);
        view->setDirection(ScrollViewDirection::Vertical);
        view->setDelegate(&delegate);
        parent->addChild(view);
    }
    float offsetY() const { return view->getContentOffset().y; }

    RecordingScrollDelegate delegate;
    RefPtr<Node> parent;
    RefPtr<Box> content;
    RefPtr<ScrollView> view;
};

TEST_F(ScrollViewTest, OffsetBoundsFollowTheContent) {
    // The lowest offset is view height minus content height, 100 - 1000 = -900, where the two tops
    // meet. In x both are 200 wide, which leaves no room.
    EXPECT_EQ(view->minContainerOffset(), Vec2(0, -900));
    EXPECT_EQ(view->maxContainerOffset(), Vec2(0, 0));
    EXPECT_EQ(view->getContentSize(), Size(200, 1000));
    EXPECT_EQ(view->getViewRect(), Rect(15, 25, 200, 100));

    // Without bouncing, a requested offset is cut to the bounds on each axis by itself: (30, -10)
    // keeps its -10 while x falls back to 0.
    view->setBounceable(false);
    struct Case {
        Vec2 asked, kept;
    } cases[] = {{{0, 50}, {0, 0}}, {{0, -2000}, {0, -900}}, {{0, -400}, {0, -400}}, {{30, -10}, {0, -10}}};
    for (const Case& c : cases) {
        view->setContentOffset(c.asked);
        EXPECT_EQ(view->getContentOffset(), c.kept) << c.asked.x << "," << c.asked.y;
    }
    // Content lower and narrower than the view rests at the view's top left.
    makeView(Size(100, 60));
    // makeView has built a fresh view, so bouncing has to be switched off again.
    view->setBounceable(false);
    view->setContentOffset(Vec2(0, 0));
    // The low content is lifted by 100 - 60 = 40, so that its top meets the view's top.
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 40));
}

TEST_F(ScrollViewTest, TheDelegateHearsEveryOffsetChangeOfAnAnimatedMove) {
    delegate.offsets.clear();
    view->setContentOffset(Vec2(0, -300), true);
    seconds(ScrollView::kBounceDuration + 0.1f);
    ASSERT_GE(delegate.offsets.size(), 9u);
    EXPECT_EQ(delegate.offsets.back(), Vec2(0, -300));
    // Strictly falling values rule out a repeated report as well as a step backwards.
    for (size_t i = 1; i < delegate.offsets.size(); ++i) EXPECT_LT(delegate.offsets[i].y, delegate.offsets[i - 1].y);
    size_t calls = delegate.offsets.size();
    seconds(0.5f);
    EXPECT_EQ(delegate.offsets.size(), calls);
    EXPECT_FALSE(view->isScrolling());
}

TEST_F(ScrollViewTest, DragFollowsTheFingerAlongTheAllowedAxes) {
    makeView(Size(1000, 1000));
    struct Case {
        ScrollViewDirection direction;
        Vec2 expected;
    } cases[] = {{ScrollViewDirection::Vertical, {0, -20}},
                 {ScrollViewDirection::Horizontal, {-20, 0}},
                 {ScrollViewDirection::Both, {-20, -20}}};
    for (const Case& c : cases) {
        view->setContentOffset(Vec2(0, 0));
        view->setDirection(c.direction);
        touchBegan(100, 100);
        touchMoved(97, 97);  // within the slop: nothing moves
        EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));
        touchMoved(90, 90);  // scrolling starts here, without a jump
        EXPECT_TRUE(view->isTouchMoved());
        EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));
        // The finger is now 30 points from where it began, but the content moves by 90 - 70 = 20:
        // the distance covered before scrolling started is not made up.
        touchMoved(70, 70);
        EXPECT_EQ(view->getContentOffset(), c.expected);
        step(10);  // held still: no glide after the release
        touchEnded();
        step(30);
        EXPECT_EQ(view->getContentOffset(), c.expected);
    }
}

TEST_F(ScrollViewTest, AReleasedFlingGlidesSlowsDownAndRestsInsideTheBounds) {
    struct Case {
        const char* what;
        float startOffset;
        bool reachesTheEnd;
    } cases[] = {{"middle", -100, false}, {"towards the end", -700, true}};
    for (const Case& c : cases) {
        view->setContentOffset(Vec2(0, c.startOffset));
        drag({100, 120}, {100, 30}, 6);  // 15 points a frame, the content moves down
        // drag leaves the finger down, so this is the offset just before the release.
        float released = offsetY();
        touchEnded();
        std::vector<float> glide;
        for (int frame = 0; frame < 240; ++frame) {
            step();
            glide.push_back(offsetY());
        }
        EXPECT_LT(glide[0], released) << c.what;
        EXPECT_LT(glide[10] - glide[11], glide[0] - glide[1]) << c.what << ": slows down";
        float lowest = *std::min_element(glide.begin(), glide.end());
        float rest = glide.back();
        EXPECT_GE(rest, -900) << c.what;
        EXPECT_LE(rest, 0) << c.what;
        EXPECT_FALSE(view->isScrolling()) << c.what;
        if (c.reachesTheEnd) {
            // The lowest offset catches the overshoot, which the final one no longer shows.
            EXPECT_LT(lowest, -900) << c.what << ": goes past the end";
            EXPECT_FLOAT_EQ(rest, -900) << c.what << ": and springs back";
        } else {
            EXPECT_LT(rest, released - 100) << c.what << ": glides on";
            EXPECT_GT(rest, -900) << c.what;
        }
    }
}

TEST_F(ScrollViewTest, ADragPastTheStartSpringsBack) {
    drag({100, 50}, {100, 110}, 4);  // content pulled up past offset 0
    EXPECT_GT(offsetY(), 0);
    // Holding still takes the speed out of the drag, so the bounce alone brings the content back
    // to 0.
    step(10);
    touchEnded();
    seconds(ScrollView::kBounceDuration + 0.05f);
    EXPECT_EQ(offsetY(), 0);
}

TEST_F(ScrollViewTest, TouchesOutsideTheViewAreNotTaken) {
    // The view covers y from 25 to 125 in the window: 200 lies above it, 60 inside.
    touchBegan(100, 200);
    EXPECT_EQ(dispatcher().findHandler(view)->hasClaimed(finger), false);
    touchEnded();
    touchBegan(100, 60);
    EXPECT_EQ(dispatcher().findHandler(view)->hasClaimed(finger), true);
    touchEnded();
    // The hidden view stays registered, so it has to refuse the touch itself.
    view->setVisible(false);
    touchBegan(100, 60);
    EXPECT_EQ(dispatcher().findHandler(view)->hasClaimed(finger), false);
    touchEnded();
}

TEST_F(ScrollViewTest, DrawingIsClippedToTheViewRectangle) {
    RefPtr<Box> child = Box::create(10, 10, {255, 0, 0, 255});
    view->addChild(child);
    EXPECT_EQ(child->getParent(), content.get());
    scene->addChild(Box::create(10, 10, {0, 255, 0, 255}));

    const std::vector<DrawBatch>& batches = render().batches();
    ASSERT_EQ(batches.size(), 2u);
    EXPECT_TRUE(batches[0].clipped);
    EXPECT_EQ(batches[0].clip, Rect(15, 25, 200, 100));
    // Two quads of 6 indices each make 12. They share a batch and its clip rectangle, while the
    // unclipped box on the scene needs a batch of its own.
    EXPECT_EQ(batches[0].indexCount, 12u);  // the content and its child
    EXPECT_FALSE(batches[1].clipped);

    view->setClippingToBounds(false);
    EXPECT_FALSE(render().batches()[0].clipped);
}

TEST_F(ScrollViewTest, ZoomKeepsTheViewCentreAndTellsTheDelegate) {
    view->setContentOffset(Vec2(0, -400));
    Vec2 centre = view->convertToWorldSpace(Vec2(100, 50));
    // The view's centre in content coordinates, (100, 50 + 400) = (100, 450). It must be taken
    // before zooming, which changes the conversion.
    Vec2 centreInContent = content->convertToNodeSpace(centre);
    view->setZoomScale(2);
    EXPECT_EQ(delegate.zooms, 1);
    EXPECT_FLOAT_EQ(view->getZoomScale(), 2);
    Vec2 after = content->convertToWorldSpace(centreInContent);
    EXPECT_NEAR(after.x, centre.x, 1e-3);
    EXPECT_NEAR(after.y, centre.y, 1e-3);
    // The bounds use the scaled size: 200 - 400 = -200 and 100 - 2000 = -1900.
    EXPECT_EQ(view->minContainerOffset(), Vec2(-200, -1900));
}

}  // namespace
