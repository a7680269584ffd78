#include "StoryLayer.h"

#include <string>
#include <vector>

#include "FadeToVolumeOfBGM.h"
#include "DoorWing.h"
#include "GSUtil.h"
#include "GameLanguage.h"
#include "GameSettings.h"
#include "HuntLayer.h"
#include "NavigationBar.h"
#include "TitleLayer.h"
#include "engine/render/LabelBMFont.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionFade.h"
#include "engine/scene/actions/Actions.h"
#include "engine/ui/Menu.h"

namespace {

using Steps = std::vector<eng::RefPtr<eng::FiniteTimeAction>>;

constexpr int kBackgroundZ = -100;
constexpr int kTextZ = -90;
constexpr int kNavigationZ = 20;
constexpr int kDoorZ = 50;
constexpr int kFinaleZ = 100;
constexpr int kLastWhiteZ = 110;
constexpr int kSkipTag = 100;
constexpr int kCurtainTag = 100;
constexpr float kTickSeconds = 0.1f;
constexpr float kDoorTurnSeconds = 1.2f;
constexpr float kNarrationWidthRatio = 0.94f;
// A pair of narration paragraphs is centred at this part of the window height (midway between 0.6
// and 0.5), with this many points between the two.
constexpr float kNarrationPairMiddleRatio = 0.55f;
constexpr float kParagraphGap = 14;

const eng::Color3B kPressedTint{166, 166, 166};
const eng::Color3B kWhiteText{255, 255, 255};
const eng::Color3B kBlackText{0, 0, 0};
const eng::Color4B kClear{0, 0, 0, 0};
const eng::Color4B kBlack{0, 0, 0, 255};
const eng::Color4B kClearWhite{255, 255, 255, 0};

// Narration, Japanese and Chinese.
const char* const kP1[] = {"あの夏のことは\nずっと忘れない", "一直不忘\n那个夏天"};
const char* const kP2[] = {"すべてをなまこに捧げた、\nあの日々を……", "将一切奉献给了\n海参的日子……"};
const char* const kP3[] = {"「なまこ」とつぶやいて\n倒れた彼のことが", "嘟囔着「海参」\n倒下的他"};
const char* const kP4[] = {"その瞬間から\n忘れられなくなった――", "从那瞬间起\n就让我无法忘记――"};
const char* const kE1[] = {"突然、彼からあの海へと誘い出された。", "突然，有人从他到海的诱惑。"};
const char* const kE2[] = {"晩夏の黄昏どき。\n風は、とても穏やかだった......。",
                           "暮光之城夏末的。\n风，这是非常平静.......。"};

// Speech records of the stories.
constexpr int kPrologueLine = 1000;
constexpr int kMeetingLines[] = {1001, 1002, 1003};
constexpr int kEndingLines[] = {1010, 1011, 1012, 1013, 1014};

// The length of a line's voice; 0 when its record gives none.
float voiceSeconds(const eng::ValueMap* record) {
    if (!record) return 0;
    auto time = record->find("time");
    return time == record->end() ? 0.0f : time->second.asFloat();
}

eng::Size winSize() { return eng::Director::getInstance().getWinSize(); }
GSUtil* util() { return GSUtil::sharedGSUtil(); }
GameSettings* settings() { return GameSettings::sharedSettings(); }

}  // namespace

StoryLayer* StoryLayer::s_shared = nullptr;

eng::RefPtr<eng::Scene> StoryLayer::scene(int type) {
    eng::RefPtr<eng::Scene> scene = eng::Scene::create();
    eng::RefPtr<StoryLayer> layer(new StoryLayer(type));
    scene->addChild(layer);
    return scene;
}

StoryLayer* StoryLayer::sharedScene() { return s_shared; }

StoryLayer::StoryLayer(int type) : _storyType(type) {
    settings()->setBefLayerNo(10);
    setTouchEnabled(true);
    util()->dispAdFooter(false);
    settings()->seticonAdNo(-1);
    s_shared = this;
}

