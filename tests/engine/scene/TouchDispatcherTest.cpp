/*
 * Sends touches and back keys through the dispatchers and checks which layers hear them, in what
 * order, and what changes when layers come or go during a dispatch. The test layers write their
 * calls into one shared journal, so comparing it with an expected list checks the choice and the
 * order at once. A layer registers once it is on a running scene, so the fixture starts the scene
 * before a test adds layers. Hooks let a test change the scene from inside a callback.
 */
#include <functional>

#include "SceneTestFixture.h"
#include "engine/scene/KeypadDispatcher.h"
#include "engine/scene/Touch.h"
#include "engine/scene/TouchDispatcher.h"

using namespace eng;

namespace {

// A layer that records every touch call as "<name>.<phase>" and can run a hook in each phase.
class ProbeLayer : public Layer {
public:
    ProbeLayer(std::string name, std::vector<std::string>* journal, bool claims, int priority = 0,
               bool swallows = true)
        : _journal(journal), _claims(claims) {
        setName(name);
        setTouchPriority(priority);
        setSwallowsTouches(swallows);
        setTouchEnabled(true);
    }
    // The call is noted before the hook runs, so the entry stands even if the hook removes this
    // very layer. The answer is fixed at construction.
    bool onTouchBegan(Touch* touch) override {
        note("began");
        if (onBegan) onBegan(touch);
        return _claims;
    }
    void onTouchMoved(Touch* touch) override {
        note("moved");
        if (onMoved) onMoved(touch);
    }
    void onTouchEnded(Touch*) override { note("ended"); }
    void onTouchCancelled(Touch*) override { note("cancelled"); }
    void keyBackClicked() override {
        note("back");
        if (onBack) onBack();
    }

    std::function<void(Touch*)> onBegan, onMoved;
    std::function<void()> onBack;

private:
    void note(const char* phase) { _journal->push_back(getName() + "." + phase); }
    std::vector<std::string>* _journal;
    bool _claims;
};

// Registers at a fixed priority without swallowing, as a paged layer does.
class WatchingLayer : public ProbeLayer {
public:
    using ProbeLayer::ProbeLayer;
    // The priority and swallowing given to the constructor do not count here: a layer built with
    // the defaults 0 and true is still found at -138, not swallowing.
    void registerWithTouchDispatcher() override {
        Director::getInstance().getTouchDispatcher().addTargetedDelegate(this, -138, false);
    }
};

class TouchTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        scene = Scene::create();
        Director::getInstance().runWithScene(scene);
    }
    // The local reference ends with this call, so the returned plain pointer relies on the scene's
    // reference and may dangle once the layer is removed.
    ProbeLayer* add(const std::string& name, bool claims, int priority = 0, bool swallows = true) {
        auto layer = makeRef<ProbeLayer>(name, &journal, claims, priority, swallows);
        scene->addChild(layer);
        return layer;
    }
    TouchDispatcher& dispatcher() { return Director::getInstance().getTouchDispatcher(); }
    void began() { dispatcher().touchesBegan({touch}); }
    void moved(Vec2 to) {
        touch->moveTo(to);
        dispatcher().touchesMoved({touch});
    }
    void ended() { dispatcher().touchesEnded({touch}); }
    void cancelled() { dispatcher().touchesCancelled({touch}); }

    RefPtr<Scene> scene;
    RefPtr<Touch> touch = makeRef<Touch>(1, Vec2(100, 100));
    std::vector<std::string> journal;
};

using Journal = std::vector<std::string>;

}  // namespace

