/*
 * Shows one page of the namako encyclopedia: a grid of slots, the text of the selected namako, and
 * a button that presents the selected catch for points. create() makes the page, but its slots are
 * built only once the enter transition has finished. A present credits the points, zeroes the
 * count, rebuilds the slots and sends out lights; when the last light lands a voice event may open
 * and the next caught namako is selected. _presentNo, _presentPoint and _presentPos carry the
 * chosen namako through that chain, while _befTapNo holds the selection. The reward counter is
 * reached through ZukanSwipeLayer and its opener.
 */
#include "ZukanLayer.h"

#include <algorithm>
#include <string>

#include "Ex/TouchPriority.h"
#include "core/GSUtil.h"
#include "core/GameLanguage.h"
#include "core/GameSettings.h"
#include "core/Popup.h"
#include "core/ZukanDM.h"
#include "engine/base/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionFade.h"
#include "engine/scene/actions/CallFunc.h"
#include "engine/scene/actions/CallFuncN.h"
#include "engine/scene/actions/CardinalSplineTo.h"
#include "engine/scene/actions/DelayTime.h"
#include "engine/scene/actions/RepeatForever.h"
#include "engine/scene/actions/ScaleTo.h"
#include "engine/scene/actions/Sequence.h"
#include "zukan/VoiceEventLayer.h"
#include "zukan/ZukanOpener.h"
#include "zukan/ZukanSwipeLayer.h"

namespace {

const eng::Color3B kTextColor{82, 92, 95};
const char* const kScreenName = "なまこ図鑑画面";
const char* const kNamakoSheet = "Namako_NamakoSheet.plist";
constexpr uint8_t kDisabledOpacity = 127;
constexpr int kLightZOrder = 100;
// Caps only the lights started by the gauge ticks. A present also launches two at once, one from
// addGaugeCnt and one from presentButtonTapped, so at most seven fly for one present.
constexpr int kMaxDelayedLights = 5;
// Shorter than kLightFlight, so at ordinary frame rates the delayed lights take off while the
// first ones are still flying. If _lightCnt reached zero in between, the present would be finished
// more than once.
constexpr float kLightDelay = 0.2f;
constexpr float kLightFlight = 0.5f;
constexpr float kBreathTime = 0.32f;
// The count label's place from the slot centre, in parts of the namako picture's size.
constexpr float kCountOffsetX = 0.55f;
constexpr float kCountOffsetY = 0.5f;
// Voice groups from this number up are the special ones; the common groups are found as 100 times
// the rarity.
constexpr int kSpecialVoiceType = 500;
constexpr int kVoiceEventChance = 10;
constexpr float kVoiceEventFade = 0.5f;


GameSettings& settings() { return *GameSettings::sharedSettings(); }
GSUtil& util() { return *GSUtil::sharedGSUtil(); }

// "Nk1%02d" with the namako number.
std::string namakoFrame(int number) { return std::string("Nk1") + (number < 10 ? "0" : "") + std::to_string(number); }


// A null record and a missing key both read as 0, so look-ups can be chained without checking each
// step.
int intOf(const eng::ValueMap* record, const std::string& key) {
    if (!record) return 0;
    auto it = record->find(key);
    return it == record->end() ? 0 : it->second.asInt();
}

std::string textOf(const eng::ValueMap* record, const std::string& key) {
    if (!record) return "";
    auto it = record->find(key);
    return it == record->end() ? "" : it->second.asString();
}

}  // namespace

ZukanLayer* ZukanLayer::s_shared = nullptr;

// The range is checked before construction because the constructor already takes over s_shared; a
// refused stage leaves the current page registered. Callers must handle the null result.
eng::RefPtr<ZukanLayer> ZukanLayer::create(int stage) {
    if (stage < 1 || stage > kStageCount) {
        eng::log("ZukanLayer::create: stage %d is not a page of the encyclopedia", stage);
        return nullptr;
    }
    eng::RefPtr<ZukanLayer> layer(new ZukanLayer(stage));
    layer->init();
    return layer;
}

ZukanLayer* ZukanLayer::sharedScene() { return s_shared; }

// The page constructed last is the shared one, even while an older page is still alive.
ZukanLayer::ZukanLayer(int stage) : _stageNo(stage) { s_shared = this; }

