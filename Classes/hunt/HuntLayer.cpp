/*
 * Builds the hunt screen and runs its field, from the saved state to the moment a tab is chosen.
 * The children of the stone, namako and flight batches are the field's state: limits, saving and
 * the test for a cleared field all go by their counts. A touch breaks a stone into namako or sends
 * namako flying, and each landing calls back to see whether the field is now empty. _fieldBlocks
 * and _leaving decide whether touches reach the field. The constructor relies on its order, since
 * later build steps read sizes and batches made by earlier ones, and leaving relies on the field
 * being saved before the switch.
 */
#include "HuntLayer.h"

#include <algorithm>
#include <vector>

#include "core/FadeToVolumeOfBGM.h"
#include "core/GSUtil.h"
#include "core/GameSettings.h"
#include "core/Popup.h"
#include "core/WallClock.h"
#include "engine/base/Log.h"
#include "engine/render/LabelBMFont.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Touch.h"
#include "engine/scene/actions/Actions.h"
#include "hunt/HuntField.h"
#include "hunt/HuntSecretLayer.h"
#include "hunt/Namako.h"
#include "hunt/Stone.h"
#include "ikemen/HomeLayer.h"
#include "side/SettingLayer.h"
#include "side/ShopLayer.h"
#include "zukan/VoiceListLayer.h"
#include "zukan/ZukanSwipeLayer.h"

namespace {

// Shortest gap between two pickup sounds and, counted separately, between two landing sounds, so
// that a drag over many namako does not play one sound for each.
constexpr float kSoundWaitSeconds = 0.5f;
// Tries of the first wander step to turn a move back into the field before it is clamped.
constexpr int kFirstStepTries = 8;

}  // namespace

HuntLayer* HuntLayer::s_shared = nullptr;

eng::RefPtr<eng::Scene> HuntLayer::scene() {
    eng::RefPtr<eng::Scene> scene = eng::Scene::create();
    eng::RefPtr<HuntLayer> layer(new HuntLayer());
    scene->addChild(layer);
    return scene;
}

HuntLayer* HuntLayer::sharedScene() { return s_shared; }

HuntLayer::HuntLayer() {
    s_shared = this;
    GameSettings* settings = GameSettings::sharedSettings();
    GSUtil* util = GSUtil::sharedGSUtil();
    setTouchEnabled(true);
    setKeypadEnabled(true);
    buildBackground();
    util->preloadEffect("Sound_New");
    eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile("Namako_NamakoSheet.plist");
    // onEnterTransitionDidFinish() writes 1 here, so any other number means the player came from a
    // different screen: the old volume is faded first, and only then does playBGM() start this
    // screen's music.
    if (settings->getBefLayerNo() != 1) {
        runAction(eng::Sequence::create(FadeToVolumeOfBGM::create(1.0f, 0.0f, false),
                                        eng::CallFunc::create(this, &HuntLayer::playBGM)));
    }
    // The menus come first because the speech box and the bucket are placed by the heights of the
    // navigation items. The batches must exist before restoreField() fills them.
    buildMenus();
    buildSpeechBox();
    buildBatchesAndBucket();
    scheduleUpdate();
    // The time away is counted here, once: a save made by an earlier screen must not count it again.
    settings->setHuntingFlg(false);
    // Until the tutorial is done no tick is scheduled, so its stones can be cleared for good.
    if (settings->getTutorialFlg()) schedule(&HuntLayer::stoneTick, kFastGrowthSeconds);
    restoreField();
    buildCoverLayers();
    if (settings->getTutorialFlg()) offerMovieTicket();
    util->hideAst();
    util->dispAdFooter(true);
    util->sendGAIView("漁画面");
}

// The shared pointer is cleared only if it still points here. Should a newer hunt screen already
// have been built, its constructor has taken the pointer over and must keep it.
HuntLayer::~HuntLayer() {
    HuntField::unloadFieldSounds();
    if (s_shared == this) s_shared = nullptr;
}

// --- building ------------------------------------------------------------------------------------

