/*
 * Runs a timed bonus stage in which stones break into namako that the player catches by touch or
 * drag. Entry sets up the data, then a chain of actions leads from the white fade to the
 * countdown, whose label beats drive each second. Timers add and break stones; caught namako fly
 * to the bucket, and their landings check whether the stage is over. Once the time is up and the
 * field is empty, the catches are saved and the scene pops itself. The three batches hold the
 * state: their child counts decide new stones, forced catches and the end.
 */
#include "HuntSecretLayer.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/FadeToVolumeOfBGM.h"
#include "core/GSUtil.h"
#include "core/GameSettings.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Touch.h"
#include "engine/scene/actions/Actions.h"
#include "hunt/HuntField.h"
#include "hunt/Namako.h"
#include "hunt/Stone.h"

namespace {

// Tries of the first wander step to turn a move back into the field before it is clamped.
constexpr int kFirstStepTries = 8;

// The countdown starts this many label heights above the window and drops this many into it.
constexpr float kCountdownRise = 2.0f;
// The difference is where the countdown rests: 2.35 - 2.0 = 0.35 label heights below the window's
// top edge. A label 100 high starts 200 above the edge and stops 35 below it.
constexpr float kCountdownDrop = 2.35f;

std::string secondsText(int seconds) { return HuntField::numbered("%d 秒", seconds); }

}  // namespace

HuntSecretLayer* HuntSecretLayer::s_shared = nullptr;

eng::RefPtr<eng::Scene> HuntSecretLayer::scene() {
    eng::RefPtr<eng::Scene> scene = eng::Scene::create();
    eng::RefPtr<HuntSecretLayer> layer(new HuntSecretLayer());
    // The scene's child list keeps the layer alive after the local reference goes.
    scene->addChild(layer);
    return scene;
}

// Null while no stage exists, so callers have to check.
HuntSecretLayer* HuntSecretLayer::sharedScene() { return s_shared; }

HuntSecretLayer::HuntSecretLayer() {
    s_shared = this;
    const eng::Size win = eng::Director::getInstance().getWinSize();
    setTouchEnabled(true);
    eng::RefPtr<eng::Sprite> back = eng::Sprite::create("GameBack310.png");
    back->setAnchorPoint(eng::Vec2(0.5f, 0));
    back->setPosition(win.width * 0.5f, 0);
    addChild(back, -100);
    eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile("Namako_NamakoSheet.plist");
    buildBatchesAndBucket();
    GSUtil* util = GSUtil::sharedGSUtil();
    util->hideAst();
    util->dispAdFooter(false);
    util->sendGAIView("秘密の漁場画面");
}

HuntSecretLayer::~HuntSecretLayer() {
    HuntField::unloadFieldSounds();
    // If a newer stage has already put itself here, the old one's end must not clear it.
    if (s_shared == this) s_shared = nullptr;
}

void HuntSecretLayer::buildBatchesAndBucket() {
    const eng::Size win = eng::Director::getInstance().getWinSize();
    _stoneBatch = HuntField::addBatch(this);
    _namakoBatch = HuntField::addBatch(this);
    _flyBatch = HuntField::addBatch(this);

    // The stage has no navigation bar; the bucket stands where it stands on the hunt screen.
    const float naviHeight = eng::Sprite::createWithSpriteFrameName("navi_02_off")->getContentSize().height;
    // Measured from a navigation picture that is never added to the stage, just for its height.
    const eng::Vec2 bucket(win.width * 0.5f, 1.7f * naviHeight);
    _bucketBack = HuntField::addBucket(this, bucket, kZFront);
}

// --- entrance and countdown ------------------------------------------------------------------------

