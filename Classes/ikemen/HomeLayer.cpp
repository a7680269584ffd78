/*
 * Runs the room behind the double door: a figure speaks two lines in turn, buttons open pop-ups
 * over the room, and a navigation tab leads away. The constructor builds the nodes, then the
 * finished entrance starts either the tutorial or a count of the catches. Speech goes from
 * dispSerifu to serifuTick, which polls until the line is out, and a touch then calls for the
 * second line. Leaving goes through tabTapped and stopRoomSequences, with a goodbye and a closing
 * door where they apply. The flags _leaving and _switched keep late call-backs from restarting the
 * room or switching twice.
 */
#include "HomeLayer.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <string>

#include "core/FadeToVolumeOfBGM.h"
#include "core/FittedLabel.h"
#include "core/GSUtil.h"
#include "core/GameSettings.h"
#include "core/LoveBand.h"
#include "core/Popup.h"
#include "core/ZukanDM.h"
#include "engine/scene/Director.h"
#include "engine/scene/actions/Actions.h"
#include "hunt/HuntLayer.h"
#include "ikemen/DoorWing.h"
#include "ikemen/PanelLayer.h"
#include "side/SettingLayer.h"
#include "side/ShopLayer.h"
#include "story/TutorialLayer.h"
#include "zukan/VoiceListLayer.h"
#include "zukan/ZukanSwipeLayer.h"

namespace {

constexpr float kBannerHeight = NavigationBar::kBannerHeight;
constexpr eng::Color3B kGrey = Popup::kPressedTint;
// Stacking from the bottom up: door 50, navigation bar 55, raised dim layer and dialogs 60,
// encyclopedia 70, raised labels 90, closing door 200. A new layer has to fit into this order.
constexpr int kLabelsOverDimZ = 90;
constexpr int kDimZ = 60;
constexpr int kZukanZ = 70;
constexpr int kDoorZ = 50;
constexpr int kDoorClosingZ = 200;
constexpr int kNaviZ = 55;
constexpr int kPulseZ = 50;
// The tags let stopRoomSequences find a running pop-in and the pulse copies without keeping
// pointers to them.
constexpr int kPulseTag = 0x5055;
constexpr int kPopInTag = 0x504f;
constexpr uint8_t kDimAlpha = 100;
constexpr float kDoorTurnSeconds = 1.2f;
constexpr float kWaitBeforeFirstLine = 1.5f;
constexpr float kDoorOpenVisitDelay = 1.0f;
constexpr float kLineTick = 0.1f;
constexpr float kNextMarkBlinkSeconds = 0.6f;
constexpr float kGoodbyeToDoorSeconds = 1.25f;
constexpr float kDoorClosedToSwitchSeconds = 0.5f;
constexpr float kRoomVolume = 0.3f;
// The reward-point pill ("img_namako_point", 118 × 32, anchored at its left middle) and its number
// field: the field's left end, width and centre height from the pill's anchor.
constexpr float kPointPillLeft = 8, kPointPillBelowLoveWord = 14;
constexpr float kPointFieldLeft = 35, kPointFieldWidth = 75, kPointFieldCentreY = -5.75f;
constexpr float kPointScale = 0.62f;
constexpr eng::Color3B kPointColor{84, 34, 6};

// The scene types a navigation choice records.
constexpr int kSceneHunt = 1;
constexpr int kSceneVoice = 2;
constexpr int kSceneShop = 3;
constexpr int kSceneSetting = 4;

// Tutorial dialog types by step.
constexpr int kWelcomeDialog = 2;
constexpr int kPresentDialog = 3;
constexpr int kLoveDialog = 5;
constexpr int kPanelClosedDialog = 6;
constexpr int kLastDialog = 7;

int greetingVoice(int love) {
    switch (LoveBand::of(love)) {
        case LoveBand::Low: return 43;
        case LoveBand::Middle: return 44;
        case LoveBand::High: return 45;
    }
    return 43;
}

// The first of five goodbye lines for the band: dispCloseSerifu draws from base to base + 4, so
// the middle band gives 2010 to 2014.
int goodbyeBase(int love) {
    switch (LoveBand::of(love)) {
        case LoveBand::Low: return 2000;
        case LoveBand::Middle: return 2010;
        case LoveBand::High: return 2020;
    }
    return 2000;
}

// The expression set (and the highest body type) of a love value.
int expressionSet(int love) { return static_cast<int>(LoveBand::of(love)) + 1; }

// Clamped before the cast, so a value too large for an int shows as the largest int: 3000000000
// becomes 2147483647.
std::string decimal(int64_t value) {
    char text[GSUtil::kConvertBufferSize];
    GSUtil::sharedGSUtil()->convert(static_cast<int>(std::clamp<int64_t>(value, INT_MIN, INT_MAX)), text);
    return text;
}

void tintItems(eng::Menu* menu, const eng::Color3B& color) {
    for (const eng::RefPtr<eng::Node>& item : menu->getChildren()) item->setColor(color);
}

}  // namespace

