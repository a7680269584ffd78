// The hunt screen's tickets: the daily ticket, the warp to the secret ground and back, and the
// video tickets with their wait for the host's answer.
#include "hunt/HuntLayer.h"

#include <algorithm>
#include <string>

#include "core/FadeToVolumeOfBGM.h"
#include "core/GSUtil.h"
#include "core/GameLanguage.h"
#include "core/GameSettings.h"
#include "core/LabelFit.h"
#include "core/Popup.h"
#include "core/WallClock.h"
#include "engine/base/Log.h"
#include "engine/render/LabelBMFont.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Director.h"
#include "engine/scene/Touch.h"
#include "engine/scene/actions/Actions.h"
#include "hunt/DialogLayer.h"
#include "hunt/HuntSecretLayer.h"
#include "story/TutorialLayer.h"

namespace {

// A video asked of the host whose answer has not come this long after the game is back.
constexpr float kVideoAnswerGraceSeconds = 3.0f;
constexpr float kMovieTicketLabelScale = 0.6f;
constexpr eng::Color3B kMovieTicketLabelColor{40, 58, 60};

// A stored count outside the range is read as 0 or kMaxTickets, so the sums below start from a
// valid number.
int heldTickets() { return std::clamp(GameSettings::sharedSettings()->getTicketCnt(), 0, GameSettings::kMaxTickets); }

}  // namespace

// --- tickets and the warp -------------------------------------------------------------------------

void HuntLayer::setFieldBlock(FieldBlock reason, bool blocked) {
    // Each reason holds a bit of its own, so lifting one leaves the others standing: with Warp and
    // Video both set, clearing Video still leaves the field blocked by Warp.
    const unsigned bit = static_cast<unsigned>(reason);
    _fieldBlocks = blocked ? (_fieldBlocks | bit) : (_fieldBlocks & ~bit);
}

void HuntLayer::giveDailyTicket() {
    GameSettings* settings = GameSettings::sharedSettings();
    const int today = WallClock::today();
    // A stored date later than today also refuses, so setting the clock back brings no extra
    // ticket. With a full stock the date is not written, so the day's ticket can still be given
    // once one has been spent.
    if (settings->getTicketDate() >= today || heldTickets() > GameSettings::kMaxTickets - 1) return;
    settings->setTicketDate(today);
    // A false flag lets strongTicketBtn pulse; ticketTapped sets it to true.
    settings->setTicketAnimeFlg(false);
    settings->setTicketCnt(heldTickets() + 1);
    if (eng::RefPtr<TutorialLayer> message = TutorialLayer::create(8)) showPopup(message);
}

void HuntLayer::strongTicketBtn() {
    // The pulse keeps itself going, as pulseGhost calls this method again after each beat. Once
    // the flag is true the chain ends, and it takes a new call to start it again.
    if (GameSettings::sharedSettings()->getTicketAnimeFlg()) return;
    pulseGhost(this, "ryo_btn_Secret_off", _ticketBtn->getPosition(), 0, &HuntLayer::strongTicketBtn);
}

// An expanding, fading copy of a button's picture: 2× in 0.8 s, fading out over its last 0.4 s,
// then a rest, then the next pulse.
void HuntLayer::pulseGhost(eng::Node* parent, const std::string& picture, const eng::Vec2& at, float rest,
                           void (HuntLayer::*again)()) {
    // The button itself is not scaled or faded; each beat works on a fresh sprite that removes
    // itself.
    eng::RefPtr<eng::Sprite> ghost = eng::Sprite::createWithSpriteFrameName(picture);
    ghost->setPosition(at);
    parent->addChild(ghost, kZFront);
    // The spawn lasts 0.8 s (0.4 s waiting plus 0.4 s fading beside the scaling), so a rest of 0
    // gives a beat every 0.8 s and a rest of 1 one every 1.8 s. The sequence runs on the ghost, so
    // stopAllActions on the layer does not break the chain.
    ghost->runAction(eng::Sequence::create(
        eng::Spawn::create(eng::ScaleTo::create(0.8f, 2.0f),
                           eng::Sequence::create(eng::DelayTime::create(0.4f), eng::FadeOut::create(0.4f))),
        eng::DelayTime::create(rest), eng::CallFunc::create(this, again),
        eng::CallFuncN::create(this, &HuntLayer::removeObject)));
}

