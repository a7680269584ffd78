#include "HuntLayer.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "FadeToVolumeOfBGM.h"
#include "GSUtil.h"
#include "GameSettings.h"
#include "HomeLayer.h"
#include "Namako.h"
#include "Popup.h"
#include "Stone.h"
#include "TutorialLayer.h"
#include "WallClock.h"
#include "ZukanSwipeLayer.h"
#include "engine/render/LabelBMFont.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Touch.h"
#include "engine/scene/actions/Actions.h"

namespace {

constexpr int kPickupSounds = 10;
constexpr int kLandingSounds = 5;
constexpr float kSoundWaitSeconds = 0.5f;
constexpr int kMaxDelta = 100;
// Tries of the first wander step to turn a move back into the field before it is clamped.
constexpr int kFirstStepTries = 8;
// The new-kind banner's text: centred under the rarity stars, at most 0.7 of the font's size.
constexpr float kBannerTextX = 114;
constexpr float kBannerTextWidth = 104;
constexpr float kBannerTextScale = 0.7f;

std::string numbered(const char* format, int number) {
    char name[48];
    std::snprintf(name, sizeof name, format, number);
    return name;
}

std::string zukanKey(int kind) { return numbered("ZukanID_%d", kind); }

// The count a catch leaves: the stored text read as a number within 0 … 9999, plus one, at most 9999.
int nextCount(const eng::ValueMap& zukan, const std::string& key) {
    auto found = zukan.find(key);
    int64_t old = found == zukan.end() ? 0 : std::strtoll(found->second.asString().c_str(), nullptr, 10);
    old = std::clamp<int64_t>(old, 0, HuntLayer::kMaxCatchCount);
    return static_cast<int>(std::min<int64_t>(old + 1, HuntLayer::kMaxCatchCount));
}

int drawDelta() { return GSUtil::sharedGSUtil()->getRandInt(-kMaxDelta, kMaxDelta); }

// A move along one axis from `from` that ends within [low, high]: the drawn delta, turned back
// (or drawn again when it is 0) while it leads outside, for at most `tries` tries; a move that
// still leads outside is shortened to the edge.
float fitDelta(float from, float delta, float low, float high, int tries) {
    for (int i = 0; i < tries && (from + delta < low || from + delta > high); ++i) {
        delta = delta == 0 ? static_cast<float>(drawDelta()) : -delta;
    }
    return std::clamp(from + delta, low, std::max(low, high)) - from;
}

eng::RefPtr<eng::ActionInterval> breathing() {
    return eng::RepeatForever::create(eng::Sequence::create(eng::ScaleTo::create(0.7f, 0.55f, 0.5f),
                                                            eng::ScaleTo::create(0.7f, 0.5f, 0.55f)));
}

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
    if (settings->getBefLayerNo() != 1) {
        runAction(eng::Sequence::create(FadeToVolumeOfBGM::create(1.0f, 0.0f, false),
                                        eng::CallFunc::create(this, &HuntLayer::playBGM)));
    }
    buildMenus();
    buildSpeechBox();
    buildBatchesAndBucket();
    scheduleUpdate();
    // The time away is counted here, once: a save made by an earlier screen must not count it again.
    settings->setHuntingFlg(false);
    if (settings->getTutorialFlg()) schedule(&HuntLayer::stoneTick, kFastGrowthSeconds);
    restoreField();
    buildCoverLayers();
    util->hideAst();
    util->dispAdFooter(true);
    util->sendGAIView("漁画面");
}