HomeLayer* HomeLayer::s_shared = nullptr;

eng::RefPtr<eng::Scene> HomeLayer::scene() {
    eng::RefPtr<eng::Scene> scene = eng::Scene::create();
    eng::RefPtr<HomeLayer> layer(new HomeLayer());
    scene->addChild(layer);
    return scene;
}

HomeLayer* HomeLayer::sharedScene() { return s_shared; }

HomeLayer::HomeLayer() {
    s_shared = this;
    GameSettings* settings = GameSettings::sharedSettings();
    GSUtil* util = GSUtil::sharedGSUtil();
    const eng::Size& window = eng::Director::getInstance().getWinSize();
    setTouchEnabled(true);
    setKeypadEnabled(true);

    // The body type is drawn first: the room picture depends on it (body type 3 has its own).
    const int set = expressionSet(loveValue());
    // Set 1 has a single body type. A higher set draws from 1 up to its own number, so set 3 can
    // give 1, 2 or 3 and the room picture can differ between visits at the same love value.
    _bodyType = set == 1 ? 1 : util->getRandInt(1, set);
    settings->setBaseTypeNo(1);
    settings->setBodyTypeNo(_bodyType);

    _backSpr = eng::Sprite::create(_bodyType == 3 ? "GameBack210.png" : "GameBack200.png");
    _backSpr->setAnchorPoint(eng::Vec2(0.5f, 1));
    _backSpr->setPosition(window.width * 0.5f, window.height);
    addChild(_backSpr, 0);

    // The order of the builders matters, as later ones read what earlier ones made: the speech box
    // measures the navigation bar, the love button takes its height from the present button made
    // with the speech box, the doors act on the figure, and the points hang below the love word.
    buildNavigation();
    _serifuDM = SerifuDM::create();
    buildSpeechBox();
    addChild(_naviMenu, kNaviZ);

    buildIkemen();
    buildDoors();
    buildButtons();
    buildLoveDisplay();
    buildPoints();

    // With the door already open no touch is needed, and the first line comes after one second.
    // With the door shut, the touch that opens it leads to doorOpenDone instead.
    if (settings->getDoorOpenFlg()) scheduleOnce(&HomeLayer::doorOpenDone, kDoorOpenVisitDelay);
    // Any value but -1 makes dispSerifu speak the first line; onTouchBegan sets -1 to ask for the
    // second.
    _serifuNo1 = 1;
    _ikemenSpr->dispIkemen(true);

    util->hideAst();
    util->dispAdFooter(true);
    util->sendGAIView("イケメン画面");
}

HomeLayer::~HomeLayer() {
    // Another HomeLayer may have registered itself before this one is destroyed, and clearing the
    // pointer then would lose the live screen.
    if (s_shared == this) s_shared = nullptr;
}

// --- building ------------------------------------------------------------------------------

// Every tab but the home tab leads away through the goodbye.
void HomeLayer::buildNavigation() {
    NavigationBar::Handlers handlers;
    handlers[static_cast<int>(NavigationBar::Tab::Hunt)] = [this](eng::Object* sender) { huntTapped(sender); };
    handlers[static_cast<int>(NavigationBar::Tab::Voice)] = [this](eng::Object* sender) { voiceTapped(sender); };
    handlers[static_cast<int>(NavigationBar::Tab::Shop)] = [this](eng::Object* sender) { shopTapped(sender); };
    handlers[static_cast<int>(NavigationBar::Tab::Setting)] = [this](eng::Object* sender) { settingTapped(sender); };
    _naviMenu = NavigationBar::create(NavigationBar::Tab::Home, std::move(handlers));
    // The untinted colour is kept so that the last tutorial step can restore the bar after
    // tintNavigation has greyed it.
    _naviColor = _naviMenu->getItem(NavigationBar::Tab::Home)->getColor();
}

void HomeLayer::buildSpeechBox() {
    const eng::Size& window = eng::Director::getInstance().getWinSize();
    const float naviHeight = _naviMenu->getItem(NavigationBar::Tab::Home)->getContentSize().height;
    _serifuSpr = eng::Sprite::create("HmSerifuBox100.png");
    const eng::Size& box = _serifuSpr->getContentSize();
    // The centre lies 0.63 of the box height above the bar, so the lower edge clears the bar by
    // 0.13 of that height: 13 for a box 100 high.
    _serifuSpr->setPosition(window.width * 0.5f, kBannerHeight + box.height * 0.63f + naviHeight);
    addChild(_serifuSpr, 1);
    _serifu = Serifu::create();
    _serifu->initSerifu(_serifuSpr);

    _presentBtn = Popup::createButton("BtnPresent", this, &HomeLayer::presentTapped);
    // The box's top is 0.5 of its height above its centre, so 0.6 leaves a gap of a tenth of the
    // box height under the button.
    const float buttonY = _serifuSpr->getPositionY() + box.height * 0.6f + _presentBtn->getContentSize().height * 0.5f;
    _presentBtn->setPosition(window.width * 0.66f, buttonY);
    // Visibility also serves as state: once this button shows, dispSerifu takes the conversation
    // as finished and starts no further line.
    _presentBtn->setVisible(false);
}

