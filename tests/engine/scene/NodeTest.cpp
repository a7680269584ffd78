/*
 * Checks the scene graph's nodes: the order of children and of drawing, transforms, the cascade of
 * opacity and colour, ownership, and the lifecycle with its effect on timers and actions. Plain
 * tree and transform tests work on loose nodes, which need no running scene. Tests of timers,
 * actions and stage visibility first put the nodes under a running scene and then step the
 * director. Helper nodes write their names into a list, so that an order can be compared as a
 * whole.
 */
#include <cmath>

#include "SceneTestFixture.h"
#include "engine/draw/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/actions/Actions.h"

using namespace eng;

class NodeTest : public SceneTest {};

namespace {

// Compares each coordinate with a tolerance, since sines, cosines and inverses in float do not
// give exact values.
void expectNear(Vec2 actual, Vec2 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

std::vector<std::string> namesOf(const Node* parent) {
    std::vector<std::string> names;
    for (const auto& child : parent->getChildren()) names.push_back(child->getName());
    return names;
}

RefPtr<Node> named(const std::string& name) {
    auto node = Node::create();
    node->setName(name);
    return node;
}

// Records the order of drawing.
class DrawnNode : public Node {
public:
    DrawnNode(std::string name, std::vector<std::string>* order) : _order(order) { setName(name); }
    // Draws nothing and just notes the call, so the list shows the order in which visit reaches
    // the nodes.
    void draw(Renderer&, const AffineTransform&) override { _order->push_back(getName()); }

private:
    std::vector<std::string>* _order;
};

}  // namespace

TEST_F(NodeTest, ChildrenAreOrderedByZThenByArrivalAndReorderMovesToTheEnd) {
    auto parent = Node::create();
    parent->addChild(named("a"), 1);
    parent->addChild(named("b"), -1);
    parent->addChild(named("c"), 1);
    parent->addChild(named("d"), 0, 7);
    // The order is by z: b at -1, d at 0, then a and c, which share z 1 and stay in the order they
    // were added.
    EXPECT_EQ(namesOf(parent), (std::vector<std::string>{"b", "d", "a", "c"}));
    EXPECT_EQ(parent->getChildByTag(7)->getName(), "d");
    EXPECT_EQ(parent->getChildByTag(99), nullptr);

    parent->reorderChild(parent->getChildren()[2], 1);  // "a" again at z 1: now after "c"
    EXPECT_EQ(namesOf(parent), (std::vector<std::string>{"b", "d", "c", "a"}));
    // Setting z on the child itself must re-sort the parent's list too: d moves from 0 to 5 and so
    // to the end.
    parent->getChildByTag(7)->setZOrder(5);
    EXPECT_EQ(namesOf(parent), (std::vector<std::string>{"b", "c", "a", "d"}));

    parent->removeChildByTag(7);
    EXPECT_EQ(namesOf(parent), (std::vector<std::string>{"b", "c", "a"}));
}

TEST_F(NodeTest, AddingAChildThatHasAParentIsRefused) {
    auto first = Node::create();
    auto second = Node::create();
    auto child = Node::create();
    first->addChild(child);
    // The child has a parent already, so the call changes nothing on either side.
    second->addChild(child);
    EXPECT_EQ(child->getParent(), first.get());
    EXPECT_EQ(second->getChildrenCount(), 0u);
    // A node cannot be its own child either; the count stays at the one child added before.
    first->addChild(first);
    EXPECT_EQ(first->getChildrenCount(), 1u);
}

TEST_F(NodeTest, VisitDrawsNegativeZFirstThenSelfThenTheRestAndSkipsInvisible) {
    std::vector<std::string> order;
    auto root = makeRef<DrawnNode>("root", &order);
    auto back = makeRef<DrawnNode>("back", &order);
    auto front = makeRef<DrawnNode>("front", &order);
    auto hidden = makeRef<DrawnNode>("hidden", &order);
    auto hiddenChild = makeRef<DrawnNode>("hiddenChild", &order);
    // The children are added out of drawing order on purpose, so the result must come from z and
    // not from arrival.
    root->addChild(front, 2);
    root->addChild(back, -3);
    root->addChild(hidden, 1);
    hidden->addChild(hiddenChild);
    hidden->setVisible(false);
    Renderer renderer;
    root->visit(renderer, AffineTransform::identity());
    // The hidden node takes its whole branch with it: hiddenChild has its own visible flag on and
    // is still not drawn.
    EXPECT_EQ(order, (std::vector<std::string>{"back", "root", "front"}));
}

TEST_F(NodeTest, TransformsFollowPositionAnchorScaleRotationAndOrbit) {
    // Each row gives a point in the node's own space and the place where it must land in the
    // world. The node is 40 by 20, so a centred anchor is 20, 10. Scaled by 2 and 3 about it, the
    // corner 0, 0 goes to 100 - 20 * 2 = 60 and 100 - 10 * 3 = 70.
    struct Case {
        const char* what;
        Vec2 position, anchor;
        float scaleX, scaleY, rotation, orbitZ, orbitX;
        bool ignoreAnchor;
        Vec2 local, world;
    } cases[] = {
        {"plain offset", {10, 20}, {0, 0}, 1, 1, 0, 0, 0, false, {1, 2}, {11, 22}},
        {"anchor centre", {100, 100}, {0.5f, 0.5f}, 1, 1, 0, 0, 0, false, {0, 0}, {80, 90}},
        {"anchor ignored for position", {100, 100}, {0.5f, 0.5f}, 1, 1, 0, 0, 0, true, {0, 0}, {100, 100}},
        {"scale about the anchor", {100, 100}, {0.5f, 0.5f}, 2, 3, 0, 0, 0, false, {0, 0}, {60, 70}},
        {"90 degrees clockwise", {0, 0}, {0, 0}, 1, 1, 90, 0, 0, false, {10, 0}, {0, -10}},
        {"rotation about the anchor", {100, 100}, {0.5f, 0.5f}, 1, 1, 90, 0, 0, false, {40, 20}, {110, 80}},
        {"orbit z halves the width", {100, 100}, {0.5f, 0.5f}, 1, 1, 0, 60, 0, false, {40, 20}, {110, 110}},
        {"orbit x halves the height", {100, 100}, {0.5f, 0.5f}, 1, 1, 0, 0, 60, false, {40, 30}, {120, 110}},
        {"orbit quarter turn is edge-on", {100, 100}, {0.5f, 0.5f}, 1, 1, 0, 90, 0, false, {0, 0}, {100, 90}},
    };
    // For the clockwise quarter turn about the anchor, the corner 40, 20 lies 20, 10 from it,
    // which turns into 10, -20 and lands on 110, 80. An orbit of 60 degrees about z shrinks the x
    // distance by cos 60 = 0.5: 20 becomes 10, so x is 110.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto node = Node::create();
        node->setContentSize({40, 20});
        node->setPosition(c.position);
        node->setAnchorPoint(c.anchor);
        node->setIgnoreAnchorPointForPosition(c.ignoreAnchor);
        node->setScale(c.scaleX, c.scaleY);
        node->setRotation(c.rotation);
        node->setOrbitAngles(c.orbitZ, c.orbitX);
        expectNear(node->convertToWorldSpace(c.local), c.world);
        // Edge-on, the width is zero and many local points share one world point, so there is no
        // way back to check.
        if (c.orbitZ != 90) expectNear(node->convertToNodeSpace(c.world), c.local);
    }
    auto door = Node::create();
    door->setContentSize({40, 20});
    door->setOrbitAngles(90, 0);
    // The cosine of a quarter turn in float may be a tiny value and not exactly 0, hence the
    // tolerance.
    EXPECT_NEAR(door->getBoundingBox().size.width, 0, 1e-4) << "a quarter turn ends edge-on";
    EXPECT_FLOAT_EQ(door->getBoundingBox().size.height, 20);
}