void HuntLayer::buildBackground() {
    const eng::Size win = eng::Director::getInstance().getWinSize();
    eng::RefPtr<eng::Sprite> back = eng::Sprite::create("GameBack300.png");
    back->setAnchorPoint(eng::Vec2(0.5f, 0));
    back->setPosition(win.width * 0.5f, 0);
    addChild(back, -100);
}

void HuntLayer::buildMenus() {
    const eng::Size win = eng::Director::getInstance().getWinSize();
    NavigationBar::Handlers handlers;
    handlers[static_cast<int>(NavigationBar::Tab::Home)] = [this](eng::Object* sender) { homeTapped(sender); };
    handlers[static_cast<int>(NavigationBar::Tab::Hunt)] = [this](eng::Object* sender) { huntTapped(sender); };
    handlers[static_cast<int>(NavigationBar::Tab::Voice)] = [this](eng::Object* sender) { voiceTapped(sender); };
    handlers[static_cast<int>(NavigationBar::Tab::Shop)] = [this](eng::Object* sender) { shopTapped(sender); };
    handlers[static_cast<int>(NavigationBar::Tab::Setting)] = [this](eng::Object* sender) { settingTapped(sender); };
    _naviMenu = NavigationBar::create(NavigationBar::Tab::Hunt, std::move(handlers));
    addChild(_naviMenu, kZFront);

    _zukanBtn = Popup::createButton("ryo_btn_zukan_off", this, &HuntLayer::zukanTapped);
    const eng::Size zukanSize = _zukanBtn->getContentSize();
    _zukanBtn->setPosition(win.width - zukanSize.width * 0.6f, win.height - zukanSize.height * 0.6f);
    _ticketBtn = Popup::createButton("ryo_btn_Secret_off", this, &HuntLayer::ticketTapped);
    _ticketBtn->setPosition(_zukanBtn->getPositionX() - zukanSize.width - _ticketBtn->getContentSize().width * 0.1f,
                            _zukanBtn->getPositionY());
    _movieTicketBtn = Popup::createButton("MovieAdTicket", this, &HuntLayer::movieTicketTapped);
    const eng::Size movieSize = _movieTicketBtn->getContentSize();
    // Parked just beyond the right edge of the window, and hidden as well, until the video ticket
    // is offered.
    _movieTicketBtn->setPosition(win.width + movieSize.width * 0.5f, _zukanBtn->getPositionY() - movieSize.height * 3);
    _movieTicketBtn->setVisible(false);
    _sideMenu = eng::Menu::createWithItems({_zukanBtn.get(), _ticketBtn.get(), _movieTicketBtn.get()});
    _sideMenu->setPosition(getPosition());
    _sideMenu->setContentSize(getContentSize());
    addChild(_sideMenu, kZFront);
}

void HuntLayer::buildSpeechBox() {
    const eng::Size win = eng::Director::getInstance().getWinSize();
    _serifuSpr = eng::Sprite::create("HmSerifuBox100.png");
    const float shopHeight = _naviMenu->getItem(NavigationBar::Tab::Shop)->getContentSize().height;
    _serifuSpr->setPosition(win.width * 0.5f,
                            NavigationBar::kBannerHeight + _serifuSpr->getContentSize().height * 0.5f + shopHeight);
    // The box is in place from the start but fully transparent, since no line is being spoken yet.
    _serifuSpr->setOpacity(0);
    addChild(_serifuSpr, kZSpeech);
    _serifu = Serifu::create();
    _serifu->initSerifu(_serifuSpr);
    _serifuDM = SerifuDM::create();
}

void HuntLayer::buildBatchesAndBucket() {
    const eng::Size win = eng::Director::getInstance().getWinSize();
    _stoneBatch = HuntField::addBatch(this);
    _namakoBatch = HuntField::addBatch(this);
    _flyBatch = HuntField::addBatch(this);

    const float huntHeight = _naviMenu->getItem(NavigationBar::Tab::Hunt)->getContentSize().height;
    const eng::Vec2 bucket(win.width * 0.5f, _naviMenu->getPositionY() + huntHeight * 1.2f);
    _bucketBack = HuntField::addBucket(this, bucket, 10);
}

