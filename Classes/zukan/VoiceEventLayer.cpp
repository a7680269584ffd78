/*
 * Plays one voice event, from its first text to the tap that closes it. The constructor builds the
 * screen and times the first call of dispSerifu; the factories then store which lines to say and
 * pick a face. dispSerifu writes the naming line when _serifuNo1 is set and otherwise starts the
 * voice line, and a repeating tick watches each text until a tap may go on or the event ends. In
 * _serifuNo1 and _serifuNo2, -1 means no line; _touchFlg, _voiceEventDoneFlg and _closing decide
 * what a tap may do.
 */
#include "VoiceEventLayer.h"

#include <cmath>
#include <cstdio>

#include "Ex/TouchPriority.h"
#include "core/GSUtil.h"
#include "core/GameSettings.h"
#include "core/Popup.h"
#include "core/TweetSerifuDM.h"
#include "core/VoiceDM.h"
#include "core/VoiceZukanDM.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionFade.h"
#include "engine/scene/actions/Actions.h"
#include "ikemen/PanelLayer.h"
#include "story/StoryLayer.h"

namespace {

const int kModalPriority = TouchPriority::kModal;
const int kButtonPriority = TouchPriority::kPopupMenu;
const int kMenuZ = 50;
const int kFadeZ = 200;
const float kFirstLineDelay = 1.0f;
const float kWatchInterval = 0.1f;
const float kNextMarkBlinkSeconds = 0.6f;
const float kCloseAfterSeconds = 0.25f;
const float kBlackFadeSeconds = 0.5f;
const float kEventMusicVolume = 0.025f;
const float kEndingFadeSeconds = 0.5f;
const char* const kScreenShotFile = "screenshot.jpg";
const char* const kOutfit3Room = "GameBack210.png";
const char* const kLineSlot = "%s";
const int kOutfit3 = 3;

// Needed beside intOf, which answers 0 for a missing key: a record without "face" is treated
// differently from one whose face is 0.
bool has(const eng::ValueMap& record, const char* key) { return record.find(key) != record.end(); }

int intOf(const eng::ValueMap& record, const char* key) {
    auto found = record.find(key);
    return found == record.end() ? 0 : found->second.asInt();
}

float floatOf(const eng::ValueMap& record, const char* key) {
    auto found = record.find(key);
    return found == record.end() ? 0.0f : found->second.asFloat();
}

// Ids count from 0 but the sound names from 1: id 0 gives "Vo_01" and id 41 gives "Vo_42".
std::string voiceSound(int id) {
    char name[16];
    std::snprintf(name, sizeof name, "Vo_%02d", id + 1);
    return name;
}

GameSettings& settings() { return *GameSettings::sharedSettings(); }
GSUtil& util() { return *GSUtil::sharedGSUtil(); }

}  // namespace

VoiceEventLayer* VoiceEventLayer::s_shared = nullptr;

// --- scene factories -------------------------------------------------------------------------

eng::RefPtr<eng::Scene> VoiceEventLayer::wrap(VoiceEventLayer* layer) {
    eng::RefPtr<eng::Scene> scene = eng::Scene::create();
    scene->addChild(layer);
    return scene;
}

eng::RefPtr<eng::Scene> VoiceEventLayer::scene() { return scene(-1); }

eng::RefPtr<eng::Scene> VoiceEventLayer::scene(int id) {
    util().preloadEffect(voiceSound(id));
    return wrap(voiceLine(id, false, true));
}

eng::RefPtr<eng::Scene> VoiceEventLayer::scene(int id, bool newWord) { return wrap(voiceLine(id, newWord, false)); }

// The fields are filled before changeFace runs because it reads them: _serifuNo2 finds the record,
// and _newWordFlg makes the worn outfit count instead of the love value.
eng::RefPtr<VoiceEventLayer> VoiceEventLayer::voiceLine(int id, bool newWord, bool fromVoiceList) {
    eng::RefPtr<VoiceEventLayer> layer(new VoiceEventLayer());
    layer->_serifuNo2 = id;
    if (newWord) {
        layer->_newWordNo = id;
        layer->_newWordFlg = true;
    }
    layer->_fromVoiceList = fromVoiceList;
    layer->changeFace();
    return layer;
}

