/*
 * Replaces a whole stack of scenes by one new root and checks which lifecycle calls run, in which
 * order, and when each old scene is destroyed. A scene made here carries a journal node and a
 * watched layer, so a test can compare both the recorded calls and the alive flags. A switch is
 * requested first and carried out by a later step, apart from the very first scene, which enters
 * at once. The journal is therefore cleared before a request and read after the step.
 */
#include "SceneTestFixture.h"
#include "engine/scene/TransitionFade.h"

using namespace eng;

namespace {

using Journal = std::vector<std::string>;

// A layer that clears a flag when it is destroyed, as a screen clears its shared pointer.
class WatchedLayer : public Layer {
public:
    explicit WatchedLayer(bool* alive) : _alive(alive) { *_alive = true; }
    ~WatchedLayer() override { *_alive = false; }

private:
    bool* _alive;
};

class DirectorRootSceneTest : public SceneTest {
protected:
    // A scene that records its lifecycle as "<name>.<call>" and holds a watched layer.
    RefPtr<Scene> scene(const std::string& name, bool* alive) {
        auto s = Scene::create();
        s->addChild(makeRef<JournalNode>(name, &journal));
        s->addChild(makeRef<WatchedLayer>(alive));
        return s;
    }
    // Home, a panel pushed over it and an event pushed over the panel, all shown once.
    void buildThreeDeepStack() {
        director().runWithScene(scene("home", &homeAlive));
        director().pushScene(scene("panel", &panelAlive));
        // A push takes effect in the next frame, so a step after each one lets the scene enter and
        // be shown before another covers it.
        step(1);
        director().pushScene(scene("event", &eventAlive));
        step(1);
        ASSERT_EQ(director().getSceneStackSize(), 3u);
        journal.clear();
    }
    Director& director() { return Director::getInstance(); }

    // The nodes write here through raw pointers even while they are destroyed. TearDown resets the
    // director before the fixture's members go, so the journal and the flags outlive the scenes on
    // the stack.
    Journal journal;
    bool homeAlive = false, panelAlive = false, eventAlive = false, titleAlive = false;
};

}  // namespace

TEST_F(DirectorRootSceneTest, LeavesOnlyTheNewSceneAndDestroysEveryCoveredOne) {
    buildThreeDeepStack();
    int eventTicks = 0;
    director().getRunningScene()->schedule(
        [&](float) {
            // Asked from the top scene's timer: the switch comes after this frame's actions.
            if (++eventTicks == 1) director().replaceRootScene(scene("title", &titleAlive));
        },
        "switch");
    EXPECT_EQ(director().getSceneStackSize(), 3u) << "nothing changes before the frame";
    step(1);
    // The shown scene leaves first, then the covered ones are cleaned up from the bottom upwards.
    // Home and panel got their exit calls when they were covered, so cleanup is all that is left
    // for them.
    EXPECT_EQ(journal, (Journal{"event.exitStart", "event.exit", "event.cleanup", "home.cleanup", "panel.cleanup",
                                "title.enter", "title.entered"}));
    EXPECT_EQ(director().getSceneStackSize(), 1u);
    EXPECT_TRUE(titleAlive);
    EXPECT_FALSE(homeAlive);
    EXPECT_FALSE(panelAlive);
    EXPECT_FALSE(eventAlive);
    step(5);
    EXPECT_EQ(eventTicks, 1) << "the old top scene's timers ended with it";
}

TEST_F(DirectorRootSceneTest, ThroughAFadeTheCoveredScenesGoAtOnceAndTheShownOneAfterTheFade) {
    buildThreeDeepStack();
    auto title = scene("title", &titleAlive);
    director().replaceRootScene(TransitionFade::create(0.5f, title));
    step(1);
    // The event scene gets just exitStart here, because the fade goes on drawing it; its exit and
    // cleanup come when the fade ends.
    EXPECT_EQ(journal, (Journal{"home.cleanup", "panel.cleanup", "event.exitStart", "title.enter"}));
    EXPECT_FALSE(homeAlive);
    EXPECT_FALSE(panelAlive);
    EXPECT_TRUE(eventAlive) << "the fade still shows the old top scene";
    EXPECT_EQ(director().getSceneStackSize(), 1u);
    journal.clear();
    // A fade of 0.5 s is 30 frames of 1/60 s counted after the frame that started it, so it ends
    // in frame 31.
    step(30);
    EXPECT_EQ(journal, (Journal{"event.exit", "event.cleanup", "title.entered"}));
    EXPECT_EQ(director().getRunningScene(), title.get());
    EXPECT_EQ(director().getSceneStackSize(), 1u);
    // Drops the test's own hold, so that the flag below shows whether the stack keeps the scene
    // alive.
    title = nullptr;
    EXPECT_FALSE(eventAlive);
    EXPECT_TRUE(titleAlive) << "the stack keeps the new root";
}

TEST_F(DirectorRootSceneTest, OnAnEmptyStackItRunsTheSceneAndAPendingPushIsDroppedToo) {
    director().replaceRootScene(scene("home", &homeAlive));
    EXPECT_EQ(journal, (Journal{"home.enter", "home.entered"})) << "the first scene enters at once";
    journal.clear();
    director().pushScene(scene("panel", &panelAlive));
    director().replaceRootScene(scene("title", &titleAlive));
    step(1);
    // The panel was still waiting for its frame and had not entered, so it gets cleanup without
    // any exit call.
    EXPECT_EQ(journal, (Journal{"home.exitStart", "home.exit", "home.cleanup", "panel.cleanup", "title.enter",
                                "title.entered"}));
    EXPECT_EQ(director().getSceneStackSize(), 1u);
    EXPECT_FALSE(homeAlive);
    EXPECT_FALSE(panelAlive);
}