StoryLayer::~StoryLayer() {
    if (s_shared == this) s_shared = nullptr;
}

// --- entrance and music --------------------------------------------------------------------------

void StoryLayer::onEnterTransitionDidFinish() {
    eng::Layer::onEnterTransitionDidFinish();
    if (_built) return;
    _built = true;
    void (StoryLayer::*music)() = _storyType == 2 ? &StoryLayer::playBGM2 : &StoryLayer::playBGM1;
    runAction(eng::Sequence::create(FadeToVolumeOfBGM::create(1.0f, 0.0f, false), eng::CallFunc::create(this, music)));
    if (_storyType == 1)
        dispStory1();
    else if (_storyType == 2)
        dispStory2();
    else
        dispEnding();
}

void StoryLayer::playBGM1() {
    util()->playBGM("BGMOpening", true);
    fadeMusic(2.0f, 0.2f);
}

void StoryLayer::playBGM2() {
    util()->playBGM("BGMRoom", true);
    fadeMusic(2.0f, 0.3f);
}

void StoryLayer::fadeMusic(float seconds, float volume) { runAction(FadeToVolumeOfBGM::create(seconds, volume, false)); }

// --- shared pieces ---------------------------------------------------------------------------------

void StoryLayer::runStep() {
    if (_storyType == 1)
        storyAction1();
    else if (_storyType == 2)
        storyAction2();
    else
        endingAction();
}

void StoryLayer::thenStep(eng::Node* node, const Steps& actions) {
    Steps sequence = actions;
    sequence.push_back(eng::CallFunc::create(this, &StoryLayer::runStep));
    node->runAction(eng::Sequence::createWithArray(sequence));
}

void StoryLayer::stepAfter(float seconds) { thenStep(this, {eng::DelayTime::create(seconds)}); }

eng::RefPtr<eng::LabelBMFont> StoryLayer::addNarration(const char* japanese, const char* chinese,
                                                        const eng::Vec2& position, const eng::Color3B& color) {
    eng::RefPtr<eng::LabelBMFont> label = eng::LabelBMFont::create(GameLanguage::text(japanese, chinese),
                                                                   GameLanguage::gameFont(), 0, eng::TextAlignment::Center);
    label->setPosition(position);
    label->setColor(color);
    label->setOpacity(0);
    // A line longer than the window is narrowed to fit, so that no character is cut off.
    const float room = winSize().width * kNarrationWidthRatio;
    const float width = label->getContentSize().width;
    if (width > room) label->setScale(room / width);
    _textLayer->addChild(label);
    return label;
}

// The two paragraphs of a pair stand on either side of the pair's middle, a gap apart, so that
// the gap between them is wider than the spacing of their own lines.
void StoryLayer::fadeInNarration(const char* japanese, const char* chinese, Paragraph paragraph,
                                 const eng::Color3B& color, float hold) {
    const eng::Size win = winSize();
    const bool upper = paragraph == Paragraph::Upper;
    const float y = win.height * kNarrationPairMiddleRatio + (upper ? 0.5f : -0.5f) * kParagraphGap;
    eng::RefPtr<eng::LabelBMFont> label = addNarration(japanese, chinese, eng::Vec2(win.width * 0.5f, y), color);
    label->setAnchorPoint(eng::Vec2(0.5f, upper ? 0.0f : 1.0f));
    thenStep(label, {eng::FadeIn::create(1.0f), eng::DelayTime::create(hold)});
}

eng::RefPtr<eng::LayerColor> StoryLayer::addFadeLayer(eng::Node* parent, const eng::Color4B& color, int z) {
    eng::RefPtr<eng::LayerColor> layer = eng::LayerColor::create(color);
    parent->addChild(layer, z);
    return layer;
}

void StoryLayer::buildTextLayer(const eng::Color4B& veil) {
    _textLayer = eng::LayerColor::create(kClear);
    addChild(_textLayer, kTextZ);
    if (veil.a > 0) _textLayer->addChild(eng::LayerColor::create(veil));
}