ZukanLayer::~ZukanLayer() {
    // Another page may have registered itself since, and destroying the older one must not clear
    // the newer one's pointer.
    if (s_shared == this) s_shared = nullptr;
}

// --- layout ----------------------------------------------------------------------------------

void ZukanLayer::init() {
    _namakoDMInfo = NamakoDMInfo::create();
    _namakoDM = NamakoDM::create();
    _voiceDM = VoiceDM::create();
    // The namako pictures share the hunt screen's sheet; the home screen may open the
    // encyclopedia before that sheet was ever loaded.
    eng::SpriteFrameCache& frames = eng::SpriteFrameCache::getInstance();
    if (!frames.isSheetLoaded(kNamakoSheet)) frames.addSpriteFramesWithFile(kNamakoSheet);

    const eng::Size& win = eng::Director::getInstance().getWinSize();
    _background = eng::Sprite::createWithSpriteFrameName("zukan_bg_popup");
    _background->setPosition(0.5f * win.width, 240);
    // _background carries the labels, buttons, slots and lights, so this one scale shrinks the
    // whole page together.
    if (!settings().getWideFlg()) _background->setScale(0.8f);
    addChild(_background, -100);

    buildLabels();
    _menuAll = eng::Menu::create();
    _menuAll->setPosition(getPosition());
    _menuAll->setContentSize(win);
    // Taps stay blocked until nextNamakoTapped has found a namako to select, so no slot or arrow
    // can be used while the page is still coming in.
    _menuAll->setEnabled(false);
    _menuAll->setHandlerPriority(TouchPriority::kPopupMenu);
    _background->addChild(_menuAll, 10);
    buildButtons();
    util().sendGAIView(kScreenName);
}

void ZukanLayer::buildLabels() {
    const eng::Size& win = eng::Director::getInstance().getWinSize();
    _stageLabel = eng::LabelBMFont::create(std::to_string(_stageNo), GameLanguage::gameFont());
    _stageLabel->setPosition(144, 168);
    _stageLabel->setColor(kTextColor);
    _background->addChild(_stageLabel);
    eng::RefPtr<eng::LabelBMFont> stages = eng::LabelBMFont::create(std::to_string(kStageCount), GameLanguage::gameFont());
    stages->setPosition(160, 168);
    stages->setColor(kTextColor);
    _background->addChild(stages);

    auto textLabel = [&](float y) {
        eng::RefPtr<eng::LabelBMFont> label = eng::LabelBMFont::create("", GameLanguage::gameFont(), 0.72f * win.width);
        label->setLineBreakWithoutSpace(true);
        // Anchored at the top left, so longer text grows downwards from y instead of moving its
        // first line.
        label->setAnchorPoint(eng::Vec2(0, 1));
        label->setPosition(38, y);
        label->setColor(kTextColor);
        _background->addChild(label);
        return label;
    };
    _nameLabel = textLabel(148);
    _descriptionLabel = textLabel(125);
    _descriptionLabel->setScale(0.8f);
}

void ZukanLayer::buildButtons() {
    const eng::Size& win = eng::Director::getInstance().getWinSize();
    // The arrows and the close button share one callback, which tells them apart by the tag given
    // in addChild. The discovered slots in the same menu use their namako number as tag, so the
    // two sets of tags must not overlap.
    eng::RefPtr<eng::MenuItemSprite> left = Popup::createButton("btn_leftallow", this, &ZukanLayer::pageButtonTapped);
    const eng::Size& leftSize = left->getContentSize();
    left->setPosition(0.6f * leftSize.width - 10, 280);
    _menuAll->addChild(left, 0, kLeftTag);
    eng::RefPtr<eng::MenuItemSprite> right = Popup::createButton("btn_rightallow", this, &ZukanLayer::pageButtonTapped);
    right->setPosition(win.width - 0.6f * right->getContentSize().width - 10, left->getPositionY());
    _menuAll->addChild(right, 0, kRightTag);
    eng::RefPtr<eng::MenuItemSprite> close = Popup::createButton("btn_close", this, &ZukanLayer::pageButtonTapped);
    close->setPosition(0.94f * win.width - 10, 406);
    _menuAll->addChild(close, 0, kCloseTag);
}

