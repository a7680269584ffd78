/*
 * Trades reward points for love levels and keeps the panel, the stored settings and the home
 * screen in step. The constructor builds the look for the stored love and, below the maximum,
 * starts the frame update. A yes tap settles the stored values at once: it lowers the requirement
 * or raises the love, and then the points are spent. The two counters merely replay that change on
 * the labels over the following frames, so no stored value waits for them. Points, love and
 * requirement are read through the clamped helpers, which keep out-of-range settings out of the
 * arithmetic.
 */
#include "PanelLayer.h"

#include <algorithm>
#include <climits>
#include <string>

#include "Ex/TouchPriority.h"
#include "core/ExpDM.h"
#include "core/GSUtil.h"
#include "core/GameLanguage.h"
#include "core/GameSettings.h"
#include "core/LabelFit.h"
#include "core/LoveDM.h"
#include "core/Popup.h"
#include "core/VoiceDM.h"
#include "core/VoiceZukanDM.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Director.h"
#include "engine/scene/Touch.h"
#include "engine/scene/TransitionFade.h"
#include "ikemen/HomeLayer.h"
#include "zukan/VoiceEventLayer.h"

namespace {

const eng::Color3B kPointColor{0, 0, 0};
// The white field of a value row in the panel picture: 66 points left of the value's right end.
constexpr float kValueWidth = 64;
const eng::Color3B kNextColor{255, 38, 89};
const eng::Color3B kShortageColor{255, 0, 0};
// 120 of 255, so the disabled yes button shows at a little under half strength.
const uint8_t kDimmedOpacity = 120;
const int kModalPriority = TouchPriority::kModal;
const int kButtonPriority = TouchPriority::kPopupMenu;
const int kInBackgroundZ = 50;
// Pause after a level-up before yes can be tapped again; a tap that ends in shortage never starts
// it.
const float kYesAgainSeconds = 0.2f;
const float kEventFadeSeconds = 0.5f;
// The home screen's tutorial step that follows the first visit of the panel.
const int kTutorialStepAfterPanel = 4;

// A record without the key counts as 0, so callers need no check of their own.
int recordInt(const eng::ValueMap& record, const char* key) {
    auto found = record.find(key);
    return found == record.end() ? 0 : found->second.asInt();
}

}  // namespace

// Not an owner: the constructor sets it and the destructor clears it, so it does not keep a panel
// alive.
PanelLayer* PanelLayer::s_shared = nullptr;

eng::RefPtr<PanelLayer> PanelLayer::create() { return eng::RefPtr<PanelLayer>(new PanelLayer()); }

PanelLayer* PanelLayer::sharedScene() { return s_shared; }