void HomeLayer::buildIkemen() {
    const eng::Size& window = eng::Director::getInstance().getWinSize();
    _ikemenLayer = eng::LayerColor::create(eng::Color4B{0, 0, 0, 0}, window.width, window.height);
    addChild(_ikemenLayer, 0);
    _ikemenSpr = Ikemen::create();
    _ikemenSpr->initIkemen(_ikemenLayer);
    _ikemenSpr->changeFace(1, _bodyType);
    const int set = expressionSet(loveValue());
    if (set > 1) {
        _ikemenSpr->changeEyeAnime(set);
        _ikemenSpr->changeMouthAnime(set);
    }
}

void HomeLayer::buildDoors() {
    _dimLayer = Popup::createDimLayer(kDimAlpha);
    addChild(_dimLayer, kDoorZ);

    _doorSprL = DoorWing::add(this, DoorWing::Side::Left, kDoorZ);
    _doorSprR = DoorWing::add(this, DoorWing::Side::Right, kDoorZ);

    // The door's state is kept in the settings, not in this layer, so a return to an open room
    // skips the opening. Otherwise the figure waits for ikemenFadeIn, which runs when the left
    // wing has turned.
    if (GameSettings::sharedSettings()->getDoorOpenFlg()) {
        _doorSprL->setVisible(false);
        _doorSprR->setVisible(false);
    } else {
        _ikemenSpr->setOpacity();
    }
}

void HomeLayer::buildButtons() {
    const eng::Size& window = eng::Director::getInstance().getWinSize();
    _btnLove = Popup::createButton("BtnLove", this, &HomeLayer::loveTapped);
    _btnLove->setPosition(window.width - _btnLove->getContentSize().width * 0.75f, _presentBtn->getPositionY());
    _btnLove->setVisible(false);
    // The present button was made in buildSpeechBox but joins a menu only here, so both builders
    // must have run before either button can be tapped.
    _buttonMenu = eng::Menu::createWithItems({_btnLove, _presentBtn});
    _buttonMenu->setPosition(getPosition());
    _buttonMenu->setContentSize(getContentSize());
    addChild(_buttonMenu, 0);
}

void HomeLayer::buildLoveDisplay() {
    const eng::Size& window = eng::Director::getInstance().getWinSize();
    const int love = loveValue();
    // At the maximum the ordinary labels are made pink from the start. The hidden pink set on the
    // same spots serves a maximum reached while the screen is open, when dispMaxLove swaps the
    // two.
    const bool maximum = love >= kMaxLove;
    const std::string word = GameSettings::sharedSettings()->getChinaFlg() ? "亲密度" : "親密度";
    const std::string font = maximum ? "FontWhitePink.fnt" : "FontWhite.fnt";

    _heartIcon = eng::Sprite::createWithSpriteFrameName(maximum ? "ikemen_icon_heartpnk" : "ikemen_icon_heartblue");
    const eng::Size& icon = _heartIcon->getContentSize();
    const eng::Vec2 heart(icon.width * 0.7f, window.height - icon.height);
    _heartIcon->setPosition(heart);
    addChild(_heartIcon, 0);

    auto label = [this](const std::string& text, const std::string& fnt, const eng::Vec2& anchor,
                        const eng::Vec2& position, float scale) {
        eng::RefPtr<eng::LabelBMFont> made = eng::LabelBMFont::create(text, fnt);
        made->setAnchorPoint(anchor);
        made->setPosition(position);
        made->setScale(scale);
        addChild(made, 0);
        return made;
    };
    const eng::Vec2 wordAt = heart + eng::Vec2(15, 7);
    const eng::Vec2 percentAt = heart + eng::Vec2(123, 7);
    // The number is anchored at its right end, one unit left of the percent sign, so it grows to
    // the left and 7 or 100 both leave the sign in place.
    const eng::Vec2 valueAt = heart + eng::Vec2(122, 15);
    const eng::Vec2 left(0, 0.5f), right(1, 0.5f);
    _loveWordLabel = label(word, font, left, wordAt, 0.6f);
    _percentLabel = label("%", font, left, percentAt, 0.6f);
    _loveValueLabel = label(std::to_string(love), font, right, valueAt, 1);
    _maxLoveWordLabel = label(word, "FontWhitePink.fnt", left, wordAt, 0.6f);
    _maxLoveValueLabel = label(std::to_string(kMaxLove), "FontWhitePink.fnt", right, valueAt, 1);
    _maxPercentLabel = label("%", "FontWhitePink.fnt", left, percentAt, 0.6f);
    _maxLoveWordLabel->setVisible(false);
    _maxLoveValueLabel->setVisible(false);
    _maxPercentLabel->setVisible(false);
}