// Presents are given only from a screen with a reward counter (the home screen) while the
// ikemen's door is open; the pager is on that screen by the time its pages enter.
void ZukanLayer::createPresentButton() {
    // Safe to call again: an existing button is kept. The button starts disabled, and
    // forceNamakoTapped enables it once the selected namako is worth points.
    if (_btnPresent || !houbiLabel() || !settings().getDoorOpenFlg()) return;
    _btnPresent = Popup::createButton("zukan_btn_Present_off", this, &ZukanLayer::presentButtonTapped);
    _btnPresent->setPosition(0.5f * _background->getContentSize().width, 1.1f * _btnPresent->getContentSize().height);
    _menuAll->addChild(_btnPresent);
    disablePresentButton();
}

void ZukanLayer::disablePresentButton() {
    if (!_btnPresent) return;
    _btnPresent->setEnabled(false);
    _btnPresent->setOpacity(kDisabledOpacity);
}

void ZukanLayer::enablePresentButton() {
    if (!_btnPresent) return;
    _btnPresent->setEnabled(true);
    _btnPresent->setOpacity(255);
}

// --- slots -----------------------------------------------------------------------------------

void ZukanLayer::setStage() {
    _stageLabel->setString(std::to_string(_stageNo));
    // Clearing the lists does not take the nodes off the screen. When slots are already shown,
    // removeStage has to run first or the old ones stay underneath the new ones.
    _slotButtons.clear();
    _countLabels.clear();
    _rarityMarks.clear();
    _highlights.clear();
    for (int slot = 0; slot < kSlotsPerStage; ++slot) buildSlot(slot);
}

void ZukanLayer::buildSlot(int slot) {
    // Slots fill two columns row by row, from the top down. Slot 3 gives column 1, row 1 and so
    // the centre (219, 220.5).
    const int column = slot % 2, row = slot / 2;
    const eng::Vec2 at(87.0f + 132.0f * static_cast<float>(column), 333.5f - 113.0f * static_cast<float>(row));
    const int number = firstNumber() + slot;
    eng::RefPtr<eng::MenuItemSprite> button;
    // Discovered means that the number has an entry, even with a count of 0. A namako that has
    // been given away therefore keeps its picture and shows "x0".
    if (isZukanNo(number)) {
        const std::string frame = namakoFrame(number);
        button = eng::MenuItemSprite::create(eng::Sprite::createWithSpriteFrameName(frame),
                                             eng::Sprite::createWithSpriteFrameName(frame));
        button->setCallback(this, &ZukanLayer::stageTapped);
        button->setPosition(at);
        _menuAll->addChild(button, 0, number);
        const eng::Size& size = button->getContentSize();

        eng::RefPtr<eng::LabelBMFont> count =
            eng::LabelBMFont::create("x" + std::to_string(getZukanNoCnt(number)), "FontRed.fnt");
        count->setAnchorPoint(eng::Vec2(1, 0.5f));
        count->setScale(0.5f);
        // Inside the top-right corner of the slot's card, clear of the title ribbon above.
        count->setPosition(at.x + kCountOffsetX * size.width, at.y + kCountOffsetY * size.height);
        _background->addChild(count, 10);
        _countLabels.push_back(count);

        const eng::ValueMap* info = _namakoDMInfo->getNamakoInfo(number);
        // "star" takes precedence over "rareLv" for the mark only; the fallback voice in
        // dispVoiceEvent goes by "rareLv".
        const bool hasStar = info && info->find("star") != info->end();
        const int rarity = intOf(info, hasStar ? "star" : "rareLv");
        eng::RefPtr<eng::Sprite> mark = eng::Sprite::createWithSpriteFrameName("zukan_img_Lea" + std::to_string(rarity));
        mark->setPosition(at.x, at.y - 0.4f * size.height);
        _background->addChild(mark, 10);
        _rarityMarks.push_back(mark);

        eng::RefPtr<eng::RepeatForever> breathing = eng::RepeatForever::create(
            eng::Sequence::create(eng::ScaleTo::create(kBreathTime, 1, 1.03f), eng::ScaleTo::create(kBreathTime, 1, 0.97f)));
        // The random delay of up to a second keeps the slots from breathing in step. The endless
        // action is started from a callback because a sequence could not contain it and still end.
        // The button is captured as a raw pointer, since an owning one would let the button keep
        // itself alive through its own action.
        button->runAction(eng::Sequence::create(eng::DelayTime::create(util().getRandFloat(0, 1)),
                                                eng::CallFunc::create([item = button.get(), breathing] {
                                                    item->runAction(breathing);
                                                })));
    } else {
        // An undiscovered slot gets no callback, and all such slots share one tag, so they can be
        // neither selected nor found by number.
        button = eng::MenuItemSprite::create(eng::Sprite::createWithSpriteFrameName("zukan_img_noget"),
                                             eng::Sprite::createWithSpriteFrameName("zukan_img_noget"));
        button->setPosition(at);
        _menuAll->addChild(button, 0, kUndiscoveredTag);
    }
    // Buttons and highlights get one entry per slot, so their index is the slot. Count labels and
    // rarity marks exist only for discovered slots and must not be indexed that way.
    _slotButtons.push_back(button);

    eng::RefPtr<eng::Sprite> highlight = eng::Sprite::createWithSpriteFrameName("zukan_btn_naamko_on");
    highlight->setPosition(at);
    highlight->setVisible(false);
    _background->addChild(highlight, 5);
    _highlights.push_back(highlight);
}