HuntLayer::~HuntLayer() {
    GSUtil* util = GSUtil::sharedGSUtil();
    for (int i = 0; i < kPickupSounds; ++i) util->unloadEffect(numbered("Sound_Pickup1%02d", i));
    for (int i = 0; i < kLandingSounds; ++i) util->unloadEffect(numbered("Sound_Biku1%02d", i));
    util->unloadEffect("Sound_New");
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
    _naviMenu = NavigationBar::create(NavigationBar::Tab::Hunt, std::move(handlers));
    addChild(_naviMenu, kZFront);

    _zukanBtn = Popup::createButton("ryo_btn_zukan_off", this, &HuntLayer::zukanTapped);
    const eng::Size zukanSize = _zukanBtn->getContentSize();
    _zukanBtn->setPosition(win.width - zukanSize.width * 0.6f, win.height - zukanSize.height * 0.6f);
    _ticketBtn = Popup::createButton("ryo_btn_Secret_off", nullptr);
    _ticketBtn->setPosition(_zukanBtn->getPositionX() - zukanSize.width - _ticketBtn->getContentSize().width * 0.1f,
                            _zukanBtn->getPositionY());
    _movieTicketBtn = Popup::createButton("MovieAdTicket", nullptr);
    const eng::Size movieSize = _movieTicketBtn->getContentSize();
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
    _serifuSpr->setOpacity(0);
    addChild(_serifuSpr, kZSpeech);
    _serifu = Serifu::create();
    _serifu->initSerifu(_serifuSpr);
    _serifuDM = SerifuDM::create();
}

void HuntLayer::buildBatchesAndBucket() {
    const eng::Size win = eng::Director::getInstance().getWinSize();
    _stoneBatch = eng::SpriteBatchNode::create("Namako_NamakoSheet.png");
    _namakoBatch = eng::SpriteBatchNode::create("Namako_NamakoSheet.png");
    _flyBatch = eng::SpriteBatchNode::create("Namako_NamakoSheet.png");
    addChild(_stoneBatch, 0);
    addChild(_namakoBatch, 0);
    addChild(_flyBatch, 0);

    const float huntHeight = _naviMenu->getItem(NavigationBar::Tab::Hunt)->getContentSize().height;
    const eng::Vec2 bucket(win.width * 0.5f, _naviMenu->getPositionY() + huntHeight * 1.2f);
    _bucketBack = eng::Sprite::createWithSpriteFrameName("baketu101");
    _bucketBack->setPosition(bucket);
    _bucketBack->setScale(0.5f);
    addChild(_bucketBack, -100);
    eng::RefPtr<eng::Sprite> front = eng::Sprite::createWithSpriteFrameName("baketu100");
    front->setPosition(bucket);
    front->setScale(0.5f);
    addChild(front, 10);
}

int HuntLayer::awayStones() {
    const double half = GameSettings::sharedSettings()->getTimeSpan() * 0.5;
    return static_cast<int>(std::clamp(half, 0.0, static_cast<double>(kMaxStones)));
}

