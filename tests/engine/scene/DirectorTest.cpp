/*
 * Drives the director frame by frame and checks how it switches scenes, with and without fades,
 * and what it runs within one frame. Scenes write their lifecycle calls into one shared journal,
 * which the tests compare as a whole, so an extra, missing or misplaced call fails. Requests such
 * as replace, push and pop wait for the next step, while the first scene enters at once. Further
 * tests cover calls queued from another thread, reset, the conversion between window and view
 * coordinates, and language codes.
 */
#include <thread>

#include "SceneTestFixture.h"
#include "engine/draw/Renderer.h"
#include "engine/scene/Application.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/Touch.h"
#include "engine/scene/TouchDispatcher.h"
#include "engine/scene/TransitionFade.h"
#include "engine/scene/actions/Actions.h"

using namespace eng;

namespace {

using Journal = std::vector<std::string>;

class DirectorTest : public SceneTest {
protected:
    // A scene whose only child records its lifecycle as "<name>.<call>".
    RefPtr<Scene> journalScene(const std::string& name) {
        auto scene = Scene::create();
        scene->addChild(makeRef<JournalNode>(name, &journal));
        return scene;
    }
    // The journal entries from now on, with the frame they happened in.
    Journal stepRecording(int frames) {
        Journal seen;
        for (int i = 0; i < frames; ++i) {
            // Entries from this index on were added by the step below. With 2 entries before and 4
            // after it, entries 2 and 3 get this frame's number, counted from 1 at the start of
            // this call and not from the director's total.
            size_t before = journal.size();
            step(1);
            for (size_t k = before; k < journal.size(); ++k) seen.push_back(std::to_string(i + 1) + ":" + journal[k]);
        }
        return seen;
    }
    Director& director() { return Director::getInstance(); }
    Journal journal;
};

// The opacity of the fade quad in the drawn frame (0 when none is drawn).
int fadeAlpha() {
    Renderer renderer;
    Director::getInstance().drawScene(renderer);
    // The fade quad is recognised as the first batch without a texture, and its alpha is read from
    // the vertex its first index points to. Another untextured batch drawn earlier would be
    // mistaken for it, so the scenes measured this way hold nothing but journal nodes.
    for (const DrawBatch& batch : renderer.batches())
        if (!batch.texture) return renderer.vertices()[renderer.indices()[batch.firstIndex]].color.a;
    return 0;
}

}  // namespace

TEST_F(DirectorTest, ReplaceThroughAFadeRunsTheLifecycleInOrder) {
    director().runWithScene(journalScene("a"));
    EXPECT_EQ(journal, (Journal{"a.enter", "a.entered"})) << "the first scene enters at once";
    journal.clear();
    auto b = journalScene("b");
    director().replaceScene(TransitionFade::create(0.5f, b));
    // Frame 1 starts the fade and the 30 frames after it make up the 0.5 s, so the end falls in
    // frame 31. Both scenes are on stage in between: b enters long before a exits.
    EXPECT_EQ(stepRecording(31),
              (Journal{"1:a.exitStart", "1:b.enter", "31:a.exit", "31:a.cleanup", "31:b.entered"}));
    EXPECT_EQ(director().getRunningScene(), b.get());
    EXPECT_EQ(director().getSceneStackSize(), 1u);
}