void HuntLayer::ticketTapped(eng::Object*) {
    if (isBlockedBy(FieldBlock::Warp) || isBlockedBy(FieldBlock::Video)) return;
    GSUtil::sharedGSUtil()->playEffect("Sound_Tap");
    GameSettings::sharedSettings()->setTicketAnimeFlg(true);
    const int type = DialogLayer::kTicketDialog;
    if (eng::RefPtr<DialogLayer> dialog = DialogLayer::create(&type)) showPopup(dialog);
}

void HuntLayer::warpStart() {
    // A second start during the warp would push the secret ground twice.
    if (isWarping()) return;
    const eng::Size win = eng::Director::getInstance().getWinSize();
    setFieldBlock(FieldBlock::Warp, true);
    _naviMenu->setTouchEnabled(false);
    _sideMenu->setTouchEnabled(false);
    // The secret ground creates a ZukanDM of its own, so the catches made here have to be written
    // before it opens.
    _zukanDM->writeSaveFile();
    runAction(FadeToVolumeOfBGM::create(1.0f, 0.0f, false));
    GSUtil::sharedGSUtil()->playEffect("Sound_Warp");
    _warpEffect = eng::ParticleSystem::create("warp.plist");
    _warpEffect->setPositionType(eng::ParticleSystem::PositionType::Free);
    _warpEffect->setPosition(win.width * 0.5f, win.height * 0.5f);
    _warpEffect->setAutoRemoveOnFinish(true);
    addChild(_warpEffect, kZFront);
    // The screen is covered after 3 s, well after the music's 1 s fade, and only then does
    // warpDone change the scene.
    _flashLayer->runAction(
        eng::Sequence::create(eng::FadeIn::create(3.0f), eng::CallFunc::create(this, &HuntLayer::warpDone)));
}

// Pushing keeps this layer on the director's stack, so the stage's popScene comes back to it with
// its state intact.
void HuntLayer::warpDone() { eng::Director::getInstance().pushScene(HuntSecretLayer::scene()); }

// Back from the secret ground: the white fades away, the menus come back, the catches the stage
// wrote are read again, the hunt music returns and the ticket is taken.
void HuntLayer::returnFromSecretGround() {
    setFieldBlock(FieldBlock::Warp, false);
    _flashLayer->runAction(eng::FadeOut::create(1.0f));
    if (_warpEffect) _warpEffect->stopSystem();
    _naviMenu->setTouchEnabled(true);
    _sideMenu->setTouchEnabled(true);
    // The old object does not know the stage's catches; keeping it would write them away at the
    // next save.
    _zukanDM = ZukanDM::create();
    // Stops what still runs on the layer itself, such as the fade to silence from warpStart,
    // before the volume is set again. The white's fade-out runs on _flashLayer and is not touched.
    stopAllActions();
    GSUtil* util = GSUtil::sharedGSUtil();
    util->setBGMVolume(0.3f);
    util->playBGM("BGM_100", true);
    util->dispAdFooter(true);
    // The ticket is paid here, on the way back, not when the warp starts; the count does not fall
    // below 0.
    GameSettings::sharedSettings()->setTicketCnt(std::max(heldTickets() - 1, 0));
}

// --- video tickets ---------------------------------------------------------------------------------

