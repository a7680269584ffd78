/*
 * Drives menus with simulated presses on a running stage and checks which item is selected,
 * released and activated, along with the layout, images and state of items. Recording items write
 * these calls into a list, so the tests can compare the order of events with the path of the
 * finger. A press selects the item under it, sliding moves the selection, and a release over an
 * item first unselects it and then runs its callback. Further tests let two menus compete for a
 * touch and let a callback remove its own menu.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/base/Log.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "engine/ui/MenuItemToggle.h"

using namespace eng;
using uitest::Box;

namespace {

// Records what the menu does with its items.
class RecordingItem : public MenuItem {
public:
    static RefPtr<RecordingItem> create(const std::string& name, std::vector<std::string>* log) {
        RefPtr<RecordingItem> item = makeRef<RecordingItem>();
        item->_name = name;
        item->_log = log;
        item->setContentSize(Size(40, 40));
        // Captures a plain pointer: with a counted reference the item's own callback would keep
        // the item alive, and it would not be freed.
        item->setCallback([item = item.get()](Object*) { item->_log->push_back("activate " + item->_name); });
        return item;
    }
    void selected() override {
        MenuItem::selected();
        _log->push_back("selected " + _name);
    }
    void unselected() override {
        MenuItem::unselected();
        _log->push_back("unselected " + _name);
    }

private:
    std::string _name;
    std::vector<std::string>* _log = nullptr;
};

class MenuTest : public uitest::StageTest {
protected:
    // A menu at the origin holding A centred at (100, 100) and B at (200, 100), each 40 × 40.
    void SetUp() override {
        StageTest::SetUp();
        menu = Menu::create();
        // A new menu starts at the window's centre, (160, 240); moving it to zero makes item
        // positions equal to window coordinates.
        menu->setPosition(Vec2());
        a = RecordingItem::create("A", &events);
        b = RecordingItem::create("B", &events);
        a->setPosition(100, 100);
        b->setPosition(200, 100);
        menu->addChild(a);
        menu->addChild(b);
        scene->addChild(menu);
    }

    std::vector<std::string> events;
    RefPtr<Menu> menu;
    RefPtr<RecordingItem> a, b;
};

using Events = std::vector<std::string>;

TEST_F(MenuTest, PressSlideOffSlideBackAndRelease) {
    // A covers 80 to 120 on both axes, and B covers 180 to 220 in x. So x = 150 hits neither,
    // while (105, 95) is inside A again.
    touchBegan(100, 100);
    EXPECT_EQ(events, Events({"selected A"}));
    EXPECT_TRUE(a->isSelected());
    touchMoved(150, 100);  // between the items
    touchMoved(200, 110);  // onto B
    touchMoved(105, 95);   // back onto A
    touchEnded();
    EXPECT_EQ(events, Events({"selected A", "unselected A", "selected B", "unselected B", "selected A",
                              "unselected A", "activate A"}));
    EXPECT_FALSE(a->isSelected());
    EXPECT_EQ(menu->getSelectedItem(), nullptr);
}

TEST_F(MenuTest, ReleaseOffEveryItemActivatesNothing) {
    touchBegan(100, 100);
    // Leaving A unselects it at once, so the release has nothing left to activate or to unselect a
    // second time.
    touchMoved(100, 300);
    touchEnded();
    EXPECT_EQ(events, Events({"selected A", "unselected A"}));
    // The menu takes the next press as usual.
    tap(200, 100);
    EXPECT_EQ(events.back(), "activate B");
}

TEST_F(MenuTest, OnlyEnabledVisibleItemsOfAnEnabledMenuTakeTouches) {
    struct Case {
        const char* what;
        // Switches one condition off or on. The loop uses both: off, when a tap must leave no
        // trace, then on, which also restores the menu for the next row.
        std::function<void(bool)> set;
    } cases[] = {
        {"item enabled", [&](bool on) { a->setEnabled(on); }},
        {"item visible", [&](bool on) { a->setVisible(on); }},
        {"menu enabled", [&](bool on) { menu->setEnabled(on); }},
        {"menu touches", [&](bool on) { menu->setTouchEnabled(on); }},
        {"menu visible", [&](bool on) { menu->setVisible(on); }},
    };
    for (const Case& c : cases) {
        c.set(false);
        tap(100, 100);
        EXPECT_TRUE(events.empty()) << c.what;
        c.set(true);
        tap(100, 100);
        EXPECT_EQ(events, Events({"selected A", "unselected A", "activate A"})) << c.what;
        events.clear();
    }
}

TEST_F(MenuTest, TouchesSwitchBackOnAndAnOpenPressIsReleased) {
    touchBegan(100, 100);
    // Turning touches off ends the open press with an unselect but no activation. The tap on B
    // further down shows that the menu is not stuck waiting for the old release.
    menu->setTouchEnabled(false);
    EXPECT_EQ(events, Events({"selected A", "unselected A"}));
    touchEnded();
    menu->setTouchEnabled(true);
    tap(200, 100);
    EXPECT_EQ(events.back(), "activate B");
}

TEST_F(MenuTest, SwallowedTouchesDoNotReachMenusBehind) {
    std::vector<std::string> behind;
    RefPtr<Menu> older = Menu::create();
    older->setPosition(Vec2());
    RefPtr<RecordingItem> c = RecordingItem::create("C", &behind);
    c->setPosition(100, 100);
    older->addChild(c);
    // The z order of -1 puts this menu behind, but it does not decide who is asked first; between
    // equal priorities the registration does.
    scene->addChild(older, -1);

    // Equal priority (-128): the menu registered last is asked first. `older` entered last.
    EXPECT_EQ(menu->getTouchPriority(), kMenuHandlerPriority);
    tap(100, 100);
    EXPECT_EQ(behind, Events({"selected C", "unselected C", "activate C"}));
    EXPECT_TRUE(events.empty());

    behind.clear();
    menu->setHandlerPriority(-130);
    tap(100, 100);
    EXPECT_EQ(events.back(), "activate A");
    EXPECT_TRUE(behind.empty());

    // Where the first menu has no item, the touch goes on to the next.
    c->setPosition(300, 300);
    // The front menu is still asked first, but it refuses a touch that hits none of its items, and
    // a refused touch is not swallowed.
    tap(300, 300);
    EXPECT_EQ(behind.back(), "activate C");
}

TEST_F(MenuTest, MemberCallbackGetsTheItemAndMayRemoveTheMenu) {
    struct Screen {
        Object* sender = nullptr;
        Menu* menu = nullptr;
        void closeTapped(Object* s) {
            sender = s;
            // Runs inside the menu's own touch handling and drops the scene's reference, with no
            // reference left in the test, so the menu has to last until that handling returns.
            menu->removeFromParent();
        }
    } screen;
    screen.menu = menu;
    RefPtr<MenuItemSprite> close = MenuItemSprite::create(Box::create(30, 30), Box::create(30, 30), &screen, &Screen::closeTapped);
    close->setPosition(50, 50);
    menu->addChild(close);
    menu.reset();  // only the scene holds the menu now
    tap(50, 50);
    EXPECT_EQ(screen.sender, close.get());
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(MenuTest, AlignmentCentresItemsOnTheOrigin) {
    RefPtr<Menu> bar = Menu::create();
    RefPtr<MenuItem> items[3] = {MenuItem::create(), MenuItem::create(), MenuItem::create()};
    items[0]->setContentSize(Size(40, 10));
    items[1]->setContentSize(Size(60, 30));
    items[2]->setContentSize(Size(20, 20));
    items[2]->setScale(2);  // counts as 40 × 40
    for (auto& item : items) bar->addChild(item);

    // The row spans -70 to 70. Widths of 40, 60 and 40 give the centres -70 + 20 = -50, -30 + 30 =
    // 0 and 30 + 20 = 50.
    bar->alignItemsHorizontallyWithPadding(0);  // total width 140
    EXPECT_EQ(items[0]->getPosition(), Vec2(-50, 0));
    EXPECT_EQ(items[1]->getPosition(), Vec2(0, 0));
    EXPECT_EQ(items[2]->getPosition(), Vec2(50, 0));

    // The column runs down from 45, first item on top: 45 - 5 = 40, then 35 - 5 - 15 = 15, then 0
    // - 5 - 20 = -25.
    bar->alignItemsVertically();  // padding 5: total height 10 + 30 + 40 + 10 = 90
    EXPECT_EQ(items[0]->getPosition(), Vec2(0, 40));
    EXPECT_EQ(items[1]->getPosition(), Vec2(0, 15));
    EXPECT_EQ(items[2]->getPosition(), Vec2(0, -25));
}

TEST_F(MenuTest, AMenuStartsCentredInTheWindowAndCascadesColourAndOpacity) {
    RefPtr<Menu> centred = Menu::create();
    EXPECT_EQ(centred->getPosition(), Vec2(160, 240));
    EXPECT_EQ(centred->getContentSize(), Size(320, 480));

    RefPtr<Node> normal = Box::create(30, 30);
    RefPtr<MenuItemSprite> button = MenuItemSprite::create(normal, Box::create(30, 30));
    menu->addChild(button);
    // Both values are set on the menu alone but read from the image two levels below, so they must
    // pass through the button.
    menu->setColor({166, 166, 166});
    menu->setOpacity(127);
    EXPECT_EQ(normal->getDisplayedColor(), (Color3B{166, 166, 166}));
    EXPECT_EQ(normal->getDisplayedOpacity(), 127);
}

TEST(MenuItemSprite, ShowsTheImageOfItsState) {
    RefPtr<Node> normal = Box::create(50, 20), selected = Box::create(50, 20), disabled = Box::create(50, 20);
    RefPtr<MenuItemSprite> item = MenuItemSprite::create(normal, selected, disabled);
    EXPECT_EQ(item->getContentSize(), Size(50, 20));
    // Names the visible images, so a result of one letter also proves that the other two are
    // hidden.
    auto shown = [&] {
        return std::string(normal->isVisible() ? "N" : "") + (selected->isVisible() ? "S" : "") +
               (disabled->isVisible() ? "D" : "");
    };
    EXPECT_EQ(shown(), "N");
    item->selected();
    EXPECT_EQ(shown(), "S");
    item->unselected();
    EXPECT_EQ(shown(), "N");
    item->setEnabled(false);
    EXPECT_EQ(shown(), "D");
    item->setEnabled(true);
    EXPECT_EQ(shown(), "N");

    // Without a disabled image a disabled item keeps its normal look; a new normal image brings
    // its own size and the old one leaves the item.
    RefPtr<MenuItemSprite> plain = MenuItemSprite::create(normal = Box::create(10, 10), nullptr);
    plain->setEnabled(false);
    EXPECT_TRUE(normal->isVisible());
    RefPtr<Node> bigger = Box::create(70, 30);
    plain->setNormalImage(bigger);
    EXPECT_EQ(plain->getContentSize(), Size(70, 30));
    EXPECT_EQ(normal->getParent(), nullptr);
    EXPECT_EQ(bigger->getParent(), plain.get());
}

TEST_F(MenuTest, ToggleAdvancesBeforeItsCallback) {
    std::vector<unsigned> seen;
    RefPtr<MenuItemToggle> toggle = MenuItemToggle::create(
        {MenuItemSprite::create(Box::create(40, 20), Box::create(40, 20)),
         MenuItemSprite::create(Box::create(60, 20), Box::create(60, 20))},
        [&](Object* sender) { seen.push_back(static_cast<MenuItemToggle*>(sender)->getSelectedIndex()); });
    toggle->setPosition(160, 300);
    menu->addChild(toggle);
    EXPECT_EQ(toggle->getContentSize(), Size(40, 20));

    tap(160, 300);
    tap(160, 300);
    tap(160, 300);
    // From index 0 three taps lead to 1, 0 and 1. The callback reads the index from the toggle
    // itself, so a late advance would give 0, 1, 0.
    EXPECT_EQ(seen, (std::vector<unsigned>{1, 0, 1}));
    EXPECT_EQ(toggle->getContentSize(), Size(60, 20));
    EXPECT_EQ(toggle->getSelectedItem()->getParent(), toggle.get());
    // The sub-item that is not selected is not a child, or the count would be 2.
    EXPECT_EQ(toggle->getChildrenCount(), 1u);

    toggle->setSelectedIndex(0);
    EXPECT_EQ(toggle->getSelectedIndex(), 0u);
    // Has to exist before the bad call to catch its message. With two sub-items, index 2 is
    // refused and the old index stays.
    LogCapture capture;
    toggle->setSelectedIndex(2);
    EXPECT_EQ(toggle->getSelectedIndex(), 0u);
    EXPECT_TRUE(capture.contains("out of range"));

    toggle->setEnabled(false);
    tap(160, 300);
    EXPECT_EQ(seen.size(), 3u);
    // Disabling the toggle also reaches the sub-item that is not selected at the moment.
    EXPECT_FALSE(toggle->getSubItems()[1]->isEnabled());
}

}  // namespace
