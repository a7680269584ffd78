/*
 * Shows the profile picture with a close button and a navigation bar, and plays a voice on touch.
 * _touchFlg shuts out further touches until a timer opens it again. Both the tabs and the close
 * button end in leaveTo(), which sets _leaving once, stops the voice timer and replaces the scene
 * stack.
 */
#include "ProfLayer.h"

#include "core/GSUtil.h"
#include "core/GameLanguage.h"
#include "core/GameSettings.h"
#include "core/NavigationBar.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionFade.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "hunt/HuntLayer.h"
#include "ikemen/HomeLayer.h"
#include "side/SettingLayer.h"
#include "side/ShopLayer.h"
#include "zukan/VoiceListLayer.h"

ProfLayer* ProfLayer::s_shared = nullptr;

eng::RefPtr<eng::Scene> ProfLayer::scene() {
    eng::RefPtr<eng::Scene> scene = eng::Scene::create();
    scene->addChild(create());
    return scene;
}

eng::RefPtr<ProfLayer> ProfLayer::create() {
    eng::RefPtr<ProfLayer> layer(new ProfLayer());
    if (!layer->init()) return nullptr;
    return layer;
}

ProfLayer* ProfLayer::sharedScene() { return s_shared; }

ProfLayer::ProfLayer() { s_shared = this; }

ProfLayer::~ProfLayer() {
    // A new profile may be built before the old one is destroyed, and its constructor has then
    // already taken s_shared. The check keeps the old layer from clearing the newer pointer.
    if (s_shared == this) s_shared = nullptr;
}

bool ProfLayer::init() {
    const eng::Size win = eng::Director::getInstance().getWinSize();
    GameSettings* settings = GameSettings::sharedSettings();
    setTouchEnabled(true);
    buildNavigation();

    eng::RefPtr<eng::Sprite> page =
        eng::Sprite::create(GameLanguage::named("prof_bg_iPhone" + settings->getScreenType() + ".png"));
    page->setPosition(win.width * 0.5f, win.height * 0.5f);
    addChild(page);

    eng::RefPtr<eng::MenuItemSprite> close =
        eng::MenuItemSprite::create(eng::Sprite::createWithSpriteFrameName("btn_close").get(),
                                    eng::Sprite::createWithSpriteFrameName("btn_close").get(), this,
                                    &ProfLayer::closeTapped);
    const eng::Size closeSize = close->getContentSize();
    // The centre lies 0.7 of the button's size from the corner, which leaves a gap of 0.2: a
    // button 50 wide has its centre 35 from the right edge and 10 free beside it.
    close->setPosition(win.width - closeSize.width * 0.7f, win.height - closeSize.height * 0.7f);
    eng::RefPtr<eng::Menu> menu = eng::Menu::createWithItems({close.get()});
    menu->setPosition(0, 0);
    addChild(menu, 50);
    return true;
}

bool ProfLayer::onTouchBegan(eng::Touch*) {
    // While the voice interval runs or the screen is leaving, the touch is left unclaimed.
    if (!_touchFlg || _leaving) return false;
    _touchFlg = false;
    voicePlayTapped();
    return true;
}

void ProfLayer::voicePlayTapped() {
    GSUtil::sharedGSUtil()->playEffect("Vo_Name");
    // voiceplayDone() opens _touchFlg again after kVoiceInterval, whatever the real length of the
    // sound.
    scheduleOnce(&ProfLayer::voiceplayDone, kVoiceInterval);
}

void ProfLayer::voiceplayDone() { _touchFlg = true; }

void ProfLayer::buildNavigation() {
    eng::RefPtr<NavigationBar> navi = NavigationBar::create(NavigationBar::Tab::Setting, NavigationBar::handlersOf(this));
    addChild(navi, 50);
}

// The tabs pass the scene's factory, not a built scene, so a tap that comes while leaving builds
// nothing.
void ProfLayer::homeTapped(eng::Object*) { leaveTo(&HomeLayer::scene, true, true); }

void ProfLayer::huntTapped(eng::Object*) { leaveTo(&HuntLayer::scene, true, true); }

void ProfLayer::voiceTapped(eng::Object*) { leaveTo(&VoiceListLayer::scene, true, false); }

void ProfLayer::shopTapped(eng::Object*) { leaveTo(&ShopLayer::scene, true, true); }

void ProfLayer::settingTapped(eng::Object*) { leaveTo(&SettingLayer::scene, true, true); }

void ProfLayer::closeTapped(eng::Object*) {
    // leaveTo() makes the same check, but by then the tap sound would already have played.
    if (_leaving) return;
    GSUtil::sharedGSUtil()->playEffect("Sound_Tap");
    leaveTo(&SettingLayer::scene, false, false);
}

// The profile lies over the settings screen it came from: whichever screen comes next becomes
// the only scene on the stack, so no settings screen lingers below.
void ProfLayer::leaveTo(eng::RefPtr<eng::Scene> (*makeScene)(), bool fade, bool countsAsTab) {
    if (_leaving) return;
    _leaving = true;
    unschedule(&ProfLayer::voiceplayDone);
    eng::RefPtr<eng::Scene> next = makeScene();
    eng::Director& director = eng::Director::getInstance();
    if (fade) {
        director.replaceRootScene(eng::TransitionFade::create(NavigationBar::kFadeSeconds, next.get()).get());
    } else {
        director.replaceRootScene(next.get());
    }
    // The close button and the voice tab pass false for countsAsTab and so skip this call, as does
    // a player whose tutorial flag is not set.
    if (countsAsTab && GameSettings::sharedSettings()->getTutorialFlg()) GSUtil::sharedGSUtil()->showAdTabPop();
}