void HuntLayer::offerMovieTicket() {
    GameSettings* settings = GameSettings::sharedSettings();
    // A negative stored count is taken as 0. With 4 visits stored and a threshold of 5, this visit
    // makes 5, the button is offered and 0 is stored; with a threshold of 7, 5 is stored and
    // nothing shows.
    int visits = std::max(settings->getMovieTicketDispCnt(), 0) + 1;
    if (visits >= settings->getMovieTicketNextCnt()) {
        dispMovieTicket();
        visits = 0;
    }
    settings->setMovieTicketDispCnt(visits);
}

void HuntLayer::dispMovieTicket() {
    // A button already on show must not get a second sparkle and tag or slide further left.
    if (_movieTicketBtn->isVisible()) return;
    _movieTicketBtn->setVisible(true);
    const eng::Size size = _movieTicketBtn->getContentSize();
    eng::RefPtr<eng::ParticleSystem> sparkle = eng::ParticleSystem::create("Item.plist");
    sparkle->setPositionType(eng::ParticleSystem::PositionType::Free);
    sparkle->setPosition(size.width * 0.5f, size.height * 0.5f);
    _movieTicketBtn->addChild(sparkle, 2);
    // Dark text on a light tag above the button: it reads over sand and stones alike.
    eng::RefPtr<eng::Sprite> tag = eng::Sprite::createWithSpriteFrameName("MovieAdTicketTag");
    tag->setAnchorPoint(eng::Vec2(0.5f, 0));
    // Positions here are in the button's own space. The tag's anchor is its bottom middle, so its
    // foot stands a quarter of the button's height above the button.
    tag->setPosition(size.width * 0.5f, size.height * 1.25f);
    _movieTicketBtn->addChild(tag, 1);
    eng::RefPtr<eng::LabelBMFont> label = eng::LabelBMFont::create(
        GameLanguage::text("動画を見て\nチケットゲット", "看视频\n领取票券"), GameLanguage::gameFont());
    label->setColor(kMovieTicketLabelColor);
    label->setAlignment(eng::TextAlignment::Center);
    label->setPosition(tag->getContentSize().width * 0.5f, tag->getContentSize().height * 0.5f);
    LabelFit::toWidth(label.get(), tag->getContentSize().width - 8, kMovieTicketLabelScale);
    tag->addChild(label);
    _movieTicketBtn->runAction(eng::Sequence::create(eng::MoveBy::create(1.0f, eng::Vec2(-size.width * 1.2f, 0)),
                                                     eng::CallFunc::create(this, &HuntLayer::strongMovieTicketBtn)));
    GameSettings* settings = GameSettings::sharedSettings();
    settings->setMovieTicketDispCnt(0);
    // The next offer comes after a newly drawn number of visits, from 5 to 10.
    settings->setMovieTicketNextCnt(GSUtil::sharedGSUtil()->getRandInt(5, 10));
}

void HuntLayer::strongMovieTicketBtn() {
    const eng::Size size = _movieTicketBtn->getContentSize();
    // The ghost is a child of the button and so moves and hides with it; its place is the button's
    // middle in the button's own space.
    pulseGhost(_movieTicketBtn, "MovieAdTicket", eng::Vec2(size.width * 0.5f, size.height * 0.5f), 1.0f,
               &HuntLayer::strongMovieTicketBtn);
}

void HuntLayer::movieTicketTapped(eng::Object*) {
    if (isBlockedBy(FieldBlock::Warp) || isBlockedBy(FieldBlock::Video)) return;
    GSUtil::sharedGSUtil()->playEffect("Sound_Tap");
    _movieTicketBtn->setVisible(false);
    movieAdPlay();
}

void HuntLayer::movieAdPlay() {
    // The wait has two stages: first for a video to be ready, polled each second for up to 10 s,
    // then for the host's answer once the video was asked for. The cover, the menus and the field
    // block stay the same through both and are undone together in endVideoWait.
    _waitLayer->setVisible(true);
    _naviMenu->setTouchEnabled(false);
    _sideMenu->setTouchEnabled(false);
    setFieldBlock(FieldBlock::Video, true);
    // Nothing has been asked of the host yet, so a reward that comes now is ignored by
    // movieAdWaitDone.
    _videoRequested = false;
    GSUtil::sharedGSUtil()->sendGAIEvent("漁画面", "動画広告再生", "");
    schedule(&HuntLayer::movieAdWaitTick, 1.0f);
    schedule(&HuntLayer::movieAdWaitTimeOut, 10.0f);
}