// Half the time span, cut to whole stones: 7 seconds give 3.5 and so 3 stones. The clamp is done
// on the double, before the cast, because converting a double that does not fit an int is
// undefined; a negative span gives 0.
int HuntLayer::awayStones() {
    const double half = GameSettings::sharedSettings()->getTimeSpan() * 0.5;
    return static_cast<int>(std::clamp(half, 0.0, static_cast<double>(kMaxStones)));
}

// Rebuilds stones first, then namako. The data tables are created in between because the namako
// loop checks each saved kind against _namakoDMInfo.
void HuntLayer::restoreField() {
    GameSettings* settings = GameSettings::sharedSettings();
    const int away = awayStones();
    // Saved counts are brought into range before use, so a damaged value cannot flood the field or
    // make a loop run wild.
    const int saved = std::clamp(settings->getStoneCnt(), 0, kMaxStones);
    if (away > 0) {
        // Growth only fills the room the saved stones leave: with 7 saved and 5 grown while away,
        // min(12, 10) - 7 gives 3 new ones, and the loop below adds the 7. Before the tutorial is
        // done the number is fixed and the time away does not change it.
        const int grown = settings->getTutorialFlg() ? std::max(0, std::min(away + saved, kMaxStones) - saved)
                                                     : kTutorialStones;
        for (int i = 0; i < grown; ++i) dispStone();
    }
    for (int i = 0; i < saved; ++i) dispStone();

    _zukanDM = ZukanDM::create();
    _namakoDMInfo = NamakoDMInfo::create();
    _namakoDM = NamakoDM::create();
    _loveValue = std::clamp(settings->getLoveValue(), 0, 120);

    const int savedNamako = settings->getNamakoCnt();
    const int left = std::clamp(savedNamako, 0, kMaxSavedNamako);
    if (left != savedNamako) eng::log("saved field: %d namako is out of range; %d are rebuilt", savedNamako, left);
    for (int i = 0; i < left; ++i) {
        int kind = settings->getHouchiNamakoType(i);
        // A saved kind that the table does not know becomes kind 0, so the namako is kept and
        // later lookups by its kind find an entry.
        if (!_namakoDMInfo->getNamakoInfo(kind)) kind = 0;
        dispNamako(nullptr, kind);
    }
}

void HuntLayer::buildCoverLayers() {
    const eng::Size win = eng::Director::getInstance().getWinSize();
    _dimLayer = Popup::createDimLayer(120);
    addChild(_dimLayer, kZSpeech);

    _waitLayer = eng::LayerColor::create({0, 0, 0, 127});
    _waitLayer->setVisible(false);
    const bool chinese = GameSettings::sharedSettings()->getChinaFlg();
    // Text and font are chosen by the same flag and must stay paired, since a bitmap font can draw
    // only the characters it contains.
    eng::RefPtr<eng::LabelBMFont> waiting =
        eng::LabelBMFont::create(chinese ? "处理中…" : "処理中…", chinese ? "FontGameCH.fnt" : "FontGame.fnt");
    waiting->setPosition(win.width * 0.5f, win.height * 0.5f);
    waiting->setOpacity(127);
    waiting->runAction(eng::RepeatForever::create(
        eng::Sequence::create(eng::FadeTo::create(1.0f, 255), eng::FadeTo::create(1.0f, 127))));
    _waitLayer->addChild(waiting);
    addChild(_waitLayer, kZFront);

    // Starts with alpha 0, so it lies over the field unseen at pop-up height until something
    // changes its opacity.
    _flashLayer = eng::LayerColor::create({255, 255, 255, 0});
    addChild(_flashLayer, kZPopup);
}

void HuntLayer::playBGM() {
    GSUtil* util = GSUtil::sharedGSUtil();
    util->setBGMVolume(0.3f);
    util->preloadBGM("BGM_100");
    util->playBGM("BGM_100", true);
}

// --- entrance and time -------------------------------------------------------------------------