TEST_F(DirectorTest, TheFadeCoversTheOutgoingSceneThenUncoversTheIncoming) {
    auto a = journalScene("a");
    director().runWithScene(a);
    auto b = journalScene("b");
    director().replaceScene(TransitionFade::create(0.5f, b, {10, 20, 30}));
    step(1);
    auto* fade = dynamic_cast<TransitionFade*>(director().getRunningScene());
    ASSERT_NE(fade, nullptr);
    // The alpha rises over the first 15 frames and falls over the next 15, counted from the fade's
    // start in frame 1. Frame 8 is 7 frames in: 255 * 7 / 15 = 119. Frame 16 is the full 255,
    // where the shown scene changes, and frame 23 is 22 frames in: 255 * 8 / 15 = 136.
    struct Point {
        int frame;
        Scene* shown;
        int alpha;
    } points[] = {{1, a, 0}, {8, a, 119}, {15, a, 238}, {16, b, 255}, {23, b, 136}, {30, b, 17}};
    int at = 1;
    for (const Point& p : points) {
        // The points hold absolute frames, so each round steps by the difference: from 1 to 8 is 7
        // frames. The points must stay in rising order.
        step(p.frame - at);
        at = p.frame;
        EXPECT_EQ(fade->getShownScene(), p.shown) << "frame " << p.frame;
        // One unit of tolerance allows for the rounding of the alpha to a whole number.
        EXPECT_NEAR(fadeAlpha(), p.alpha, 1) << "frame " << p.frame;
    }
    // Read before the last step, while the fade is still the running scene, because the test has
    // just a raw pointer to it.
    EXPECT_EQ(fade->getFadeColor(), (Color3B{10, 20, 30}));
    // The last point was frame 30, so this is frame 31, in which the fade gives way to b.
    step(1);
    EXPECT_EQ(director().getRunningScene(), b.get());
    EXPECT_EQ(fadeAlpha(), 0);
}

TEST_F(DirectorTest, PushOverAndPopBackWithFades) {
    auto a = journalScene("a");
    director().runWithScene(a);
    int aTicks = 0;
    a->schedule([&](float) { ++aTicks; }, "tick");
    journal.clear();

    director().pushScene(TransitionFade::create(0.5f, journalScene("b")));
    EXPECT_EQ(stepRecording(31), (Journal{"1:a.exitStart", "1:b.enter", "31:a.exit", "31:b.entered"}))
        << "a pushed-over scene is not cleaned up";
    EXPECT_EQ(director().getSceneStackSize(), 2u);
    // The count is taken after the fade, so the ticks that a got before it was covered do not
    // matter.
    int ticksWhenCovered = aTicks;
    step(10);
    EXPECT_EQ(aTicks, ticksWhenCovered) << "the scene below is paused";

    director().popSceneWithFade(0.5f);
    EXPECT_EQ(stepRecording(31),
              (Journal{"1:b.exitStart", "1:a.enter", "31:b.exit", "31:b.cleanup", "31:a.entered"}));
    EXPECT_EQ(director().getRunningScene(), a.get());
    EXPECT_EQ(director().getSceneStackSize(), 1u);
    step(5);
    // Scene a enters in frame 1 of the pop, after that frame's timers have run, so it ticks in
    // frames 2 to 31, which is 30 times, and then in the 5 frames after.
    EXPECT_EQ(aTicks, ticksWhenCovered + 30 + 5) << "resumed when it entered again at the start of the fade";
}

TEST_F(DirectorTest, PlainPushPopAndTheEnd) {
    director().runWithScene(journalScene("a"));
    journal.clear();
    director().pushScene(journalScene("b"));
    EXPECT_TRUE(journal.empty()) << "the switch waits for the frame";
    step(1);
    // Without a fade the old scene has exited before the new one enters, the reverse of the order
    // through a fade. The pushed-over scene gets no cleanup, since it will come back.
    EXPECT_EQ(journal, (Journal{"a.exitStart", "a.exit", "b.enter", "b.entered"}));
    journal.clear();
    director().popScene();
    step(1);
    EXPECT_EQ(journal, (Journal{"b.exitStart", "b.exit", "b.cleanup", "a.enter", "a.entered"}));
    journal.clear();
    director().popScene();  // the last scene: the director ends
    // The ended flag is set at the call, but the last scene still gets its exit calls in the next
    // frame.
    EXPECT_TRUE(director().isEnded());
    step(1);
    EXPECT_EQ(journal, (Journal{"a.exitStart", "a.exit", "a.cleanup"}));
    EXPECT_EQ(director().getRunningScene(), nullptr);
}