void ZukanLayer::removeStage() {
    for (const auto& button : _slotButtons) button->removeFromParent();
    for (const auto& label : _countLabels) label->removeFromParent();
    for (const auto& mark : _rarityMarks) mark->removeFromParent();
    for (const auto& highlight : _highlights) highlight->removeFromParent();
    _slotButtons.clear();
    _countLabels.clear();
    _rarityMarks.clear();
    _highlights.clear();
}

// --- entry and selection -----------------------------------------------------------------------

void ZukanLayer::onEnterTransitionDidFinish() {
    eng::Layer::onEnterTransitionDidFinish();
    // This runs again when the page comes back from a pushed voice event; the slots and the
    // selection must then stay as they are.
    if (_initFlg) return;
    createPresentButton();
    setStage();
    if (!settings().getTutorialFlg() && _stageNo == 1) {
        // Selects namako 0 whether or not it was caught. Unlike nextNamakoTapped, this leaves the
        // menu disabled and the pager untouched.
        forceNamakoTapped(0);
    } else {
        // Starting from the last number of the page makes the search wrap at its first step, so it
        // begins with the first slot.
        _presentNo = kSlotsPerStage * _stageNo - 1;
        nextNamakoTapped(_presentNo);
    }
    util().sendGAIEvent(kScreenName, "コンプ率", std::to_string(getVoiceCompVal()) + "%");
    // Set last on purpose: nextNamakoTapped reads it as false during entry, and so does not turn
    // the page when nothing here is caught.
    _initFlg = true;
}

void ZukanLayer::stageTapped(eng::Object* sender) {
    const int number = static_cast<eng::Node*>(sender)->getTag();
    if (number == _befTapNo) return;
    // Needed before the selection changes, because forceNamakoTapped only ever enables the button.
    // Without it, a namako worth nothing would leave the button active for the previous one.
    disablePresentButton();
    util().playEffect("Sound_Tap");
    forceNamakoTapped(number);
}

void ZukanLayer::forceNamakoTapped(int number) {
    // Selects a namako without asking whether it is already selected or was caught. The name, text
    // and highlight always follow the number, but _presentNo and _presentPos change only when it
    // is worth points.
    _befTapNo = number;
    const eng::ValueMap* record = namakoRecord(number);
    _nameLabel->setString(textOf(record, "name"));
    _descriptionLabel->setString(textOf(record, "description"));
    if (houbiLabel()) {
        // The value is the count times the points of one, so 3 caught at 20 points give 60. The
        // cast comes first so that the product is computed in 64 bits; negative points count as 0.
        _presentPoint = static_cast<int64_t>(getZukanNoCnt(number)) * std::max(0, intOf(record, "point"));
        if (_presentPoint != 0) {
            enablePresentButton();
            _presentNo = number;
            if (eng::Node* button = _menuAll->getChildByTag(number)) _presentPos = button->getPosition();
        }
    }
    // A number from outside this page matches no slot and hides every highlight.
    const int shown = number - firstNumber();
    for (int slot = 0; slot < static_cast<int>(_highlights.size()); ++slot) _highlights[slot]->setVisible(slot == shown);
}