void HuntLayer::onEnterTransitionDidFinish() {
    eng::Layer::onEnterTransitionDidFinish();
    GameSettings* settings = GameSettings::sharedSettings();
    // A warp block still set at this point means the player is coming back from the secret ground
    // to this same instance, not entering a new one.
    if (isWarping()) returnFromSecretGround();
    // Must come after the constructor has read the previous number, or the music would not be
    // started when coming from another screen.
    settings->setBefLayerNo(1);
    HuntField::preloadCatchSounds();
    if (!settings->getTutorialFlg()) {
        turotrialAction();
        return;
    }
    giveDailyTicket();
    if (!settings->getTicketAnimeFlg()) strongTicketBtn();
}

// Looks each frame for the flag that saveField(true) raises. The flag is lowered before anything
// grows, so one save is answered once; during the tutorial it is lowered without growing stones.
void HuntLayer::update(float) {
    GameSettings* settings = GameSettings::sharedSettings();
    if (!settings->getHuntingFlg()) return;
    settings->setHuntingFlg(false);
    if (settings->getTutorialFlg()) growStones(awayStones());
}

void HuntLayer::growStones(int away) {
    if (away <= 0) return;
    // Counted once before the loop, because dispStone() adds to the same batch. With 8 stones and
    // 5 due, i runs over 8 and 9 and the field ends at 10.
    const int stones = static_cast<int>(_stoneBatch->getChildrenCount());
    for (int i = stones; i < std::min(away + stones, kMaxStones); ++i) dispStone();
}

void HuntLayer::saveField(bool markSaved) {
    GameSettings* settings = GameSettings::sharedSettings();
    GameSettings::WriteBatch batch;
    settings->setStTime(WallClock::now());
    settings->setStoneCnt(static_cast<int>(_stoneBatch->getChildrenCount()));
    settings->setNamakoCnt(static_cast<int>(_namakoBatch->getChildrenCount()));
    int index = 0;
    // Kinds are written in batch order under indices 0, 1, 2 and so on, the same indices
    // restoreField() reads. A sprite without a Namako is written as kind 0 rather than skipped, so
    // the indices stay in step with the count saved above.
    for (const eng::RefPtr<eng::Node>& sprite : _namakoBatch->getChildren()) {
        auto* namako = dynamic_cast<Namako*>(sprite->getUserObject());
        settings->setHouchiNamakoType(index++, namako ? namako->getNamakoID() : 0);
    }
    settings->saveGameSettings();
    // While the secret ground lies over the field its copy is the current one: it saves itself.
    if (!HuntSecretLayer::sharedScene()) _zukanDM->writeSaveFile();
    if (markSaved) settings->setHuntingFlg(true);
}

// --- stones ---------------------------------------------------------------------------------------

void HuntLayer::dispStone() {
    eng::RefPtr<Stone> stone = Stone::create();
    stone->initStone(_stoneBatch);
    stone->getStoneSpr()->runAction(eng::FadeIn::create(1.0f));
}

// Reschedules itself on every tick, which is how the interval can change: 0.7 s while fewer than
// 25 stones have been broken, then a fresh random 5 to 7 s each time.
void HuntLayer::stoneTick() {
    const float interval = _stoneBreakCnt < kSlowGrowthBreaks ? kFastGrowthSeconds
                                                              : GSUtil::sharedGSUtil()->getRandFloat(5.0f, 7.0f);
    schedule(&HuntLayer::stoneTick, interval);
    // With 9 stones the tenth still grows; with 10 the tick adds nothing but goes on running, so
    // growth resumes once a stone is broken.
    if (_stoneBatch->getChildrenCount() <= static_cast<size_t>(kMaxStones - 1)) dispStone();
}

// --- touches ------------------------------------------------------------------------------------