// Two outcomes: at maximum love it returns early with only the love value and the centred close
// button showing and no frame update; below it, the stored requirement is made valid and the
// update starts.
PanelLayer::PanelLayer() {
    s_shared = this;
    _lvUpFlg = false;
    setTouchEnabled(true);
    setTouchPriority(kModalPriority);
    setSwallowsTouches(true);

    int64_t love = clampedLove();
    const eng::Size win = eng::Director::getInstance().getWinSize();
    _background = eng::Sprite::createWithSpriteFrameName(love < kMaxLove ? "ikemen_bg02" : "ikemen_bg01");
    _background->setPosition(win.width * 0.5f, win.height * 0.5f);
    addChild(_background);

    // The buttons hang in the background sprite, so their positions use its width and not the
    // window's; the value labels are children of the layer and use window coordinates.
    const float bgWidth = _background->getContentSize().width;
    _yesButton = Popup::createButton("ikemen_btn_yes_off", this, &PanelLayer::yesTapped);
    const eng::Size buttonSize = _yesButton->getContentSize();
    _yesButton->setPosition(bgWidth * 0.5f - buttonSize.width * 0.55f, buttonSize.height * 1.1f);
    _noButton = Popup::createButton(love < kMaxLove ? "ikemen_btn_no_off" : "ikemen_btn_close_off", this,
                                    &PanelLayer::closeTapped);
    if (love < kMaxLove) {
        _noButton->setPosition(bgWidth * 0.5f + buttonSize.width * 0.55f, _yesButton->getPositionY());
    } else {
        _noButton->setPosition(bgWidth * 0.5f, _noButton->getContentSize().height * 1.1f);
    }
    _buttonMenu = eng::Menu::createWithItems({_yesButton.get(), _noButton.get()});
    _buttonMenu->setPosition(0, 0);
    _buttonMenu->setTouchPriority(kButtonPriority);
    _background->addChild(_buttonMenu, kInBackgroundZ);

    // Must exist before buildLabels(), which reads the requirement through _expDM.
    _expDM = ExpDM::create();
    _loveDM = LoveDM::create();
    _voiceDM = VoiceDM::create();
    _voiceZukanDM = VoiceZukanDM::create();

    _shortageLabel = eng::LabelBMFont::create("ポイント不足", GameLanguage::gameFont());
    _shortageLabel->setColor(kShortageColor);
    _shortageLabel->setOpacity(0);
    _shortageLabel->setPosition(_yesButton->getPositionX(),
                                _yesButton->getPositionY() - _shortageLabel->getContentSize().height * 0.3f);
    _shortageLabel->setVisible(false);
    _background->addChild(_shortageLabel, kInBackgroundZ);

    buildLabels(love);
    // The labels are built all the same, because the members are used without null checks; here
    // they are only hidden, and the love value drops from 62 to 47 points above the centre to suit
    // the other background.
    if (love >= kMaxLove) {
        _nextLabel->setVisible(false);
        _pointLabel->setVisible(false);
        _yesButton->setVisible(false);
        _loveLabel->setPosition(win.width * 0.5f + 23, _background->getPositionY() + 47);
        return;
    }
    int64_t requirement = clampedRequirement(love);
    // A requirement of 0 would give the next level away for nothing, so it is replaced by the full
    // amount for the current love and stored for the first yes.
    if (requirement == 0) requirement = _expDM->getExpPoint(static_cast<int>(love));
    GameSettings::sharedSettings()->setExpPoint(static_cast<int>(requirement));
    // buildLabels() ran before the requirement was settled, so its text is written again.
    showValue(_nextLabel.get(), pointsText(requirement));
    // With no points there is nothing to spend, and the panel opens with yes already disabled.
    if (clampedPoints() == 0) enterShortage();
    scheduleUpdate();
}

// Saves the collection a last time. The shared pointer is cleared only if it still names this
// panel: a second panel created before this one dies has already taken it over.
PanelLayer::~PanelLayer() {
    writeVoiceZukan();
    if (s_shared == this) s_shared = nullptr;
}

// Needs _background in its final position and _expDM created. Both value labels are anchored at
// their right end, so a longer number grows to the left.
void PanelLayer::buildLabels(int64_t love) {
    const eng::Size win = eng::Director::getInstance().getWinSize();
    const float bgY = _background->getPositionY();
    _loveLabel = eng::LabelBMFont::create(std::to_string(love), love < kMaxLove ? "FontBlue.fnt" : "FontPink.fnt");
    _loveLabel->setScale(0.9f);
    _loveLabel->setPosition(win.width * 0.5f + 23, bgY + 62);
    addChild(_loveLabel);

    _pointLabel = eng::LabelBMFont::create(pointsText(clampedPoints()), GameLanguage::gameFont());
    _pointLabel->setColor(kPointColor);
    _pointLabel->setAnchorPoint(eng::Vec2(1, 0.5f));
    _pointLabel->setPosition(win.width * 0.5f - 1, bgY + 8);
    fitValue(_pointLabel.get());
    addChild(_pointLabel);

    _nextLabel = eng::LabelBMFont::create(pointsText(clampedRequirement(love)), GameLanguage::gameFont());
    _nextLabel->setColor(kNextColor);
    _nextLabel->setAnchorPoint(eng::Vec2(1, 0.5f));
    _nextLabel->setPosition(win.width * 0.5f - 1, bgY - 13);
    fitValue(_nextLabel.get());
    addChild(_nextLabel);
}

