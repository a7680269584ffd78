/*
 * Tests a sprite menu item that tells a delegate about press and release. The fixture runs a scene
 * with an empty menu in a headless harness; each test adds items to it and touches them at window
 * points. What happened is read from two records: the delegate's event strings and tappedBy, which
 * holds the sender of each completed tap.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Ex/MenuItemSpriteEx.h"
#include "Ex/MenuItemSpriteExDelegate.h"
#include "engine/platform/headless/HeadlessHarness.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Menu.h"

using namespace eng;

namespace {

// Centred at (160, 240), a picture of this size covers x 130 to 190 and y 220 to 260, so a touch
// at (170, 250) hits the item and one at (300, 240) misses it.
RefPtr<Node> picture() {
    RefPtr<Node> node = Node::create();
    node->setContentSize(Size(60, 40));
    return node;
}

// Records press and release, and whether the item already showed its pressed image then.
class RecordingItemDelegate : public MenuItemSpriteExDelegate {
public:
    void onSelected(MenuItemSprite* item) override { note("onSelected", item); }
    void onUnselected(MenuItemSprite* item) override { note("onUnselected", item); }
    std::vector<std::string> events;

private:
    void note(const char* what, MenuItemSprite* item) {
        // Visibility is read while the callback runs, so the string would change if the item
        // swapped its images first.
        events.push_back(std::string(what) + (item->getSelectedImage()->isVisible() ? " shown pressed" : " shown normal"));
    }
};

// The story screen's skip control: an item centred at (160, 240) in a menu at the origin.
class MenuItemSpriteExTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = Scene::create();
        menu = Menu::create();
        menu->setPosition(0, 0);
        scene->addChild(menu);
        harness.runWithScene(scene);
        harness.step();
    }
    void add(MenuItemSprite* item) {
        // The menu sits at the origin, so this is also the window point the tests touch.
        item->setPosition(160, 240);
        menu->addChild(item);
    }
public:
    // Public because each test body belongs to a class derived from the fixture, and C++ doesn't
    // let a derived class form &MenuItemSpriteExTest::skipTapped for a protected member.
    void skipTapped(Object* sender) { tappedBy.push_back(sender); }

protected:

    HeadlessHarness harness;
    RefPtr<Scene> scene;
    RefPtr<Menu> menu;
    std::vector<Object*> tappedBy;
};

TEST_F(MenuItemSpriteExTest, TheDelegateHearsPressAndReleaseBeforeTheImageChanges) {
    RecordingItemDelegate delegate;
    RefPtr<MenuItemSpriteEx> item = MenuItemSpriteEx::create(picture(), picture(), this, &MenuItemSpriteExTest::skipTapped);
    item->setDelegate(&delegate);
    add(item);

    harness.touchBegan({160, 240});
    EXPECT_TRUE(item->getSelectedImage()->isVisible());
    harness.touchMoved({300, 240});  // slide off
    harness.touchMoved({170, 250});  // and back
    harness.touchEnded({170, 250});
    // Sliding off counts as a release and sliding back as a new press, hence four events, yet the
    // whole gesture is one tap.
    EXPECT_EQ(delegate.events, (std::vector<std::string>{"onSelected shown normal", "onUnselected shown pressed",
                                                         "onSelected shown normal", "onUnselected shown pressed"}));
    EXPECT_EQ(tappedBy, std::vector<Object*>{item.get()});
    EXPECT_FALSE(item->getSelectedImage()->isVisible());
}

TEST_F(MenuItemSpriteExTest, TheThreeCreateFormsBuildTheSpriteItem) {
    RefPtr<Node> disabled = picture();
    RefPtr<MenuItemSpriteEx> full = MenuItemSpriteEx::create(picture(), picture(), disabled, this, &MenuItemSpriteExTest::skipTapped);
    RefPtr<MenuItemSpriteEx> silent = MenuItemSpriteEx::create(picture(), picture(), picture());
    RefPtr<MenuItemSpriteEx> noDisabled = MenuItemSpriteEx::create(picture(), picture(), this, &MenuItemSpriteExTest::skipTapped);
    for (MenuItemSpriteEx* item : {full.get(), silent.get(), noDisabled.get()}) {
        EXPECT_EQ(item->getContentSize(), Size(60, 40));
        EXPECT_TRUE(item->isCascadeColorEnabled());
        EXPECT_TRUE(item->isCascadeOpacityEnabled());
        EXPECT_EQ(item->getDelegate(), nullptr);
    }
    EXPECT_EQ(full->getDisabledImage(), disabled.get());
    EXPECT_EQ(noDisabled->getDisabledImage(), nullptr);

    // Without a delegate each behaves as a plain sprite item.
    for (MenuItemSpriteEx* item : {full.get(), silent.get(), noDisabled.get()}) {
        // The items share one position, so the menu holds one at a time; the RefPtrs above keep
        // the removed ones alive.
        menu->removeAllChildren();
        add(item);
        harness.tap({160, 240});
    }
    // The silent item was tapped too, but it has no target to call.
    EXPECT_EQ(tappedBy, (std::vector<Object*>{full.get(), noDisabled.get()}));
    // This item has already left the menu; enabling and disabling work on the item alone.
    full->setEnabled(false);
    EXPECT_TRUE(disabled->isVisible());
    EXPECT_FALSE(full->getNormalImage()->isVisible());
}

}  // namespace