TEST_F(NodeTest, WorldConversionsChainThroughParentsAndAnchorVariants) {
    auto parent = Node::create();
    parent->setPosition(50, 60);
    parent->setScale(2);
    auto child = Node::create();
    child->setContentSize({10, 10});
    child->setAnchorPoint({0.5f, 0.5f});
    child->setPosition(5, 5);
    parent->addChild(child);
    // In the parent, the child's corner is its position minus its anchor offset: 5 - 5 = 0, so it
    // lands on the parent's own 50, 60.
    expectNear(child->convertToWorldSpace({0, 0}), {50, 60});
    // The AR variant measures from the anchor, which lies at 5, 5 in the parent. Doubled by the
    // parent's scale, that is 10 more on each axis: 60, 70.
    expectNear(child->convertToWorldSpaceAR({0, 0}), {60, 70});
    expectNear(child->convertToNodeSpaceAR({60, 70}), {0, 0});
    // The box is in the parent's space, so the parent's position and scale do not show in it.
    Rect box = child->getBoundingBox();
    EXPECT_EQ(box, Rect(0, 0, 10, 10));
    child->setScale(2);
    box = child->getBoundingBox();
    // Growth is about the anchor at 5, 5: the corner moves to 5 - 5 * 2 = -5, and the width
    // becomes 20.
    expectNear(box.origin, {-5, -5});
    EXPECT_FLOAT_EQ(box.size.width, 20);
}

