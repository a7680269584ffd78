/*
 * Checks when timers run, down to the exact frame, and how long the scheduler keeps hold of their
 * nodes. The tests count ticks or collect names while stepping the director, so both the frame of
 * a call and its place within the frame can be compared. Timers are keyed by member function or by
 * name, pause while their node is off stage and may be changed from inside a callback. The last
 * tests cover the order against actions and nodes whose destructors stop the work of others.
 */
#include <vector>

#include "SceneTestFixture.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/actions/Actions.h"

using namespace eng;

class SchedulerTest : public SceneTest {};

namespace {

class TickNode : public Node {
public:
    // The director has counted just the finished frames while timers run, so the total is 0 in the
    // first frame, and adding 1 gives that frame's number.
    void tick(float) { frames.push_back(eng::Director::getInstance().getTotalFrames() + 1); }
    void other() { ++others; }
    std::vector<unsigned> frames;  // frame numbers (1-based) in which tick ran
    int others = 0;
};

// Held only by its timers and actions; when the last one goes, its destructor stops another
// node's timers and actions, as a screen's clean-up does.
class StopsAnotherOnDestruction : public Node {
public:
    // The other node is not held, so it must outlive this one, whose destructor calls it.
    explicit StopsAnotherOnDestruction(Node* other) : _other(other) {}
    ~StopsAnotherOnDestruction() override {
        _other->unscheduleAllSelectors();
        _other->stopAllActions();
    }

private:
    Node* _other;
};

}  // namespace