// Both lines are set, so a tap leads from the naming line to the voice line. _newWordFlg stays
// false, so there is no black fade in which to change the face; the voice line's expression is put
// on at once.
eng::RefPtr<eng::Scene> VoiceEventLayer::scene(int voicetype, int id, const std::string& name) {
    eng::RefPtr<VoiceEventLayer> layer(new VoiceEventLayer());
    layer->_serifuNo1 = voicetype;
    layer->_serifuNo2 = id;
    layer->_keyword = name;
    util().preloadEffect(voiceSound(id));
    layer->changeReplayFace();
    return wrap(layer);
}

// Starts with base 1 in the worn outfit; changeFace puts on the voice line's face later, in the
// middle of the black fade. _newWordFlg has to stay set through the first line, since it selects
// that fade and afterwards the banner.
eng::RefPtr<eng::Scene> VoiceEventLayer::scene(int voicetype, int id, const std::string& name, int comp) {
    eng::RefPtr<VoiceEventLayer> layer(new VoiceEventLayer());
    layer->_serifuNo1 = voicetype;
    layer->_serifuNo2 = id;
    layer->_keyword = name;
    layer->_newWordNo = id;
    layer->_newWordFlg = true;
    layer->_voiceCompVal = comp;
    util().preloadEffect(voiceSound(id));
    layer->setBody(1, settings().getBodyTypeNo());
    return wrap(layer);
}

VoiceEventLayer* VoiceEventLayer::sharedScene() { return s_shared; }

// --- building --------------------------------------------------------------------------------

VoiceEventLayer::VoiceEventLayer() {
    s_shared = this;
    setTouchEnabled(true);
    setTouchPriority(kModalPriority);
    setSwallowsTouches(true);

    const eng::Size win = eng::Director::getInstance().getWinSize();
    _backSpr = eng::Sprite::create("GameBack200.png");
    _backSpr->setPosition(win.width * 0.5f, win.height * 0.5f);
    addChild(_backSpr);

    _tweetButton = Popup::createButton("ikemen_btn_Twitter_off", this, &VoiceEventLayer::tweetTapped);
    eng::Size shareSize = _tweetButton->getContentSize();
    const float buttonY = win.height - shareSize.height * 0.7f;
    _tweetButton->setPosition(shareSize.width * 0.7f, buttonY);
    _closeButton = Popup::createButton("btn_close", this, &VoiceEventLayer::closeTapped);
    _closeButton->setPosition(win.width - _closeButton->getContentSize().width * 0.7f, buttonY);
    _closeButton->setVisible(false);
    _buttonMenu = eng::Menu::createWithItems({_tweetButton.get(), _closeButton.get()});
    _buttonMenu->setPosition(0, 0);
    _buttonMenu->setContentSize(getContentSize());
    // The menu has to be asked before the layer, which claims and swallows each touch it gets.
    _buttonMenu->setTouchPriority(kButtonPriority);
    _buttonMenu->setVisible(false);
    addChild(_buttonMenu, kMenuZ);

    _ikemenLayer = eng::LayerColor::create(eng::Color4B{0, 0, 0, 0}, win.width, win.height);
    addChild(_ikemenLayer);
    _ikemenSpr = Ikemen::create();
    _ikemenSpr->initIkemen(_ikemenLayer);
    _voiceDM = VoiceDM::create();

    _serifuSpr = eng::Sprite::create("HmSerifuBox100.png");
    _serifuSpr->setPosition(win.width * 0.5f, 50 + _serifuSpr->getContentSize().height * 0.65f);
    addChild(_serifuSpr, 1);
    _serifu = Serifu::create();
    _serifu->initSerifu(_serifuSpr);

    // The line numbers are still -1 here. The factories set them right after construction, and
    // dispSerifu reads them when this timer fires a second later.
    scheduleOnce(&VoiceEventLayer::dispSerifu, kFirstLineDelay);
}