void ZukanLayer::nextNamakoTapped(int number) {
    ZukanSwipeLayer* pager = ZukanSwipeLayer::sharedScene();
    const int first = firstNumber();
    for (int step = 1; step <= kSlotsPerStage; ++step) {
        // Walks round the page from the slot after number and reaches number itself at the last
        // step. number must belong to this page, since a negative offset would break the
        // remainder.
        const int candidate = first + (number - first + step) % kSlotsPerStage;
        if (getZukanNoCnt(candidate) == 0) continue;
        forceNamakoTapped(candidate);
        if (pager) {
            pager->setTouchWaitFlg(false);
            // After a present (the page has entered) the lights have landed: swiping is free again.
            if (_initFlg) pager->touchWait(false);
        }
        _menuAll->setEnabled(true);
        return;
    }
    // Nothing on this page has a count. During entry that ends the search here, with the menu
    // still disabled.
    if (!_initFlg) return;
    // Something is still caught on another page, so the pager moves on to the right. With nothing
    // left anywhere, the page stays and swiping is released.
    if (caughtTotal(_zukanDM) != 0) {
        if (pager) pager->pageRightTapped();
        _nameLabel->setString("");
        _descriptionLabel->setString("");
    } else if (pager) {
        pager->touchWait(false);
    }
    if (pager) pager->setTouchWaitFlg(false);
    // No selection: checkPresentBtnEnable then leaves the button alone, and a tap on any
    // discovered slot counts as new.
    _befTapNo = -1;
    _menuAll->setEnabled(true);
}

void ZukanLayer::pageButtonTapped(eng::Object* sender) {
    ZukanSwipeLayer* pager = ZukanSwipeLayer::sharedScene();
    const int tag = static_cast<eng::Node*>(sender)->getTag();
    if (tag == kCloseTag) {
        util().playEffect("Sound_Tap");
        if (pager) pager->closeTapped();
        return;
    }
    // Blocks further taps while the page is being turned. Closing returns before this and leaves
    // the menu enabled.
    _menuAll->setEnabled(false);
    if (pager) {
        if (tag == kLeftTag) pager->pageLeftTapped();
        if (tag == kRightTag) pager->pageRightTapped();
    }
    disablePresentButton();
}

void ZukanLayer::checkPresentBtnEnable() {
    if (houbiLabel() && _befTapNo >= 0 && getZukanNoCnt(_befTapNo) != 0) enablePresentButton();
}

void ZukanLayer::tutorialAction() { forceNamakoTapped(0); }

// --- the present -------------------------------------------------------------------------------

void ZukanLayer::presentButtonTapped(eng::Object*) {
    util().playEffect("Sound_Tap");
    // Comes before dispLightAction below because it resets _lightCnt; the other way round, a light
    // already in flight would go uncounted.
    addGaugeCnt(_presentPoint);
    if (!houbiLabel() || !settings().getDoorOpenFlg()) return;
    disablePresentButton();
    // Menu and pager stay locked until the last light lands, because _presentNo and _presentPos
    // must not change while the lights are flying.
    _menuAll->setEnabled(false);
    if (ZukanSwipeLayer* pager = ZukanSwipeLayer::sharedScene()) {
        pager->touchWait(true);
        pager->setTouchWaitFlg(true);
    }
    // Zeroed before the slots are rebuilt, so the new label shows "x0" and the later search for
    // the next namako passes over this one.
    setZukanNoCnt(_presentNo);
    removeStage();
    setStage();
    dispLightAction();
}

void ZukanLayer::addGaugeCnt(int64_t points) {
    // Works out the new total, kept within 0 and kMaxHoubiPoint, and stores it at once; only the
    // label counts up over the following ticks. kMaxHoubiPoint must fit an int because the target
    // is cast to one.
    const int64_t held = std::clamp<int64_t>(settings().getHoubiPoint(), 0, kMaxHoubiPoint);
    _gaugeValue = held;
    _gaugeTarget = std::min(held + std::max<int64_t>(points, 0), kMaxHoubiPoint);
    // About twenty ticks for a large gain, at least one point per tick for a small one: 1000
    // points go up by 50, 47 by 2, 7 by 1.
    _gaugeStep = std::max<int64_t>((_gaugeTarget - _gaugeValue) / 20, 1);
    settings().setHoubiPoint(static_cast<int>(_gaugeTarget));
    unschedule(&ZukanLayer::gaugeIncTick);
    schedule(&ZukanLayer::gaugeIncTick);
    _lightCnt = 0;
    dispLightAction();
}

