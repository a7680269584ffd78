/*
 * Shows a tutorial picture with a single button over the current screen and tells the screens
 * below when it closes. create checks the type and build puts the picture, the menu and the button
 * together. The button and, for one type, a touch anywhere lead through closeTapped to
 * closeTappedDone, which notifies the screens and then removes the pop-up. A closed flag makes
 * this happen once, and a shared pointer that owns nothing gives access to the latest layer.
 */
#include "TutorialLayer.h"

#include <cstdio>

#include "core/GSUtil.h"
#include "core/GameLanguage.h"
#include "core/GameSettings.h"
#include "core/Popup.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "hunt/HuntLayer.h"
#include "ikemen/HomeLayer.h"
#include "zukan/ZukanSwipeLayer.h"

TutorialLayer* TutorialLayer::s_shared = nullptr;

eng::RefPtr<TutorialLayer> TutorialLayer::create(int type) {
    // A type outside the range is logged and gives null, so callers must check the result.
    if (type < kFirstType || type > kLastType) {
        eng::log("TutorialLayer: no pop-up of type %d", type);
        return nullptr;
    }
    eng::RefPtr<TutorialLayer> layer(new TutorialLayer());
    layer->build(type);
    return layer;
}

TutorialLayer* TutorialLayer::sharedScene() { return s_shared; }

TutorialLayer::TutorialLayer() { s_shared = this; }

TutorialLayer::~TutorialLayer() {
    // Cleared only if it still points here: a newer layer may have taken the pointer over.
    if (s_shared == this) s_shared = nullptr;
}

std::string TutorialLayer::pictureName(int type, bool chinese) {
    char name[40];
    // File numbers run one ahead of the types: type 4 gives tutorial05_bg.png.
    std::snprintf(name, sizeof name, "tutorial%02d_bg.png", type + 1);
    return GameLanguage::named(name, chinese);
}

void TutorialLayer::build(int type) {
    GameSettings* settings = GameSettings::sharedSettings();
    setTouchEnabled(true);
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    _dialogType = type;

    const eng::Size win = eng::Director::getInstance().getWinSize();
    _picture = eng::Sprite::create(pictureName(type, settings->getChinaFlg()));
    _picture->setPosition(win.width * 0.5f, win.height * 0.5f + (settings->getWideFlg() ? 0 : 20));
    addChild(_picture);

    _menu = eng::Menu::create();
    _menu->setPosition(getPosition());
    _menu->setContentSize(getContentSize());
    _menu->setTouchPriority(kMenuTouchPriority);
    _picture->addChild(_menu);

    const char* frame = type == kStartButtonType ? "start_btn_off" : "ikemen_btn_close_off";
    eng::RefPtr<eng::MenuItemSprite> button = Popup::createButton(frame, this, &TutorialLayer::closeTapped);
    // Centred, 1.2 button heights above the picture's bottom edge: 60 points for a height of 50.
    button->setPosition(_picture->getContentSize().width * 0.5f, button->getContentSize().height * 1.2f);
    _menu->addChild(button);
}

void TutorialLayer::closeTapped(eng::Object*) {
    if (_closed) return;
    GSUtil::sharedGSUtil()->playEffect("Sound_Tap");
    _menu->setTouchEnabled(false);
    closeTappedDone();
}

void TutorialLayer::closeTappedDone() {
    if (_closed) return;
    // Set before the screens are told, so a call back into this layer returns at once.
    _closed = true;
    _menu->setTouchEnabled(true);
    // Holds the layer until the function ends, even if a notified screen or the removal drops the
    // last other reference.
    eng::RefPtr<TutorialLayer> keepAlive(this);
    notifyScreens();
    Popup::remove(this);
}

// The screens below, in order: the hunt screen (the home screen joins here when it lands), then
// the encyclopedia pager.
void TutorialLayer::notifyScreens() {
    ZukanSwipeLayer* pager = ZukanSwipeLayer::sharedScene();
    // The hunt screen takes precedence over the home screen, which is told only when there is
    // neither a hunt screen nor a pager. The pager is told in addition to the hunt screen.
    if (HuntLayer* hunt = HuntLayer::sharedScene()) {
        hunt->tutorialCloseTapped();
    } else if (HomeLayer* home = HomeLayer::sharedScene(); home && !pager) {
        home->closeTapped();
    }
    if (pager) pager->dialogCloseTapped();
}

bool TutorialLayer::onTouchBegan(eng::Touch*) {
    if (_dialogType == kTapAnywhereType) closeTapped(nullptr);
    // Claims the touch for every type; as the layer swallows touches, the screens below don't
    // react to it.
    return true;
}