void HuntSecretLayer::onEnterTransitionDidFinish() {
    eng::Layer::onEnterTransitionDidFinish();
    // The engine calls this again whenever the scene comes back to the front; a second run would
    // double the labels and start the countdown anew.
    if (_entered) return;
    _entered = true;
    const eng::Size win = eng::Director::getInstance().getWinSize();
    GSUtil* util = GSUtil::sharedGSUtil();
    util->preloadBGM("BGM_101");
    util->preloadEffect("Sound_New");
    schedule(&HuntSecretLayer::stoneTick, kStoneSeconds);
    schedule(&HuntSecretLayer::stoneBreakTick, kBreakSeconds);

    // Touches are refused while _zukanDM is null, so creating it here also opens the stage to the
    // player.
    _zukanDM = ZukanDM::create();
    _namakoDMInfo = NamakoDMInfo::create();
    _namakoDM = NamakoDM::create();
    // The stored value is held to 0 to 120 before dispNamako uses it to draw kinds.
    _loveValue = std::clamp(GameSettings::sharedSettings()->getLoveValue(), 0, 120);

    buildCountdown();

    _warpEffect = eng::ParticleSystem::create("warp.plist");
    _warpEffect->setPositionType(eng::ParticleSystem::PositionType::Free);
    _warpEffect->setPosition(win.width * 0.5f, win.height * 0.5f);
    _warpEffect->setAutoRemoveOnFinish(true);
    addChild(_warpEffect, kZWarp);

    // Starts fully opaque, holds for 0.8 s and clears in 1 s, so warpOut runs 1.8 s after entry.
    // The white then removes itself.
    eng::RefPtr<eng::LayerColor> white = eng::LayerColor::create({255, 255, 255, 255});
    addChild(white, kZWarp);
    white->runAction(eng::Sequence::create(eng::DelayTime::create(0.8f), eng::FadeOut::create(1.0f),
                                           eng::CallFunc::create(this, &HuntSecretLayer::warpOut),
                                           eng::CallFuncN::create(this, &HuntSecretLayer::removeObject)));

    HuntField::preloadCatchSounds();
}

void HuntSecretLayer::buildCountdown() {
    const eng::Size win = eng::Director::getInstance().getWinSize();
    _timerLabel = eng::LabelBMFont::create(secondsText(_bonusTime), "FontTimeBlue.fnt");
    _timerLabel->setScale(kCountdownScale);
    _timerLabel->setPosition(win.width * 0.5f, win.height + kCountdownRise * _timerLabel->getContentSize().height);
    addChild(_timerLabel, 0);
    // The pink label is a hidden twin of the blue one and takes over for the last seconds. Both
    // get the same text on each tick, so the change shows no jump.
    _alarmLabel = eng::LabelBMFont::create(secondsText(_bonusTime), "FontTimePink.fnt");
    _alarmLabel->setScale(kCountdownScale);
    _alarmLabel->setPosition(_timerLabel->getPosition());
    _alarmLabel->setVisible(false);
    addChild(_alarmLabel, 0);
}

void HuntSecretLayer::warpOut() {
    if (_warpEffect) _warpEffect->stopSystem();
    // Negative because y grows upwards: the label drops into the window.
    const float drop = -kCountdownDrop * _timerLabel->getContentSize().height;
    // One second of dropping and one of rest: the count starts 2 s after the white has cleared.
    _timerLabel->runAction(eng::Sequence::create(eng::EaseBackOut::create(eng::MoveBy::create(1.0f, eng::Vec2(0, drop))),
                                                 eng::DelayTime::create(1.0f),
                                                 eng::CallFunc::create(this, &HuntSecretLayer::bonusStart)));
}

void HuntSecretLayer::bonusStart() {
    if (!_bgmStartFlg) {
        _bgmStartFlg = true;
        GSUtil* util = GSUtil::sharedGSUtil();
        util->setBGMVolume(0.3f);
        util->playBGM("BGM_101", true);
        // Only the blue label dropped, so the pink one is brought to its resting place before it
        // is needed.
        _alarmLabel->setPosition(_timerLabel->getPosition());
    }
    bonusTick();
}

void HuntSecretLayer::bonusTick() {
    // Runs one beat after 0 was shown, so the player sees the 0 for a full second before the stage
    // winds down.
    if (_bonusTime <= 0) {
        bonusDone();
        return;
    }
    --_bonusTime;
    float factor = kBeatFactor;
    // From 4 the tick counts to 3, swaps the labels and uses the stronger beat; it holds for 3, 2
    // and 1, while 0 falls back to the plain factor.
    if (_bonusTime <= 3) {
        _timerLabel->setVisible(false);
        _alarmLabel->setVisible(true);
        if (_bonusTime > 0) factor = kLastSecondsBeatFactor;
    }
    _timerLabel->setString(secondsText(_bonusTime));
    _alarmLabel->setString(secondsText(_bonusTime));
    // Only one of the two labels may carry the next tick; if both did, the time would run at a
    // multiple of its speed.
    pulse(_timerLabel, factor, true);
    pulse(_alarmLabel, factor, false);
}

