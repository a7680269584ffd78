/*
 * Drives the engine through a harness and checks what a test may rely on: a private writable
 * folder and user store, input delivered to the running scene, searches over the node tree, and
 * exact frame stepping at 60 frames a second. Each test makes the harness first, builds a scene,
 * and hands it to runWithScene before sending input or advancing time. Results are read back from
 * the engine's singletons, from node state, or from a Journal that a layer in the scene fills as
 * events arrive.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/base/FileUtils.h"
#include "engine/base/UserDefault.h"
#include "engine/platform/headless/HeadlessHarness.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Touch.h"
#include "engine/scene/actions/MoveBy.h"

using namespace eng;

namespace {

using Journal = std::vector<std::string>;

// Reports a fixed string as its shown name, so searches can be tested without loading an image.
class Shown : public Node {
public:
    explicit Shown(std::string shown) : _shown(std::move(shown)) {}
    std::string getShownName() const override { return _shown; }

private:
    std::string _shown;
};

// Records touches at their window location.
class TouchLog : public Layer {
public:
    // The journal is borrowed: the layer keeps the pointer and writes through it on each event.
    explicit TouchLog(Journal* journal) : _journal(journal) {
        setTouchEnabled(true);
        setKeypadEnabled(true);
    }
    bool onTouchBegan(Touch* t) override { return note("began", t); }
    void onTouchMoved(Touch* t) override { note("moved", t); }
    void onTouchEnded(Touch* t) override { note("ended", t); }
    void onTouchCancelled(Touch* t) override { note("cancelled", t); }
    void keyBackClicked() override { _journal->push_back("back"); }

private:
    // Returns true so that onTouchBegan can pass it on and claim the touch; the other handlers
    // ignore it. The casts drop fractions, so 19.9 would be logged as 19.
    bool note(const char* what, Touch* t) {
        Vec2 p = t->getLocation();
        _journal->push_back(std::string(what) + " " + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)));
        return true;
    }
    Journal* _journal;
};

}  // namespace

TEST(HeadlessHarness, GivesAFreshDirectorWritableFolderAndUserStore) {
    std::string folder;
    {
        // The inner scope destroys this harness before the last checks, so the path is copied out
        // to compare afterwards.
        HeadlessHarness harness;
        folder = harness.getWritablePath();
        EXPECT_TRUE(std::filesystem::is_directory(folder));
        EXPECT_EQ(FileUtils::getInstance().getWritablePath(), folder);
        EXPECT_FLOAT_EQ(Director::getInstance().getContentScaleFactor(), 2);
        EXPECT_EQ(Director::getInstance().getWinSize(), Size(320, 480));
        UserDefault::getInstance().setIntegerForKey("k", 5);
        ASSERT_TRUE(UserDefault::getInstance().flush());
        EXPECT_TRUE(std::filesystem::exists(folder + "UserDefault.plist"));
        harness.runWithScene(Scene::create());
        harness.advance(0.5f);
        // Half a second at 60 frames a second is 30; the exact total also shows that starting the
        // scene counted no frame.
        EXPECT_EQ(Director::getInstance().getTotalFrames(), 30u);
    }
    EXPECT_FALSE(std::filesystem::exists(folder)) << "the folder goes with the harness";
    EXPECT_EQ(Director::getInstance().getRunningScene(), nullptr);
    HeadlessHarness next;
    EXPECT_NE(next.getWritablePath(), folder);
    // The 5 flushed to disk above must not reappear, so the default of -1 comes back.
    EXPECT_EQ(UserDefault::getInstance().getIntegerForKey("k", -1), -1) << "a fresh store";
}

TEST(HeadlessHarness, TouchesAndTheBackKeyArriveAsAPlayerGivesThem) {
    HeadlessHarness harness;
    Journal journal;
    auto scene = Scene::create();
    scene->addChild(makeRef<TouchLog>(&journal));
    harness.runWithScene(scene);

    harness.tap({10, 400});
    EXPECT_EQ(journal, (Journal{"began 10,400", "ended 10,400"})) << "window points, origin bottom left";
    journal.clear();
    unsigned before = Director::getInstance().getTotalFrames();
    // 0.05 s is three frames, each moving a third of the way: 10,20 then 20,40 then 30,60. The end
    // is reported at the last move's point.
    harness.drag({0, 0}, {30, 60}, 0.05f);
    EXPECT_EQ(journal, (Journal{"began 0,0", "moved 10,20", "moved 20,40", "moved 30,60", "ended 30,60"}));
    EXPECT_EQ(Director::getInstance().getTotalFrames() - before, 3u) << "one move a frame";
    journal.clear();
    harness.touchBegan({5, 5});
    // A second touch while one is down first cancels the earlier one where it was, at 5,5. The
    // explicit cancel then reports its own point, 7,7.
    harness.touchBegan({6, 6});
    harness.touchCancelled({7, 7});
    EXPECT_EQ(journal, (Journal{"began 5,5", "cancelled 5,5", "began 6,6", "cancelled 7,7"}));
    journal.clear();
    harness.backKey();
    EXPECT_EQ(journal, (Journal{"back"}));
}

TEST(HeadlessHarness, FindsNodesInVisitingOrderByWhatTheyShow) {
    HeadlessHarness harness;
    auto scene = Scene::create();
    auto front = makeRef<Shown>("star.png");
    front->setTag(1);
    auto back = makeRef<Shown>("star.png");
    back->setTag(2);
    auto hidden = makeRef<Shown>("moon.png");
    auto holder = Node::create();
    holder->addChild(hidden);
    holder->setVisible(false);
    scene->addChild(front, 1);
    scene->addChild(back, -1);
    scene->addChild(holder);
    harness.runWithScene(scene);

    ASSERT_NE(harness.findNodeByShownName("star.png"), nullptr);
    EXPECT_EQ(harness.findNodeByShownName("star.png")->getTag(), 2) << "negative z is visited first";
    EXPECT_EQ(harness.findNodeByShownName("moon.png"), nullptr) << "its parent is hidden";
    // A predicate search does reach nodes under a hidden parent, unlike the search by shown name.
    EXPECT_EQ(harness.findNode([](Node* n) { return n->getShownName() == "moon.png"; }), hidden.get());
    std::vector<Node*> all = harness.allNodes();
    // Children with negative z come before their parent, the others after it in z order: back
    // (-1), scene, holder (0) with its child, front (1).
    EXPECT_EQ(all, (std::vector<Node*>{back, scene, holder, hidden, front}));
    back->setVisible(false);
    EXPECT_EQ(harness.findNodeByShownName("star.png"), front.get());
}

TEST(HeadlessHarness, StepsExactFrames) {
    HeadlessHarness harness;
    auto scene = Scene::create();
    auto node = Node::create();
    scene->addChild(node);
    harness.runWithScene(scene);
    node->runAction(MoveBy::create(1, {60, 0}));
    // 15 frames are 0.25 s of a one-second move by 60, hence x = 15; the 0.75 s that follow finish
    // it at 60.
    harness.step(15);
    EXPECT_NEAR(node->getPositionX(), 15, 1e-3);
    harness.advance(0.75f);
    EXPECT_NEAR(node->getPositionX(), 60, 1e-3);
}