void HomeLayer::buildPoints() {
    // The pill lies just under the love display, above where the encyclopedia's frame begins, so
    // that both can rise over the encyclopedia without covering a card.
    _pointLabel = eng::Sprite::createWithSpriteFrameName("img_namako_point");
    _pointLabel->setAnchorPoint(eng::Vec2(0, 0.5f));
    const float pillTop = _loveWordLabel->getPositionY() - kPointPillBelowLoveWord;
    // The pill is 32 high, so its middle lies 30 below the love word's: 14 down to its top edge
    // and 16 more to its centre.
    _pointLabel->setPosition(kPointPillLeft, pillTop - _pointLabel->getContentSize().height * 0.5f);
    addChild(_pointLabel, 0);

    // The counter sits in the pill's number field, dark on light, and shrinks to the field when
    // the number grows long.
    const bool china = GameSettings::sharedSettings()->getChinaFlg();
    _houbiLabel = FittedLabel::create(decimal(std::max(0, GameSettings::sharedSettings()->getHoubiPoint())),
                                      china ? "FontGameCH.fnt" : "FontGame.fnt", kPointFieldWidth, kPointScale);
    _houbiLabel->setColor(kPointColor);
    _houbiLabel->setAnchorPoint(eng::Vec2(0, 0.5f));
    _houbiLabel->setPosition(_pointLabel->getPositionX() + kPointFieldLeft,
                             _pointLabel->getPositionY() + kPointFieldCentreY);
    addChild(_houbiLabel, 0);
}

// --- love display --------------------------------------------------------------------------

int HomeLayer::loveValue() { return std::clamp(GameSettings::sharedSettings()->getLoveValue(), 0, kMaxLove); }

void HomeLayer::dispLoveValue(int love) { _loveValueLabel->setString(std::to_string(std::clamp(love, 0, kMaxLove))); }

// The pink labels already hold the maximum as their text, so swapping visibility is enough.
// Nothing here swaps back.
void HomeLayer::dispMaxLove() {
    _heartIcon->setSpriteFrame("ikemen_icon_heartpnk");
    for (eng::LabelBMFont* normal : {_loveWordLabel.get(), _percentLabel.get(), _loveValueLabel.get()})
        normal->setVisible(false);
    for (eng::LabelBMFont* pink : {_maxLoveWordLabel.get(), _maxPercentLabel.get(), _maxLoveValueLabel.get()})
        pink->setVisible(true);
}

// --- entrance, touches, back key -----------------------------------------------------------

void HomeLayer::onEnterTransitionDidFinish() {
    eng::Layer::onEnterTransitionDidFinish();
    GameSettings* settings = GameSettings::sharedSettings();
    // A nonzero number fades the music out before playBGM starts the room's piece; zero only sets
    // the volume and starts nothing. The number is cleared below, so a later entrance counts as
    // zero unless it has been set again.
    if (settings->getBefLayerNo() != 0) {
        runAction(eng::Sequence::create(FadeToVolumeOfBGM::create(1.0f, 0, false),
                                        eng::CallFunc::create(this, &HomeLayer::playBGM)));
    } else {
        GSUtil::sharedGSUtil()->setBGMVolume(kRoomVolume);
    }
    settings->setBefLayerNo(0);
    if (_leaving) return;
    // The step counter is tested too, so that entering again in the middle of the tutorial does
    // not advance it.
    if (!settings->getTutorialFlg() && _tutorialCnt == 0) {
        tutotrialAction();
        return;
    }
    recountNamako();
}

void HomeLayer::playBGM() {
    // Called when the fade to 0 has ended, so the piece starts silent and then rises to the room
    // volume over two seconds.
    GSUtil::sharedGSUtil()->playBGM("BGMRoom", true);
    runAction(FadeToVolumeOfBGM::create(2.0f, kRoomVolume, false));
}