TEST_F(SchedulerTest, TimersFireOnTheirFramesWithoutDriftOver10000Frames) {
    // Frames are seconds times 60: 0.7 s is 42 frames, and 10000 / 42 gives 238 whole runs. The
    // repeat count excludes the first run, so a delay of 1 s with two repeats of 0.5 s runs in
    // frames 60, 90 and 120, three times in all. An interval shorter than a frame runs once a
    // frame and does not catch up.
    struct Case {
        const char* what;
        float interval;
        unsigned repeat;
        float delay;
        std::vector<unsigned> firstFrames;
        size_t totalIn10000;
    } cases[] = {
        {"0.7 s keeps its pace", 0.7f, kRepeatForever, 0, {42, 84, 126, 168}, 238},
        {"0.1 s", 0.1f, kRepeatForever, 0, {6, 12, 18}, 1666},
        {"interval 0 runs every frame", 0, kRepeatForever, 0, {1, 2, 3, 4}, 10000},
        {"shorter than a frame runs once a frame", 0.004f, kRepeatForever, 0, {1, 2, 3}, 10000},
        {"once after 3 s", 0, 0, 3.0f, {180}, 1},
        {"delay then two repeats", 0.5f, 2, 1.0f, {60, 90, 120}, 3},
        {"no delay, once after its interval", 3.0f, 0, 0, {180}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // SetUp runs once for the whole test and not for each row, so the reset here starts the
        // frame numbers from 0 again.
        Director::reset();
        Layer* layer = runSceneWithLayer();
        auto node = makeRef<TickNode>();
        layer->addChild(node);
        node->schedule(&TickNode::tick, c.interval, c.repeat, c.delay);
        step(10000);
        // The comparison below takes the leading frames by iterator and would read past the end if
        // fewer had run.
        ASSERT_GE(node->frames.size(), c.firstFrames.size());
        EXPECT_EQ(std::vector<unsigned>(node->frames.begin(), node->frames.begin() + c.firstFrames.size()),
                  c.firstFrames);
        EXPECT_EQ(node->frames.size(), c.totalIn10000);
    }
}

TEST_F(SchedulerTest, TheLongRunTimerStaysOnItsExactFrames) {
    Layer* layer = runSceneWithLayer();
    auto node = makeRef<TickNode>();
    layer->addChild(node);
    node->schedule(&TickNode::tick, 0.7f);
    step(10000);
    ASSERT_EQ(node->frames.size(), 238u);
    // Each run is checked, because a drift could shift single runs and leave the total right. The
    // last one, run 238, is in frame 42 * 238 = 9996.
    for (size_t k = 0; k < node->frames.size(); ++k) ASSERT_EQ(node->frames[k], 42 * (k + 1)) << "run " << k;
}

TEST_F(SchedulerTest, TheMemberFunctionIsTheKey) {
    Layer* layer = runSceneWithLayer();
    auto node = makeRef<TickNode>();
    layer->addChild(node);
    node->schedule(&TickNode::tick, 1.0f);
    node->schedule(&TickNode::other, 1.0f);
    EXPECT_TRUE(node->isScheduled(&TickNode::tick));
    node->schedule(&TickNode::tick, 0.5f);  // same key: only the interval changes
    // The changed timer runs every 30 frames, in 30 and 60, while the untouched one runs once, in
    // frame 60. A second timer under the same key would have added a further tick.
    step(60);
    EXPECT_EQ(node->frames, (std::vector<unsigned>{30, 60}));
    EXPECT_EQ(node->others, 1);
    node->unschedule(&TickNode::tick);
    EXPECT_FALSE(node->isScheduled(&TickNode::tick));
    EXPECT_TRUE(node->isScheduled(&TickNode::other));
    // The other timer goes on and reaches its second run, so removing one key leaves the node's
    // other timers alone.
    step(60);
    EXPECT_EQ(node->frames.size(), 2u);
    EXPECT_EQ(node->others, 2);
}

TEST_F(SchedulerTest, NamedTimersAndUpdateHook) {
    class Updating : public Node {
    public:
        void update(float dt) override { total += dt; }
        float total = 0;
    };
    Layer* layer = runSceneWithLayer();
    auto node = makeRef<Updating>();
    layer->addChild(node);
    node->scheduleUpdate();
    int named = 0;
    node->schedule([&](float) { ++named; }, "named", 0.25f);
    node->scheduleOnce([&](float) { named += 100; }, "once", 0.5f);
    // The named timer runs every 15 frames, 4 times in 60, and the single call adds 100 in frame
    // 30, which gives 104. The update hook gets 60 steps of 1/60 s, about 1 s in total.
    step(60);
    EXPECT_NEAR(node->total, 1.0f, 1e-4);
    EXPECT_EQ(named, 104);
    node->unscheduleUpdate();
    node->unschedule("named");
    step(60);
    EXPECT_NEAR(node->total, 1.0f, 1e-4);
    EXPECT_EQ(named, 104);
}

TEST_F(SchedulerTest, NodesOffStageHaveTheirTimersPaused) {
    auto node = makeRef<TickNode>();
    node->schedule(&TickNode::tick, 0);  // not on stage yet: paused
    // These frames are counted although no scene is running, which is why the first tick below
    // falls in frame 11.
    step(10);
    EXPECT_TRUE(node->frames.empty());
    Layer* layer = runSceneWithLayer();
    layer->addChild(node);
    step(3);
    EXPECT_EQ(node->frames, (std::vector<unsigned>{11, 12, 13}));
    // The removal is without cleanup, so the timer stays registered and paused, which the last
    // check asks the scheduler about.
    layer->removeFromParentAndCleanup(false);  // the node leaves with its parent
    step(3);
    EXPECT_EQ(node->frames.size(), 3u);
    EXPECT_TRUE(Director::getInstance().getScheduler().isTargetPaused(node));
}

TEST_F(SchedulerTest, TargetsAreHeldWhileTheyHaveTimers) {
    auto node = makeRef<TickNode>();
    TickNode* raw = node.get();
    node->schedule(&TickNode::tick, 1.0f);
    // One hold is the test's and the other is the scheduler's, taken when the first timer was set.
    EXPECT_EQ(raw->getReferenceCount(), 2u);
    node.reset();
    EXPECT_EQ(raw->getReferenceCount(), 1u) << "the scheduler keeps it";
    // Takes a hold before the timer goes. Without it, unschedule would drop the last reference and
    // the raw pointer would point to a destroyed node.
    RefPtr<TickNode> again(raw);
    again->unschedule(&TickNode::tick);
    EXPECT_EQ(raw->getReferenceCount(), 1u);
}

TEST_F(SchedulerTest, CallbacksMayChangeTimersAndRemoveTheirNode) {
    Layer* layer = runSceneWithLayer();
    auto first = Node::create();
    auto second = Node::create();
    layer->addChild(first);
    layer->addChild(second);
    std::vector<std::string> journal;

    // first unschedules itself, cancels second's timer of this very frame and adds a new timer.
    first->schedule(
        [&](float) {
            journal.push_back("first");
            first->unschedule("tick");
            // Both timers are due in frame 6 and first's runs before second's, so this cancels a
            // call that was already due in the same frame.
            second->unschedule("tick");
            first->schedule([&](float) { journal.push_back("added"); }, "added", 0);
        },
        "tick", 0.1f);
    second->schedule([&](float) { journal.push_back("second"); }, "tick", 0.1f);
    step(6);
    EXPECT_EQ(journal, (std::vector<std::string>{"first"})) << "the new timer starts in the next frame";
    step(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "added"}));

    // A timer that removes its own node (with clean-up) from the scene.
    Node* raw = second.get();
    // The raw pointer is captured by value because second is reset before the timer runs. The
    // callback still writes to the journal after the removal, so node and callback must last until
    // it returns.
    second->schedule([&, raw](float) { raw->removeFromParent(); journal.push_back("removed"); }, "remove", 0);
    second.reset();
    step(2);
    // Counts the entries rather than comparing the journal, because the added timer with interval
    // 0 goes on writing to it in both frames.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "removed"), 1);
    EXPECT_EQ(layer->getChildrenCount(), 1u);
}