VoiceEventLayer::~VoiceEventLayer() {
    // Holds the voice that was started; _serifuNo2 cannot serve here, as startVoiceLine has reset
    // it to -1.
    if (_serifuWkNo2 != -1) util().unloadEffect(voiceSound(_serifuWkNo2));
    // A newer event may already have put itself into s_shared, and this older one must not clear
    // that pointer.
    if (s_shared == this) s_shared = nullptr;
}

void VoiceEventLayer::onEnterTransitionDidFinish() {
    eng::Layer::onEnterTransitionDidFinish();
    util().setBGMVolume(kEventMusicVolume);
    // Showing the menu before the line ends is also what makes serifuVoiceDoneTick skip
    // endOfEvent.
    if (_fromVoiceList) {
        _buttonMenu->setVisible(true);
        _closeButton->setVisible(true);
    }
}

// --- expression ------------------------------------------------------------------------------

void VoiceEventLayer::setBody(int base, int body) {
    // No outfit chosen yet (-1 before the home screen was shown) wears the first one.
    if (body < 1 || body > kOutfit3) body = 1;
    _ikemenSpr->changeFace(base, body);
    if (body != kOutfit3) return;
    eng::Texture2D* room = eng::TextureCache::getInstance().addImage(kOutfit3Room);
    if (!room) return;
    eng::Size size = _backSpr->getContentSize();
    _backSpr->setTexture(room);
    _backSpr->setTextureRect(eng::Rect(0, 0, size.width, size.height));
}

void VoiceEventLayer::showRecordFace(int base, int body, const eng::ValueMap& record) {
    setBody(base, body);
    int typeno = intOf(record, "typeno");
    _ikemenSpr->changeEyeAnime(typeno, eng::Vec2(floatOf(record, "eye_pX"), floatOf(record, "eye_pY")));
    _ikemenSpr->changeMouthAnime(typeno, eng::Vec2(floatOf(record, "mouth_pX"), floatOf(record, "mouth_pY")));
}

// Picks base and outfit by the record's "face". A new word or a body type above 0 lets the worn
// outfit decide; otherwise the love value does, as after the voice list has set the body type to
// -1. It must run before startVoiceLine, which resets _serifuNo2 and with it the way to the
// record. Without a record the face stays as it was.
void VoiceEventLayer::changeFace() {
    const eng::ValueMap* record = _voiceDM->getVoiceIdInfo(_serifuNo2);
    if (!record) return;
    if (!has(*record, "face")) {
        setBody(1, 1);
        _ikemenSpr->changeEyeAnime(intOf(*record, "typeno"));
        _ikemenSpr->changeMouthAnime(intOf(*record, "typeno"));
        return;
    }
    const int love = settings().getLoveValue();
    const int body = settings().getBodyTypeNo();
    const bool chosen = _newWordFlg || body > 0;
    GSUtil& random = util();
    switch (intOf(*record, "face")) {
        case 1: {
            int outfit = 1;
            if (chosen) {
                // A worn 1 or 2 is kept and a worn 3 is replaced by a draw; a new word with no
                // outfit chosen (-1) falls to 1.
                outfit = (body == 1 || body == 2) ? body : body == 3 ? random.getRandInt(1, 2) : 1;
            } else if (love >= 40) {
                outfit = random.getORInt(1, 2);
            }
            showRecordFace(4, outfit, *record);
            break;
        }
        case 2: {
            int outfit = 0;
            if (chosen) {
                // Here a worn 3 is kept as well, and a new word with body type -1 gets outfit 2.
                outfit = body == 1 ? 1 : body == 3 ? 3 : 2;
            } else if (love >= 90) {
                // Three bands of the love value: 90 or more, up to 39, and what lies between, so
                // 60 fails both tests and reaches the last branch.
                outfit = random.getRandInt(1, 3);
            } else if (love <= 39) {
                outfit = 1;
            } else {
                outfit = random.getRandInt(1, 2);
            }
            showRecordFace(6, outfit, *record);
            break;
        }
        default:
            showRecordFace(settings().getBaseTypeNo(), body, *record);
            break;
    }
}