bool HomeLayer::onTouchBegan(eng::Touch*) {
    // A touch is tried in three ways: it opens a shut door, completes a line still being written,
    // or asks for the second line. _doorMoveFlg keeps a second touch from starting the door again
    // during its turn, and a tab already chosen keeps the door shut.
    if (!GameSettings::sharedSettings()->getDoorOpenFlg() && _sceneType == -1 && !_doorMoveFlg) {
        _doorMoveFlg = true;
        GSUtil::sharedGSUtil()->playEffect("Sound_DoorOpen");
        // Only the left wing's sequence carries the call-backs, so they run once for the pair. The
        // first line comes 2.7 seconds after the touch: 1.2 for the turn and 1.5 of waiting.
        _doorSprL->runAction(eng::Sequence::create(eng::OrbitCamera::create(kDoorTurnSeconds, 1, 0, 0, 90, 0, 0),
                                                   eng::CallFunc::create(this, &HomeLayer::ikemenFadeIn),
                                                   eng::DelayTime::create(kWaitBeforeFirstLine),
                                                   eng::CallFunc::create(this, &HomeLayer::doorOpenDone)));
        _doorSprR->runAction(eng::OrbitCamera::create(kDoorTurnSeconds, 1, 0, 0, -90, 0, 0));
        return true;
    }
    if (!_serifu->isFinish()) {
        _serifu->allSerifuDisp();
    } else if (_serifuNo2Flg) {
        _serifuNo1 = -1;
        // Cleared before the line starts, so further touches complete the second line instead of
        // starting it again.
        _serifuNo2Flg = false;
        dispSerifu();
        eng::Sprite* mark = _serifu->getNextMark();
        mark->stopAllActions();
        mark->setVisible(false);
        GSUtil::sharedGSUtil()->playEffect("Sound_Next");
    }
    return true;
}

void HomeLayer::keyBackClicked() {
    GSUtil* util = GSUtil::sharedGSUtil();
    util->saveGameData();
    util->showExitAD();
}

// --- conversation ----------------------------------------------------------------------------

void HomeLayer::ikemenFadeIn() { _ikemenSpr->fadeIn(); }

void HomeLayer::doorOpenDone() {
    // serifuTick does nothing until the door flag is true. The flag is set in this same call, so
    // the first tick after it finds the door open.
    dispSerifu();
    GameSettings::sharedSettings()->setDoorOpenFlg(true);
}

void HomeLayer::dispSerifu() {
    if (_leaving) return;
    // A visible present button means that both lines are over, so the polling is stopped as well.
    if (_presentBtn->isVisible()) {
        unschedule(&HomeLayer::serifuTick);
        return;
    }
    if (_serifuNo1 == -1) {
        _serifu->removeAllKeyword();
        _serifu->dispSerifu2(_serifuDM, _serifuNo2, _ikemenSpr);
        // From here -1 tells serifuTick that no line follows, so the end of this one brings the
        // buttons and not the next mark.
        _serifuNo2 = -1;
    } else {
        char voice[16];
        std::snprintf(voice, sizeof voice, "Vo_%d", greetingVoice(loveValue()));
        GSUtil::sharedGSUtil()->playEffect(voice);
        _serifu->dispSerifu1(_serifuDM, _ikemenSpr);
    }
    schedule(&HomeLayer::serifuTick, kLineTick);
}

void HomeLayer::serifuTick(float) {
    if (!_serifuSpr || !_ikemenSpr || !GameSettings::sharedSettings()->getDoorOpenFlg()) return;
    if (!_serifu->isFinish(_ikemenSpr)) return;
    if (_serifuNo2 == -1) {
        popInButton(_presentBtn, 0.5f);
        // During the tutorial the love button is held back; step 2 of tutotrialAction brings it
        // in.
        if (GameSettings::sharedSettings()->getTutorialFlg()) popInButton(_btnLove, 0.5f);
        if (_tutorialCnt == 1) tutotrialAction();
    } else {
        _serifuNo2Flg = true;
        eng::Sprite* mark = _serifu->getNextMark();
        mark->runAction(eng::RepeatForever::create(eng::Blink::create(kNextMarkBlinkSeconds, 1)));
    }
    // Reached from both branches. Without it the next tick, a tenth of a second later, would start
    // the pop-in or the blinking again.
    unschedule(&HomeLayer::serifuTick);
}

// The button takes its small scale first and is shown only after the delay, then grows past full
// size and settles at 1. The tag lets stopRoomSequences cut this short.
void HomeLayer::popInButton(eng::MenuItemSprite* button, float delay) {
    button->setScale(0.8f);
    eng::RefPtr<eng::Action> popIn =
        eng::Sequence::create(eng::DelayTime::create(delay), eng::Show::create(),
                              eng::ScaleTo::create(Popup::kPopInStepSeconds, Popup::kOvershootScale),
                              eng::ScaleTo::create(Popup::kPopInStepSeconds, 1.0f));
    popIn->setTag(kPopInTag);
    button->runAction(popIn);
}

// --- reward counter --------------------------------------------------------------------------

void HomeLayer::pointDecAction(int n) {
    const int64_t points = std::max(0, GameSettings::sharedSettings()->getHoubiPoint());
    // Worked out in 64 bits, so a negative n, which adds points, cannot overflow. With 500 points,
    // n = 120 leaves 380 and n = 600 leaves 0.
    _pointTarget = std::clamp<int64_t>(points - int64_t(n), 0, INT_MAX);
    // Stored before the display starts to run, so leaving in the middle of the count loses
    // nothing.
    GameSettings::sharedSettings()->setHoubiPoint(static_cast<int>(_pointTarget));
    _pointCounter.start(points, _pointTarget);
    schedule(&HomeLayer::pointTick, 0);
}