void StoryLayer::buildBackground(const char* picture, const eng::Vec2& anchor, const eng::Vec2& position) {
    eng::RefPtr<eng::Sprite> back = eng::Sprite::create(picture);
    back->setAnchorPoint(anchor);
    back->setPosition(position);
    addChild(back, kBackgroundZ);
}

void StoryLayer::buildIkemenLayer() {
    _ikemenLayer = eng::LayerColor::create(kClear, winSize().width, winSize().height);
    addChild(_ikemenLayer);
}

void StoryLayer::buildSpeechBox() {
    _serifuSpr = eng::Sprite::create("HmSerifuBox100.png");
    _serifuSpr->setPosition(winSize().width * 0.5f, _serifuSpr->getContentSize().height * 0.5f);
    addChild(_serifuSpr);
    _serifu = Serifu::create();
}

// The picture of the skip control, and over it a wider invisible item that catches the taps.
void StoryLayer::buildSkipControl() {
    const eng::Size win = winSize();
    _skipSpr = eng::Sprite::createWithSpriteFrameName("PyAllSkip100");
    const eng::Vec2 position(289, win.height - _skipSpr->getContentSize().height * 2);
    _skipSpr->setPosition(position);
    _skipColor = _skipSpr->getColor();
    addChild(_skipSpr);

    _skipItem = MenuItemSpriteEx::create(eng::Sprite::createWithSpriteFrameName("PyAllSkip100"),
                                         eng::Sprite::createWithSpriteFrameName("PyAllSkip100"), this,
                                         &StoryLayer::skipTapped);
    _skipItem->setPosition(position);
    _skipItem->setOpacity(0);
    _skipItem->setTag(kSkipTag);
    _skipItem->setScale(2.5f);
    _skipItem->setDelegate(this);
    eng::RefPtr<eng::Menu> menu = eng::Menu::createWithItems({_skipItem.get()});
    menu->setPosition(0, 0);
    addChild(menu);
}

void StoryLayer::skipTapped(eng::Object*) {
    if (_storyType == 1)
        skipAllAction1();
    else
        skipAllActionEnding();
}

void StoryLayer::onSelected(eng::MenuItemSprite*) {
    if (_skipSpr) _skipSpr->setColor(kPressedTint);
}

void StoryLayer::onUnselected(eng::MenuItemSprite*) {
    if (_skipSpr) _skipSpr->setColor(_skipColor);
}

void StoryLayer::skipAllAction1() {
    if (_ended) return;
    util()->playEffect("Sound_Tap");
    _actionStep = 13;
    storyAction1();
}

void StoryLayer::skipAllActionEnding() {
    if (_ended) return;
    util()->playEffect("Sound_Tap");
    _actionStep = 13;
    endingAction();
}

bool StoryLayer::endStory() {
    if (_ended) return false;
    _ended = true;
    _touchFlg = false;
    unschedule(&StoryLayer::serifuTick);
    stopActionsOf(this);
    return true;
}

void StoryLayer::stopActionsOf(eng::Node* node) {
    node->stopAllActions();
    for (const eng::RefPtr<eng::Node>& child : node->getChildren()) stopActionsOf(child);
}

void StoryLayer::stopCurrentVoice() {
    if (_voiceSoundID > 0) util()->stopSE(_voiceSoundID);
}

void StoryLayer::switchToTitle() {
    eng::Director::getInstance().replaceRootScene(eng::TransitionFade::create(0.5f, TitleLayer::scene()));
}

void StoryLayer::switchToHunt() {
    eng::Director::getInstance().replaceRootScene(eng::TransitionFade::create(0.5f, HuntLayer::scene()));
}

// --- story 1: the prologue -----------------------------------------------------------------------

