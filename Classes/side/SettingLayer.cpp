/*
 * Builds the settings screen in the constructor: background, title, dark cover, scrolling list and
 * navigation bar. The list is laid out from top to bottom, with the lower edge of one row giving
 * the position of the next. Switch handlers write straight to GameSettings, and the music handler
 * also starts or pauses the music. Opening the credits turns off both menus and shows the cover;
 * CreditLayer calls creditCloseTapped() to undo that. The profile is pushed on top of this scene,
 * while the other tabs switch away through the navigation bar.
 */
#include "SettingLayer.h"

#include "Ex/MenuEx.h"
#include "Ex/ScrollViewEx.h"
#include "Ex/TouchPriority.h"
#include "core/GSUtil.h"
#include "core/GameLanguage.h"
#include "core/GameSettings.h"
#include "core/NavigationBar.h"
#include "core/Popup.h"
#include "engine/render/LabelBMFont.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionFade.h"
#include "engine/ui/MenuItemSprite.h"
#include "engine/ui/MenuItemToggle.h"
#include "hunt/HuntLayer.h"
#include "ikemen/HomeLayer.h"
#include "side/CreditLayer.h"
#include "side/ProfLayer.h"
#include "side/ShopLayer.h"
#include "zukan/VoiceListLayer.h"

namespace {

constexpr eng::Color3B kLabelColor{82, 92, 95};
// Room below the last row when the list is scrolled to its end.
constexpr float kListEndGap = 6;

// The row texts that differ by language. "BGM" and the version line are the same in both and are
// written directly in buildList().
struct RowTexts {
    const char* profile;
    const char* push;
    const char* effects;
    const char* recommend;
    const char* credits;
};
constexpr RowTexts kJapanese{"イケメンプロフィール", "プッシュ通知", "効果音", "おすすめアプリ", "スタッフクレジット"};
constexpr RowTexts kChinese{"帅哥档案", "弹出通知", "效果音", "推荐软件", "制作成员"};

const RowTexts& rowTexts() {
    return GameSettings::sharedSettings()->getChinaFlg() ? kChinese : kJapanese;
}

// A switch's half: the same frame pressed or not.
eng::RefPtr<eng::MenuItemSprite> switchItem(const char* frame) {
    return eng::MenuItemSprite::create(eng::Sprite::createWithSpriteFrameName(frame).get(),
                                       eng::Sprite::createWithSpriteFrameName(frame).get());
}

// Index 0 is the off half and 1 the on half, in the order makeSwitch() lists them. The cast is
// unchecked, so this may be called just with the sender of a toggle's handler.
bool toggleIsOn(eng::Object* toggle) {
    return static_cast<eng::MenuItemToggle*>(toggle)->getSelectedIndex() != 0;
}

}  // namespace

SettingLayer* SettingLayer::s_shared = nullptr;

eng::RefPtr<eng::Scene> SettingLayer::scene() {
    eng::RefPtr<eng::Scene> scene = eng::Scene::create();
    eng::RefPtr<SettingLayer> layer(new SettingLayer());
    scene->addChild(layer);
    return scene;
}

SettingLayer* SettingLayer::sharedScene() { return s_shared; }

SettingLayer::SettingLayer() {
    s_shared = this;
    const eng::Size win = eng::Director::getInstance().getWinSize();
    setKeypadEnabled(true);
    eng::RefPtr<eng::Sprite> back = eng::Sprite::create("GameBack200.png");
    back->setAnchorPoint({0.5f, 1});
    back->setPosition(win.width * 0.5f, win.height);
    addChild(back, -100);
    addChild(eng::LayerColor::create({0, 0, 0, 120}), -100);

    eng::RefPtr<eng::Sprite> title = eng::Sprite::createWithSpriteFrameName("setting_tit");
    const float titleHeight = title->getContentSize().height;
    title->setPosition(win.width * 0.5f, win.height - titleHeight * 0.6f);
    addChild(title);

    // At 100 the cover lies over the list and the navigation bar (10) but under the credits pop-up
    // (200). It stays hidden until the credits open.
    eng::RefPtr<eng::LayerColor> dark = eng::LayerColor::create({0, 0, 0, 120});
    _darkLayer = dark.get();
    dark->setVisible(false);
    addChild(dark, 100);

    buildList(titleHeight);
    buildNavigation();
    GSUtil::sharedGSUtil()->sendGAIView("設定画面");
}