// One beat of the countdown: a pulse of 0.3 s, a rest of 0.7 s, and (for the blue label, which
// keeps the beat even while hidden) the next tick.
void HuntSecretLayer::pulse(eng::LabelBMFont* label, float factor, bool thenTick) {
    // ScaleBy works from the current scale, so a pulse cut short would make the label drift in
    // size without this reset.
    label->setScale(kCountdownScale);
    label->stopAllActions();
    eng::RefPtr<eng::ActionInterval> grow = eng::ScaleBy::create(0.15f, factor);
    // 0.15 s up, 0.15 s back and 0.7 s of rest make exactly 1 s, which is the countdown's clock.
    std::vector<eng::RefPtr<eng::FiniteTimeAction>> beat = {grow, grow->reverse(), eng::DelayTime::create(0.7f)};
    if (thenTick) beat.push_back(eng::CallFunc::create(this, &HuntSecretLayer::bonusTick));
    label->runAction(eng::Sequence::createWithArray(beat));
}

void HuntSecretLayer::bonusDone() {
    // From here on a landing may end the stage, see isStageCleared.
    _bonusDoneFlg = true;
    // Only the pink label leaves. The hidden blue one stays because bannerYBelowCountdown still
    // measures it for banners that come after the time is up.
    _alarmLabel->runAction(eng::Sequence::create(
        eng::EaseBackIn::create(eng::MoveBy::create(1.0f, eng::Vec2(0, 3 * _timerLabel->getContentSize().height))),
        eng::CallFuncN::create(this, &HuntSecretLayer::removeObject)));
    // No new stones, but stoneBreakTick goes on, so the stones left over break by themselves and
    // the field can empty.
    unschedule(&HuntSecretLayer::stoneTick);
    // A field already empty has no landing left to end the stage on.
    if (_stoneBatch->getChildrenCount() == 0 && _namakoBatch->getChildrenCount() == 0 &&
        _flyBatch->getChildrenCount() == 0)
        startWarpBack();
}

// --- stones ------------------------------------------------------------------------------------------

void HuntSecretLayer::dispStone() {
    eng::RefPtr<Stone> stone = Stone::create();
    stone->initStone(_stoneBatch);
    stone->getStoneSpr()->runAction(eng::FadeIn::create(1.0f));
}

void HuntSecretLayer::stoneTick() {
    // A tick with kMaxStones already standing is skipped, not made up for later.
    if (_stoneBatch->getChildrenCount() <= static_cast<size_t>(kMaxStones - 1)) dispStone();
}

void HuntSecretLayer::stoneBreakTick() {
    const auto& stones = _stoneBatch->getChildren();
    // An empty field would ask for a random index between 0 and -1.
    if (stones.empty()) return;
    const int pick = GSUtil::sharedGSUtil()->getRandInt(0, static_cast<int>(stones.size()) - 1);
    stoneAction(static_cast<eng::Sprite*>(stones[static_cast<size_t>(pick)].get()));
}

// Breaks one stone, by touch or by timer. The loop gives at least 12 namako, as no draw is lower,
// and at most 18; each draw between can end it, so 12 to 14 come more often than 18.
void HuntSecretLayer::stoneAction(eng::Sprite* stone) {
    // Holds the stone through the method, as its batch lets go of it before the end.
    eng::RefPtr<eng::Sprite> held(stone);
    GSUtil* util = GSUtil::sharedGSUtil();
    // The bound is drawn anew on every pass, as on the hunt screen (the seeded replays depend on it).
    for (int spawned = 0; spawned < util->getRandInt(12, 18); ++spawned) dispNamako(stone);
    // Lets the next landing sound at once, even if the last one's wait is still running.
    _soundBikuWait = 0;
    HuntField::burst(this, stone->getPosition());
    stone->removeFromParent();
    // Comes after the spawning so that the new namako count towards the limit.
    forceNamakoHunt();
    shakeScreen();
}

// --- namako ------------------------------------------------------------------------------------------

void HuntSecretLayer::dispNamako(eng::Sprite* stone) {
    eng::RefPtr<Namako> namako = Namako::create();
    namako->initNamako(_namakoBatch, _namakoDMInfo->getIndex(_loveValue, true), stone->getPosition());
    eng::Sprite* sprite = namako->getNamakoSpr();
    const float firstDelay = static_cast<float>(GSUtil::sharedGSUtil()->getRandInt(1, 3));
    // The first step starts at the namako's last position after 1 to 3 s and gets several tries to
    // stay in the field. Its end calls namakoMoveDone, which sets up the next step in the same
    // way.
    HuntField::wander(sprite, firstDelay, eng::Vec2(namako->getLastPX(), namako->getLastPY()), kFirstStepTries,
                      [this](eng::Node* moved) { namakoMoveDone(moved); });
    sprite->runAction(HuntField::breathing());
}