bool HuntLayer::onTouchBegan(eng::Touch* touch) {
    // Once the screen is being left the touch is taken and dropped, because the field has already
    // been saved and a catch made now would be missing from it.
    if (_leaving) return true;
    const eng::Vec2 location = touch->getLocation();
    if (_fieldBlocks != 0) {
        // Compared for equality, not tested as a bit: a tap dismisses the line only when speech is
        // the sole block and has finished. During a warp or a video wait the tap does nothing.
        if (_fieldBlocks == static_cast<unsigned>(FieldBlock::Speech) && _serifuDoneFlg) dismissSerifu();
        return true;
    }
    // One touch does one thing: if it breaks a stone, the namako under the finger are left alone,
    // including those that have just burst out.
    if (!breakStoneAt(location)) namakoHunt(location);
    return true;
}

void HuntLayer::onTouchMoved(eng::Touch* touch) {
    // Dragging only catches; stones need a new touch.
    if (_fieldBlocks == 0 && !_leaving) namakoHunt(touch->getLocation());
}

bool HuntLayer::breakStoneAt(const eng::Vec2& point) {
    // Walks a copy, since the hit stone is removed from the batch inside the loop. The copy also
    // holds a reference, so the sprite stays valid until the function returns.
    for (const eng::RefPtr<eng::Node>& node : std::vector<eng::RefPtr<eng::Node>>(_stoneBatch->getChildren())) {
        if (!Stone::drawnRect(node).containsPoint(point)) continue;
        auto* stone = static_cast<eng::Sprite*>(node.get());
        GSUtil* util = GSUtil::sharedGSUtil();
        // The bound is drawn anew on every pass, as the game always has: a burst's size and the
        // seeded replays depend on this sequence of draws. A full field gets no more.
        for (int spawned = 0; hasRoomForNamako() && spawned < util->getRandInt(12, 18); ++spawned)
            dispNamako(stone);
        HuntField::burst(this, stone->getPosition());
        stone->removeFromParent();
        shakeScreen();
        // Stops counting at 25, the value at which stoneTick() turns to slow growth; higher
        // numbers would make no difference.
        _stoneBreakCnt = std::min(_stoneBreakCnt + 1, kSlowGrowthBreaks);
        return true;
    }
    return false;
}

// Takes every catchable namako under the point, not just the top one. For each, the flight is
// started and the catch counted before its field sprite is removed, as the flight needs the
// sprite's position.
void HuntLayer::namakoHunt(const eng::Vec2& point) {
    // Catching removes sprites from the batch: walk a copy, the last added first.
    std::vector<eng::RefPtr<eng::Node>> field(_namakoBatch->getChildren());
    for (auto it = field.rbegin(); it != field.rend(); ++it) {
        eng::Node* sprite = it->get();
        if (!HuntField::hits(sprite, point)) continue;
        auto* namako = dynamic_cast<Namako*>(sprite->getUserObject());
        if (!namako) continue;
        // A namako still jumping ends the tap here, also for those beneath it; the secret ground
        // skips it and catches on (its rule since the first version).
        if (!namako->getTouchFlg()) return;
        const int kind = namako->getNamakoID();
        HuntField::flyToBucket(_flyBatch, _bucketBack, sprite->getPosition(), _tutorialCnt > 0 ? 0 : kind,
                               [this] { checkNamakoPickup(); });
        countCatch(kind);
        sprite->removeFromParent();
        // The wait flag is raised with the sound and lowered by soundPickWait() half a second
        // later; catches in between are silent but still count.
        if (_soundPickWait == 0) {
            _soundPickWait = 1;
            GSUtil::sharedGSUtil()->playEffect(HuntField::numbered("Sound_Pickup10%d", _soundPickNo));
            runAction(eng::Sequence::create(eng::DelayTime::create(kSoundWaitSeconds),
                                            eng::CallFunc::create(this, &HuntLayer::soundPickWait)));
        }
    }
}

void HuntLayer::countCatch(int kind) {
    // During the tutorial every catch counts as the first kind (as its flight shows it).
    const int counted = _tutorialCnt > 0 ? 0 : kind;
    // Changes the encyclopedia copy in memory only; saveField() or zukanTapped() writes it out.
    // The banner is queued just for a kind that was not in the copy before.
    if (HuntField::countCatch(_zukanDM->getDicItem(), counted)) dispNewNamakoStack(counted);
}