void HomeLayer::pointTick(float) {
    if (!_pointCounter.advance()) {
        showPoints(_pointCounter.shown());
        return;
    }
    unschedule(&HomeLayer::pointTick);
    // The last step shows the target itself, whatever number the counter had reached.
    showPoints(_pointTarget);
}

void HomeLayer::showPoints(int64_t points) { _houbiLabel->setString(decimal(points)); }

// --- caught namako ---------------------------------------------------------------------------

int HomeLayer::getZukanNoCnt(int id) const {
    // Before the first recountNamako there is no copy to read, and the answer is 0.
    if (!_zukanDM) return 0;
    return ZukanDM::countIn(_zukanDM->getDicItem(), id);
}

void HomeLayer::recountNamako() {
    _zukanDM = ZukanDM::create();
    // Summed in 64 bits and then capped. An overflow into a negative number would make
    // dispCloseSerifu believe that nothing was caught.
    int64_t sum = 0;
    for (int id = 0; id < kNamakoKinds; ++id) sum += getZukanNoCnt(id);
    _namakoCnt = static_cast<int>(std::min<int64_t>(sum, INT_MAX));
}

// --- pop-ups and tutorial --------------------------------------------------------------------

void HomeLayer::addPopup(eng::Node* popup, int z) {
    if (popup) addChild(Popup::wrap(popup), z);
}

// Raises the points, and on request the love display, over an open pop-up. A z of 0 returns them
// to the level they were built at.
void HomeLayer::setLabelsZ(int z, bool loveDisplayToo) {
    reorderChild(_pointLabel, z);
    reorderChild(_houbiLabel, z);
    if (!loveDisplayToo) return;
    for (eng::Node* node : {static_cast<eng::Node*>(_heartIcon.get()), static_cast<eng::Node*>(_loveWordLabel.get()),
                            static_cast<eng::Node*>(_percentLabel.get()), static_cast<eng::Node*>(_loveValueLabel.get())})
        reorderChild(node, z);
}

void HomeLayer::loveTapped(eng::Object*) {
    if (!GameSettings::sharedSettings()->getDoorOpenFlg() || _leaving) return;
    // Ends the pulsing: strongLoveBtn starts no further copy once this is true, and the copy in
    // flight finishes by itself.
    _strongLoveFlg = true;
    GSUtil::sharedGSUtil()->playEffect("Sound_Tap");
    _dimLayer->setVisible(true);
    setLabelsZ(kLabelsOverDimZ, true);
    // At its resting z of 50 the dim layer lies below the navigation bar; at 60 it covers the bar,
    // while the labels at 90 stay bright.
    reorderChild(_dimLayer, kDimZ);
    addPopup(PanelLayer::create(), kDimZ);
}

void HomeLayer::presentTapped(eng::Object*) {
    if (_leaving) return;
    GSUtil::sharedGSUtil()->playEffect("Sound_Tap");
    _strongPresentFlg = true;
    GameSettings::sharedSettings()->seticonAdNo(-1);
    _dimLayer->setVisible(true);
    reorderChild(_dimLayer, kDimZ);
    // The points rise over the encyclopedia, which runs them up, in their pill above its frame.
    setLabelsZ(kLabelsOverDimZ, false);
    addPopup(ZukanSwipeLayer::create(), kZukanZ);
}

void HomeLayer::closeTapped() {
    // Hidden first, because tutotrialAction below may show it again for the next dialog.
    _dimLayer->setVisible(false);
    // The encyclopedia's own tutorial dialog closed: the encyclopedia is still open.
    if (TutorialLayer::sharedScene() && ZukanSwipeLayer::sharedScene()) return;
    setLabelsZ(0, true);
    // Steps 1 and 2 are started by serifuTick and tutotialCloseTapped. From 4 on, each closed
    // pop-up moves one step further, until step 6 ends the tutorial.
    if (_tutorialCnt > 3) tutotrialAction();
    recountNamako();
}

// The encyclopedia has closed during the tutorial: the counter it raised goes back under the
// pop-ups before the next dialog opens.
void HomeLayer::tutotialCloseTapped() {
    _dimLayer->setVisible(false);
    setLabelsZ(0, false);
    if (_tutorialCnt >= 2 && !GameSettings::sharedSettings()->getTutorialFlg()) tutotrialAction();
}

void HomeLayer::tintNavigation(const eng::Color3B& color) { tintItems(_naviMenu, color); }