void StoryLayer::dispStory1() {
    const eng::Size win = winSize();
    util()->sendGAIEvent("ストーリー画面", "オープニング１", "");
    _touchFlg = true;
    buildBackground("GameBack100.png", eng::Vec2(0.5f, 0), eng::Vec2(win.width * 0.5f, 0));
    buildTextLayer({0, 0, 0, 127});
    buildSkipControl();
    _serifuDM = SerifuDM::create();
    stepAfter(2.0f);
}

void StoryLayer::storyAction1() {
    const int step = _actionStep++;
    switch (step) {
        case 0:
            fadeInNarration(kP1[0], kP1[1], Paragraph::Upper, kWhiteText, 1.0f);
            break;
        case 1:
            fadeInNarration(kP2[0], kP2[1], Paragraph::Lower, kWhiteText, 4.0f);
            break;
        case 2:
            thenStep(addFadeLayer(_textLayer, kClear, kFinaleZ), {eng::FadeIn::create(1.0f)});
            break;
        case 3: {
            _textLayer->removeAllChildren();
            buildIkemenLayer();
            buildSpeechBox();
            _serifu->initSerifu(_serifuSpr);
            _ikemenSpr = Ikemen::create();
            _ikemenSpr->initPrologue(_ikemenLayer);
            thenStep(addFadeLayer(this, kBlack, kFinaleZ), {eng::FadeOut::create(1.0f)});
            break;
        }
        case 4:
            _touchFlg = false;
            util()->setBGMVolume(0.1f);
            _voiceSoundID = util()->playEffect("Vo_51");
            _serifu->dispSerifu(_serifuDM, kPrologueLine);
            schedule(&StoryLayer::serifuTick, kTickSeconds);
            break;
        case 10: {
            changeFigure();
            thenStep(addFadeLayer(this, kClearWhite, kFinaleZ), {eng::FadeIn::create(6.0f), eng::DelayTime::create(1.0f)});
            _textLayer->setZOrder(kFinaleZ);
            fadeMusic(3.0f, 0.0f);
            break;
        }
        case 11:
            fadeInNarration(kP3[0], kP3[1], Paragraph::Upper, kBlackText, 1.0f);
            break;
        case 12:
            fadeInNarration(kP4[0], kP4[1], Paragraph::Lower, kBlackText, 2.5f);
            break;
        case 13:
            if (!endStory()) return;
            settings()->setOpeningFlg(true);
            stopCurrentVoice();
            util()->stopBGM();
            util()->unloadEffect("BGMOpening");
            switchToTitle();
            break;
        default:
            break;
    }
}

// The young man's figure changes once: the face fades out, shows the next prologue picture and
// fades in again.
void StoryLayer::changeFigure() {
    if (_ikemenBodyType > 2) return;
    _ikemenSpr->getFaceSpr()->runAction(
        eng::Sequence::create(eng::FadeOut::create(0.8f), eng::CallFunc::create(this, &StoryLayer::showNextFigure),
                              eng::FadeIn::create(0.8f), eng::DelayTime::create(0.8f)));
}

void StoryLayer::showNextFigure() {
    ++_ikemenBodyType;
    _ikemenSpr->setPrologueBody(_ikemenBodyType);
}

// --- story 2: the first meeting ------------------------------------------------------------------

void StoryLayer::dispStory2() {
    const eng::Size win = winSize();
    util()->sendGAIEvent("ストーリー画面", "オープニング２", "");
    buildBackground("GameBack200.png", eng::Vec2(0.5f, 1), eng::Vec2(win.width * 0.5f, win.height));
    buildTextLayer(kClear);
    buildDoor();
    buildDummyNavigationBar();
    util()->dispAdFooter(true);
    buildIkemenLayer();

    buildSpeechBox();
    _serifuSpr->setPositionY(NavigationBar::kBannerHeight + _serifuSpr->getContentSize().height * 0.63f +
                             _dummyBarHeight);
    _serifuSpr->setOpacity(0);
    _serifu->initSerifu(_serifuSpr);
    _ikemenSpr = Ikemen::create();
    _ikemenSpr->initIkemen(_ikemenLayer);
    _ikemenSpr->setOpacity();
    _serifuDM = SerifuDM::create();
    util()->preloadEffect("Vo_52");
    runAction(eng::Sequence::create(eng::DelayTime::create(1.0f), eng::CallFunc::create(this, &StoryLayer::openDoor)));
}

