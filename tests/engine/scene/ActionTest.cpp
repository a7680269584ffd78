/*
 * Drives actions frame by frame on nodes of a running scene and compares the nodes' state with
 * values worked out by hand. step(n) advances n frames of 1/60 s, so 0.5 s is 30 steps, and many
 * expectations are tied to the exact frame in which an action ends, hands over or is removed. The
 * fixture supplies a layer and a node, and tests add further nodes to that layer. Journals filled
 * by callbacks or by a custom action record the order of the engine's calls, and the last test
 * changes nodes, actions and the scene from inside callbacks.
 */
#include <algorithm>
#include <cmath>
#include <functional>

#include "SceneTestFixture.h"
#include "engine/base/Log.h"
#include "engine/scene/actions/Actions.h"

using namespace eng;

namespace {

class ActionTest : public SceneTest {
protected:
    // The base set-up comes first, since the scene and layer are built on it. layer is a plain
    // pointer that adds no reference, while node is held here and stays readable after its scene
    // has been replaced.
    void SetUp() override {
        SceneTest::SetUp();
        layer = runSceneWithLayer();
        node = Node::create();
        layer->addChild(node);
    }
    Layer* layer = nullptr;
    RefPtr<Node> node;
};

using Reading = std::vector<float>;

Reading positionOf(Node* n) { return {n->getPositionX(), n->getPositionY()}; }

// ASSERT_EQ leaves just this helper, not the calling test; it keeps the loop from indexing past
// the end of a shorter list.
void expectReading(const Reading& actual, const Reading& expected, float tolerance, const char* when) {
    ASSERT_EQ(actual.size(), expected.size()) << when;
    for (size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], tolerance) << when << " [" << i << "]";
}

// A game-side action: records what the engine calls.
class RecordingAction : public ActionInterval {
public:
    // The constructor is private, so instances are handed out as counted references. The journal
    // is borrowed and has to outlive the action, which writes to it when started and stopped.
    static RefPtr<RecordingAction> create(float duration, std::vector<std::string>* journal) {
        return RefPtr<RecordingAction>(new RecordingAction(duration, journal));
    }
    RefPtr<Action> clone() const override { return create(_duration, _journal); }
    void startWithTarget(Node* target) override {
        ActionInterval::startWithTarget(target);
        _journal->push_back("start");
    }
    // Collects the progress handed in with each update, where 1 is the end, and leaves the target
    // untouched.
    void update(float t) override { progress.push_back(t); }
    void stop() override {
        _journal->push_back("stop");
        ActionInterval::stop();
    }
    std::vector<float> progress;

private:
    RecordingAction(float duration, std::vector<std::string>* journal) : ActionInterval(duration), _journal(journal) {}
    std::vector<std::string>* _journal;
};

}  // namespace

