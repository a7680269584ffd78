/*
 * Plays the prologue (type 1), the first meeting (type 2) or the ending (other types) as a chain
 * of numbered steps. runStep picks the step method of the story, and thenStep ends an action with
 * a call to runStep, so one action's end starts the next step. A voiced line is followed by
 * serifuTick instead, which moves the prologue on by itself and otherwise waits for a touch.
 * endStory breaks the chain, and _ended keeps it from being restarted by a skip.
 */
#include "StoryLayer.h"

#include <string>
#include <vector>

#include "core/FadeToVolumeOfBGM.h"
#include "core/GSUtil.h"
#include "core/GameLanguage.h"
#include "core/GameSettings.h"
#include "core/NavigationBar.h"
#include "engine/render/LabelBMFont.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionFade.h"
#include "engine/scene/actions/Actions.h"
#include "engine/ui/Menu.h"
#include "hunt/HuntLayer.h"
#include "start/TitleLayer.h"
#include "story/StoryParts.h"

using namespace StoryParts;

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
    // A newer story may have registered itself before this one is destroyed, and its pointer must
    // stay.
    if (s_shared == this) s_shared = nullptr;
}

// --- entrance and music --------------------------------------------------------------------------

void StoryLayer::onEnterTransitionDidFinish() {
    eng::Layer::onEnterTransitionDidFinish();
    // The story starts once the entrance transition is over; the flag keeps a repeated call from
    // building it twice.
    if (_built) return;
    _built = true;
    void (StoryLayer::*music)() = _storyType == 2 ? &StoryLayer::playBGM2 : &StoryLayer::playBGM1;
    // The music still playing fades to 0 in one second before the story's own track starts. This
    // runs alongside the first step, which does not wait for it.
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
    // The track starts at the volume 0 left by the entrance fade and rises to its level over two
    // seconds.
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

// The call to runStep belongs to the node's own action sequence, so stopping that node's actions
// early also cancels the step. The caller's list is copied, not changed.
void StoryLayer::thenStep(eng::Node* node, const Steps& actions) {
    Steps sequence = actions;
    sequence.push_back(eng::CallFunc::create(this, &StoryLayer::runStep));
    node->runAction(eng::Sequence::createWithArray(sequence));
}

void StoryLayer::stepAfter(float seconds) { thenStep(this, {eng::DelayTime::create(seconds)}); }

// Needs buildTextLayer to have run, since the label goes into _textLayer. The label starts fully
// transparent, and the caller has to fade it in.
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
    // Labels are only ever shrunk: with room for 300, one 400 wide gets scale 0.75, and one 250
    // wide stays as it is.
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
    // The upper paragraph hangs from its bottom edge and the lower from its top edge, so both grow
    // away from the middle and the gap holds for any number of lines. With a gap of 20 the edges
    // lie 10 above and 10 below the middle.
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
    // The veil goes in before any narration, so it lies behind the text; with alpha 0 none is
    // added.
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
    // Kept so that onUnselected can restore the colour after the pressed tint.
    _skipColor = _skipSpr->getColor();
    addChild(_skipSpr);

    _skipItem = MenuItemSpriteEx::create(eng::Sprite::createWithSpriteFrameName("PyAllSkip100"),
                                         eng::Sprite::createWithSpriteFrameName("PyAllSkip100"), this,
                                         &StoryLayer::skipTapped);
    _skipItem->setPosition(position);
    _skipItem->setOpacity(0);
    _skipItem->setTag(kSkipTag);
    _skipItem->setScale(2.5f);
    // The item itself is invisible, so its press is passed on to onSelected and onUnselected,
    // which tint the visible picture instead.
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
    // A tap after the story has ended neither sounds nor runs a step again.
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

// Returns true on the first call only, so a caller can tie the scene change to it. Music fades run
// on this layer too and are stopped here; one that should accompany the exit must be started
// afterwards.
bool StoryLayer::endStory() {
    if (_ended) return false;
    _ended = true;
    _touchFlg = false;
    unschedule(&StoryLayer::serifuTick);
    stopActionsOf(this);
    return true;
}

// Actions belong to single nodes, and thenStep also puts step calls on labels, so the whole tree
// is walked; one left running could start a step after the end.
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

// Starts voice, text and mouth timing together. _serifuDoneFlg must be false by now, or serifuTick
// would not notice the end of this line.
void StoryLayer::dispVoicedLine(const char* voice, int number) {
    _voiceSoundID = util()->playEffect(voice);
    _serifu->dispSerifu(_serifuDM, number, _ikemenSpr);
    _voiceCountFin = voiceSeconds(_serifuDM->getSerifuInfo(number));
    _voiceCountNow = 0;
    _voiceDoneFlg = false;
    schedule(&StoryLayer::serifuTick, kTickSeconds);
}

// The sound is stopped by the last remembered id but unloaded by name, so the name should be that
// of the latest line.
void StoryLayer::stopVoice(const char* voice) {
    util()->stopSE(_voiceSoundID);
    util()->unloadEffect(voice);
}

void StoryLayer::serifuTick(float) {
    if (!_serifu || !_ikemenSpr) return;
    // Each call counts as one full tick, whatever time really passed. A length of 0 means this
    // timer never stops the mouth.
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
        // The tick stays scheduled here, so a voice that outlasts its text still gets its mouth
        // stopped while the mark blinks.
        eng::Sprite* mark = _serifu->getNextMark();
        mark->setVisible(true);
        mark->runAction(eng::RepeatForever::create(eng::Blink::create(0.6f, 1)));
    }
}

bool StoryLayer::onTouchBegan(eng::Touch*) {
    if (!_touchFlg) return true;
    if (_serifuDoneFlg) {
        // Cleared before runStep, because the next step may start a line that needs it false.
        _serifuDoneFlg = false;
        _serifu->resetSerifu();
        eng::Sprite* mark = _serifu->getNextMark();
        mark->stopAllActions();
        mark->setVisible(false);
        util()->playEffect("Sound_Next");
        // Each touch jumps to the start of the next block of ten: step 4 goes to 10, 12 to 20, and
        // 25 to 30, where touches are switched off.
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
        // This touch only hurries the text. The story moves on with a later touch, after
        // serifuTick has seen the line finished.
        _serifu->allSerifuDisp();
    }
    return true;
}