SettingLayer::~SettingLayer() {
    // When one settings screen replaces another, the new one has set s_shared before the old one
    // is destroyed. The old one may clear the pointer just when it is still its own.
    if (s_shared == this) s_shared = nullptr;
}

eng::Menu* SettingLayer::getListMenu() const { return _listMenu; }

void SettingLayer::buildList(float titleHeight) {
    const eng::Size win = eng::Director::getInstance().getWinSize();
    GameSettings* settings = GameSettings::sharedSettings();
    const bool wide = settings->getWideFlg();
    // Without the wide flag the view is 100 shorter and starts 100 higher (112 instead of 12), so
    // its upper edge stays at the same height and the room is taken from the bottom.
    const float d = wide ? 0.0f : -100.0f;

    eng::RefPtr<eng::LayerColor> container = eng::LayerColor::create({0, 0, 0, 0});
    _container = container.get();
    eng::RefPtr<ScrollViewEx> scroll = ScrollViewEx::create();
    scroll->setContainer(container);
    scroll->setViewSize({win.width, win.height - 1.35f * titleHeight + d});
    scroll->setDirection(eng::ScrollViewDirection::Vertical);
    scroll->setPosition(0, wide ? 12.0f : 112.0f);
    // The offset equals the view's height minus the window's, which brings the content's top to
    // the top of the view. With a window 480 high, a title of 40 and the wide flag set, the view
    // is 426 high and the offset -54, so content height 480 appears at 426.
    scroll->setContentOffset({0, -1.35f * titleHeight + d});
    addChild(scroll);

    eng::RefPtr<MenuEx> menu = MenuEx::create();
    _listMenu = menu.get();
    menu->setPosition(getPosition());
    menu->setContentSize(getContentSize());
    const RowTexts& texts = rowTexts();

    eng::RefPtr<eng::MenuItemSprite> profile = Popup::createButton("setting_btn_bg_off", this, &SettingLayer::profileTapped);
    profile->setPosition(win.width * 0.5f, win.height - titleHeight * 0.45f);
    // The label is a child of the button, so its height counts from the button's lower edge and it
    // moves with the button.
    addRowLabel(profile, texts.profile, profile->getContentSize().height * 0.5f);
    menu->addChild(profile);
    const float profileBottom = profile->getPositionY() - profile->getContentSize().height * 0.5f;

    eng::RefPtr<eng::MenuItemToggle> push = makeSwitch(settings->getNotificationFlg(), &SettingLayer::pushTapped);
    // All three switches share this x. The centre lies 0.94 of the switch's width from the right
    // edge: a switch 80 wide has its centre 75.2 from the edge and 35.2 free beside it.
    const float switchX = win.width - push->getContentSize().width * 0.94f;
    // A factor of 0.5 would make the rows touch; the part above it is the gap. With 0.57 a picture
    // 50 high has its centre 28.5 below the row above and its upper edge 3.5 below it.
    eng::Sprite* pushRow = addRowPicture("setting_ver_bg", profileBottom, 0.57f);
    addRowLabel(pushRow, texts.push, pushRow->getContentSize().height * 0.5f);
    push->setPosition(switchX, pushRow->getPositionY());
    menu->addChild(push);

    const float pushBottom = pushRow->getPositionY() - pushRow->getContentSize().height * 0.5f;
    eng::Sprite* soundRow = addRowPicture("bg_sound_setting", pushBottom, 0.55f);
    // The card holds two lines, divided in its middle: music above, effects below, each label
    // level with its switch in the middle of its half.
    const float soundHeight = soundRow->getContentSize().height;
    addRowLabel(soundRow, "BGM", soundHeight * 0.75f);
    addRowLabel(soundRow, texts.effects, soundHeight * 0.25f);
    eng::RefPtr<eng::MenuItemToggle> bgm = makeSwitch(settings->getBGMSound(), &SettingLayer::bgmTapped);
    // The label's height counts from the card's lower edge, the switch's from the card's centre.
    // On a card 100 high the label at 75 and the switch at centre + 25 are level.
    bgm->setPosition(switchX, soundRow->getPositionY() + soundHeight * 0.25f);
    menu->addChild(bgm);
    eng::RefPtr<eng::MenuItemToggle> se = makeSwitch(settings->getSESound(), &SettingLayer::seTapped);
    se->setPosition(switchX, soundRow->getPositionY() - soundHeight * 0.25f);
    menu->addChild(se);

    const float soundBottom = soundRow->getPositionY() - soundHeight * 0.5f;
    eng::RefPtr<eng::MenuItemSprite> recommend = Popup::createButton("setting_btn_bg_off", this, &SettingLayer::recommendTapped);
    // The credits button below uses the same frame, so this height serves for both.
    const float buttonHeight = recommend->getContentSize().height;
    recommend->setPosition(win.width * 0.5f, soundBottom - buttonHeight * 0.57f);
    addRowLabel(recommend, texts.recommend, buttonHeight * 0.5f);
    menu->addChild(recommend);

    eng::Sprite* versionRow = addRowPicture("setting_ver_bg", recommend->getPositionY() - buttonHeight * 0.5f, 0.57f);
    addRowLabel(versionRow, ("Ver." + GSUtil::sharedGSUtil()->getVersion()).c_str(),
                versionRow->getContentSize().height * 0.5f);

    eng::RefPtr<eng::MenuItemSprite> credit = Popup::createButton("setting_btn_bg_off", this, &SettingLayer::creditTapped);
    const float versionBottom = versionRow->getPositionY() - versionRow->getContentSize().height * 0.5f;
    credit->setPosition(win.width * 0.5f, versionBottom - buttonHeight * 0.57f);
    addRowLabel(credit, texts.credits, buttonHeight * 0.5f);
    menu->addChild(credit);

    container->addChild(menu);
    scroll->setMenu(menu);
    // The end of the list follows from the lower edge of the last row. A row added below the
    // credits has to take over this place, or the list would stop scrolling before it.
    scroll->endContentAt(credit->getPositionY() - buttonHeight * 0.5f - kListEndGap);
}