void HuntLayer::restoreField() {
    GameSettings* settings = GameSettings::sharedSettings();
    const int away = awayStones();
    const int saved = std::clamp(settings->getStoneCnt(), 0, kMaxStones);
    if (away > 0) {
        const int grown = settings->getTutorialFlg() ? std::max(0, std::min(away + saved, kMaxStones) - saved)
                                                     : kTutorialStones;
        for (int i = 0; i < grown; ++i) dispStone();
    }
    for (int i = 0; i < saved; ++i) dispStone();

    _zukanDM = ZukanDM::create();
    _namakoDMInfo = NamakoDMInfo::create();
    _namakoDM = NamakoDM::create();
    _loveValue = std::clamp(settings->getLoveValue(), 0, 120);

    const int left = std::clamp(settings->getNamakoCnt(), 0, kMaxSavedNamako);
    for (int i = 0; i < left; ++i) {
        int kind = settings->getHouchiNamakoType(i);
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
    eng::RefPtr<eng::LabelBMFont> waiting = eng::LabelBMFont::create("処理中…", "FontGame.fnt");
    waiting->setPosition(win.width * 0.5f, win.height * 0.5f);
    waiting->setOpacity(127);
    waiting->runAction(eng::RepeatForever::create(
        eng::Sequence::create(eng::FadeTo::create(1.0f, 255), eng::FadeTo::create(1.0f, 127))));
    _waitLayer->addChild(waiting);
    addChild(_waitLayer, kZFront);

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
    GSUtil* util = GSUtil::sharedGSUtil();
    settings->setBefLayerNo(1);
    for (int i = 0; i < kPickupSounds; ++i) util->preloadEffect(numbered("Sound_Pickup1%02d", i));
    for (int i = 0; i < kLandingSounds; ++i) util->preloadEffect(numbered("Sound_Biku1%02d", i));
    if (!settings->getTutorialFlg()) turotrialAction();
}

void HuntLayer::update(float) {
    GameSettings* settings = GameSettings::sharedSettings();
    if (!settings->getHuntingFlg()) return;
    settings->setHuntingFlg(false);
    if (settings->getTutorialFlg()) growStones(awayStones());
}

void HuntLayer::growStones(int away) {
    if (away <= 0) return;
    const int stones = static_cast<int>(_stoneBatch->getChildrenCount());
    for (int i = stones; i < std::min(away + stones, kMaxStones); ++i) dispStone();
}

void HuntLayer::saveField(bool markSaved) {
    GameSettings* settings = GameSettings::sharedSettings();
    settings->setStTime(WallClock::now());
    settings->setStoneCnt(static_cast<int>(_stoneBatch->getChildrenCount()));
    settings->setNamakoCnt(static_cast<int>(_namakoBatch->getChildrenCount()));
    int index = 0;
    for (const eng::RefPtr<eng::Node>& sprite : _namakoBatch->getChildren()) {
        auto* namako = dynamic_cast<Namako*>(sprite->getUserObject());
        settings->setHouchiNamakoType(index++, namako ? namako->getNamakoID() : 0);
    }
    settings->saveGameSettings();
    _zukanDM->writeSaveFile();
    if (markSaved) settings->setHuntingFlg(true);
}

// --- stones ---------------------------------------------------------------------------------------

void HuntLayer::dispStone() {
    eng::RefPtr<Stone> stone = Stone::create();
    stone->initStone(_stoneBatch);
    stone->getStoneSpr()->runAction(eng::FadeIn::create(1.0f));
}

void HuntLayer::stoneTick() {
    const float interval = _stoneBreakCnt < kSlowGrowthBreaks ? kFastGrowthSeconds
                                                              : GSUtil::sharedGSUtil()->getRandFloat(5.0f, 7.0f);
    schedule(&HuntLayer::stoneTick, interval);
    if (_stoneBatch->getChildrenCount() <= static_cast<size_t>(kMaxStones - 1)) dispStone();
}

// --- touches ------------------------------------------------------------------------------------

bool HuntLayer::onTouchBegan(eng::Touch* touch) {
    if (_leaving) return true;
    const eng::Vec2 location = touch->getLocation();
    if (_warpFlg == 0) {
        if (_serifuDoneFlg) dismissSerifu();
        return true;
    }
    if (!breakStoneAt(location)) namakoHunt(location);
    return true;
}

void HuntLayer::onTouchMoved(eng::Touch* touch) {
    if (_warpFlg != 0 && !_leaving) namakoHunt(touch->getLocation());
}

bool HuntLayer::breakStoneAt(const eng::Vec2& point) {
    for (const eng::RefPtr<eng::Node>& node : std::vector<eng::RefPtr<eng::Node>>(_stoneBatch->getChildren())) {
        if (!Stone::drawnRect(node).containsPoint(point)) continue;
        auto* stone = static_cast<eng::Sprite*>(node.get());
        GSUtil* util = GSUtil::sharedGSUtil();
        for (int spawned = 0; spawned < util->getRandInt(12, 18); ++spawned) dispNamako(stone);
        util->playEffect("Sound_Bomb");
        for (const char* file : {"Broken.plist", "Explosion.plist"}) {
            eng::RefPtr<eng::ParticleSystem> burst = eng::ParticleSystem::create(file);
            burst->setPositionType(eng::ParticleSystem::PositionType::Free);
            burst->setPosition(stone->getPosition());
            burst->setAutoRemoveOnFinish(true);
            addChild(burst, 0);
        }
        stone->removeFromParent();
        shakeScreen();
        _stoneBreakCnt = std::min(_stoneBreakCnt + 1, kSlowGrowthBreaks);
        return true;
    }
    return false;
}

void HuntLayer::namakoHunt(const eng::Vec2& point) {
    // Catching removes sprites from the batch: walk a copy, the last added first.
    std::vector<eng::RefPtr<eng::Node>> field(_namakoBatch->getChildren());
    for (auto it = field.rbegin(); it != field.rend(); ++it) {
        eng::Node* sprite = it->get();
        const eng::Size& size = sprite->getContentSize();
        const eng::Vec2& centre = sprite->getPosition();
        const eng::Rect hitBox(centre.x - size.width * 1.25f, centre.y - size.height * 1.25f, size.width * 2.5f,
                               size.height * 2.5f);
        if (!hitBox.containsPoint(point)) continue;
        auto* namako = dynamic_cast<Namako*>(sprite->getUserObject());
        if (!namako) continue;
        if (!namako->getTouchFlg()) return;
        const int kind = namako->getNamakoID();
        flyToBucket(static_cast<eng::Sprite*>(sprite), kind);
        countCatch(kind);
        sprite->removeFromParent();
        if (_soundPickWait == 0) {
            _soundPickWait = 1;
            GSUtil::sharedGSUtil()->playEffect(numbered("Sound_Pickup10%d", _soundPickNo));
            runAction(eng::Sequence::create(eng::DelayTime::create(kSoundWaitSeconds),
                                            eng::CallFunc::create(this, &HuntLayer::soundPickWait)));
        }
    }
}

void HuntLayer::flyToBucket(eng::Sprite* fieldSprite, int kind) {
    const eng::Size win = eng::Director::getInstance().getWinSize();
    const eng::Vec2 from = fieldSprite->getPosition();
    const float bucketY = _bucketBack->getPositionY();
    const std::vector<eng::Vec2> path = {
        from,
        eng::Vec2(from.x + static_cast<float>(GSUtil::sharedGSUtil()->getORInt(-25, 25)), win.height * 0.8f),
        eng::Vec2(win.width * 0.5f, bucketY + _bucketBack->getContentSize().height),
        eng::Vec2(win.width * 0.5f, bucketY),
    };
    eng::RefPtr<eng::Sprite> flyer = eng::Sprite::createWithSpriteFrameName(Namako::frameName(_tutorialCnt > 0 ? 0 : kind));
    flyer->setPosition(from);
    flyer->setScale(Namako::kScale);
    _flyBatch->addChild(flyer);

    auto squash = eng::Sequence::create(
        eng::ScaleTo::create(0.04f, 0.7f, 0.6f), eng::ScaleTo::create(0.04f, 0.5f, 0.6f),
        eng::ScaleTo::create(0.04f, 0.3f, 0.4f), eng::ScaleTo::create(0.04f, 0.4f, 0.4f),
        eng::ScaleTo::create(0.04f, 0.6f, 0.5f), eng::ScaleTo::create(0.04f, 0.6f, 0.6f));
    auto hop = eng::Spawn::create(
        eng::Sequence::create(eng::ScaleTo::create(0.08f, 0.5f, 1.0f), eng::ScaleTo::create(0.08f, 0.5f, 0.5f)),
        eng::MoveBy::create(0.08f, eng::Vec2(0, 20)));
    auto flight = eng::Spawn::create(
        eng::CardinalSplineTo::create(0.6f, path, 0),
        eng::Sequence::create(eng::DelayTime::create(0.3f), eng::ScaleBy::create(0.3f, 0.25f)));
    flyer->runAction(eng::Sequence::create(eng::DelayTime::create(0.08f), squash, hop, flight,
                                           eng::CallFunc::create(this, &HuntLayer::checkNamakoPickup),
                                           eng::CallFuncN::create(this, &HuntLayer::removeObject)));
}

void HuntLayer::countCatch(int kind) {
    const int counted = _tutorialCnt >= 1 ? 0 : kind;
    const std::string key = zukanKey(counted);
    eng::ValueMap& zukan = _zukanDM->getDicItem();
    const bool first = zukan.find(key) == zukan.end();
    if (first) dispNewNamakoStack(counted);
    zukan[key] = eng::Value(nextCount(zukan, key));
}

bool HuntLayer::isFieldCleared() const {
    return _namakoBatch->getChildrenCount() == 0 && _stoneBatch->getChildrenCount() == 0 &&
           _flyBatch->getChildrenCount() == 1;
}

void HuntLayer::checkNamakoPickup() {
    if (_soundBikuWait == 0) {
        _soundBikuWait = 1;
        GSUtil::sharedGSUtil()->playEffect(numbered("Sound_Biku10%d", _soundBikuNo));
        runAction(eng::Sequence::create(eng::DelayTime::create(kSoundWaitSeconds),
                                        eng::CallFunc::create(this, &HuntLayer::soundBikuWait)));
    }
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

void HuntLayer::dispNamako(eng::Sprite* stone, int kind) {
    eng::RefPtr<Namako> namako = Namako::create();
    if (stone) {
        namako->initNamako(_namakoBatch, kind, stone->getPosition());
    } else {
        namako->initNamako(_namakoBatch, kind);
        namako->getNamakoSpr()->runAction(eng::FadeIn::create(1.0f));
    }
    eng::Sprite* sprite = namako->getNamakoSpr();
    if (_tutorialCnt > 0) sprite->setSpriteFrame(Namako::frameName(0));
    const float firstDelay = static_cast<float>(GSUtil::sharedGSUtil()->getRandInt(1, 3));
    startWander(sprite, firstDelay, eng::Vec2(namako->getLastPX(), namako->getLastPY()), kFirstStepTries);
    sprite->runAction(breathing());
}

void HuntLayer::namakoMoveDone(eng::Node* sprite) {
    startWander(static_cast<eng::Sprite*>(sprite), GSUtil::sharedGSUtil()->getRandFloat(0.5f, 3.0f),
                sprite->getPosition(), 1);
}

void HuntLayer::startWander(eng::Sprite* sprite, float delay, const eng::Vec2& from, int tries) {
    const eng::Size win = eng::Director::getInstance().getWinSize();
    const eng::Size& size = sprite->getContentSize();
    const float dx = fitDelta(from.x, static_cast<float>(drawDelta()), size.width * 0.25f,
                              win.width - size.width * 0.25f, tries);
    const float dy = fitDelta(from.y, static_cast<float>(drawDelta()), Namako::kFieldBottom,
                              win.height * Namako::kFieldTopShare - size.height * 0.5f, tries);
    const float seconds = GSUtil::sharedGSUtil()->getRandFloat(5.0f, 10.0f);
    eng::RefPtr<eng::Action> wander =
        eng::Sequence::create(eng::DelayTime::create(delay), eng::MoveBy::create(seconds, eng::Vec2(dx, dy)),
                              eng::CallFuncN::create(this, &HuntLayer::namakoMoveDone));
    wander->setTag(kWanderTag);
    sprite->runAction(wander);
}

// --- new kinds ------------------------------------------------------------------------------------

void HuntLayer::dispNewNamakoStack(int kind) {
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

void HuntLayer::dispNewNamako() {
    if (_newNamakoQueue.empty() || _newNamakoDispFlg) return;
    _newNamakoDispFlg = true;
    const NewKind entry = _newNamakoQueue.front();
    _newNamakoQueue.pop_front();
    GSUtil::sharedGSUtil()->playEffect("Sound_New");

    const bool chinese = GameSettings::sharedSettings()->getChinaFlg();
    std::string name;
    if (const eng::ValueMap* kindInfo = _namakoDM->getNamakoInfo(entry.typeno)) {
        auto found = kindInfo->find("name");
        if (found != kindInfo->end()) name = found->second.asString();
    }
    const std::string text = name + (chinese ? " GET！" : "をGET！");

    const eng::Size win = eng::Director::getInstance().getWinSize();
    eng::RefPtr<eng::Sprite> banner = eng::Sprite::createWithSpriteFrameName("bg_shape_hunt");
    const eng::Size bannerSize = banner->getContentSize();
    banner->setAnchorPoint(eng::Vec2(0, 0.5f));
    banner->setPosition(-bannerSize.width, win.height - bannerSize.height * 0.6f);
    addChild(banner, 0);

    eng::RefPtr<eng::Sprite> picture = eng::Sprite::createWithSpriteFrameName(Namako::frameName(entry.idVal));
    picture->setScale(0.56f);
    picture->setPosition(31, bannerSize.height * 0.5f);
    banner->addChild(picture);

    int stars = 1;
    if (const eng::ValueMap* info = _namakoDMInfo->getNamakoInfo(entry.idVal)) {
        auto star = info->find("star");
        auto rare = info->find("rareLv");
        stars = star != info->end() ? star->second.asInt() : rare != info->end() ? rare->second.asInt() : 1;
    }
    eng::RefPtr<eng::Sprite> rarity = eng::Sprite::createWithSpriteFrameName(numbered("zukan_img_Lea%d", stars));
    rarity->setPosition(kBannerTextX, 42.5f);
    banner->addChild(rarity);

    // The text keeps to one line under the stars, shrunk as far as a long name needs.
    eng::RefPtr<eng::LabelBMFont> label = eng::LabelBMFont::create(text, chinese ? "FontGameCH.fnt" : "FontGame.fnt");
    label->setColor(eng::Color3B{255, 0, 0});
    const float textWidth = std::max(1.0f, label->getContentSize().width);
    label->setScale(std::min(kBannerTextScale, kBannerTextWidth / textWidth));
    const float starsBottom = rarity->getPositionY() - rarity->getContentSize().height * 0.5f;
    label->setPosition(kBannerTextX, starsBottom * 0.5f + 1);
    banner->addChild(label);

    eng::RefPtr<eng::ActionInterval> slideIn =
        eng::EaseBackOut::create(eng::MoveBy::create(1.0f, eng::Vec2(bannerSize.width + 4, 0)));
    banner->runAction(eng::Sequence::create(slideIn, eng::DelayTime::create(2.0f), slideIn->reverse(),
                                            eng::DelayTime::create(0.5f),
                                            eng::CallFunc::create(this, &HuntLayer::dispNewNamakoDone),
                                            eng::CallFuncN::create(this, &HuntLayer::removeChildObject)));
}

void HuntLayer::dispNewNamakoDone() {
    _newNamakoDispFlg = false;
    dispNewNamako();
}

void HuntLayer::shakeScreen() {
    eng::Node* parent = getParent();
    if (!parent) return;
    GSUtil* util = GSUtil::sharedGSUtil();
    std::vector<eng::RefPtr<eng::FiniteTimeAction>> moves;
    for (int i = 0; i < 30; ++i) {
        moves.push_back(eng::MoveTo::create(
            0.01f, eng::Vec2(static_cast<float>(util->getRandInt(-5, 5)), static_cast<float>(util->getRandInt(-5, 5)))));
    }
    moves.push_back(eng::MoveTo::create(0.01f, eng::Vec2(0, 0)));
    parent->runAction(eng::Sequence::createWithArray(moves));
}

// --- a cleared field ----------------------------------------------------------------------------

void HuntLayer::dispDialog(bool flag) {
    if (!flag) return;
    GSUtil* util = GSUtil::sharedGSUtil();
    _adType = util->showAdPop();
    if (_adType == 1) {
        util->showForceReview();
    } else if (_adType == 2) {
        dispIkemen(true);
    }
}

void HuntLayer::dispIkemen(bool flag) {
    if (flag) {
        _warpFlg = 0;
        _serifuSpr->runAction(
            eng::Sequence::create(eng::FadeIn::create(1.0f), eng::CallFunc::create(this, &HuntLayer::dispSerifu)));
        return;
    }
    _warpFlg = 1;
    _serifuSpr->setOpacity(0);
    _serifu->getNextMark()->stopAllActions();
    _serifu->getNextMark()->setVisible(false);
    _serifu->resetSerifu();
    GSUtil::sharedGSUtil()->playEffect("Sound_Next");
}

void HuntLayer::dispSerifu() {
    _serifu->dispSerifu(_serifuDM, GSUtil::sharedGSUtil()->getRandInt(800, 802), nullptr);
    schedule(&HuntLayer::serifuTick, 0.1f);
}

void HuntLayer::serifuTick() {
    if (!_serifu->isFinish()) return;
    eng::Sprite* mark = _serifu->getNextMark();
    mark->setVisible(true);
    mark->runAction(eng::RepeatForever::create(eng::Blink::create(0.6f, 1)));
    _serifuDoneFlg = true;
    unschedule(&HuntLayer::serifuTick);
}

void HuntLayer::dismissSerifu() {
    _serifuDoneFlg = false;
    GSUtil* util = GSUtil::sharedGSUtil();
    if (_adType == 1) {
        util->showForceReview();
    } else if (_adType == 2) {
        util->showForceAdPop();
    }
    dispIkemen(false);
}

// --- tutorial and pop-ups -----------------------------------------------------------------------

void HuntLayer::turotrialAction() {
    _sideMenu->setVisible(false);
    _naviMenu->setVisible(false);
    _dimLayer->setVisible(true);
    if (_tutorialCnt == 0 || _tutorialCnt == 1) showTutorialPopup(_tutorialCnt);
    ++_tutorialCnt;
}

void HuntLayer::showTutorialPopup(int type) {
    if (eng::RefPtr<TutorialLayer> popup = TutorialLayer::create(type)) addChild(Popup::wrap(popup), kZSpeech);
}

void HuntLayer::tutorialCloseTapped() {
    _dimLayer->setVisible(false);
    if (_tutorialCnt != 2) return;
    _naviMenu->setVisible(true);
    for (int i = 0; i < NavigationBar::kTabCount; ++i) {
        _naviMenu->getItem(static_cast<NavigationBar::Tab>(i))->setVisible(i == static_cast<int>(NavigationBar::Tab::Home));
    }
    eng::MenuItemSprite* home = _naviMenu->getItem(NavigationBar::Tab::Home);
    home->setScale(Popup::kStartScale);
    home->runAction(Popup::popIn());
}

void HuntLayer::showPopup(eng::Node* popup) {
    // A pop-up that closed by leaving its container left the container empty: take it away.
    for (const eng::RefPtr<eng::Node>& child : std::vector<eng::RefPtr<eng::Node>>(getChildren())) {
        if (child->getName() == Popup::kContainerName && child->getChildrenCount() == 0) child->removeFromParent();
    }
    addChild(Popup::wrap(popup), kZPopup);
    _dimLayer->setVisible(true);
    reorderChild(_dimLayer, kZFront);
}

void HuntLayer::closeTapped() {
    _dimLayer->setVisible(false);
    reorderChild(_dimLayer, kZSpeech);
}

// --- buttons ------------------------------------------------------------------------------------

void HuntLayer::homeTapped(eng::Object*) {
    GSUtil::sharedGSUtil()->playEffect("Sound_Tap");
    unschedule(&HuntLayer::stoneTick);
    saveField(false);
    leave(HomeLayer::scene());
}

void HuntLayer::huntTapped(eng::Object*) {}

void HuntLayer::leave(eng::RefPtr<eng::Scene> next) {
    _leaving = true;
    _sideMenu->setEnabled(false);
    _naviMenu->switchTo(next);
}

void HuntLayer::zukanTapped(eng::Object*) {
    GSUtil::sharedGSUtil()->playEffect("Sound_Tap");
    GameSettings::sharedSettings()->seticonAdNo(-1);
    _zukanDM->writeSaveFile();
    if (eng::RefPtr<ZukanSwipeLayer> pager = ZukanSwipeLayer::create()) showPopup(pager);
}

void HuntLayer::keyBackClicked() {
    GSUtil* util = GSUtil::sharedGSUtil();
    util->saveGameData();
    util->showExitAD();
}