// --- stored values, clamped ------------------------------------------------------------------

int64_t PanelLayer::clampedPoints() { return std::max<int64_t>(GameSettings::sharedSettings()->getHoubiPoint(), 0); }

// Keeps the love within 0 to kMaxLove: a stored 130 reads as 120, a stored -3 as 0.
int64_t PanelLayer::clampedLove() {
    return std::clamp<int64_t>(GameSettings::sharedSettings()->getLoveValue(), 0, kMaxLove);
}

// The table value is raised to at least 0 first, because std::clamp needs an upper bound not below
// the lower one. With a full requirement of 100, a stored 250 gives 100 and a stored -5 gives 0.
int64_t PanelLayer::clampedRequirement(int64_t love) const {
    int64_t full = std::max(_expDM->getExpPoint(static_cast<int>(love)), 0);
    return std::clamp<int64_t>(GameSettings::sharedSettings()->getExpPoint(), 0, full);
}

// convert() takes an int, so the 64-bit value is limited to that range before the cast.
std::string PanelLayer::pointsText(int64_t value) {
    char text[GSUtil::kConvertBufferSize];
    GSUtil::sharedGSUtil()->convert(static_cast<int>(std::clamp<int64_t>(value, INT_MIN, INT_MAX)), text);
    return text;
}

// --- the player's actions --------------------------------------------------------------------

void PanelLayer::yesTapped(eng::Object*) {
    GSUtil* util = GSUtil::sharedGSUtil();
    GameSettings* settings = GameSettings::sharedSettings();
    util->sendGAIEvent("イケメン画面", "親密度アップ", "");
    util->playEffect("Sound_Tap");
    _yesButton->setEnabled(false);
    _lvUpFlg = false;

    int64_t points = clampedPoints();
    int64_t requirement = clampedRequirement(clampedLove());
    int64_t spent = 0;
    // With 30 points and a requirement of 100, all 30 are spent, 70 is stored as still needed and
    // the love stays. With 130 points, 100 are spent, 30 remain and the love rises. Equal amounts
    // also complete the level.
    if (points < requirement) {
        spent = points;
        settings->setExpPoint(static_cast<int>(requirement - points));
        enterShortage();
    } else {
        // The requirement of the level being completed; the level-up stores the next one.
        spent = requirement;
        _lvUpFlg = true;
        util->playEffect("Sound_LoveGauge");
        loveUpAction();
        // Reads the love after the level-up: at the maximum the yes button is hidden and stays
        // disabled.
        if (clampedLove() < kMaxLove) scheduleOnce(&PanelLayer::enableYes, kYesAgainSeconds);
    }
    // Has to come before spendPoints(), since it takes its starting number from the stored points.
    // With 500 held and 100 spent it runs from 500 to 400; after the spend it would run from 400
    // to 300.
    namakoPointDecAction(spent);
    spendPoints(spent);
    // Uses the requirement read before the level-up, so the label first runs the old level down to
    // 0, or from 100 to 70 in a shortage.
    pointDecAction(spent, requirement);
}

// Cannot undo a shortage: while this timer is pending the button is disabled, so no yes can lead
// to enterShortage() in between.
void PanelLayer::enableYes() { _yesButton->setEnabled(true); }

// The home screen stores the spend and runs its own counter; without it the panel stores it.
void PanelLayer::spendPoints(int64_t spent) {
    if (HomeLayer* home = HomeLayer::sharedScene()) {
        home->pointDecAction(static_cast<int>(spent));
        return;
    }
    GameSettings::sharedSettings()->setHoubiPoint(static_cast<int>(std::max<int64_t>(clampedPoints() - spent, 0)));
}