void StoryLayer::buildDoor() {
    _doorSprL = DoorWing::add(this, DoorWing::Side::Left, kDoorZ);
    _doorSprR = DoorWing::add(this, DoorWing::Side::Right, kDoorZ);
}

// The home screen's bar, greyed, without actions and deaf to touches: only shown.
void StoryLayer::buildDummyNavigationBar() {
    eng::RefPtr<NavigationBar> bar = NavigationBar::create(NavigationBar::Tab::Home, {});
    bar->setTouchEnabled(false);
    for (int i = 0; i < NavigationBar::kTabCount; ++i)
        bar->getItem(static_cast<NavigationBar::Tab>(i))->setColor(kPressedTint);
    addChild(bar, kNavigationZ);
    _dummyBarHeight = bar->getItem(NavigationBar::Tab::Home)->getContentSize().height;
}

void StoryLayer::openDoor() {
    util()->playEffect("Sound_DoorOpen");
    thenStep(_doorSprL, {eng::OrbitCamera::create(kDoorTurnSeconds, 1, 0, 0, 90, 0, 0)});
    _doorSprR->runAction(eng::OrbitCamera::create(kDoorTurnSeconds, 1, 0, 0, -90, 0, 0));
}

void StoryLayer::closeDoor() {
    util()->playEffect("Sound_DoorClose");
    _doorSprL->setVisible(true);
    _doorSprR->setVisible(true);
    thenStep(_doorSprL, {eng::OrbitCamera::create(kDoorTurnSeconds, 1, 0, 90, -90, 0, 0), eng::DelayTime::create(2.0f)});
    _doorSprR->runAction(eng::OrbitCamera::create(kDoorTurnSeconds, 1, 0, -90, 90, 0, 0));
}

void StoryLayer::storyAction2() {
    const int step = _actionStep++;
    switch (step) {
        case 0:
            _ikemenSpr->fadeIn();
            thenStep(_serifuSpr, {eng::FadeIn::create(1.0f), eng::DelayTime::create(1.0f)});
            break;
        case 1:
            _touchFlg = true;
            dispVoicedLine("Vo_52", kMeetingLines[0]);
            break;
        case 10:
            stopVoice("Vo_52");
            dispVoicedLine("Vo_53", kMeetingLines[1]);
            break;
        case 20:
            stopVoice("Vo_53");
            dispVoicedLine("Vo_54", kMeetingLines[2]);
            break;
        case 30:
            unschedule(&StoryLayer::serifuTick);
            _serifu->getNextMark()->setOpacity(0);
            _ikemenSpr->stopMouth();
            _ikemenSpr->fadeOut();
            stopVoice("Vo_54");
            thenStep(_serifuSpr, {eng::FadeOut::create(1.0f)});
            break;
        case 31:
            closeDoor();
            break;
        case 32:
            if (!endStory()) return;
            util()->unloadEffect("BGMRoom");
            switchToHunt();
            break;
        default:
            break;
    }
}

void StoryLayer::dispVoicedLine(const char* voice, int number) {
    _voiceSoundID = util()->playEffect(voice);
    _serifu->dispSerifu(_serifuDM, number, _ikemenSpr);
    _voiceCountFin = voiceSeconds(_serifuDM->getSerifuInfo(number));
    _voiceCountNow = 0;
    _voiceDoneFlg = false;
    schedule(&StoryLayer::serifuTick, kTickSeconds);
}

void StoryLayer::stopVoice(const char* voice) {
    util()->stopSE(_voiceSoundID);
    util()->unloadEffect(voice);
}