// This limit applies to bursts, not to restoreField(), which accepts up to 1000. On a field
// restored with 300 or more, a broken stone gives no namako until enough have been caught.
bool HuntLayer::hasRoomForNamako() const {
    return _namakoBatch->getChildrenCount() < static_cast<size_t>(kMaxFieldNamako);
}

// Meant to be asked from a landing: the picture that has just arrived is still in the flight
// batch, so 1 means that no other is in the air. With three in flight the landings see 3, 2 and
// then 1, and only the last finds the field cleared.
bool HuntLayer::isFieldCleared() const {
    return _namakoBatch->getChildrenCount() == 0 && _stoneBatch->getChildrenCount() == 0 &&
           _flyBatch->getChildrenCount() == 1;
}

void HuntLayer::checkNamakoPickup() {
    if (_soundBikuWait == 0) {
        _soundBikuWait = 1;
        GSUtil::sharedGSUtil()->playEffect(HuntField::numbered("Sound_Biku10%d", _soundBikuNo));
        runAction(eng::Sequence::create(eng::DelayTime::create(kSoundWaitSeconds),
                                        eng::CallFunc::create(this, &HuntLayer::soundBikuWait)));
    }
    // Every landing gets here, but only the one that clears the field goes on to the tutorial or
    // the dialog. Nothing is opened once the screen is being left.
    if (_leaving || !isFieldCleared()) return;
    if (_tutorialCnt != 0) {
        turotrialAction();
    } else {
        dispDialog(true);
    }
}

void HuntLayer::soundPickWait() { _soundPickWait = 0; }

void HuntLayer::soundBikuWait() { _soundBikuWait = 0; }

void HuntLayer::removeObject(eng::Node* node) { node->removeFromParent(); }

void HuntLayer::removeChildObject(eng::Node* node) { node->removeFromParent(); }

// --- namako on the field -------------------------------------------------------------------------

void HuntLayer::dispNamako(eng::Sprite* stone) { dispNamako(stone, _namakoDMInfo->getIndex(_loveValue, false)); }

// With a stone the namako starts from the stone's position; with null, as when a saved field is
// rebuilt, initNamako() is given no position and the sprite fades in.
void HuntLayer::dispNamako(eng::Sprite* stone, int kind) {
    eng::RefPtr<Namako> namako = Namako::create();
    if (stone) {
        namako->initNamako(_namakoBatch, kind, stone->getPosition());
    } else {
        namako->initNamako(_namakoBatch, kind);
        namako->getNamakoSpr()->runAction(eng::FadeIn::create(1.0f));
    }
    eng::Sprite* sprite = namako->getNamakoSpr();
    // Only the picture changes; the Namako keeps the kind it was given. That is why namakoHunt()
    // and countCatch() put in kind 0 themselves during the tutorial.
    if (_tutorialCnt > 0) sprite->setSpriteFrame(Namako::frameName(0));
    const float firstDelay = static_cast<float>(GSUtil::sharedGSUtil()->getRandInt(1, 3));
    startWander(sprite, firstDelay, eng::Vec2(namako->getLastPX(), namako->getLastPY()), kFirstStepTries);
    sprite->runAction(HuntField::breathing());
}

// Keeps the wandering endless: each finished step calls this, and this starts the next after a
// random pause. Later steps get a single try to turn back into the field, where the first step has
// 8.
void HuntLayer::namakoMoveDone(eng::Node* sprite) {
    startWander(static_cast<eng::Sprite*>(sprite), GSUtil::sharedGSUtil()->getRandFloat(0.5f, 3.0f),
                sprite->getPosition(), 1);
}

void HuntLayer::startWander(eng::Sprite* sprite, float delay, const eng::Vec2& from, int tries) {
    HuntField::wander(sprite, delay, from, tries, [this](eng::Node* moved) { namakoMoveDone(moved); });
}

// --- new kinds ------------------------------------------------------------------------------------