void HomeLayer::tutotrialAction() {
    GameSettings* settings = GameSettings::sharedSettings();
    if (settings->getTutorialFlg() || _leaving) return;
    // The bar stays locked and grey from the first step until step 6 releases it, so the tutorial
    // cannot be left by a tab.
    _naviMenu->setEnabled(false);
    tintNavigation(kGrey);
    _dimLayer->setVisible(true);
    // _tutorialCnt names the step to run now and rises by one at the end of the call, also for a
    // number without a case, such as 3.
    switch (_tutorialCnt) {
        case 0:
            // Above the navigation bar (z 55), which would otherwise hide the dialog's button.
            addPopup(TutorialLayer::create(kWelcomeDialog), kDimZ);
            break;
        case 1:
            addPopup(TutorialLayer::create(kPresentDialog), kDimZ);
            strongPresentBtn();
            break;
        case 2:
            addPopup(TutorialLayer::create(kLoveDialog), kDimZ);
            // This step takes the dimming away again, as the player is to tap the love button that
            // pops in and pulses.
            _dimLayer->setVisible(false);
            popInButton(_btnLove, 0);
            strongLoveBtn();
            break;
        case 4:
            addPopup(TutorialLayer::create(kPanelClosedDialog), kDimZ);
            break;
        case 5:
            addPopup(TutorialLayer::create(kLastDialog), kDimZ);
            break;
        case 6:
            // Once this is set, the check at the top turns further calls away.
            settings->setTutorialFlg(true);
            _naviMenu->setEnabled(true);
            tintNavigation(_naviColor);
            _dimLayer->setVisible(false);
            break;
        default:
            break;
    }
    ++_tutorialCnt;
}

// Lays a copy of the button's picture over it that doubles in size in 0.8 seconds and fades during
// the second half. The call to again comes before RemoveSelf, so for a moment two copies can carry
// the same tag.
void HomeLayer::pulse(eng::MenuItemSprite* button, const char* frame, void (HomeLayer::*again)()) {
    eng::RefPtr<eng::Sprite> copy = eng::Sprite::createWithSpriteFrameName(frame);
    const eng::Size& size = button->getContentSize();
    copy->setPosition(size.width * 0.5f, size.height * 0.5f);
    button->addChild(copy, kPulseZ, kPulseTag);
    copy->runAction(eng::Sequence::create(
        eng::Spawn::create(eng::ScaleTo::create(0.8f, 2.0f),
                           eng::Sequence::create(eng::DelayTime::create(0.4f), eng::FadeOut::create(0.4f))),
        eng::CallFunc::create(this, again), eng::RemoveSelf::create()));
}

void HomeLayer::strongLoveBtn() {
    if (!_strongLoveFlg && !_leaving) pulse(_btnLove, "BtnLove", &HomeLayer::strongLoveBtn);
}

void HomeLayer::strongPresentBtn() {
    if (!_strongPresentFlg && !_leaving) pulse(_presentBtn, "BtnPresent", &HomeLayer::strongPresentBtn);
}

// --- leaving ---------------------------------------------------------------------------------

void HomeLayer::tabTapped(int sceneType) {
    // -1 means that no tab has been chosen. The first tap wins, and later ones are dropped even
    // while the goodbye is still being spoken.
    if (_sceneType != -1 || _leaving) return;
    GSUtil::sharedGSUtil()->playEffect("Sound_Tap");
    _sceneType = sceneType;
    // After the tutorial the way out leads through the goodbye; before its end the screen switches
    // at once.
    if (GameSettings::sharedSettings()->getTutorialFlg()) {
        dispCloseSerifu();
        return;
    }
    stopRoomSequences();
    _switched = true;
    _naviMenu->switchTo(sceneFor(sceneType));
}

void HomeLayer::homeTapped(eng::Object*) {}

void HomeLayer::huntTapped(eng::Object*) { tabTapped(kSceneHunt); }

void HomeLayer::voiceTapped(eng::Object*) { tabTapped(kSceneVoice); }

void HomeLayer::shopTapped(eng::Object*) { tabTapped(kSceneShop); }

void HomeLayer::settingTapped(eng::Object*) { tabTapped(kSceneSetting); }

eng::RefPtr<eng::Scene> HomeLayer::sceneFor(int sceneType) {
    switch (sceneType) {
        case kSceneHunt: return HuntLayer::scene();
        case kSceneVoice: return VoiceListLayer::scene();
        case kSceneShop: return ShopLayer::scene();
        case kSceneSetting: return SettingLayer::scene();
        default: return nullptr;
    }
}