void ZukanLayer::gaugeIncTick(float) {
    eng::LabelBMFont* label = houbiLabel();
    char text[GSUtil::kConvertBufferSize];
    if (_gaugeValue < _gaugeTarget) {
        // The last step is cut to fit. With a gain of 47 and a step of 2, the 24th tick adds only
        // 1.
        _gaugeValue = std::min(_gaugeValue + _gaugeStep, _gaugeTarget);
        util().convert(static_cast<int>(_gaugeValue), text);
        if (label) label->setString(text);
        // One light for each tick up to the limit, so a gain of 3 points adds three and a large
        // gain adds five.
        if (_soundWaitCnt < kMaxDelayedLights) {
            ++_soundWaitCnt;
            runAction(eng::Sequence::create(eng::DelayTime::create(kLightDelay),
                                            eng::CallFunc::create(this, &ZukanLayer::dispLightAction)));
        }
        return;
    }
    // Reached on the tick after the target was shown, or on the first tick if nothing was gained.
    // The light allowance is reset here for the next present.
    unschedule(&ZukanLayer::gaugeIncTick);
    util().convert(static_cast<int>(_gaugeValue), text);
    if (label) label->setString(text);
    _soundWaitCnt = 0;
}

eng::Vec2 ZukanLayer::lightTarget() const {
    eng::LabelBMFont* label = houbiLabel();
    // Without a counter on screen the light ends where it started.
    if (!label || !label->getParent()) return _presentPos;
    const float drop = settings().getWideFlg() ? 100.0f : 0.0f;
    eng::Vec2 at(label->getPositionX() + 0.1f * label->getContentSize().width, label->getPositionY() - drop);
    // The counter lives on the opening screen; the lights fly in the background's coordinates.
    return _background->convertToNodeSpace(label->getParent()->convertToWorldSpace(at));
}

void ZukanLayer::dispLightAction() {
    // Each launch counts itself here and is counted off in removeParticleSystem, so the two must
    // stay paired.
    ++_lightCnt;
    util().playEffect("Sound_Pickup10" + std::to_string(util().getRandInt(0, 3)));
    std::vector<eng::Vec2> path{_presentPos,
                                eng::Vec2(_presentPos.x + static_cast<float>(util().getORInt(-30, 30)), _presentPos.y - 60),
                                lightTarget()};
    eng::RefPtr<eng::ParticleSystem> light = eng::ParticleSystem::create("light.plist");
    light->setPositionType(eng::ParticleSystem::PositionType::Free);
    light->setPosition(_presentPos);
    _background->addChild(light, kLightZOrder, _presentNo);
    light->runAction(eng::Sequence::create(eng::CardinalSplineTo::create(kLightFlight, path, 0),
                                           eng::CallFuncN::create(this, &ZukanLayer::removeParticleSystem)));
}

void ZukanLayer::removeParticleSystem(eng::Node* particles) {
    auto* light = static_cast<eng::ParticleSystem*>(particles);
    // The node is not removed here; it stops emitting and goes when its particles have finished.
    light->stopSystem();
    light->setAutoRemoveOnFinish(true);
    // Only the last light goes on to finish the present. With three in flight the count goes 3, 2,
    // 1, and the third landing passes this check.
    if (_lightCnt - 1 > 0) {
        --_lightCnt;
        return;
    }
    _lightCnt = 0;
    // Must come before nextNamakoTapped, which overwrites _presentNo with the next selection while
    // the voice event still needs the namako just given.
    dispVoiceEvent();
    nextNamakoTapped(_presentNo);
}