TEST_F(TouchTest, HandlersAreAskedByPriorityThenNewestFirstAndSwallowingStops) {
    struct HandlerSetup {
        const char* name;
        bool claims;
        int priority;
        bool swallows;
    };
    struct Case {
        const char* what;
        std::vector<HandlerSetup> layers;  // in order of registration
        Journal expected;
    } cases[] = {
        {"lower priority first", {{"a", false, 0, true}, {"b", false, -128, true}}, {"b.began", "a.began"}},
        {"equal priority: newest first", {{"a", false, 0, true}, {"b", false, 0, true}}, {"b.began", "a.began"}},
        {"a swallowing claim stops", {{"a", false, 0, true}, {"b", true, -129, true}}, {"b.began", "b.ended"}},
        {"a claim without swallowing passes on",
         {{"a", true, 0, true}, {"b", true, -138, false}},
         {"b.began", "a.began", "b.ended", "a.ended"}},
        {"refusing swallows nothing", {{"a", true, 0, true}, {"b", false, -129, true}},
         {"b.began", "a.began", "a.ended"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The layers of the previous case must leave first, or they would be asked for this touch
        // too and add entries.
        scene->removeAllChildren();
        journal.clear();
        for (const HandlerSetup& l : c.layers) add(l.name, l.claims, l.priority, l.swallows);
        // In the third case b swallows at -129, so a hears neither phase. In the fourth b claims
        // at -138 without swallowing, so a is asked too and both get the end, again by priority.
        began();
        ended();
        EXPECT_EQ(journal, c.expected);
    }
}

TEST_F(TouchTest, MovesAndEndsGoOnlyToHandlersThatClaimedTheTouch) {
    add("refuses", false, 10);
    add("claims", true, 0, false);
    began();
    moved({110, 100});
    ended();
    moved({120, 100});  // after the end nobody holds the touch
    EXPECT_EQ(journal, (Journal{"claims.began", "refuses.began", "claims.moved", "claims.ended"}));
    // The move that nobody holds still updates the touch: from 110 to 120 gives a delta of 10. Its
    // y of 100 counts from the top, so in a window 480 high it becomes 480 - 100 = 380.
    EXPECT_EQ(touch->getDelta(), Vec2(10, 0));
    EXPECT_EQ(touch->getLocation(), Vec2(120, 380)) << "window coordinates have their origin bottom left";
}

// The pager is asked first (-138 before -128) and does not swallow, so the button claims the touch
// as well. On the first move the pager's hook cancels both claims and takes the touch back. The
// button's claim is gone before its turn, so it gets a cancel but no move.
TEST_F(TouchTest, AStolenSwipeCancelsTheOthersAndIsClaimedAfterItsBeginning) {
    ProbeLayer* button = add("button", true, -128);
    auto pager = makeRef<WatchingLayer>("pager", &journal, true);
    scene->addChild(pager);
    pager->onMoved = [&](Touch* t) {
        // While the move is being dispatched: cancel the touch for everyone, then keep it.
        dispatcher().touchesCancelled({t});
        EXPECT_TRUE(dispatcher().claimTouch(pager, t));
        EXPECT_FALSE(dispatcher().claimTouch(pager, t)) << "already claimed";
    };
    began();
    moved({140, 100});
    // With the hook still set, the next move would cancel the touch again.
    pager->onMoved = nullptr;
    moved({160, 100});
    ended();
    EXPECT_EQ(journal, (Journal{"pager.began", "button.began", "pager.moved", "pager.cancelled", "button.cancelled",
                                "pager.moved", "pager.ended"}));
    EXPECT_FALSE(dispatcher().findHandler(button)->hasClaimed(touch));
}

TEST_F(TouchTest, ACancelReachesEveryHandlerThatClaimedTheTouch) {
    add("low", true, 10, false);
    add("high", true, 0, false);
    add("none", false, 5, false);
    began();
    cancelled();
    // The cancel has dropped both claims, so this end finds no taker.
    ended();
    EXPECT_EQ(journal, (Journal{"high.began", "none.began", "low.began", "high.cancelled", "low.cancelled"}));
}

TEST_F(TouchTest, AHandlerRemovingItselfOrItsLayerMidDispatchGetsNothingMore) {
    ProbeLayer* first = add("first", true, 10, false);
    ProbeLayer* second = add("second", true, 0, false);
    second->onBegan = [&](Touch*) { first->removeFromParent(); };  // a later handler of this dispatch
    // second (0) runs before first (10), so the removal takes effect within the same dispatch and
    // first is not even asked.
    began();
    ended();
    EXPECT_EQ(journal, (Journal{"second.began", "second.ended"}));

    journal.clear();
    second->onBegan = [&](Touch*) { second->removeFromParent(); };  // itself, while claiming
    ProbeLayer* third = add("third", true, 20, false);
    // second returns true after removing itself, yet that claim is not kept: the move and the end
    // reach third alone.
    began();
    moved({101, 100});
    ended();
    EXPECT_EQ(journal, (Journal{"second.began", "third.began", "third.moved", "third.ended"}));
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    EXPECT_EQ(dispatcher().findHandler(second), nullptr);
    (void)third;
}

TEST_F(TouchTest, HandlersAddedDuringADispatchStartWithTheNextTouch) {
    ProbeLayer* opener = add("opener", true, 0);
    opener->onBegan = [&](Touch*) {
        if (!scene->getChildByTag(5)) scene->addChild(makeRef<ProbeLayer>("popup", &journal, true, -129), 0, 5);
    };
    // The popup's -129 would put it ahead of the opener's 0, but the touch under way passes it by,
    // and the end goes to the opener.
    began();
    ended();
    EXPECT_EQ(journal, (Journal{"opener.began", "opener.ended"}));
    journal.clear();
    began();
    ended();
    EXPECT_EQ(journal, (Journal{"popup.began", "popup.ended"}));
}

TEST_F(TouchTest, ReplacingTheSceneFromATouchIsSafe) {
    ProbeLayer* layer = add("old", true, 0);
    auto next = Scene::create();
    auto nextLayer = makeRef<ProbeLayer>("new", &journal, true);
    next->addChild(nextLayer);
    layer->onBegan = [&](Touch*) {
        Director::getInstance().replaceScene(next);
        // Takes the layer out of its scene while its own onTouchBegan is still running. Its claim
        // then counts for nothing, so the following end adds no entry.
        scene->removeAllChildren();
    };
    began();
    ended();
    scene.reset();
    // A frame runs before the next touch, so that the new scene is on stage and its layer
    // registered when the touch arrives.
    step(1);
    began();
    ended();
    EXPECT_EQ(journal, (Journal{"old.began", "new.began", "new.ended"}));
}

TEST_F(TouchTest, DispatchCanBeSwitchedOff) {
    add("a", true);
    // Touches sent while dispatching is off are dropped, not stored: the journal later holds just
    // the second pair.
    dispatcher().setDispatchEvents(false);
    began();
    ended();
    EXPECT_TRUE(journal.empty());
    dispatcher().setDispatchEvents(true);
    began();
    ended();
    EXPECT_EQ(journal, (Journal{"a.began", "a.ended"}));
}

TEST_F(TouchTest, LayersRegisterOnlyWhileOnStageAndEnabled) {
    auto layer = makeRef<ProbeLayer>("a", &journal, true);
    EXPECT_EQ(dispatcher().findHandler(layer), nullptr) << "not on stage";
    scene->addChild(layer);
    ASSERT_NE(dispatcher().findHandler(layer), nullptr);
    EXPECT_EQ(dispatcher().findHandler(layer)->getPriority(), 0);
    layer->setTouchPriority(-130);
    EXPECT_EQ(dispatcher().findHandler(layer)->getPriority(), -130);
    layer->setTouchEnabled(false);
    EXPECT_EQ(dispatcher().findHandler(layer), nullptr);
    layer->setTouchEnabled(true);
    EXPECT_NE(dispatcher().findHandler(layer), nullptr);
    // Leaving the stage is enough to unregister, even when no cleanup is asked for.
    layer->removeFromParentAndCleanup(false);
    EXPECT_EQ(dispatcher().findHandler(layer), nullptr);

    auto pager = makeRef<WatchingLayer>("pager", &journal, false);
    scene->addChild(pager);
    ASSERT_NE(dispatcher().findHandler(pager), nullptr);
    EXPECT_EQ(dispatcher().findHandler(pager)->getPriority(), -138);
    EXPECT_FALSE(dispatcher().findHandler(pager)->isSwallowsTouches());
}

TEST_F(TouchTest, TheBackKeyReachesEveryKeypadLayerNewestFirst) {
    ProbeLayer* a = add("a", false);
    ProbeLayer* b = add("b", false);
    ProbeLayer* quiet = add("quiet", false);
    a->setKeypadEnabled(true);
    b->setKeypadEnabled(true);
    KeypadDispatcher& keypad = Director::getInstance().getKeypadDispatcher();
    keypad.dispatchBackClicked();
    EXPECT_EQ(journal, (Journal{"b.back", "a.back"}));

    journal.clear();
    b->onBack = [&] {
        a->removeFromParent();  // removed before its turn: gets nothing
        quiet->setKeypadEnabled(true);  // added during the dispatch: waits for the next key
    };
    keypad.dispatchBackClicked();
    EXPECT_EQ(journal, (Journal{"b.back"}));
    journal.clear();
    b->onBack = nullptr;
    // quiet was enabled last and so comes before b; a left the scene during the previous key.
    keypad.dispatchBackClicked();
    EXPECT_EQ(journal, (Journal{"quiet.back", "b.back"}));

    journal.clear();
    b->removeFromParentAndCleanup(false);
    keypad.dispatchBackClicked();
    EXPECT_EQ(journal, (Journal{"quiet.back"})) << "off stage no back key";
}