TEST_F(NodeTest, OpacityAndColourCascadeOnlyWhenSwitchedOn) {
    auto parent = Node::create();
    auto child = Node::create();
    parent->addChild(child);
    parent->setOpacity(128);
    parent->setColor({255, 0, 128});
    EXPECT_EQ(child->getDisplayedOpacity(), 255) << "cascading is off by default";
    EXPECT_EQ(child->getDisplayedColor(), Color3B::white());

    parent->setCascadeOpacityEnabled(true);
    parent->setCascadeColorEnabled(true);
    // Switching the cascade on must update the existing children at once, although the parent's
    // values were set earlier.
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    EXPECT_EQ(child->getDisplayedColor(), (Color3B{255, 0, 128}));
    child->setOpacity(128);
    EXPECT_EQ(child->getOpacity(), 128);
    // The two opacities multiply: 128 * 128 / 255 is about 64. The child's own value stays 128, so
    // nothing is lost by the cascade.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);

    auto late = Node::create();
    parent->addChild(late);
    EXPECT_EQ(late->getDisplayedOpacity(), 128) << "a child added later takes the cascade";

    // With the cascade off, the child falls back to its own opacity of 128.
    parent->setCascadeOpacityEnabled(false);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
}

TEST_F(NodeTest, UserObjectIsOwnedByTheNode) {
    auto object = makeRef<Node>();
    Object* raw = object.get();
    auto node = Node::create();
    node->setUserObject(object);
    EXPECT_EQ(object->getReferenceCount(), 2u);
    // The test gives up its hold, so the node's is the last one, and the raw pointer stays usable
    // as long as the node lives.
    object.reset();
    EXPECT_EQ(node->getUserObject(), raw);
    EXPECT_EQ(raw->getReferenceCount(), 1u);
}

TEST_F(NodeTest, LifecycleReachesChildrenAndLateChildrenEnterAtOnce) {
    std::vector<std::string> journal;
    auto scene = Scene::create();
    auto parent = makeRef<JournalNode>("p", &journal);
    parent->addChild(makeRef<JournalNode>("c", &journal));
    scene->addChild(parent);
    Director::getInstance().runWithScene(scene);
    // Enter goes through the whole tree, parent before child, before the first entered call is
    // made.
    EXPECT_EQ(journal, (std::vector<std::string>{"p.enter", "c.enter", "p.entered", "c.entered"}));
    journal.clear();

    // The parent is already on stage and past both calls, so the new child gets both of them at
    // once.
    parent->addChild(makeRef<JournalNode>("late", &journal));
    EXPECT_EQ(journal, (std::vector<std::string>{"late.enter", "late.entered"}));
    journal.clear();

    // Leaving is three passes over the branch, each parent first. The test still holds the parent,
    // so it can be asked about its state afterwards.
    parent->removeFromParentAndCleanup(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"p.exitStart", "c.exitStart", "late.exitStart", "p.exit", "c.exit",
                                                 "late.exit", "p.cleanup", "c.cleanup", "late.cleanup"}));
    EXPECT_FALSE(parent->isRunning());
}

TEST_F(NodeTest, RemovalWithoutCleanupKeepsActionsAndTimersPausedForReuse) {
    Layer* layer = runSceneWithLayer();
    auto node = Node::create();
    layer->addChild(node);
    int ticks = 0;
    node->schedule([&](float) { ++ticks; }, "tick");
    node->runAction(MoveBy::create(1, {60, 0}));
    // Half of the one-second move is done: 30 frames take the node 30 of its 60 points.
    step(30);
    EXPECT_EQ(ticks, 30);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3);

    node->removeFromParentAndCleanup(false);
    step(30);
    EXPECT_EQ(ticks, 30) << "off stage the timer is paused";
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3) << "off stage the action is paused";

    // Back on stage, the same timer and action go on from where they stopped. The 30 frames spent
    // off stage are not made up, so the move ends after 60 frames on stage.
    layer->addChild(node);
    step(30);
    EXPECT_EQ(ticks, 60);
    EXPECT_NEAR(node->getPositionX(), 60, 1e-3);

    // Without an argument, removal cleans up, so the timer and any actions are gone for good.
    node->removeFromParent();
    EXPECT_FALSE(node->isScheduled("tick"));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(NodeTest, VisibleOnStageNeedsTheWholeChainVisibleUpToTheRunningScene) {
    Layer* layer = runSceneWithLayer();
    auto parent = Node::create();
    auto child = Node::create();
    parent->addChild(child);
    // Both visible flags are on here; what is missing is the link to the running scene.
    EXPECT_FALSE(child->isVisibleOnStage()) << "not attached to the running scene";
    layer->addChild(parent);
    EXPECT_TRUE(child->isVisibleOnStage());
    parent->setVisible(false);
    EXPECT_FALSE(child->isVisibleOnStage());
    parent->setVisible(true);
    layer->setVisible(false);
    // The layer is two levels above the child, so checking just the direct parent would miss it.
    EXPECT_FALSE(child->isVisibleOnStage());
}