void StoryLayer::serifuTick(float) {
    if (!_serifu || !_ikemenSpr) return;
    if (_voiceCountFin != 0 && !_voiceDoneFlg) {
        _voiceCountNow += kTickSeconds;
        // Tenths added up in single precision fall a little short of the whole seconds.
        if (_voiceCountNow + kTickSeconds * 0.01f >= _voiceCountFin) {
            _ikemenSpr->stopMouth();
            _voiceDoneFlg = true;
        }
    }
    if (!_serifu->isFinish() || _serifuDoneFlg) return;
    _serifuDoneFlg = true;
    if (_storyType == 1) {
        unschedule(&StoryLayer::serifuTick);
        _actionStep = 10;
        storyAction1();
    } else {
        eng::Sprite* mark = _serifu->getNextMark();
        mark->setVisible(true);
        mark->runAction(eng::RepeatForever::create(eng::Blink::create(0.6f, 1)));
    }
}

bool StoryLayer::onTouchBegan(eng::Touch*) {
    if (!_touchFlg) return true;
    if (_serifuDoneFlg) {
        _serifuDoneFlg = false;
        _serifu->resetSerifu();
        eng::Sprite* mark = _serifu->getNextMark();
        mark->stopAllActions();
        mark->setVisible(false);
        util()->playEffect("Sound_Next");
        if (_actionStep <= 9) {
            _actionStep = 10;
        } else if (_actionStep <= 19) {
            _actionStep = 20;
        } else if (_actionStep <= 29) {
            _actionStep = 30;
            _touchFlg = false;
        }
        runStep();
    } else if (_serifu && !_serifu->isFinish()) {
        _serifu->allSerifuDisp();
    }
    return true;
}

// --- story 3: the ending -------------------------------------------------------------------------

void StoryLayer::dispEnding() {
    const eng::Size win = winSize();
    util()->sendGAIEvent("ストーリー画面", "エンディング", "");
    _storyType = 3;
    buildBackground("GameBack110.png", eng::Vec2(0.5f, 0), eng::Vec2(win.width * 0.5f, 0));
    _serifuDM = SerifuDM::create();
    buildTextLayer(kBlack);
    if (settings()->getVoiceCompFlg()) buildSkipControl();
    stepAfter(2.0f);
}