TEST_F(SchedulerTest, FunctionsForTheNextFrameRunOnceAtTheStartOfTheTimers) {
    Layer* layer = runSceneWithLayer();
    std::vector<std::string> journal;
    auto node = Node::create();
    layer->addChild(node);
    node->schedule([&](float) { journal.push_back("timer"); }, "timer", 0);
    Scheduler& scheduler = Director::getInstance().getScheduler();
    scheduler.performFunctionInNextFrame([&] {
        journal.push_back("next");
        // Queued while the queued functions are running, this one must wait for the next frame;
        // run at once, a function that queues itself again would never let the frame end.
        scheduler.performFunctionInNextFrame([&] { journal.push_back("after"); });
    });
    step(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"next", "timer"}));
    // Two frames: "after" and "timer" in the first and "timer" alone in the second, so neither
    // queued function runs twice.
    step(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"next", "timer", "after", "timer", "timer"}));
}

TEST_F(SchedulerTest, TimersRunBeforeActionsInEveryFrame) {
    Layer* layer = runSceneWithLayer();
    auto node = Node::create();
    layer->addChild(node);
    std::vector<std::string> journal;
    node->schedule([&](float) { journal.push_back("timer"); }, "timer", 0);
    // The delay of 0 lets the sequence finish within one frame, and the repeat starts it again in
    // the next, so it acts once a frame like the timer beside it.
    node->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(0), CallFunc::create([&] { journal.push_back("action"); }))));
    step(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"timer", "action", "timer", "action"}));
}

// The node released by the scheduler or the action manager (at once outside a frame, at the end
// of the frame inside one) stops timers and actions of other nodes from its destructor.
TEST_F(SchedulerTest, ATargetReleasedByItsLastTimerOrActionMayStopOthers) {
    Layer* layer = runSceneWithLayer();
    auto other = Node::create();
    layer->addChild(other);
    int otherTicks = 0;
    // Used twice, because the first half of the test ends with this work wiped out and the second
    // half needs it again.
    auto addOthersWork = [&] {
        other->schedule([&](float) { ++otherTicks; }, "tick", 0);
        other->runAction(DelayTime::create(10));
    };

    addOthersWork();
    auto outside = makeRef<StopsAnotherOnDestruction>(other.get());
    // This node is on no stage, so its timer and action are paused and serve purely as holds on
    // it.
    outside->schedule([](float) {}, "tick", 1);
    outside->runAction(DelayTime::create(10));
    StopsAnotherOnDestruction* held = outside.get();
    outside.reset();
    // The actions go first and leave the timer as the single hold, so the next line must be what
    // destroys the node. The pointer held may not be used after that.
    held->stopAllActions();
    held->unschedule("tick");  // the last hold: destroyed here, outside a frame
    EXPECT_FALSE(other->isScheduled("tick"));
    EXPECT_EQ(other->getNumberOfRunningActions(), 0u);

    addOthersWork();
    auto inside = makeRef<StopsAnotherOnDestruction>(other.get());
    layer->addChild(inside);
    StopsAnotherOnDestruction* raw = inside.get();
    inside->scheduleOnce([raw](float) { raw->removeFromParent(); }, "leave", 0);
    // Besides the layer and the timer, this action holds the node too, and its removal has to give
    // up each of those holds before the destructor can run.
    inside->runAction(DelayTime::create(10));
    inside.reset();
    step(1);  // it leaves the stage in a timer and is released when the frame is done
    EXPECT_EQ(layer->getChildrenCount(), 1u);
    EXPECT_FALSE(other->isScheduled("tick"));
    EXPECT_EQ(other->getNumberOfRunningActions(), 0u);
    // The other node may have ticked in the frame just run, before the destructor stopped it, so
    // the check starts from the count so far and not from a fixed number.
    int ticksSoFar = otherTicks;
    step(3);
    EXPECT_EQ(otherTicks, ticksSoFar);
}