void HomeLayer::stopRoomSequences() {
    // Set before anything is stopped, so that dispSerifu, the tutorial and the pulses refuse to
    // start again from here on.
    _leaving = true;
    unschedule(&HomeLayer::serifuTick);
    unschedule(&HomeLayer::doorOpenDone);
    // The number jumps to its target only if a count is running. Otherwise _pointTarget need not
    // match what the label shows.
    if (isScheduled(&HomeLayer::pointTick)) {
        unschedule(&HomeLayer::pointTick);
        showPoints(_pointTarget);
    }
    // This stops the layer's own actions, such as the music fades. The wings, the mark and the
    // buttons run theirs on their own nodes and are stopped one by one below.
    stopAllActions();
    _doorSprL->stopAllActions();
    _doorSprR->stopAllActions();
    _serifuNo2Flg = false;
    eng::Sprite* mark = _serifu->getNextMark();
    mark->stopAllActions();
    mark->setVisible(false);
    for (eng::MenuItemSprite* button : {_presentBtn.get(), _btnLove.get()}) {
        button->stopActionByTag(kPopInTag);
        // A pop-in cut short may leave the button at an odd scale, so a visible one is set to full
        // size; one not yet shown stays hidden.
        if (button->isVisible()) button->setScale(1.0f);
        while (eng::Node* pulseCopy = button->getChildByTag(kPulseTag)) button->removeChild(pulseCopy);
    }
    _buttonMenu->setEnabled(false);
}

void HomeLayer::dispCloseSerifu() {
    if (_leaving) return;
    stopRoomSequences();
    // No goodbye is spoken if the door is not open or if at least one namako is held; the screen
    // then switches directly. Since the room's sequences are already stopped, nothing else would
    // lead on from here.
    if (!GameSettings::sharedSettings()->getDoorOpenFlg() || _namakoCnt > 0) {
        doorCloseDone();
        return;
    }
    tintItems(_buttonMenu, kGrey);
    tintNavigation(kGrey);
    _naviMenu->setEnabled(false);
    _serifu->removeAllKeyword();
    const int base = goodbyeBase(loveValue());
    _serifu->dispSerifu(_serifuDM, GSUtil::sharedGSUtil()->getRandInt(base, base + 4), _ikemenSpr);
    schedule(&HomeLayer::serifuCloseTick, kLineTick);
}

void HomeLayer::serifuCloseTick(float) {
    if (!GameSettings::sharedSettings()->getDoorOpenFlg()) {
        unschedule(&HomeLayer::serifuCloseTick);
        return;
    }
    if (!_serifu->isFinish(_ikemenSpr)) return;
    unschedule(&HomeLayer::serifuCloseTick);
    // The pause starts when the goodbye is fully out. With the 1.7 seconds that doorClose takes,
    // the switch follows about 3 seconds after the last letter.
    scheduleOnce(&HomeLayer::doorClose, kGoodbyeToDoorSeconds);
}

void HomeLayer::doorClose() {
    GameSettings* settings = GameSettings::sharedSettings();
    if (!settings->getDoorOpenFlg()) {
        doorCloseDone();
        return;
    }
    GSUtil::sharedGSUtil()->playEffect("Sound_DoorClose");
    // The wings turn back from 90 degrees to 0, the reverse of the opening. As there, only the
    // left one calls on: doorCloseDone runs after 1.2 seconds of turning and 0.5 of standing shut.
    _doorSprL->runAction(eng::Sequence::create(
        eng::Hide::create(),
        eng::Spawn::create(eng::Show::create(), eng::OrbitCamera::create(kDoorTurnSeconds, 1, 0, 90, -90, 0, 0)),
        eng::DelayTime::create(kDoorClosedToSwitchSeconds), eng::CallFunc::create(this, &HomeLayer::doorCloseDone)));
    _doorSprR->runAction(eng::Sequence::create(
        eng::Hide::create(),
        eng::Spawn::create(eng::Show::create(), eng::OrbitCamera::create(kDoorTurnSeconds, 1, 0, -90, 90, 0, 0))));
    // Recorded as the wings start to move, so the next HomeLayer is built with its door shut.
    settings->setDoorOpenFlg(false);
    // The shutting wings must cover the speech box, the labels and the navigation bar, so they
    // rise above the other layers.
    reorderChild(_doorSprL, kDoorClosingZ);
    reorderChild(_doorSprR, kDoorClosingZ);
    _presentBtn->setVisible(false);
    _btnLove->setVisible(false);
    _naviMenu->setEnabled(false);
    _serifu->resetSerifu();
    _serifuNo2 = 999;
    _ikemenSpr->fadeOut();
}

void HomeLayer::doorCloseDone() {
    // Both the direct way out and the end of the door's sequence arrive here, and only the first
    // arrival may switch the scene.
    if (_switched) return;
    _switched = true;
    if (_sceneType == kSceneHunt) GSUtil::sharedGSUtil()->unloadEffect("BGMRoom");
    eng::RefPtr<eng::Scene> next = sceneFor(_sceneType);
    // sceneFor gives nullptr for a type it does not know, and the room then stays on screen.
    if (next) _naviMenu->switchTo(next);
}
