#pragma once

#include <array>

#include "engine/scene/Scene.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/MenuItemSprite.h"

// The bottom bar of the five main screens: home, hunt, voice list, shop and settings, left to
// right ("navi_01" … "navi_05"). The current screen's button shows its "_on" frame, the others
// "_off"; every button is grey while pressed. The buttons sit side by side without a gap,
// centred at (W × 0.5, 50 + button height × 0.5), just above the banner strip.
//
// A screen builds the bar with its own handlers (a handler may be empty: that button does
// nothing) and adds it at its own z; it sets the touch priority it needs (the plain menu
// priority by default). A handler leaves with switchTo(): the first switch wins and every
// later tap of the bar is ignored, so a double tap changes the scene once.
class NavigationBar : public eng::Menu {
public:
    enum class Tab { Home = 0, Hunt, Voice, Shop, Setting };
    static constexpr int kTabCount = 5;
    static constexpr float kBannerHeight = 50;
    static constexpr float kFadeSeconds = 0.5f;
    using Handlers = std::array<eng::MenuItem::Callback, kTabCount>;

    static eng::RefPtr<NavigationBar> create(Tab current, Handlers handlers);
    // The handlers of a screen that answers every tab with its own homeTapped, huntTapped,
    // voiceTapped, shopTapped and settingTapped.
    template <class Screen>
    static Handlers handlersOf(Screen* screen) {
        return {[screen](eng::Object* sender) { screen->homeTapped(sender); },
                [screen](eng::Object* sender) { screen->huntTapped(sender); },
                [screen](eng::Object* sender) { screen->voiceTapped(sender); },
                [screen](eng::Object* sender) { screen->shopTapped(sender); },
                [screen](eng::Object* sender) { screen->settingTapped(sender); }};
    }

    // The frame name of a tab's button: "navi_0N_on" for the current one, "navi_0N_off" else.
    static std::string frameName(Tab tab, bool current);
    eng::MenuItemSprite* getItem(Tab tab) const { return _items[static_cast<int>(tab)].get(); }
    Tab getCurrentTab() const { return _current; }

    // Makes `next` the only scene on the stack through a 0.5 s fade (a main screen is always a
    // root screen), then counts the switch towards the tab advertisement when the tutorial is done. Only the first call does anything; it
    // answers whether this call made the switch.
    bool switchTo(eng::Scene* next);
    bool isSwitching() const { return _switching; }

private:
    NavigationBar() = default;
    void build(Tab current, Handlers handlers);

    Tab _current = Tab::Hunt;
    std::array<eng::RefPtr<eng::MenuItemSprite>, kTabCount> _items;
    bool _switching = false;
};