TEST_F(DirectorTest, TouchesAreOffDuringATransition) {
    director().runWithScene(Scene::create());
    auto b = Scene::create();
    director().replaceScene(TransitionFade::create(0.5f, b));
    step(1);
    EXPECT_FALSE(director().getTouchDispatcher().isDispatchEvents());
    // These 30 frames bring the total to 31, the frame in which the fade ends and dispatching is
    // switched on again.
    step(30);
    EXPECT_TRUE(director().getTouchDispatcher().isDispatchEvents());
}

TEST_F(DirectorTest, AReplaceDuringAFadeEndsTheAbandonedIncomingScene) {
    director().runWithScene(journalScene("a"));
    auto b = journalScene("b");
    auto layer = Layer::create();
    layer->setTouchEnabled(true);
    b->addChild(layer);
    journal.clear();
    director().replaceScene(TransitionFade::create(0.5f, b));
    step(5);
    // The incoming scene entered in frame 1 of the fade, so its layer already has a touch handler,
    // although dispatching is off.
    EXPECT_NE(director().getTouchDispatcher().findHandler(layer), nullptr);
    director().replaceScene(journalScene("c"));
    // Scene a had its exitStart when the fade began, so just its exit is due. Scene b is told to
    // leave without ever having had its entered call. Both are cleaned up before c enters, so two
    // scenes end in this one frame.
    EXPECT_EQ(stepRecording(1), (Journal{"1:a.exit", "1:b.exitStart", "1:b.exit", "1:a.cleanup", "1:b.cleanup",
                                         "1:c.enter", "1:c.entered"}));
    EXPECT_EQ(director().getTouchDispatcher().findHandler(layer), nullptr);
    // The fade was cut short and did not reach its normal end, yet dispatching must be on again,
    // or the game would stay deaf to touches.
    EXPECT_TRUE(director().getTouchDispatcher().isDispatchEvents());
}

TEST_F(DirectorTest, ReplacingFromATimerSwitchesAfterTheActionsOfThatFrame) {
    auto a = journalScene("a");
    director().runWithScene(a);
    auto b = journalScene("b");
    int aTicks = 0;
    a->schedule(
        [&](float) {
            ++aTicks;
            director().replaceScene(b);
        },
        "switch", 0.1f);
    journal.clear();
    // The timer's 0.1 s is 6 frames of 1/60 s. The switch completes in the very frame in which the
    // timer asked for it.
    EXPECT_EQ(stepRecording(6), (Journal{"6:a.exitStart", "6:a.exit", "6:a.cleanup", "6:b.enter", "6:b.entered"}));
    // Twelve frames are two more intervals, so a timer still running would bring the count to 3.
    step(12);
    EXPECT_EQ(aTicks, 1) << "the replaced scene's timers stopped";
}

TEST_F(DirectorTest, TheFrameRunsQueuedCallsThenTimersThenActions) {
    Journal order;
    auto scene = Scene::create();
    director().runWithScene(scene);
    scene->schedule([&](float) { order.push_back("timer"); }, "t");
    scene->runAction(Sequence::create(DelayTime::create(0), CallFunc::create([&] { order.push_back("action"); })));
    director().queueForNextFrame([&] { order.push_back("queued"); });
    // Called on the main thread, this runs at once, which is why "now" comes first although it was
    // requested after the others.
    director().runOnMainLoop([&] { order.push_back("now"); });
    step(1);
    EXPECT_EQ(order, (Journal{"now", "queued", "timer", "action"}));
    EXPECT_EQ(director().getTotalFrames(), 1u);
    EXPECT_FLOAT_EQ(director().getDeltaTime(), kFrame);

    order.clear();
    director().stopAnimation();
    director().queueForNextFrame([&] { order.push_back("queued"); });
    // The queued call runs in the first of the three frames and is then gone. Stopped frames are
    // not counted, so the total stays at 1.
    step(3);
    EXPECT_EQ(order, (Journal{"queued"})) << "while stopped only queued calls run";
    EXPECT_EQ(director().getTotalFrames(), 1u);
    director().startAnimation();
    step(1);
    EXPECT_EQ(director().getTotalFrames(), 2u);
}