// A row picture below the row above it: its centre lies gap × its height under `above`, the
// lower edge of that row.
eng::Sprite* SettingLayer::addRowPicture(const char* frame, float above, float gap) {
    const eng::Size win = eng::Director::getInstance().getWinSize();
    eng::RefPtr<eng::Sprite> row = eng::Sprite::createWithSpriteFrameName(frame);
    row->setPosition(win.width * 0.5f, above - row->getContentSize().height * gap);
    // The container's reference keeps the row alive once the local one is gone, so the returned
    // plain pointer is good for as long as the row stays in the container.
    _container->addChild(row);
    return row.get();
}

// Labels are centred on their height: the game font is taller than the rows' lower half.
void SettingLayer::addRowLabel(eng::Node* row, const char* text, float y) {
    eng::RefPtr<eng::LabelBMFont> label = eng::LabelBMFont::create(text, GameLanguage::gameFont());
    // With the anchor at the middle of the left edge, 17 is the left margin whatever the length of
    // the text, and y is the line's middle.
    label->setAnchorPoint({0, 0.5f});
    label->setColor(kLabelColor);
    label->setPosition(17, y);
    row->addChild(label);
}

eng::RefPtr<eng::MenuItemToggle> SettingLayer::makeSwitch(bool on, void (SettingLayer::*handler)(eng::Object*)) {
    eng::RefPtr<eng::MenuItemSprite> off = switchItem("setting_btn_off");
    eng::RefPtr<eng::MenuItemSprite> onItem = switchItem("setting_btn_on");
    // The order of the items fixes the meaning of the index: off is 0, on is 1. toggleIsOn() and
    // the line below both rely on it.
    eng::RefPtr<eng::MenuItemToggle> toggle = eng::MenuItemToggle::create(this, handler, {off.get(), onItem.get()});
    toggle->setSelectedIndex(on ? 1 : 0);
    return toggle;
}

void SettingLayer::pushTapped(eng::Object* toggle) {
    GSUtil::sharedGSUtil()->playEffect("Sound_Tap");
    GameSettings::sharedSettings()->setNotificationFlg(toggleIsOn(toggle));
}