// After a present the ikemen may speak: always the namako's voice when it is new (and it is
// collected now), otherwise one time in ten.
void ZukanLayer::dispVoiceEvent() {
    const eng::ValueMap* info = _namakoDMInfo->getNamakoInfo(_presentNo);
    const eng::ValueMap* record = _namakoDM->getNamakoInfo(intOf(info, "typeno"));
    int voicetype = intOf(record, "voicetype");
    const eng::ValueMap* voice = _voiceDM->getVoiceType2Info(voicetype);
    const std::string name = textOf(record, "name");
    // A special voice already collected falls back to the common voice of the namako's rarity.
    if (voicetype >= kSpecialVoiceType && voice && isVoiceZukanNo(intOf(voice, "id"))) {
        // A special voice already collected on a namako with rareLv 3 becomes group 300. That
        // voice may itself be new and is then collected below.
        voicetype = 100 * intOf(info, "rareLv");
        voice = _voiceDM->getVoiceType2Info(voicetype);
    }
    // Set before the checks below, so the opening screen learns of the present even when no voice
    // event follows.
    if (ZukanOpener* screen = opener()) screen->setZukanPresentFlg(true);
    if (!voice) {
        eng::log("ZukanLayer: no voice of group %d for namako %d, no voice event", voicetype, _presentNo);
        return;
    }
    const int id = intOf(voice, "id");
    eng::RefPtr<eng::Scene> event;
    if (!isVoiceZukanNo(id)) {
        setVoiceZukanNoCnt(id, false);
        // Taken after the voice was stored, so the percentage passed to the event already includes
        // it.
        const int comp = getVoiceCompVal();
        setVoiceZukanNoCnt(kEndingVoiceEntry, false);
        event = VoiceEventLayer::scene(voicetype, id, name, comp);
    } else {
        if (util().getRandInt(1, 100) > kVoiceEventChance) return;
        event = VoiceEventLayer::scene(voicetype, id, name);
    }
    eng::Director::getInstance().pushScene(eng::TransitionFade::create(kVoiceEventFade, event));
}

// --- look-ups ----------------------------------------------------------------------------------

const eng::ValueMap* ZukanLayer::namakoRecord(int number) const {
    // Goes from the number to its info entry and by "typeno" to the record with name, description,
    // points and voice type. A missing entry reads as typeno 0.
    return _namakoDM->getNamakoInfo(intOf(_namakoDMInfo->getNamakoInfo(number), "typeno"));
}

bool ZukanLayer::isZukanNo(int number) const {
    if (!_zukanDM) return false;
    const eng::ValueMap& items = _zukanDM->getDicItem();
    return items.find(ZukanDM::keyOf(number)) != items.end();
}

int ZukanLayer::caughtCount(const ZukanDM* dm, int number) {
    if (!dm) return 0;
    // The cast is needed because getDicItem hands out the map for changing as well; here it is
    // only read.
    const eng::ValueMap& items = const_cast<ZukanDM*>(dm)->getDicItem();
    return ZukanDM::countIn(items, number);
}

int64_t ZukanLayer::caughtTotal(const ZukanDM* dm) {
    int64_t total = 0;
    for (int number = 0; number < kNamakoCount; ++number) total += caughtCount(dm, number);
    return total;
}

int ZukanLayer::getZukanNoCnt(int number) const { return caughtCount(_zukanDM, number); }

void ZukanLayer::setZukanNoCnt(int number) {
    // Sets the count to 0 but keeps the entry, since erasing it would turn the slot back into an
    // undiscovered one. Nothing is written to the save file here.
    if (_zukanDM) _zukanDM->getDicItem()[ZukanDM::keyOf(number)] = eng::Value(0);
}


bool ZukanLayer::isVoiceZukanNo(int id) const {
    if (!_voiceZukanDM) return false;
    const eng::ValueMap& items = _voiceZukanDM->getDicItem();
    return items.find(ZukanDM::keyOf(id)) != items.end();
}

void ZukanLayer::setVoiceZukanNoCnt(int id, bool played) {
    if (!_voiceZukanDM) return;
    // The entry itself marks the voice as collected; its value tells whether it was played (1) or
    // is still new (0). Saved at once, unlike the namako counts.
    _voiceZukanDM->getDicItem()[ZukanDM::keyOf(id)] = eng::Value(played ? 1 : 0);
    _voiceZukanDM->writeSaveFile();
}

int ZukanLayer::getVoiceCompVal() const {
    int collected = 0;
    for (int id = 0; id < kVoiceCount; ++id)
        if (isVoiceZukanNo(id)) ++collected;
    // Multiplied before dividing and rounded down, so 100 appears only when every voice is
    // collected: 41 of 42 would give 97.
    return collected * 100 / kVoiceCount;
}

ZukanOpener* ZukanLayer::opener() const {
    ZukanSwipeLayer* pager = ZukanSwipeLayer::sharedScene();
    // Null when no pager exists. houbiLabel passes that on, and its callers take a null label to
    // mean that no presents can be given.
    return pager ? pager->getOpener() : nullptr;
}

eng::LabelBMFont* ZukanLayer::houbiLabel() const {
    ZukanOpener* screen = opener();
    return screen ? screen->getZukanHoubiLabel() : nullptr;
}