void VoiceEventLayer::changeReplayFace() {
    const eng::ValueMap* record = _voiceDM->getVoiceIdInfo(_serifuNo2);
    if (!record) return;
    const int body = settings().getBodyTypeNo();
    if (!has(*record, "face")) {
        setBody(1, body);
        _ikemenSpr->changeEyeAnime(intOf(*record, "typeno"));
        _ikemenSpr->changeMouthAnime(intOf(*record, "typeno"));
        return;
    }
    const int love = settings().getLoveValue();
    GSUtil& random = util();
    const int face = intOf(*record, "face");
    switch (face) {
        case 1:
            showRecordFace(4, love >= 40 ? random.getORInt(1, 2) : 1, *record);
            break;
        case 2: {
            int outfit = love >= 90 ? random.getORInt(1, 3) : love >= 40 ? 1 : random.getORInt(1, 2);
            showRecordFace(6, outfit, *record);
            break;
        }
        default:
            // The face number doubles as the outfit. 1 and 2 have their own cases, so 3 is the
            // value setBody leaves unchanged, bringing the other room with it; a face of 5 would
            // end as outfit 1.
            showRecordFace(1, face, *record);
            break;
    }
}

// --- the two lines ---------------------------------------------------------------------------

void VoiceEventLayer::dispSerifu() {
    if (_serifuNo1 != -1) {
        _serifu->dispVoice1(_voiceDM, _serifuNo1, _ikemenSpr, _keyword);
        schedule(&VoiceEventLayer::serifuDoneTick, kWatchInterval);
        return;
    }
    startVoiceLine();
}

// Sound, text and length are all looked up by _serifuNo2, so it is reset to -1 after the last of
// them, with its value kept in _serifuWkNo2. Taps, switched off when the first line was left, are
// accepted again.
void VoiceEventLayer::startVoiceLine() {
    _touchFlg = true;
    util().stopAllEffect();
    util().playEffect(voiceSound(_serifuNo2));
    if (!_keyword.empty()) _serifu->removeKeyword(_keyword);
    // The shared text is this line's; a voice missing from the master data leaves it empty.
    settings().setSerifuStr("");
    _serifu->dispVoice(_voiceDM, _serifuNo2, _ikemenSpr);
    const eng::ValueMap* record = _voiceDM->getVoiceIdInfo(_serifuNo2);
    // A length of 0, from a missing record or a missing "time", makes serifuVoiceDoneTick leave
    // the mouth alone and wait for the text.
    _voiceCountFin = record ? floatOf(*record, "time") : 0.0f;
    _voiceDoneFlg = false;
    _serifuWkNo2 = _serifuNo2;
    _serifuNo2 = -1;
    _voiceCountNow = 0;
    schedule(&VoiceEventLayer::serifuVoiceDoneTick, kWatchInterval);
}

// Polls the first line until its text is out, then stops itself. If a voice line follows, it waits
// for a tap; with _serifuNo2 at -1 the event ends here.
void VoiceEventLayer::serifuDoneTick(float) {
    if (!_serifu->isFinish(_ikemenSpr)) return;
    unschedule(&VoiceEventLayer::serifuDoneTick);
    if (_serifuNo2 != -1) {
        _serifuNo2Flg = true;
        blinkNextMark();
        return;
    }
    endOfEvent();
    if (_newWordFlg) {
        _newWordFlg = false;
        dispNewWord();
    }
}

// Watches two endings that may come in either order: the mouth's by time, the text's by isFinish.
// If the text is out after 2 seconds and the voice lasts 3.2, the end is handled at 2 and the tick
// runs on to stop the mouth; _lineEnded keeps the end from being handled again.
void VoiceEventLayer::serifuVoiceDoneTick(float) {
    if (_voiceCountFin != 0) {
        _voiceCountNow += kWatchInterval;
        // A little slack, so that tenths summed in floating point reach a length like 3.2.
        if (!_voiceDoneFlg && _voiceCountNow + 0.001f >= _voiceCountFin) {
            _voiceDoneFlg = true;
            _ikemenSpr->stopMouth();
        }
    }
    if (!_lineEnded && _serifu->isFinish()) {
        _lineEnded = true;
        // A visible menu means the voice list's replay, whose buttons would be in the picture.
        // There tweetAction takes its own picture, and a tap may close without the short wait.
        if (!_buttonMenu->isVisible()) {
            endOfEvent();
        } else {
            _touchFlg = true;
            voiceEventDone();
        }
        if (_newWordFlg) {
            _newWordFlg = false;
            dispNewWord();
        }
    }
    // Nothing is left to watch once the text is out and the mouth has had its time.
    if (_lineEnded && (_voiceCountFin == 0 || _voiceDoneFlg)) unschedule(&VoiceEventLayer::serifuVoiceDoneTick);
}