// Reached from the no button and from a touch beside the buttons, so _closing lets the first call
// through and drops later ones. Unscheduling also cancels a pending enableYes().
void PanelLayer::closeTapped(eng::Object*) {
    if (_closing) return;
    _closing = true;
    _buttonMenu->setEnabled(false);
    unscheduleAllSelectors();
    GSUtil::sharedGSUtil()->playEffect("Sound_Tap");
    // Removing the pop-up may release the last reference; this one keeps the object alive until
    // the method returns.
    eng::RefPtr<PanelLayer> keepAlive(this);
    if (HomeLayer* home = HomeLayer::sharedScene()) {
        if (!GameSettings::sharedSettings()->getTutorialFlg()) home->setTutorialCnt(kTutorialStepAfterPanel);
        home->closeTapped();
    }
    // The pop-up container the home screen put the panel in goes with it.
    Popup::remove(this);
}

// The shortage label's visible flag doubles as the sign that the points ran out; from then on a
// touch beside the buttons closes the panel. Returning true claims the touch in either case.
bool PanelLayer::onTouchBegan(eng::Touch* touch) {
    if (_shortageLabel->isVisible() && !touchesAButton(touch)) closeTapped(nullptr);
    return true;
}

// Visibility is tested too, so that a hidden button does not count as touched.
bool PanelLayer::touchesAButton(eng::Touch* touch) const {
    eng::Vec2 point = touch->getLocation();
    return (_yesButton->isVisible() && _yesButton->containsWorldPoint(point)) ||
           (_noButton->isVisible() && _noButton->containsWorldPoint(point));
}

// Used on opening without points and after a yes that spent the last ones short of a level.
void PanelLayer::enterShortage() {
    _shortageLabel->setVisible(true);
    _yesButton->setOpacity(kDimmedOpacity);
    _yesButton->setEnabled(false);
}

// --- love ------------------------------------------------------------------------------------

void PanelLayer::loveUpAction() {
    GameSettings* settings = GameSettings::sharedSettings();
    int64_t love = std::min<int64_t>(clampedLove() + 1, kMaxLove);
    // Stored before the home screen and the voice check are told of the new level.
    settings->setLoveValue(static_cast<int>(love));

    const eng::Size win = eng::Director::getInstance().getWinSize();
    eng::RefPtr<eng::ParticleSystem> hearts = eng::ParticleSystem::create("Love.plist");
    hearts->setPositionType(eng::ParticleSystem::PositionType::Free);
    hearts->setAutoRemoveOnFinish(true);
    hearts->setPosition(win.width * 0.5f, win.height * 0.5f);
    addChild(hearts);

    _loveLabel->setString(std::to_string(love));
    HomeLayer* home = HomeLayer::sharedScene();
    if (home) home->dispLoveValue(static_cast<int>(love));
    if (love >= kMaxLove) {
        showMaximumLook();
        if (home) home->dispMaxLove();
    } else {
        // Replaces the finished level's requirement, which the next yes then reads. The label
        // shows it only until the counter started by yesTapped() takes over.
        int requirement = _expDM->getExpPoint(static_cast<int>(love));
        settings->setExpPoint(requirement);
        showValue(_nextLabel.get(), pointsText(requirement));
    }
    checkLoveVoice(static_cast<int>(love));
}

// Switches an open panel to the look the constructor gives one opened at the maximum.
void PanelLayer::showMaximumLook() {
    _background->setSpriteFrame("ikemen_bg01");
    _nextLabel->setVisible(false);
    _pointLabel->setVisible(false);
    _yesButton->setVisible(false);
    _loveLabel->setVisible(false);

    _noButton->setNormalImage(eng::Sprite::createWithSpriteFrameName("ikemen_btn_close_off"));
    _noButton->setSelectedImage(Popup::createPressedImage("ikemen_btn_close_off"));
    _noButton->setPosition(_background->getContentSize().width * 0.5f, _noButton->getContentSize().height * 1.1f);

    // The pink font is given at creation, so a new label takes the place of the hidden _loveLabel
    // with its scale and x position.
    eng::RefPtr<eng::LabelBMFont> maximum = eng::LabelBMFont::create(std::to_string(kMaxLove), "FontPink.fnt");
    maximum->setScale(_loveLabel->getScale());
    maximum->setPosition(_loveLabel->getPositionX(), _background->getPositionY() + 47);
    addChild(maximum);
}