void StoryLayer::endingAction() {
    const eng::Size win = winSize();
    const eng::Vec2 centre(win.width * 0.5f, win.height * 0.5f);
    const int step = _actionStep++;
    switch (step) {
        case 0: {
            eng::RefPtr<eng::LabelBMFont> text = addNarration(kE1[0], kE1[1], centre, kWhiteText);
            text->runAction(eng::Sequence::create(eng::FadeIn::create(1.0f), eng::DelayTime::create(2.0f),
                                                  eng::FadeOut::create(1.0f),
                                                  eng::CallFunc::create(this, &StoryLayer::runStep),
                                                  eng::RemoveSelf::create()));
            break;
        }
        case 1:
            for (const eng::RefPtr<eng::Node>& child : _textLayer->getChildren())
                child->runAction(eng::FadeTo::create(3.0f, 127));
            stepAfter(3.0f);
            break;
        case 2:
            thenStep(addNarration(kE2[0], kE2[1], centre, kWhiteText),
                     {eng::FadeIn::create(1.0f), eng::DelayTime::create(3.0f)});
            break;
        case 3: {
            fadeMusic(4.5f, 0.0f);
            eng::RefPtr<eng::LayerColor> curtain = eng::LayerColor::create(kClear);
            _textLayer->addChild(curtain, kFinaleZ, kCurtainTag);
            _textLayer->setZOrder(kFinaleZ);
            thenStep(curtain, {eng::FadeIn::create(1.0f)});
            break;
        }
        case 4: {
            for (const eng::RefPtr<eng::Node>& child : std::vector<eng::RefPtr<eng::Node>>(_textLayer->getChildren()))
                if (child->getTag() != kCurtainTag) _textLayer->removeChild(child);
            _textLayer->getChildByTag(kCurtainTag)->runAction(eng::FadeOut::create(1.0f));
            buildIkemenLayer();
            buildSpeechBox();
            _serifu->initForceSerifu(_serifuSpr);
            _ikemenSpr = Ikemen::create();
            _ikemenSpr->initIkemen(_ikemenLayer);
            _ikemenSpr->changeFace(6);
            _ikemenSpr->changeEyeAnime(600007, eng::Vec2(163.5f, 405.5f));
            _ikemenSpr->changeMouthAnime(600007, eng::Vec2(162.5f, 363.5f));
            stepAfter(4.0f);
            break;
        }
        case 5:
            _voiceSoundID = util()->playEffect("Vo_48");
            _ikemenSpr->startMouth();
            showForceLine(_serifu->getLabel1(), kEndingLines[0], 3.0f);
            break;
        case 6:
            showForceLine(_serifu->getLabel2(), kEndingLines[1], 3.0f);
            break;
        case 7:
            _ikemenSpr->stopMouth();
            fadeOutLines(2.0f);
            break;
        case 8:
            stopVoice("Vo_48");
            _voiceSoundID = util()->playEffect("Vo_49");
            _serifu->dispForceSerifu(_serifuDM, kEndingLines[3], 2);
            _serifu->getLabel2()->setOpacity(0);
            _serifu->getLabel2()->runAction(eng::FadeIn::create(0.5f));
            _ikemenSpr->startMouth();
            showForceLine(_serifu->getLabel1(), kEndingLines[2], 3.0f);
            break;
        case 9:
            _ikemenSpr->stopMouth();
            fadeOutLines(0.5f);
            break;
        case 10: {
            eng::LabelBMFont* line = _serifu->getLabel2();
            line->setPositionY(line->getPositionY() + 5);
            _ikemenSpr->startMouth();
            showForceLine(line, kEndingLines[4], 4.0f);
            break;
        }
        case 11: {
            fadeMusic(3.4f, 0.2f);
            _ikemenSpr->stopMouth();
            stopVoice("Vo_49");
            eng::RefPtr<eng::LayerColor> white = addFadeLayer(this, kClearWhite, kFinaleZ);
            _textLayer->setZOrder(kFinaleZ);
            _ikemenLayer->runAction(eng::Spawn::create(eng::ScaleTo::create(10.0f, 5.0f),
                                                       eng::MoveBy::create(10.0f, eng::Vec2(0, -win.height))));
            thenStep(white, {eng::DelayTime::create(2.0f), eng::FadeIn::create(3.0f), eng::DelayTime::create(1.0f)});
            break;
        }
        case 12: {
            fadeMusic(4.0f, 0.0f);
            eng::RefPtr<eng::Sprite> last = eng::Sprite::createWithSpriteFrameName("img_last_fin");
            last->setPosition(centre);
            last->setOpacity(0);
            _textLayer->addChild(last);
            last->runAction(eng::FadeIn::create(1.0f));
            thenStep(addFadeLayer(this, kClearWhite, kLastWhiteZ),
                     {eng::DelayTime::create(5.5f), eng::FadeIn::create(1.0f)});
            break;
        }
        case 13:
            if (!endStory()) return;
            stopCurrentVoice();
            if (settings()->getVoiceCompFlg()) {
                eng::Director::getInstance().popSceneWithFade(0.5f);
            } else {
                settings()->setVoiceCompFlg(true);
                switchToTitle();
            }
            break;
        default:
            break;
    }
}

void StoryLayer::showForceLine(eng::LabelBMFont* line, int number, float hold) {
    _serifu->dispForceSerifu(_serifuDM, number, line == _serifu->getLabel1() ? 1 : 2);
    line->setOpacity(0);
    thenStep(line, {eng::FadeIn::create(0.5f), eng::DelayTime::create(hold)});
}

void StoryLayer::fadeOutLines(float wait) {
    _serifu->getLabel1()->runAction(eng::FadeOut::create(0.5f));
    thenStep(_serifu->getLabel2(), {eng::FadeOut::create(0.5f), eng::DelayTime::create(wait)});
}