void HuntSecretLayer::namakoMoveDone(eng::Node* sprite) {
    // Each finished step starts another from where the sprite stands, with a pause of 0.5 to 3 s
    // and a single try. The chain ends when the sprite is removed.
    HuntField::wander(static_cast<eng::Sprite*>(sprite), GSUtil::sharedGSUtil()->getRandFloat(0.5f, 3.0f),
                      sprite->getPosition(), 1, [this](eng::Node* moved) { namakoMoveDone(moved); });
}

void HuntSecretLayer::forceNamakoHunt() {
    // Below the limit nothing happens; from kForcedCollection on, the whole field is caught at
    // once, which keeps the number of sprites bounded.
    if (_namakoBatch->getChildrenCount() < static_cast<size_t>(kForcedCollection)) return;
    std::vector<eng::RefPtr<eng::Node>> field(_namakoBatch->getChildren());
    for (auto it = field.rbegin(); it != field.rend(); ++it) huntAction(static_cast<eng::Sprite*>(it->get()));
}

void HuntSecretLayer::namakoHunt(const eng::Vec2& point) {
    // Catching removes sprites from the batch: walk a copy, the last added first.
    std::vector<eng::RefPtr<eng::Node>> field(_namakoBatch->getChildren());
    for (auto it = field.rbegin(); it != field.rend(); ++it) {
        // No break here: one touch catches all the namako lying under the point.
        if (HuntField::hits(it->get(), point)) huntAction(static_cast<eng::Sprite*>(it->get()));
    }
}

void HuntSecretLayer::huntAction(eng::Sprite* sprite) {
    auto* namako = dynamic_cast<Namako*>(sprite->getUserObject());
    // Sprites without a Namako, or whose Namako does not accept touches yet, are passed over, also
    // in a forced catch.
    if (!namako || !namako->getTouchFlg()) return;
    const int kind = namako->getNamakoID();
    // The flight is added before the sprite is removed, so the batches are never all empty in
    // between. Its landing calls checkNamakoPickup.
    HuntField::flyToBucket(_flyBatch, _bucketBack, sprite->getPosition(), kind, [this] { checkNamakoPickup(); });
    if (HuntField::countCatch(_zukanDM->getDicItem(), kind)) dispNewNamakoStack(kind);
    sprite->removeFromParent();
    // Many catches in one moment make one sound: the rest stay silent until soundPickWait clears
    // the flag after kSoundWaitSeconds.
    if (_soundPickWait == 0) {
        _soundPickWait = 1;
        GSUtil::sharedGSUtil()->playEffect(HuntField::numbered("Sound_Pickup10%d", _soundPickNo));
        runAction(eng::Sequence::create(eng::DelayTime::create(kSoundWaitSeconds),
                                        eng::CallFunc::create(this, &HuntSecretLayer::soundPickWait)));
    }
    ++_namakoHuntCnt;
}

// Asked from a landing, when the namako that has just landed is still in the fly batch; so a count
// of 1, not 0, means that no other is in the air.
bool HuntSecretLayer::isStageCleared() const {
    return _namakoBatch->getChildrenCount() == 0 && _stoneBatch->getChildrenCount() == 0 &&
           _flyBatch->getChildrenCount() == 1 && _bonusDoneFlg;
}

void HuntSecretLayer::checkNamakoPickup() {
    // Limited like the pick-up sound, but with a flag of its own, so the two do not silence each
    // other.
    if (_soundBikuWait == 0) {
        _soundBikuWait = 1;
        GSUtil::sharedGSUtil()->playEffect(HuntField::numbered("Sound_Biku10%d", _soundBikuNo));
        runAction(eng::Sequence::create(eng::DelayTime::create(kSoundWaitSeconds),
                                        eng::CallFunc::create(this, &HuntSecretLayer::soundBikuWait)));
    }
    if (isStageCleared()) startWarpBack();
}

// The stage is over: the catches are written, a white warp fades in over 5 s, then the stage
// pops itself. Runs once.
void HuntSecretLayer::startWarpBack() {
    // Both bonusDone and a landing can lead here; a second run would save, report and pop the
    // scene twice.
    if (_warpStartFlg) return;
    _warpStartFlg = true;
    const eng::Size win = eng::Director::getInstance().getWinSize();
    GSUtil* util = GSUtil::sharedGSUtil();
    util->playEffect("Sound_Warp");
    eng::RefPtr<eng::ParticleSystem> warp = eng::ParticleSystem::create("warp.plist");
    warp->setPositionType(eng::ParticleSystem::PositionType::Free);
    warp->setPosition(win.width * 0.5f, win.height * 0.5f);
    warp->setAutoRemoveOnFinish(true);
    addChild(warp, kZWarp);
    eng::RefPtr<eng::LayerColor> white = eng::LayerColor::create({255, 255, 255, 0});
    addChild(white, kZWarp);
    white->runAction(
        eng::Sequence::create(eng::FadeIn::create(5.0f), eng::CallFunc::create(this, &HuntSecretLayer::warpDone)));
    runAction(FadeToVolumeOfBGM::create(1.0f, 0.0f, false));
    util->sendGAIEvent("秘密の漁場", "なまこ獲得数", std::to_string(_namakoHuntCnt));
    // Written now, 5 s before the pop, so the hunt screen finds the catches when it reads them
    // again on return.
    saveZukan();
}