void HuntLayer::dispNewNamakoStack(int kind) {
    // A kind without an entry is still queued and announced, with typeno left at 0.
    const eng::ValueMap* info = _namakoDMInfo->getNamakoInfo(kind);
    NewKind entry;
    entry.idVal = kind;
    if (info) {
        auto typeno = info->find("typeno");
        if (typeno != info->end()) entry.typeno = typeno->second.asInt();
    }
    _newNamakoQueue.push_back(entry);
    dispNewNamako();
}

// Shows one banner at a time. The flag stays up until the banner's end calls dispNewNamakoDone(),
// which lowers it and comes back here for the next. If one drag catches two new kinds, the second
// waits in the queue for the first banner to finish.
void HuntLayer::dispNewNamako() {
    if (_newNamakoQueue.empty() || _newNamakoDispFlg) return;
    _newNamakoDispFlg = true;
    const NewKind entry = _newNamakoQueue.front();
    _newNamakoQueue.pop_front();
    GSUtil::sharedGSUtil()->playEffect("Sound_New");
    eng::RefPtr<eng::Sprite> banner = HuntField::newKindBanner(entry.idVal, *_namakoDMInfo, *_namakoDM);
    addChild(banner, 0);
    HuntField::slideBanner(banner, [this] { dispNewNamakoDone(); });
}

void HuntLayer::dispNewNamakoDone() {
    _newNamakoDispFlg = false;
    dispNewNamako();
}

void HuntLayer::shakeScreen() { HuntField::shake(this); }

// --- buttons ------------------------------------------------------------------------------------

void HuntLayer::homeTapped(eng::Object*) {
    GSUtil::sharedGSUtil()->playEffect("Sound_Tap");
    // Growth is stopped before saving, so no stone can appear that the saved count does not
    // include.
    unschedule(&HuntLayer::stoneTick);
    // False because the screen is going away: there is no later frame in which it should grow
    // stones for the time since this save.
    saveField(false);
    leave(HomeLayer::scene());
}

void HuntLayer::huntTapped(eng::Object*) {}

// The next scene is an argument, so it is built before leaveSaved() saves anything; homeTapped()
// builds its scene after the save.
void HuntLayer::voiceTapped(eng::Object*) { leaveSaved(VoiceListLayer::scene()); }

void HuntLayer::shopTapped(eng::Object*) { leaveSaved(ShopLayer::scene()); }

void HuntLayer::settingTapped(eng::Object*) { leaveSaved(SettingLayer::scene()); }

// The other tabs save the whole game first (the field, the encyclopedia and the settings).
void HuntLayer::leaveSaved(eng::RefPtr<eng::Scene> next) {
    GSUtil* util = GSUtil::sharedGSUtil();
    util->playEffect("Sound_Tap");
    unschedule(&HuntLayer::stoneTick);
    // The field's share of this save comes through the SaveHuntField route the layer has joined,
    // which runs saveField(true).
    util->saveGameData();
    leave(std::move(next));
}

void HuntLayer::leave(eng::RefPtr<eng::Scene> next) {
    // Set before the switch begins, because namako already in flight can still land meanwhile;
    // checkNamakoPickup() reads it and opens no dialog.
    _leaving = true;
    _sideMenu->setEnabled(false);
    _naviMenu->switchTo(next);
}

void HuntLayer::zukanTapped(eng::Object*) {
    GSUtil::sharedGSUtil()->playEffect("Sound_Tap");
    GameSettings::sharedSettings()->seticonAdNo(-1);
    _zukanDM->writeSaveFile();
    // If no pager could be created, the field simply stays as it is.
    if (eng::RefPtr<ZukanSwipeLayer> pager = ZukanSwipeLayer::create()) showPopup(pager);
}

// The screen is not left here. The save runs saveField(true) through the layer's route, so the
// next update() grows stones for the time since then: 6 seconds without a frame would bring 3, if
// there is room.
void HuntLayer::keyBackClicked() {
    GSUtil* util = GSUtil::sharedGSUtil();
    util->saveGameData();
    util->showExitAD();
}