void HuntLayer::movieAdWaitTick() {
    GSUtil* util = GSUtil::sharedGSUtil();
    if (!util->isMovieAdPrepared()) return;
    unschedule(&HuntLayer::movieAdWaitTick);
    // The 10 s limit covers the preparation only; left running, it would end the wait while the
    // video plays.
    unschedule(&HuntLayer::movieAdWaitTimeOut);
    // Set before the call, so that an answer arriving from within it already counts.
    _videoRequested = true;
    util->movieAdPlay();
}

void HuntLayer::movieAdWaitTimeOut() {
    // Cancelling also takes this timer off, so the message comes once. It runs first because the
    // wait's cover and block must be gone before the pop-up opens.
    movieAdCancel();
    if (eng::RefPtr<TutorialLayer> message = TutorialLayer::create(10)) showPopup(message);
    GSUtil::sharedGSUtil()->sendGAIEvent("漁画面", "動画広告タイムアウト", "");
}

void HuntLayer::movieAdWaitDone() {
    // endVideoWait clears _videoRequested, so a second reward for the same video ends here and
    // brings no second ticket.
    if (!isAwaitingVideo() || !_videoRequested) {
        eng::log("video reward without a video being awaited: ignored");
        return;
    }
    endVideoWait();
    // An interval of 0 puts the ticket and its pop-up off to the scheduler's next pass, outside
    // the host's call.
    schedule(&HuntLayer::movieAdDone, 0);
}

void HuntLayer::movieAdDone() {
    // The schedule would repeat every frame; taking it off first makes this run once for each
    // reward.
    unschedule(&HuntLayer::movieAdDone);
    GameSettings* settings = GameSettings::sharedSettings();
    // With a full stock the count stays at kMaxTickets.
    settings->setTicketCnt(std::min(heldTickets() + 1, GameSettings::kMaxTickets));
    GSUtil* util = GSUtil::sharedGSUtil();
    util->playEffect("Sound_Love");
    settings->setTicketAnimeFlg(false);
    if (eng::RefPtr<TutorialLayer> message = TutorialLayer::create(8)) showPopup(message);
    util->hideAst();
    util->sendGAIEvent("漁画面", "動画広告再生完了！", "");
}

void HuntLayer::movieAdCancel() {
    // A cancel that comes after the wait has ended changes nothing.
    if (!isAwaitingVideo()) return;
    endVideoWait();
}

// The wait ends (a reward, a cancel, the time-out): ticks off, the cover gone, menus and field back.
void HuntLayer::endVideoWait() {
    // All three timers go, whichever way the wait ended, so none can fire into a later wait.
    unschedule(&HuntLayer::movieAdWaitTick);
    unschedule(&HuntLayer::movieAdWaitTimeOut);
    unschedule(&HuntLayer::videoAnswerOverdue);
    _videoRequested = false;
    _waitLayer->setVisible(false);
    _naviMenu->setTouchEnabled(true);
    _sideMenu->setTouchEnabled(true);
    setFieldBlock(FieldBlock::Video, false);
}

void HuntLayer::applicationWillEnterForeground() {
    // While the video is still being prepared, the 10 s limit ends the wait. After the request
    // that limit is off, so the return to the game starts this shorter one; a reward within it
    // takes it off through endVideoWait.
    if (isAwaitingVideo() && _videoRequested) scheduleOnce(&HuntLayer::videoAnswerOverdue, kVideoAnswerGraceSeconds);
}

void HuntLayer::videoAnswerOverdue() {
    eng::log("the video brought no answer: the wait is lifted without a ticket");
    movieAdCancel();
}