TEST_F(DirectorTest, CallsFromOtherThreadsWaitForTheNextFrame) {
    director().runWithScene(Scene::create());
    std::vector<int> ran;
    std::thread other([&] {
        // The index is captured by value because the call runs after the loop has moved on. The
        // vector itself is touched just by the main thread, inside the step.
        for (int i = 0; i < 100; ++i) director().runOnMainLoop([&ran, i] { ran.push_back(i); });
    });
    // Joining first makes sure that the 100 calls are in the queue before the checks and that the
    // step finds them together.
    other.join();
    EXPECT_TRUE(ran.empty());
    step(1);
    ASSERT_EQ(ran.size(), 100u);
    // The values were queued as 0 to 99, so a sorted result means that the calls ran in the order
    // they came in.
    EXPECT_TRUE(std::is_sorted(ran.begin(), ran.end()));
}

TEST_F(DirectorTest, ResetEndsEveryScene) {
    director().runWithScene(journalScene("a"));
    director().pushScene(journalScene("b"));
    step(1);
    journal.clear();
    // A value other than the default, so that the last check can tell that the reset restored it.
    director().setContentScaleFactor(2);
    Director::reset();
    // The shown scene gets its full exit before the covered one is cleaned up. Scene a had exited
    // when b covered it, so it gets no second exit.
    EXPECT_EQ(journal, (Journal{"b.exitStart", "b.exit", "b.cleanup", "a.cleanup"}));
    EXPECT_EQ(director().getRunningScene(), nullptr);
    EXPECT_EQ(director().getTotalFrames(), 0u);
    EXPECT_FLOAT_EQ(director().getContentScaleFactor(), 1);
}

TEST_F(DirectorTest, WindowAndViewCoordinates) {
    director().setDesignResolutionSize({320, 480});
    director().setContentScaleFactor(2);
    EXPECT_EQ(director().getWinSizeInPixels(), Size(640, 960));
    // Window coordinates count y from the top and view coordinates from the bottom: 480 - 30 =
    // 450. The design size is used and not the size in pixels, so the scale factor of 2 has no
    // part in it.
    EXPECT_EQ(director().convertToGL({10, 30}), Vec2(10, 450));
    EXPECT_EQ(director().convertToUI({10, 450}), Vec2(10, 30));
    // A touch is built from window coordinates and reports its location in view coordinates, so it
    // goes through the same flip.
    Touch touch(0, {10, 30});
    EXPECT_EQ(touch.getLocation(), Vec2(10, 450));
    auto layer = Layer::create();
    EXPECT_EQ(layer->getContentSize(), Size(320, 480));
    EXPECT_TRUE(layer->isIgnoreAnchorPointForPosition());
}

TEST(Application, LanguageFromCode) {
    // The language is taken from the leading part of the code, whatever its case and whatever
    // region, script or encoding follows. An unlisted or empty code gives Other.
    struct Case {
        const char* code;
        LanguageType language;
    } cases[] = {
        {"ja", LanguageType::Japanese},  {"ja_JP.UTF-8", LanguageType::Japanese}, {"zh", LanguageType::Chinese},
        {"zh_CN", LanguageType::Chinese}, {"zh-Hant", LanguageType::Chinese},     {"ZH", LanguageType::Chinese},
        {"en", LanguageType::English},   {"fr", LanguageType::Other},            {"", LanguageType::Other},
    };
    for (const Case& c : cases) EXPECT_EQ(Application::languageFromCode(c.code), c.language) << c.code;
}
