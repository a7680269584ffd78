/*
 * Builds a row of tab buttons, each wrapping the handler its screen supplied, and performs the
 * change of scene. A tap passes through the button's wrapper to the handler, which calls switchTo;
 * the _switching flag set there silences the wrappers and later switches.
 */
#include "NavigationBar.h"

#include <cstdio>

#include "core/GSUtil.h"
#include "core/GameSettings.h"
#include "core/Popup.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionFade.h"

eng::RefPtr<NavigationBar> NavigationBar::create(Tab current, Handlers handlers) {
    eng::RefPtr<NavigationBar> bar(new NavigationBar());
    bar->build(current, std::move(handlers));
    return bar;
}

std::string NavigationBar::frameName(Tab tab, bool current) {
    char name[32];
    // Tabs count from 0 but frames from 1: Hunt (1) as the current tab gives "navi_02_on".
    std::snprintf(name, sizeof name, "navi_%02d_%s", static_cast<int>(tab) + 1, current ? "on" : "off");
    return name;
}

void NavigationBar::build(Tab current, Handlers handlers) {
    _current = current;
    for (int i = 0; i < kTabCount; ++i) {
        const Tab tab = static_cast<Tab>(i);
        eng::MenuItem::Callback handler = std::move(handlers[i]);
        // The wrapper holds a plain pointer to the bar, so a button must not be tapped after the
        // bar is gone.
        _items[i] = Popup::createButton(frameName(tab, tab == current), [this, handler](eng::Object* sender) {
            if (_switching || !handler) return;
            handler(sender);
        });
        addChild(_items[i]);
    }
    alignItemsHorizontallyWithPadding(0);
    const eng::Size win = eng::Director::getInstance().getWinSize();
    const float itemHeight = _items[static_cast<int>(current)]->getContentSize().height;
    // With buttons 80 high the centre lies at 50 + 40 = 90.
    setPosition(win.width * 0.5f, kBannerHeight + itemHeight * 0.5f);
}

bool NavigationBar::switchTo(eng::Scene* next) {
    if (_switching || next == nullptr) return false;
    // Never set back, so a bar serves one switch. A null scene is turned away earlier and leaves
    // the bar usable.
    _switching = true;
    eng::Director::getInstance().replaceRootScene(eng::TransitionFade::create(kFadeSeconds, next));
    if (GameSettings::sharedSettings()->getTutorialFlg()) GSUtil::sharedGSUtil()->showAdTabPop();
    return true;
}