// The picture is taken before the buttons, the blinking mark and the banner come up, as it is the
// one shared later. A failure does not hold up the event: tweetAction checks _shotTaken.
void VoiceEventLayer::endOfEvent() {
    _shotTaken = util().saveScreenShot(nullptr);
    if (!_shotTaken) eng::log("VoiceEventLayer: the screenshot for sharing could not be written");
    _buttonMenu->setVisible(true);
    if (_fromVoiceList) {
        _closeButton->setVisible(true);
        return;
    }
    blinkNextMark();
    // Until then a tap is ignored, so that one meant to hurry the text does not close the event as
    // well.
    scheduleOnce(&VoiceEventLayer::voiceEventDone, kCloseAfterSeconds);
}

void VoiceEventLayer::voiceEventDone() { _voiceEventDoneFlg = true; }

void VoiceEventLayer::blinkNextMark() {
    eng::Sprite* mark = _serifu->getNextMark();
    mark->setVisible(true);
    mark->runAction(eng::RepeatForever::create(eng::Blink::create(kNextMarkBlinkSeconds, 1)));
}

// The blink repeats without end, so hiding the mark is not enough: a running action would show it
// again.
void VoiceEventLayer::stopNextMark() {
    eng::Sprite* mark = _serifu->getNextMark();
    mark->stopAllActions();
    mark->setVisible(false);
}

void VoiceEventLayer::dispNewWord() {
    const eng::Size win = eng::Director::getInstance().getWinSize();
    eng::RefPtr<eng::Sprite> banner = eng::Sprite::createWithSpriteFrameName("VoiceGET");
    banner->setPosition(win.width * 0.5f, win.height * 0.5f);
    banner->setOpacity(0);
    addChild(banner);
    banner->runAction(eng::FadeIn::create(1.0f));
    util().playEffect("Sound_Love");
    eng::RefPtr<eng::ParticleSystem> hearts = eng::ParticleSystem::create("Love.plist");
    hearts->setPositionType(eng::ParticleSystem::PositionType::Free);
    hearts->setAutoRemoveOnFinish(true);
    hearts->setPosition(win.width * 0.5f, win.height * 0.5f);
    addChild(hearts);
}

// --- taps ------------------------------------------------------------------------------------

bool VoiceEventLayer::onTouchBegan(eng::Touch*) {
    if (_closing || !_touchFlg) return true;
    if (!_serifu->isFinish()) {
        _serifu->allSerifuDisp();
        return true;
    }
    if (_serifuNo2Flg) {
        // Off until startVoiceLine, so a second tap during the fade cannot start the line twice.
        _touchFlg = false;
        _serifuNo2Flg = false;
        _serifuNo1 = -1;
        stopNextMark();
        util().playEffect("Sound_Next");
        if (_newWordFlg) {
            fadeToVoiceLine();
        } else {
            dispSerifu();
        }
        return true;
    }
    if (_buttonMenu->isVisible() && _voiceEventDoneFlg) {
        util().playEffect("Sound_Next");
        closeTapped(nullptr);
    }
    return true;
}

// The face changes at full black, after half a second, and the line starts once the black has
// faded again. changeFace has to come before dispSerifu, which uses up _serifuNo2.
void VoiceEventLayer::fadeToVoiceLine() {
    const eng::Size win = eng::Director::getInstance().getWinSize();
    eng::RefPtr<eng::LayerColor> black = eng::LayerColor::create(eng::Color4B{0, 0, 0, 0}, win.width, win.height);
    addChild(black, kFadeZ);
    black->runAction(eng::Sequence::create(eng::FadeIn::create(kBlackFadeSeconds),
                                           eng::CallFunc::create(this, &VoiceEventLayer::changeFace),
                                           eng::FadeOut::create(kBlackFadeSeconds),
                                           eng::CallFunc::create(this, &VoiceEventLayer::dispSerifu),
                                           eng::RemoveSelf::create()));
}