void SettingLayer::bgmTapped(eng::Object* toggle) {
    GameSettings* settings = GameSettings::sharedSettings();
    GSUtil* util = GSUtil::sharedGSUtil();
    // The track depends on the screen noted in getBefLayerNo(): 0 gives "BGMRoom", any other
    // number "BGM_100".
    const char* music = settings->getBefLayerNo() == 0 ? "BGMRoom" : "BGM_100";
    if (toggleIsOn(toggle)) {
        settings->setBGMSound(true);
        util->playBGM(music, true);
    } else {
        settings->setBGMSound(false);
        util->pauseBGM();
        // The track is loaded even though the music is now off, so that it is ready when the
        // switch is turned on again.
        util->preloadBGM(music);
    }
}

void SettingLayer::seTapped(eng::Object* toggle) {
    GameSettings* settings = GameSettings::sharedSettings();
    if (toggleIsOn(toggle)) {
        // Switching on stores the setting before the tap is played. Switching off plays nothing,
        // so no effect sounds just after the player has silenced them.
        settings->setSESound(true);
        GSUtil::sharedGSUtil()->playEffect("Sound_Tap");
    } else {
        settings->setSESound(false);
    }
}

void SettingLayer::recommendTapped(eng::Object*) {
    GSUtil* util = GSUtil::sharedGSUtil();
    util->playEffect("Sound_Tap");
    util->showMyApp();
}

void SettingLayer::profileTapped(eng::Object*) {
    GSUtil::sharedGSUtil()->playEffect("Sound_Tap");
    // Pushed, not replaced: this layer stays alive under the profile, and closing the profile
    // builds a new settings screen instead of coming back to this one.
    eng::Director::getInstance().pushScene(eng::TransitionFade::create(0.5f, ProfLayer::scene().get()).get());
}

void SettingLayer::creditTapped(eng::Object*) {
    GSUtil::sharedGSUtil()->playEffect("Sound_Tap");
    // The bar listens at the same priority as the credits' own menu, so the pop-up's claim on
    // touches is not enough to keep it quiet. Both menus are therefore turned off for as long as
    // the credits are open.
    _naviMenu->setTouchEnabled(false);
    _listMenu->setTouchEnabled(false);
    _darkLayer->setVisible(true);
    creditTappedDone();
}

void SettingLayer::creditTappedDone() {
    addChild(Popup::wrap(CreditLayer::create().get()), 200);
}

// The counterpart of creditTapped(), called by the credits before they remove themselves. Whatever
// is turned off there has to be turned on again here, or the screen stays dead after closing.
void SettingLayer::creditCloseTapped() {
    _naviMenu->setTouchEnabled(true);
    _listMenu->setTouchEnabled(true);
    _darkLayer->setVisible(false);
}

// This tab is already showing, so the tap has nothing to do.
void SettingLayer::settingTapped(eng::Object*) {}

void SettingLayer::keyBackClicked() {
    GSUtil* util = GSUtil::sharedGSUtil();
    // The game is saved before the exit prompt, since the player may leave from there.
    util->saveGameData();
    util->showExitAD();
}

void SettingLayer::buildNavigation() {
    eng::RefPtr<NavigationBar> navi = NavigationBar::create(NavigationBar::Tab::Setting, NavigationBar::handlersOf(this));
    navi->setHandlerPriority(TouchPriority::kPopupMenu);
    // The plain pointer is used by the tab handlers and by the credits' opening and closing; the
    // layer's child list keeps the bar alive.
    _naviMenu = navi.get();
    addChild(navi, 10);
}

void SettingLayer::homeTapped(eng::Object*) { tapAndSwitch(HomeLayer::scene()); }

void SettingLayer::huntTapped(eng::Object*) { tapAndSwitch(HuntLayer::scene()); }

void SettingLayer::voiceTapped(eng::Object*) { tapAndSwitch(VoiceListLayer::scene()); }

void SettingLayer::shopTapped(eng::Object*) { tapAndSwitch(ShopLayer::scene()); }

// A tab taps, as every button does, before it switches; a second tab while leaving stays silent.
void SettingLayer::tapAndSwitch(eng::RefPtr<eng::Scene> next) {
    // The check comes before the sound, which is what keeps a second tab silent.
    if (_naviMenu->isSwitching()) return;
    GSUtil::sharedGSUtil()->playEffect("Sound_Tap");
    _naviMenu->switchTo(next.get());
}