// Follows the level's "typeno" to a voice record and that record's "id" to the event. A level
// lacking either record ends here quietly.
void PanelLayer::checkLoveVoice(int love) {
    const eng::ValueMap* level = _loveDM->getLoveInfo(love);
    if (!level) return;
    const eng::ValueMap* voice = _voiceDM->getVoiceType1Info(recordInt(*level, "typeno"));
    if (!voice) return;
    int id = recordInt(*voice, "id");
    // Written to the file before the event scene opens, so the unlock does not depend on how the
    // event ends.
    setVoiceZukanNoCnt(id, 0);
    eng::Director::getInstance().pushScene(
        eng::TransitionFade::create(kEventFadeSeconds, VoiceEventLayer::scene(id, true)));
}

// Adds the entry or overwrites it; the number is kept as text.
void PanelLayer::setVoiceZukanNoCnt(int id, int value) {
    _voiceZukanDM->getDicItem()[VoiceZukanDM::keyOf(id)] = eng::Value(std::to_string(value));
    _voiceZukanDM->writeSaveFile();
}

bool PanelLayer::writeVoiceZukan() { return _voiceZukanDM->writeSaveFile(); }

// The old line is hidden and its keywords dropped before dispSerifu() asks for a new one; the
// other way round the new line would be blanked.
void PanelLayer::voiceCloseTapped() {
    HomeLayer* home = HomeLayer::sharedScene();
    if (!home) return;
    home->getIkemenSpr()->dispIkemen(true);
    home->getSerifu()->resetSerifu();
    home->setSerifuNo1(0);
    home->setSerifuNo2(0);
    home->setPresentFlg(false);
    home->dispSerifu();
}

// A value ends at the panel's centre and keeps to its white field: a long number shrinks
// rather than reach over the row's caption.
void PanelLayer::fitValue(eng::LabelBMFont* label) { LabelFit::toWidth(label, kValueWidth, 1.0f); }

// Fits after setting the text, because the width depends on it.
void PanelLayer::showValue(eng::LabelBMFont* label, const std::string& text) {
    label->setString(text);
    fitValue(label);
}

// --- counters --------------------------------------------------------------------------------

void PanelLayer::namakoPointDecAction(int64_t n) {
    int64_t points = clampedPoints();
    _pointCounter.start(points, points - n);
}

void PanelLayer::pointDecAction(int64_t spent, int64_t from) {
    // Copied so that a later change of _lvUpFlg cannot alter how this run ends.
    _nextCounterAfterLevelUp = _lvUpFlg;
    _nextCounter.start(from, from - spent);
}

// The two counters run independently, each for as many frames as its own distance needs.
void PanelLayer::update(float) {
    if (_pointCounter.isRunning()) {
        _pointCounter.advance();
        showValue(_pointLabel.get(), pointsText(_pointCounter.shown()));
    }
    if (_nextCounter.isRunning()) {
        bool reached = _nextCounter.advance();
        showValue(_nextLabel.get(), pointsText(_nextCounter.shown()));
        if (reached && _nextCounterAfterLevelUp) showNextRequirement();
    }
}

// Runs once the old requirement has counted down to 0. It takes the love as it is now and shows
// that level's full requirement, or dashes when no level is left.
void PanelLayer::showNextRequirement() {
    int64_t love = clampedLove();
    if (love >= kMaxLove) {
        showValue(_nextLabel.get(), "--");
        _yesButton->setOpacity(kDimmedOpacity);
        _yesButton->setEnabled(false);
        return;
    }
    showValue(_nextLabel.get(), pointsText(_expDM->getExpPoint(static_cast<int>(love))));
}
