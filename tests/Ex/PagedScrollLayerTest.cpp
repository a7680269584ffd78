/*
 * Tests a layer that shows one page at a time and slides between pages by touch or by call. The
 * fixture puts a pager of tagged, empty 320 by 480 pages on a headless stage with a recording
 * delegate. A typical test starts a move, advances the harness beyond the 0.2 s it takes, then
 * compares the current index, the pager's position and the page numbers reported. Tags identify
 * the pages, because a looping pager reorders its page list after each move while the index shown
 * stays 1.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "Ex/PagedScrollLayer.h"
#include "Ex/PagedScrollLayerDelegate.h"
#include "engine/base/Log.h"
#include "engine/draw/Renderer.h"
#include "engine/platform/headless/HeadlessHarness.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Touch.h"
#include "engine/scene/TouchDispatcher.h"
#include "engine/ui/Menu.h"

using namespace eng;

namespace {

// Counts the slides that begin and collects the number reported at each arrival. That number is
// the page's tag, which differs from its index once pages are rotated or inserted.
class RecordingPagerDelegate : public PagedScrollLayerDelegate {
public:
    void scrollLayerScrollingStarted(PagedScrollLayer*) override { ++started; }
    void scrollLayerScrolledToPageNumber(PagedScrollLayer*, unsigned int page) override { reached.push_back(page); }
    int started = 0;
    std::vector<unsigned> reached;
};

std::vector<RefPtr<Layer>> pagesTagged(const std::vector<int>& tags) {
    std::vector<RefPtr<Layer>> pages;
    for (int tag : tags) {
        RefPtr<Layer> page = Layer::create();
        page->setTag(tag);
        pages.push_back(page);
    }
    return pages;
}

// The tags in list order, which make a rotation visible: {7, 0, 1} turned forwards by one reads
// {0, 1, 7}.
std::vector<int> tagsOf(const PagedScrollLayer& pager) {
    std::vector<int> tags;
    for (const RefPtr<Layer>& page : pager.getPages()) tags.push_back(page->getTag());
    return tags;
}

class PagedScrollLayerTest : public ::testing::Test {
protected:
    void SetUp() override { build({0, 1, 2}); }

    // A fresh stage with a pager of pages with the given tags.
    void build(const std::vector<int>& tags, bool loop = false) {
        // Reset first, because assigning a new harness directly would construct it while the old
        // one still lived.
        pager.reset();
        scene.reset();
        harness.reset();
        harness = std::make_unique<HeadlessHarness>();
        scene = Scene::create();
        pager = PagedScrollLayer::create();
        pager->setScrollLoop(loop);
        // A failed ASSERT leaves only this helper; the test that called it carries on.
        ASSERT_TRUE(pager->initWithLayers(pagesTagged(tags), 0));
        pager->setDelegate(&delegate);
        // Assigned in place, so the records are cleared while the address the pager holds stays
        // valid.
        delegate = RecordingPagerDelegate();
        scene->addChild(pager);
        harness->runWithScene(scene);
        harness->step();
    }
    // The loop of the encyclopedia: eight pages tagged 7, 0, 1 … 6, showing index 1 (tag 0).
    void buildLoop() {
        // Showing index 1 leaves a neighbour on both sides, tag 7 before and tag 1 after, so a
        // slide can go either way.
        build({7, 0, 1, 2, 3, 4, 5, 6}, true);
        pager->selectPage(1);
        pager->initTagPage(1);
        harness->advance(0.3f);
        // The setup itself reports tag 0. It is checked and cleared here so that tests see only
        // their own moves.
        ASSERT_EQ(delegate.reached, std::vector<unsigned>{0});
        delegate.reached.clear();
    }
    // Down at x = 160, a slide along x that starts after 30 points, then `beyond` points more.
    void swipe(float beyond) {
        // swipe(-100) touches x 160, 130 and 30: the first move just reaches the threshold, so the
        // pager travels 100 points, not 130. The snap is still to come after the release, so
        // callers must advance the harness.
        float direction = beyond < 0 ? -1.0f : 1.0f;
        harness->touchBegan({160, 240});
        harness->touchMoved({160 + 30 * direction, 240});
        harness->step();
        harness->touchMoved({160 + 30 * direction + beyond, 240});
        harness->step();
        harness->touchEnded({160 + 30 * direction + beyond, 240});
    }
    float x() const { return pager->getPositionX(); }

    std::unique_ptr<HeadlessHarness> harness;
    RefPtr<Scene> scene;
    RefPtr<PagedScrollLayer> pager;
    RecordingPagerDelegate delegate;
};

TEST_F(PagedScrollLayerTest, InitialisationLaysThePagesOutSideBySide) {
    EXPECT_EQ(pager->getTotalScreens(), 3u);
    EXPECT_EQ(pager->getPages()[2]->getPosition(), Vec2(640, 0));
    EXPECT_EQ(pager->getPages()[2]->getParent(), pager.get());
    EXPECT_EQ(pager->getPages()[2]->getContentSize(), Size(320, 480));
    EXPECT_EQ(pager->getPagesIndicatorPosition(), Vec2(160, 69));
    EXPECT_FLOAT_EQ(pager->getMarginOffset(), 320);
    EXPECT_EQ(Director::getInstance().getTouchDispatcher().findHandler(pager)->getPriority(), -138);
    // Page 2 lies at 2 × 320 = 640 inside the pager, which therefore moves to -640 to show it.
    EXPECT_EQ(pager->positionForPageWithNumber(2), Vec2(-640, 0));
    EXPECT_EQ(pager->pageNumberForTagNumber(1), 1);

}

// The outcome depends on the build: with NDEBUG the call logs and returns nullptr, otherwise it
// must abort with the message. It uses no fixture, since no stage is needed.
TEST(PagedScrollLayerDeathTest, APagerWithoutPagesIsAProgrammingError) {
#ifdef NDEBUG
    LogCapture capture;
    EXPECT_EQ(PagedScrollLayer::nodeWithLayers({}, 0), nullptr);
    EXPECT_TRUE(capture.contains("no pages"));
#else
    EXPECT_DEATH(PagedScrollLayer::nodeWithLayers({}, 0), "at least one page");
#endif
}

// Pages change halfway, and the exact half belongs to the lower page: -160 gives 0, -161 gives 1.
// Positions beyond the ends are held to the first or last page, so -2000 gives 2 and 200 gives 0.
TEST_F(PagedScrollLayerTest, PageUnderTheLayerIsTheNearest) {
    struct Case {
        float x;
        unsigned page;
    } cases[] = {{0, 0}, {-160, 0}, {-161, 1}, {-480, 1}, {-481, 2}, {-2000, 2}, {200, 0}};
    for (const Case& c : cases) {
        pager->setPosition(c.x, 0);
        // The odd argument shows that it has no influence: the pager's own position decides.
        EXPECT_EQ(pager->pageNumberForPosition(Vec2(999, 999)), c.page) << c.x;
    }
}

TEST_F(PagedScrollLayerTest, SlidingStartsAfterThirtyPoints) {
    harness->touchBegan({200, 240});
    harness->touchMoved({171, 240});  // 29 points
    EXPECT_EQ(x(), 0);
    EXPECT_EQ(delegate.started, 0);
    harness->touchMoved({170, 240});  // 30 points: follows from here on
    EXPECT_EQ(delegate.started, 1);
    EXPECT_EQ(x(), 0);
    harness->touchMoved({150, 240});
    harness->touchMoved({120, 240});
    // Counted from 170, where sliding began: 120 - 170 = -50, not the 80 points from the first
    // touch.
    EXPECT_EQ(x(), -50);
    EXPECT_EQ(delegate.started, 1);
    harness->touchEnded({120, 240});
}

// A drag of 100 points turns the page although the nearest one is still the old one: from page 1,
// -100 stops at -420, closer to -320 than to -640. With 99 points the pager springs back. A drag
// of 200 from page 0 passes the halfway point and still ends on page 1, not one further.
TEST_F(PagedScrollLayerTest, ReleaseSnapsToAPage) {
    struct Case {
        const char* what;
        unsigned from;
        float beyond;  // points dragged after sliding began (negative: towards the next page)
        unsigned to;
    } cases[] = {
        {"short drag springs back", 1, -99, 1},
        {"100 points forward", 1, -100, 2},
        {"100 points backward", 1, 100, 0},
        {"not before the first page", 0, 100, 0},
        {"not past the last page", 2, -100, 2},
        {"far drag to the nearest page", 0, -200, 1},
    };
    for (const Case& c : cases) {
        pager->selectPage(c.from);
        delegate.reached.clear();
        swipe(c.beyond);
        // Looks at both sides of the 0.2 s snap: the pager is locked after 0.1 s and open again
        // after 0.2 s.
        harness->advance(0.1f);
        EXPECT_TRUE(pager->getWaitFlg()) << c.what;
        harness->advance(0.1f);
        EXPECT_FALSE(pager->getWaitFlg()) << c.what;
        EXPECT_EQ(pager->getCurrentScreen(), c.to) << c.what;
        EXPECT_EQ(pager->getPosition(), pager->positionForPageWithNumber(c.to)) << c.what;
        EXPECT_EQ(delegate.reached, std::vector<unsigned>{c.to}) << c.what;  // the tag equals the index here
    }
}

// Before the first page the drag is scaled by margin / 320: 50 points show as 50 × 160 / 320 = 25
// with half the margin, and not at all with 0.
TEST_F(PagedScrollLayerTest, EdgeResistanceFollowsTheMarginOffset) {
    struct Case {
        float margin, shown;
    } cases[] = {{320, 50}, {160, 25}, {0, 0}};
    for (const Case& c : cases) {
        pager->setMarginOffset(c.margin);
        harness->touchBegan({100, 240});
        harness->touchMoved({130, 240});
        harness->touchMoved({180, 240});  // 50 points before the first page
        EXPECT_FLOAT_EQ(x(), c.shown) << c.margin;
        harness->touchEnded({180, 240});
        // The spring back must finish first, because a pager in motion would refuse the next
        // case's touch.
        harness->advance(0.3f);
    }
}

TEST_F(PagedScrollLayerTest, WhileAMoveRunsTouchesAndMovesAreRefused) {
    pager->moveToPage(2);
    harness->step();
    // On a resting pager these 100 points would start a slide; here the started count must stay 0.
    harness->touchBegan({200, 240});
    harness->touchMoved({100, 240});
    harness->touchEnded({100, 240});
    pager->moveToPage(1);  // dropped: the first move is still running
    harness->advance(0.3f);
    EXPECT_EQ(delegate.started, 0);
    EXPECT_EQ(pager->getCurrentScreen(), 2u);
    EXPECT_EQ(x(), -640);
    EXPECT_EQ(delegate.reached, std::vector<unsigned>{2});

    LogCapture capture;
    // Three pages make 2 the last valid number. A refused move must not take the lock either, or
    // the pager would stop answering touches.
    pager->moveToPage(3);
    pager->moveToTagPage(5);
    pager->selectPage(3);
    EXPECT_TRUE(capture.contains("PagedScrollLayer::moveToPage: 3 - wrong page number, out of bounds."));
    EXPECT_TRUE(capture.contains("PagedScrollLayer::moveToPage: 5 - wrong page number, out of bounds."));
    EXPECT_TRUE(capture.contains("PagedScrollLayer::selectPage: 3 - wrong page number, out of bounds."));
    EXPECT_FALSE(pager->getWaitFlg());
    EXPECT_EQ(pager->getCurrentScreen(), 2u);

    // The owner may unlock a running move for a programmatic one, which replaces it.
    delegate.reached.clear();
    pager->moveToPage(0);
    // Three steps leave the move to page 0 unfinished. scrollOFF() lifts its lock, and since only
    // page 1 is reported, the replaced move never counts as an arrival.
    harness->step(3);
    pager->scrollOFF();
    pager->moveToForcePage(1);
    harness->advance(0.3f);
    EXPECT_EQ(x(), -320);
    EXPECT_EQ(delegate.reached, std::vector<unsigned>{1});
}

TEST_F(PagedScrollLayerTest, LoopSwipesRotateThePagesAndReportTags) {
    buildLoop();
    // The slide ends on index 2, which holds tag 1. The list then turns by one so that tag 1 sits
    // at index 1, and the pager returns to -320; page and pager shift by the same width, so the
    // picture stays put.
    swipe(-100);  // forwards from tag 0
    harness->advance(0.3f);
    EXPECT_EQ(delegate.reached, std::vector<unsigned>{1});
    EXPECT_EQ(tagsOf(*pager), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(pager->getCurrentScreen(), 1u);
    EXPECT_EQ(x(), -320);
    EXPECT_EQ(pager->getPages()[1]->getPositionX(), 320);

    buildLoop();
    swipe(100);  // backwards from tag 0
    harness->advance(0.3f);
    EXPECT_EQ(delegate.reached, std::vector<unsigned>{7});
    EXPECT_EQ(tagsOf(*pager), (std::vector<int>{6, 7, 0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(pager->getCurrentScreen(), 1u);
}

TEST_F(PagedScrollLayerTest, LoopTagMovesSlideOnePageAndRotateByTheTagDifference) {
    buildLoop();
    // By subtraction tag 7 is seven away from tag 0, but in the loop it is the page just before,
    // so the slide must go backwards.
    pager->moveToTagPage(7);
    harness->advance(0.1f);
    EXPECT_GT(x(), -320);  // sliding backwards, towards x 0
    harness->advance(0.15f);
    EXPECT_EQ(delegate.reached, std::vector<unsigned>{7});
    EXPECT_EQ(tagsOf(*pager), (std::vector<int>{6, 7, 0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(x(), -320);

    // From 7 the loop wraps forwards to 0, which brings the list back to its starting order.
    pager->moveToTagPage(0);
    harness->advance(0.1f);
    EXPECT_LT(x(), -320);  // sliding forwards
    harness->advance(0.15f);
    EXPECT_EQ(delegate.reached, (std::vector<unsigned>{7, 0}));
    EXPECT_EQ(tagsOf(*pager), (std::vector<int>{7, 0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(x(), -320);

}

// A second arrow tap within the 0.2 s of a move: the interrupted move is never reported, and the
// page shown is still the page whose tag is reported.
TEST_F(PagedScrollLayerTest, AnInterruptedLoopMoveLeavesShownAndReportedPageInStep) {
    struct Case {
        const char* what;
        // The lambdas read the pager member when they are called, so each acts on the pager
        // buildLoop() has just made.
        std::function<void()> firstMove;
    } cases[] = {
        {"tag move", [&] { pager->moveToTagPage(1); }},
        {"swipe", [&] { swipe(-100); }},
    };
    for (const Case& c : cases) {
        buildLoop();
        c.firstMove();
        // Three steps in, the first move is still under way when the second replaces it.
        harness->step(3);
        pager->scrollOFF();
        pager->moveToTagPage(2);
        harness->advance(0.3f);
        EXPECT_EQ(delegate.reached, std::vector<unsigned>{2}) << c.what;
        EXPECT_EQ(pager->getCurrentScreen(), 1u) << c.what;
        // The argument is an index and the result a tag: index 1 holds tag 2 here.
        EXPECT_EQ(pager->pageNumberForTagNumber(1), 2) << c.what;
        // Two turns from the starting order: {7, 0, 1 …} to {0, 1, 2 …} to {1, 2, 3 …}, with tag 2
        // at index 1.
        EXPECT_EQ(tagsOf(*pager), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 0})) << c.what;
        EXPECT_EQ(x(), -320) << c.what;
    }
}

TEST_F(PagedScrollLayerTest, ASlideTakesTheTouchFromTheButtonBelow) {
    int fired = 0;
    RefPtr<Menu> menu = Menu::create();
    menu->setPosition(0, 0);
    RefPtr<MenuItem> button = MenuItem::create([&](Object*) { ++fired; });
    button->setContentSize(Size(200, 100));
    button->setPosition(160, 240);
    menu->addChild(button);
    // The menu lies inside page 0, so the button and the pager compete for the same touch.
    pager->getPages()[0]->addChild(menu);
    harness->step();

    harness->touchBegan({160, 240});
    harness->touchMoved({140, 240});  // not yet sliding
    EXPECT_TRUE(button->isSelected());
    harness->touchEnded({140, 240});
    EXPECT_EQ(fired, 1);
    harness->advance(0.3f);

    harness->touchBegan({160, 240});
    harness->touchMoved({125, 240});  // sliding: the button lets go
    EXPECT_FALSE(button->isSelected());
    harness->touchMoved({120, 240});
    // The slide began at 125, where the touch passed the threshold: 120 - 125 = -5.
    EXPECT_EQ(x(), -5);  // the pager still follows the touch
    harness->touchEnded({120, 240});
    EXPECT_EQ(fired, 1);
    harness->advance(0.3f);

    // Stolen, the touch belongs to the pager alone; claiming it twice is reported.
    TouchDispatcher& dispatcher = Director::getInstance().getTouchDispatcher();
    Director& director = Director::getInstance();
    // Built by hand, because the handlers can only be asked about a claim with the touch object
    // itself. A Touch carries UI coordinates, hence the conversion.
    RefPtr<Touch> touch = makeRef<Touch>(100, director.convertToUI({160, 240}));
    dispatcher.touchesBegan({touch});
    EXPECT_TRUE(dispatcher.findHandler(menu)->hasClaimed(touch));
    // A move of 60 points passes the threshold, so the claim goes from the menu to the pager.
    touch->moveTo(director.convertToUI({100, 240}));
    dispatcher.touchesMoved({touch});
    EXPECT_FALSE(dispatcher.findHandler(menu)->hasClaimed(touch));
    EXPECT_TRUE(dispatcher.findHandler(pager)->hasClaimed(touch));
    LogCapture capture;
    pager->claimTouch(touch);
    EXPECT_TRUE(capture.contains("PagedScrollLayer::claimTouch is already claimed!"));
    dispatcher.touchesEnded({touch});
}

TEST_F(PagedScrollLayerTest, PagesAreAddedAndRemoved) {
    pager->selectPage(2);
    RefPtr<Layer> extra = Layer::create();
    extra->setTag(9);
    pager->addPage(extra, 1);
    EXPECT_EQ(tagsOf(*pager), (std::vector<int>{0, 9, 1, 2}));
    EXPECT_EQ(extra->getPositionX(), 320);
    harness->advance(0.3f);
    EXPECT_EQ(delegate.reached, std::vector<unsigned>{1});  // still index 2, now the page tagged 1

    // Index 3 is the page tagged 2, which leaves {0, 9, 1}. Removing index 2 next takes the
    // current page itself, so the index drops to 1, the new last page.
    pager->removePageWithNumber(3);
    harness->advance(0.3f);
    pager->removePage(pager->getPages()[2]);  // with the current index at the end, it follows
    harness->advance(0.3f);
    EXPECT_EQ(tagsOf(*pager), (std::vector<int>{0, 9}));
    EXPECT_EQ(pager->getCurrentScreen(), 1u);
    EXPECT_EQ(pager->getChildrenCount(), 2u);
    EXPECT_EQ(x(), -320);

    pager->removePageWithNumber(7);  // out of range: nothing
    pager->removePageWithNumber(0);
    harness->advance(0.3f);
    pager->removePageWithNumber(0);
    EXPECT_EQ(pager->getTotalScreens(), 0u);
    EXPECT_EQ(pager->getCurrentScreen(), 0u);
    // Nothing is expected after these touches: the test is that a pager without pages gets through
    // a slide and its release.
    harness->touchBegan({160, 240});
    harness->touchMoved({100, 240});
    harness->touchEnded({100, 240});
    harness->advance(0.3f);
}

TEST_F(PagedScrollLayerTest, VerticalPagesFollowAVerticalSwipe) {
    harness.reset();
    harness = std::make_unique<HeadlessHarness>();
    scene = Scene::create();
    pager = PagedScrollLayer::create();
    // Set before initWithLayers(), which lays the pages out along this direction.
    pager->setDirection(kPagedScrollLayerVertical);
    ASSERT_TRUE(pager->initWithLayers(pagesTagged({0, 1}), 0));
    scene->addChild(pager);
    harness->runWithScene(scene);
    harness->step();
    EXPECT_EQ(pager->getPages()[1]->getPosition(), Vec2(0, 480));

    // The drag goes as far across as down, yet x must stay 0. Page 1 lies above page 0, so pulling
    // down brings it in and the pager ends at y -480.
    harness->drag({160, 300}, {300, 160}, 0.2f);  // 140 points down (and some across)
    harness->advance(0.3f);
    EXPECT_EQ(pager->getCurrentScreen(), 1u);
    EXPECT_EQ(pager->getPosition(), Vec2(0, -480));
}

TEST_F(PagedScrollLayerTest, PageDotsShowTheCurrentPage) {
    pager->selectPage(2);
    Renderer renderer;
    Director::getInstance().drawScene(renderer);
    const std::vector<Vertex>& v = renderer.vertices();
    // Four quads of four vertices each; the pages are empty layers, so the dots are all that is
    // drawn.
    ASSERT_EQ(v.size(), 16u);  // three grey dots, then the current one again in white
    for (int dot = 0; dot < 4; ++dot) {
        const Vertex* quad = &v[dot * 4];
        // The dots are centred at 144, 160 and 176. The fourth quad repeats slot 2, the selected
        // page, at 176 and lies over the grey one.
        float centreX = 160 + 16 * static_cast<float>((dot < 3 ? dot : 2) - 1);
        EXPECT_FLOAT_EQ(quad[0].position.x, centreX - 1.5f) << dot;  // 6 pixels: 3 points
        EXPECT_FLOAT_EQ(quad[3].position.x, centreX + 1.5f) << dot;
        EXPECT_FLOAT_EQ(quad[0].position.y, 69 - 1.5f) << dot;
        Color4B expected = dot < 3 ? Color4B{150, 150, 150, 255} : Color4B{255, 255, 255, 255};
        EXPECT_EQ(quad[0].color, expected) << dot;
    }
    pager->setShowPagesIndicator(false);
    // The renderer is used again, so the empty list also shows that a new draw keeps no vertices
    // from the last.
    Director::getInstance().drawScene(renderer);
    EXPECT_TRUE(renderer.vertices().empty());
}

}  // namespace