// --- sharing ---------------------------------------------------------------------------------

void VoiceEventLayer::tweetTapped(eng::Object*) {
    if (_closing) return;
    util().playEffect("Sound_Tap");
    tweetAction();
}

void VoiceEventLayer::tweetAction() {
    if (_fromVoiceList) {
        // In this replay the buttons are on screen while the line plays, so they are hidden just
        // for the picture.
        _tweetButton->setVisible(false);
        _closeButton->setVisible(false);
        _shotTaken = util().saveScreenShot(nullptr);
        _tweetButton->setVisible(true);
        _closeButton->setVisible(true);
    }
    const std::string& line = settings().getSerifuStr();
    // startVoiceLine empties the text first, so a line left by an earlier event is not shared by
    // mistake.
    if (!_shotTaken || line.empty()) {
        eng::log("VoiceEventLayer: nothing is shared, %s", _shotTaken ? "the line is empty" : "no screenshot of this line");
        return;
    }
    eng::RefPtr<TweetSerifuDM> templates = TweetSerifuDM::create();
    const eng::ValueMap* record = templates->getSerifuInfo();
    std::string templateText = record && has(*record, "word") ? record->at("word").asString() : std::string(kLineSlot);
    std::string text = shareText(templateText, line, settings().isAmazon(), util().getPackageName(),
                                 settings().getChinaFlg());
    util().twitterPostFile(text, eng::FileUtils::getInstance().getWritablePath() + kScreenShotFile);
}

// Works by search and replace, not as a printf format: "A %s B" with the line "100%" gives "A 100%
// B". A template without "%s" stays as it is and the line is left out.
std::string VoiceEventLayer::shareText(const std::string& templateText, const std::string& line, bool amazon,
                                       const std::string& packageName, bool chinese) {
    std::string text = templateText;
    size_t slot = text.find(kLineSlot);
    if (slot != std::string::npos) text.replace(slot, std::string(kLineSlot).size(), line);
    // The link is the game's own download page, told the store and the package.
    const std::string package = GSUtil::sharedGSUtil()->UrlEncode(packageName);
    if (amazon) {
        text += "【Amazon版 https://namakogame.app/get/amazon?id=" + package + "】";
    } else {
        text += "【Android版 https://namakogame.app/get/android?id=" + package + "】";
    }
    text += chinese ? " #海参 #帅哥 #捕海参" : " #なまこ #イケメン #なまこ漁";
    return text;
}

// --- closing ---------------------------------------------------------------------------------

void VoiceEventLayer::closeTapped(eng::Object* item) {
    if (_closing) return;
    _closing = true;
    _touchFlg = false;
    _buttonMenu->setEnabled(false);
    if (item) util().playEffect("Sound_Tap");
    if (endingDue()) {
        // The ending goes on top of this event; in this case the panel is not told and nothing is
        // popped here.
        eng::Director::getInstance().pushScene(eng::TransitionFade::create(kEndingFadeSeconds, StoryLayer::scene(3)));
        return;
    }
    if (PanelLayer* panel = PanelLayer::sharedScene()) panel->voiceCloseTapped();
    eng::Director::getInstance().popScene();
}

// The collection has just become complete and the ending has not been played yet.
bool VoiceEventLayer::endingDue() const {
    if (settings().getVoiceCompFlg()) return false;
    // The value is 0 unless the encyclopedia passed a rate; at 99 or below, the saved collection
    // is counted instead.
    if (_voiceCompVal > 99) return true;
    return collectionRate() > 99;
}

// Rounds down, so more than 99 means all of them: 41 of 42 gives 4100 / 42 = 97, and 42 gives 100.
int VoiceEventLayer::collectionRate() {
    eng::RefPtr<VoiceZukanDM> collection = VoiceZukanDM::create();
    const eng::ValueMap& voices = collection->getDicItem();
    int count = 0;
    for (int id = 0; id < kVoiceCount; ++id)
        if (voices.count(VoiceZukanDM::keyOf(id))) ++count;
    return count * 100 / kVoiceCount;
}