void HuntSecretLayer::warpDone() { eng::Director::getInstance().popScene(); }

void HuntSecretLayer::saveZukan() {
    // Before the entrance has finished there is no data to write.
    if (_zukanDM) _zukanDM->writeSaveFile();
}

// --- new kinds ----------------------------------------------------------------------------------------

void HuntSecretLayer::dispNewNamakoStack(int kind) {
    // Several new kinds can come from one touch. They wait in order of catching, and one banner
    // shows at a time.
    _newNamakoQueue.push_back(kind);
    dispNewNamako();
}

void HuntSecretLayer::dispNewNamako() {
    // Once the warp back has begun, banners still waiting are dropped; the kinds themselves were
    // counted at the catch.
    if (_warpStartFlg) {
        _newNamakoQueue.clear();
        return;
    }
    if (_newNamakoQueue.empty() || _newNamakoDispFlg) return;
    _newNamakoDispFlg = true;
    const int kind = _newNamakoQueue.front();
    _newNamakoQueue.pop_front();
    GSUtil::sharedGSUtil()->playEffect("Sound_New");
    eng::RefPtr<eng::Sprite> banner = HuntField::newKindBanner(kind, *_namakoDMInfo, *_namakoDM);
    banner->setPositionY(bannerYBelowCountdown(banner->getContentSize().height));
    addChild(banner, kZBanner);
    HuntField::slideBanner(banner, [this] { dispNewNamakoDone(); });
}

// The countdown rests just under the window's top edge; the banner's middle lies so far below it
// that the banner's top stays under the countdown's largest beat.
float HuntSecretLayer::bannerYBelowCountdown(float bannerHeight) const {
    const float win = eng::Director::getInstance().getWinSize().height;
    const float labelHeight = _timerLabel->getContentSize().height;
    // For a window 1000 high and a label 100 high: 1000 + (2.0 - 2.35) * 100 = 965, the middle of
    // the resting label.
    const float restY = win + (kCountdownRise - kCountdownDrop) * labelHeight;
    // Half the label's height at its largest beat gives its lowest edge; the gap and half the
    // banner's height below that give the banner's middle.
    const float lowest = restY - 0.5f * labelHeight * kCountdownScale * kLastSecondsBeatFactor;
    return lowest - kBannerGap - 0.5f * bannerHeight;
}

void HuntSecretLayer::dispNewNamakoDone() {
    // Cleared first, as dispNewNamako returns at once while the flag is set.
    _newNamakoDispFlg = false;
    dispNewNamako();
}

void HuntSecretLayer::shakeScreen() { HuntField::shake(this); }

// --- touches and small steps -------------------------------------------------------------------------

bool HuntSecretLayer::onTouchBegan(eng::Touch* touch) {
    if (!_zukanDM) return false;
    const eng::Vec2 location = touch->getLocation();
    // Stones come before namako: a touch on a stone breaks that one and catches nothing under it
    // by itself. The walk uses a copy because stoneAction removes the stone from the batch.
    for (const eng::RefPtr<eng::Node>& node : std::vector<eng::RefPtr<eng::Node>>(_stoneBatch->getChildren())) {
        if (Stone::drawnRect(node).containsPoint(location)) {
            stoneAction(static_cast<eng::Sprite*>(node.get()));
            return true;
        }
    }
    namakoHunt(location);
    // True even when nothing was hit, so that the touch goes on to onTouchMoved and a drag can
    // catch.
    return true;
}

void HuntSecretLayer::onTouchMoved(eng::Touch* touch) {
    // Dragging catches namako but does not break stones; that takes a new touch.
    if (_zukanDM) namakoHunt(touch->getLocation());
}

void HuntSecretLayer::soundPickWait() { _soundPickWait = 0; }

void HuntSecretLayer::soundBikuWait() { _soundBikuWait = 0; }

void HuntSecretLayer::removeObject(eng::Node* node) { node->removeFromParent(); }