TEST_F(ActionTest, IntervalActionsReachTheirMidpointsAndEndStates) {
    // midFrame is half the duration in frames: 30 for 1 s, 36 for 1.2 s. Start values come from
    // the prepared node, so prepare must precede runAction: ScaleBy 0.25 from 0.5 ends at 0.5 ·
    // 0.25 = 0.125 and passes (0.5 + 0.125) / 2 = 0.3125. RotateTo from 350 to 10 turns up by 20°
    // and ends at 370, not wrapped to 10. FadeIn ignores the 200 it finds and runs from 0 to 255.
    struct Case {
        const char* what;
        std::function<void(Node*)> prepare;
        std::function<RefPtr<FiniteTimeAction>()> make;
        std::function<Reading(Node*)> read;
        int midFrame;
        Reading mid, end;
    } cases[] = {
        {"MoveTo", [](Node* n) { n->setPosition(10, 20); }, [] { return MoveTo::create(1, {110, 220}); }, positionOf,
         30, {60, 120}, {110, 220}},
        {"MoveBy", [](Node* n) { n->setPosition(10, 20); }, [] { return MoveBy::create(0.5f, {-30, 60}); },
         positionOf, 15, {-5, 50}, {-20, 80}},
        {"ScaleTo uniform", [](Node*) {}, [] { return ScaleTo::create(1, 3); },
         [](Node* n) { return Reading{n->getScaleX(), n->getScaleY()}; }, 30, {2, 2}, {3, 3}},
        {"ScaleTo per axis", [](Node*) {}, [] { return ScaleTo::create(1, 0.5f, 2); },
         [](Node* n) { return Reading{n->getScaleX(), n->getScaleY()}; }, 30, {0.75f, 1.5f}, {0.5f, 2}},
        {"ScaleBy multiplies", [](Node* n) { n->setScale(0.5f); }, [] { return ScaleBy::create(1, 0.25f); },
         [](Node* n) { return Reading{n->getScaleX()}; }, 30, {0.3125f}, {0.125f}},
        {"RotateTo goes the short way", [](Node* n) { n->setRotation(350); }, [] { return RotateTo::create(1, 10); },
         [](Node* n) { return Reading{n->getRotation()}; }, 30, {360}, {370}},
        {"RotateBy", [](Node* n) { n->setRotation(10); }, [] { return RotateBy::create(1, -90); },
         [](Node* n) { return Reading{n->getRotation()}; }, 30, {-35}, {-80}},
        {"FadeIn starts from transparent", [](Node* n) { n->setOpacity(200); }, [] { return FadeIn::create(1); },
         [](Node* n) { return Reading{float(n->getOpacity())}; }, 30, {128}, {255}},
        {"FadeOut", [](Node*) {}, [] { return FadeOut::create(1); },
         [](Node* n) { return Reading{float(n->getOpacity())}; }, 30, {128}, {0}},
        {"FadeTo from the present opacity", [](Node* n) { n->setOpacity(200); }, [] { return FadeTo::create(1, 100); },
         [](Node* n) { return Reading{float(n->getOpacity())}; }, 30, {150}, {100}},
        {"TintTo", [](Node* n) { n->setColor({255, 0, 100}); }, [] { return TintTo::create(1, 55, 200, 100); },
         [](Node* n) {
             Color3B c = n->getColor();
             return Reading{float(c.r), float(c.g), float(c.b)};
         },
         30, {155, 100, 100}, {55, 200, 100}},
        {"JumpTo: top of the single hop", [](Node* n) { n->setPosition(0, 0); },
         [] { return JumpTo::create(1, {100, 0}, 80, 1); }, positionOf, 30, {50, 80}, {100, 0}},
        {"JumpBy: two hops land between", [](Node* n) { n->setPosition(0, 10); },
         [] { return JumpBy::create(1, {0, 40}, 50, 2); }, positionOf, 30, {0, 30}, {0, 50}},
        {"OrbitCamera: quarter turn about the vertical axis", [](Node*) {},
         [] { return OrbitCamera::create(1.2f, 1, 0, 0, 90, 0, 0); },
         [](Node* n) { return Reading{n->getOrbitAngleZ(), n->getOrbitAngleX()}; }, 36, {45, 0}, {90, 0}},
        {"OrbitCamera: back from -90", [](Node*) {}, [] { return OrbitCamera::create(1.2f, 1, 0, -90, 90, 0, 0); },
         [](Node* n) { return Reading{n->getOrbitAngleZ()}; }, 36, {-45}, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto target = Node::create();
        layer->addChild(target);
        c.prepare(target);
        auto action = c.make();
        target->runAction(action);
        step(c.midFrame);
        // The wide tolerance allows for opacity and colour being whole numbers: half of 255 is
        // 127.5 and may read 127 or 128.
        expectReading(c.read(target), c.mid, 0.51f, "midpoint");
        step(c.midFrame);
        expectReading(c.read(target), c.end, 1e-3f, "end");
        EXPECT_EQ(target->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(ActionTest, JumpFollowsTheParabolaOfEachHop) {
    auto action = JumpBy::create(1, {120, 0}, 50, 2);
    node->runAction(action);
    // With 2 hops over 60 frames each hop lasts 30 frames: y = 50 · 4 · f · (1 − f).
    for (int frame = 1; frame <= 60; ++frame) {
        step(1);
        float t = frame / 60.0f;
        // f is the progress within the present hop. At frame 15, t = 0.25 and f = 0.5 give y = 50,
        // the top; at frame 30 the next hop begins at f = 0. Rounding may leave f near 0 or near 1
        // at a landing, but both give a height near 0.
        float f = std::fmod(t * 2, 1.0f);
        ASSERT_NEAR(node->getPositionY(), 200 * f * (1 - f), 1e-2) << "frame " << frame;
        ASSERT_NEAR(node->getPositionX(), 120 * t, 1e-2) << "frame " << frame;
    }
}

TEST_F(ActionTest, SplinesPassThroughEveryControlPoint) {
    std::vector<Vec2> points = {{10, 10}, {60, 200}, {160, 90}, {160, 20}};
    struct Case {
        const char* what;
        RefPtr<CardinalSplineTo> action;
    } cases[] = {
        {"tension 0", CardinalSplineTo::create(1.2f, points, 0)},
        {"catmull-rom", CatmullRomTo::create(1.2f, points)},
        {"tension 1", CardinalSplineTo::create(1.2f, points, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto target = Node::create();
        layer->addChild(target);
        target->runAction(c.action);
        for (size_t k = 1; k < points.size(); ++k) {
            step(24);  // each of the three segments lasts 0.4 s
            expectReading(positionOf(target), {points[k].x, points[k].y}, 1e-2f, "control point");
        }
    }
    // CatmullRomTo carries tension 0.5, so its path lies between the straight segments and the
    // tension 0 curve computed below.
    EXPECT_FLOAT_EQ(CatmullRomTo::create(1, points)->getTension(), 0.5f);
    // Tension 1 is a straight segment; smaller tensions bow out with the neighbouring points.
    Vec2 straight = CardinalSplineTo::splineAt(points[0], points[1], points[2], points[3], 1, 0.5f);
    EXPECT_NEAR(straight.x, 110, 1e-3);
    EXPECT_NEAR(straight.y, 145, 1e-3);
    // Tension 0 is the Catmull-Rom curve: its midpoint is (−p0 + 9·p1 + 9·p2 − p3) / 16.
    Vec2 round = CardinalSplineTo::splineAt(points[0], points[1], points[2], points[3], 0, 0.5f);
    // x = (−10 + 540 + 1440 − 160) / 16 = 113.125 and y = (−10 + 1800 + 810 − 20) / 16 = 161.25.
    EXPECT_NEAR(round.x, 113.125f, 1e-3);
    EXPECT_NEAR(round.y, 161.25f, 1e-3);
    Vec2 half = CardinalSplineTo::splineAt(points[0], points[1], points[2], points[3], 0.5f, 0.5f);
    EXPECT_NEAR(half.x, (110 + 113.125f) / 2, 1e-3) << "tension 0.5 lies halfway between";
}

TEST_F(ActionTest, EasesReshapeTheProgress) {
    // atHalf is the eased progress at t = 0.5. EaseIn raises t to the rate, 0.5² = 0.25, and
    // EaseOut to the rate's inverse, so EaseOut 2 and EaseIn 0.5 agree at √0.5 ≈ 0.707. EaseBackIn
    // follows t² · (2.70158 · t − 1.70158), about −0.088 here, and EaseBackOut mirrors it to
    // 1.088, so at half time both put the node outside its 0…100 path.
    struct Case {
        const char* what;
        std::function<RefPtr<ActionInterval>(ActionInterval*)> ease;
        float atHalf;
    } cases[] = {
        {"EaseIn rate 2", [](ActionInterval* a) { return EaseIn::create(a, 2); }, 0.25f},
        {"EaseOut rate 2", [](ActionInterval* a) { return EaseOut::create(a, 2); }, std::sqrt(0.5f)},
        {"EaseIn rate 0.5", [](ActionInterval* a) { return EaseIn::create(a, 0.5f); }, std::sqrt(0.5f)},
        {"EaseBackIn", [](ActionInterval* a) { return EaseBackIn::create(a); }, 0.25f * (0.5f * 2.70158f - 1.70158f)},
        {"EaseBackOut", [](ActionInterval* a) { return EaseBackOut::create(a); },
         1 + 0.25f * (-0.5f * 2.70158f + 1.70158f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto target = Node::create();
        layer->addChild(target);
        // The MoveBy reference is a temporary that ends with this statement, so the ease has to
        // hold its inner action itself.
        target->runAction(c.ease(MoveBy::create(1, {100, 0})));
        step(30);
        EXPECT_NEAR(target->getPositionX(), 100 * c.atHalf, 0.1f);
        step(30);
        EXPECT_NEAR(target->getPositionX(), 100, 1e-3);
    }
}

TEST_F(ActionTest, BackEasesOvershootByTheStandardAmount) {
    auto out = Node::create();
    auto in = Node::create();
    layer->addChild(out);
    layer->addChild(in);
    out->runAction(EaseBackOut::create(MoveBy::create(1, {100, 0})));
    in->runAction(EaseBackIn::create(MoveBy::create(1, {100, 0})));
    float highest = 0, lowest = 0;
    // Sampled each frame because the extremes are not at half time: the inward ease is lowest at t
    // ≈ 0.42 and the outward one highest at t ≈ 0.58. The exact extreme may fall between two
    // frames, which the tolerance of 0.2 absorbs.
    for (int i = 0; i < 60; ++i) {
        step(1);
        highest = std::max(highest, out->getPositionX());
        lowest = std::min(lowest, in->getPositionX());
    }
    // The 1.70158 overshoot peaks at 10 % beyond the end (and 10 % before the start).
    EXPECT_NEAR(highest, 110, 0.2f);
    EXPECT_NEAR(lowest, -10, 0.2f);
    EXPECT_NEAR(out->getPositionX(), 100, 1e-3);
    EXPECT_NEAR(in->getPositionX(), 100, 1e-3);
}

TEST_F(ActionTest, SequenceStartsEachActionInTheFrameThePreviousEnds) {
    std::vector<std::pair<std::string, unsigned>> calls;
    // While a callback runs, getTotalFrames() still counts the finished frames, so 1 is added to
    // name the current one. name is captured by value because mark's parameter is gone when the
    // call is made.
    auto mark = [&](const char* name) {
        return CallFunc::create([&calls, name] { calls.emplace_back(name, Director::getInstance().getTotalFrames() + 1); });
    };
    node->runAction(Sequence::create(MoveBy::create(0.5f, {30, 0}), mark("a"), MoveBy::create(0.25f, {0, 15}),
                                     mark("b"), mark("c"), DelayTime::create(0.1f), mark("d")));
    // In frames: the first move ends at 30 together with a, the second takes 15 and ends at 45
    // with b and c, and the delay of 6 brings d to 51. The instant calls use up no frame of their
    // own.
    step(29);
    EXPECT_TRUE(calls.empty());
    EXPECT_NEAR(node->getPositionX(), 29, 1e-3);
    step(1);
    EXPECT_EQ(calls, (std::vector<std::pair<std::string, unsigned>>{{"a", 30}}));
    EXPECT_NEAR(node->getPositionX(), 30, 1e-4) << "the move ends exactly at its frame";
    EXPECT_NEAR(node->getPositionY(), 0, 1e-4) << "the next move starts from zero progress";
    step(1);
    EXPECT_NEAR(node->getPositionY(), 1, 1e-3);
    step(14);
    EXPECT_EQ(calls, (std::vector<std::pair<std::string, unsigned>>{{"a", 30}, {"b", 45}, {"c", 45}}));
    step(6);
    EXPECT_EQ(calls.back(), (std::pair<std::string, unsigned>{"d", 51}));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, ActionsStartedByTimersOrCallbacksBeginAtTheirStartState) {
    // Started from a timer in frame 10: the first drawn state is the start; it ends 30 frames on.
    auto fader = Node::create();
    layer->addChild(fader);
    // The timer fires in frame 10 and the fade is not advanced in that same frame, hence opacity 0
    // after step(10). Its 30 frames end at frame 40: 29 more steps leave it short and the next
    // completes it.
    fader->scheduleOnce([&](float) { fader->runAction(FadeIn::create(0.5f)); }, "fade", 10 / 60.0f);
    step(10);
    EXPECT_EQ(fader->getOpacity(), 0);
    EXPECT_EQ(fader->getNumberOfRunningActions(), 1u);
    step(29);
    EXPECT_LT(fader->getOpacity(), 255);
    step(1);
    EXPECT_EQ(fader->getOpacity(), 255);
    EXPECT_EQ(fader->getNumberOfRunningActions(), 0u);

    // Chained from a call-back of another node's sequence.
    auto second = Node::create();
    layer->addChild(second);
    node->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] {
                                         second->runAction(MoveBy::create(0.1f, {6, 0}));
                                     })));
    // The delay ends in frame 6 and starts the other node's move, which has made no progress yet;
    // 6 frames later it is complete.
    step(6);
    EXPECT_NEAR(second->getPositionX(), 0, 1e-4);
    step(6);
    EXPECT_NEAR(second->getPositionX(), 6, 1e-4);
    EXPECT_EQ(second->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, SpawnRunsTogetherAndStopsEachAtItsEnd) {
    std::vector<std::string> journal;
    auto recording = RecordingAction::create(0.5f, &journal);
    node->runAction(Spawn::create(MoveBy::create(0.25f, {15, 0}), ScaleTo::create(1, 2), recording, Show::create()));
    // runAction starts the spawned actions at once, before any frame has passed.
    EXPECT_EQ(journal, (std::vector<std::string>{"start"}));
    step(15);
    EXPECT_NEAR(node->getPositionX(), 15, 1e-4);
    EXPECT_NEAR(node->getScale(), 1.25f, 1e-3);
    step(15);
    EXPECT_EQ(journal, (std::vector<std::string>{"start", "stop"}));
    EXPECT_FLOAT_EQ(recording->progress.back(), 1);
    // The spawn counts as one action on the node and lasts as long as its longest part, the 60
    // frame scale, though the recording was stopped at 30.
    step(29);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    step(1);
    EXPECT_FLOAT_EQ(node->getScale(), 2);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, RepeatsCarryTheLeftoverTime) {
    int count = 0;
    node->runAction(Repeat::create(Sequence::create(MoveBy::create(0.1f, {6, 0}), CallFunc::create([&] { ++count; })), 3));
    step(6);
    EXPECT_EQ(count, 1);
    step(12);
    EXPECT_EQ(count, 3);
    EXPECT_NEAR(node->getPositionX(), 18, 1e-3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);

    // Breathing: two 0.35 s scales back and forth without end.
    auto breathing = Node::create();
    layer->addChild(breathing);
    int breaths = 0;
    breathing->runAction(RepeatForever::create(Sequence::create(
        ScaleTo::create(0.35f, 1.2f), ScaleTo::create(0.35f, 1.0f), CallFunc::create([&] { ++breaths; }))));
    // 0.35 s is 21 frames, so a breath is 42. Over 4200 frames, one lost or extra frame per pass
    // would add up to about 100, so the count is right only if a pass hands its leftover time to
    // the next.
    step(42 * 100);
    EXPECT_EQ(breaths, 100) << "each breath lasts exactly 42 frames";
    EXPECT_NEAR(breathing->getScale(), 1.0f, 1e-4);
    step(21);
    EXPECT_NEAR(breathing->getScale(), 1.2f, 1e-4);
    EXPECT_EQ(breathing->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionTest, BlinkTogglesAndRestoresVisibility) {
    std::vector<bool> seen;
    node->runAction(Blink::create(1, 2));
    for (int i = 0; i < 60; ++i) {
        step(1);
        seen.push_back(node->isVisible());
    }
    // Each blink: hidden for its first half, shown for its second.
    EXPECT_FALSE(seen[5]);
    EXPECT_TRUE(seen[20]);
    EXPECT_FALSE(seen[35]);
    EXPECT_TRUE(seen[50]);
    EXPECT_TRUE(node->isVisible());

    node->runAction(RepeatForever::create(Blink::create(0.6f, 1)));
    // Frame 10 lies in the hidden first 18 frames of a 36 frame blink, so the stop comes while the
    // node is invisible.
    step(10);
    EXPECT_FALSE(node->isVisible());
    node->stopAllActions();
    EXPECT_TRUE(node->isVisible()) << "stopping restores the visibility";
}

TEST_F(ActionTest, InstantActionsAndCallbackForms) {
    class Receiver : public Node {
    public:
        void done() { ++calls; }
        void doneWith(Node* n) { last = n; }
        int calls = 0;
        Node* last = nullptr;
    };
    auto receiver = makeRef<Receiver>();
    Receiver* raw = receiver.get();
    // The closing delay keeps the sequence running past the first step. Its two member callbacks
    // hold the receiver, so raw stays readable below after the test has given up its own
    // reference.
    node->runAction(Sequence::create(Hide::create(), CallFunc::create(raw, &Receiver::done),
                                     CallFuncN::create(raw, &Receiver::doneWith), DelayTime::create(0.5f)));
    EXPECT_EQ(raw->getReferenceCount(), 3u) << "the member forms hold their target";
    receiver.reset();
    step(1);
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(raw->calls, 1);
    EXPECT_EQ(raw->last, node.get());
    node->runAction(Show::create());
    step(1);
    EXPECT_TRUE(node->isVisible());

    auto doomed = Node::create();
    layer->addChild(doomed);
    doomed->runAction(Sequence::create(DelayTime::create(0.1f), RemoveSelf::create()));
    step(6);
    EXPECT_EQ(doomed->getParent(), nullptr);
    EXPECT_EQ(doomed->getReferenceCount(), 1u) << "only this test holds it now";
}

TEST_F(ActionTest, TagsStopAndCount) {
    auto moving = MoveBy::create(1, {60, 0});
    moving->setTag(7);
    node->runAction(moving);
    node->runAction(ScaleTo::create(1, 2))->setTag(8);
    node->runAction(RotateBy::create(1, 90))->setTag(8);
    EXPECT_EQ(node->getNumberOfRunningActions(), 3u);
    EXPECT_EQ(node->getActionByTag(7), moving.get());
    // Two actions carry tag 8 and the one added first goes: the scale is dropped while the
    // rotation turns on, reaching 90 · 30 / 60 = 45 after 30 frames.
    node->stopActionByTag(8);
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u) << "one action per stop by tag";
    node->stopAction(moving);
    EXPECT_EQ(node->getActionByTag(7), nullptr);
    step(30);
    EXPECT_EQ(node->getPositionX(), 0);
    EXPECT_NEAR(node->getRotation(), 45, 1e-3);
    node->stopAllActions();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    step(30);
    EXPECT_NEAR(node->getRotation(), 45, 1e-3);
}

TEST_F(ActionTest, ClonesRunIndependentlyAndReversesUndo) {
    auto path = Sequence::create(MoveBy::create(0.5f, {30, 0}), JumpBy::create(0.5f, {0, 30}, 20, 1),
                                 ScaleBy::create(0.5f, 2), RotateBy::create(0.5f, 90));
    auto other = Node::create();
    layer->addChild(other);
    node->runAction(path);
    other->runAction(cloneAction(path.get()));
    step(120);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3);
    EXPECT_NEAR(other->getPositionY(), 30, 1e-3);
    EXPECT_FLOAT_EQ(other->getScale(), 2);
    // The reverse undoes the parts from last to first: rotation by −90, scale by 1/2, then the
    // jump and the move back, again in 2 s or 120 frames.
    RefPtr<FiniteTimeAction> back = path->reverse();
    ASSERT_TRUE(back);
    EXPECT_FLOAT_EQ(back->getDuration(), 2);
    node->runAction(back);
    step(120);
    EXPECT_NEAR(node->getPositionX(), 0, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 0, 1e-3);
    EXPECT_NEAR(node->getScale(), 1, 1e-5);
    EXPECT_NEAR(node->getRotation(), 0, 1e-3);

    LogCapture capture;
    // MoveTo names an end point but no offset, so there is nothing to turn round and reverse()
    // gives null. One such part, here JumpTo, makes the whole sequence irreversible.
    EXPECT_FALSE(MoveTo::create(1, {0, 0})->reverse());
    EXPECT_FALSE(Sequence::create(MoveBy::create(1, {1, 0}), JumpTo::create(1, {0, 0}, 1, 1))->reverse());
    EXPECT_TRUE(capture.contains("no reverse"));
}

TEST_F(ActionTest, SubclassedIntervalActionsGetStartUpdatesAndOneStop) {
    std::vector<std::string> journal;
    auto finished = RecordingAction::create(0.1f, &journal);
    node->runAction(finished);
    step(6);
    EXPECT_EQ(journal, (std::vector<std::string>{"start", "stop"}));
    // Six frames give six updates and none for progress 0, so index 2 is frame 3 with 3 / 6 = 0.5.
    ASSERT_EQ(finished->progress.size(), 6u);
    EXPECT_NEAR(finished->progress[2], 0.5f, 1e-4);
    EXPECT_FLOAT_EQ(finished->progress.back(), 1);

    journal.clear();
    auto interrupted = RecordingAction::create(1, &journal);
    node->runAction(interrupted);
    // Three of 60 frames pass before the stop; the next three add neither an update nor a second
    // stop.
    step(3);
    node->stopAction(interrupted);
    step(3);
    EXPECT_EQ(journal, (std::vector<std::string>{"start", "stop"})) << "removal stops it once";
    EXPECT_EQ(interrupted->progress.size(), 3u);
}

TEST_F(ActionTest, CallbacksMayStopActionsRemoveNodesAndReplaceTheScene) {
    // A call-back that stops every action of its own node ends the sequence there.
    std::vector<std::string> journal;
    node->runAction(Sequence::create(CallFunc::create([&] {
                                         journal.push_back("first");
                                         // Stops the very sequence that is running this callback,
                                         // so the part behind it is skipped although it takes no
                                         // time and was due in the same frame.
                                         node->stopAllActions();
                                     }),
                                     CallFunc::create([&] { journal.push_back("never"); })));
    step(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"first"}));

    // A call-back that removes its own node, held by nothing else, with clean-up.
    class Flagged : public Node {
    public:
        // The flag is borrowed and written by the destructor, so it has to outlive the node.
        explicit Flagged(bool* destroyed) : _destroyed(destroyed) {}
        ~Flagged() override { *_destroyed = true; }

    private:
        bool* _destroyed;
    };
    bool destroyed = false;
    auto alone = makeRef<Flagged>(&destroyed);
    layer->addChild(alone);
    alone->runAction(Sequence::create(DelayTime::create(0.05f), CallFuncN::create([&](Node* n) {
                                          // The layer held the node's last lasting reference, and
                                          // this call drops it. The journal entry that follows
                                          // still goes through the lambda's captures, so the
                                          // running action, like the node, must live until the
                                          // callback returns. The parallel MoveBy goes with the
                                          // same removal.
                                          n->removeFromParent();
                                          journal.push_back("removed");
                                      }),
                                      CallFunc::create([&] { journal.push_back("after removal"); })));
    alone->runAction(MoveBy::create(1, {10, 0}));
    alone.reset();
    step(5);
    EXPECT_EQ(journal.back(), "removed");
    EXPECT_EQ(layer->getChildrenCount(), 1u);
    EXPECT_TRUE(destroyed) << "released once its call-back returned";

    // A call-back that replaces the scene: the old scene's actions stop, the new one runs.
    auto nextScene = Scene::create();
    auto nextNode = Node::create();
    nextScene->addChild(nextNode);
    nextNode->runAction(MoveBy::create(0.5f, {30, 0}));
    // The swap happens within one step, and the move queued behind it is dropped with the old
    // scene's actions. The lambda captures nextScene by reference, which holds because it runs
    // while this test is still stepping.
    node->runAction(Sequence::create(CallFunc::create([&] { Director::getInstance().replaceScene(nextScene); }),
                                     MoveBy::create(1, {60, 0})));
    step(1);
    EXPECT_EQ(Director::getInstance().getRunningScene(), nextScene.get());
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    step(30);
    EXPECT_NEAR(nextNode->getPositionX(), 30, 1e-3);
}
