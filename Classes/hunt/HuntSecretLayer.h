#pragma once

#include <deque>

#include "core/NamakoDM.h"
#include "core/NamakoDMInfo.h"
#include "core/ScreenRoutes.h"
#include "core/ZukanDM.h"
#include "engine/render/LabelBMFont.h"
#include "engine/render/LayerColor.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteBatchNode.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

// The secret fishing ground: a 30-second bonus hunt that a ticket opens, pushed over the hunt
// screen. The field stays full of stones that also burst by themselves, rare namako come out more
// often, and once 40 crowd the field they all fly into the bucket. New kinds are announced by
// banners below the countdown, so that both stay readable. After the countdown no new
// stones come; when the last namako has landed the stage writes its catches and pops itself.
class HuntSecretLayer : public eng::Layer {
public:
    static constexpr int kBonusSeconds = 30;
    static constexpr int kMaxStones = 10;
    static constexpr int kForcedCollection = 40;
    static constexpr float kStoneSeconds = 0.1f;
    static constexpr float kBreakSeconds = 1.0f;
    static constexpr float kSoundWaitSeconds = 1.0f;
    static constexpr int kZFront = 50;
    static constexpr int kZBanner = 100;
    static constexpr int kZWarp = 200;
    // The countdown: its scale, and how much a beat enlarges it (the last seconds beat larger).
    static constexpr float kCountdownScale = 0.7f;
    static constexpr float kBeatFactor = 1.2f;
    static constexpr float kLastSecondsBeatFactor = 2.0f;
    // Between the countdown at its largest beat and a new-kind banner below it.
    static constexpr float kBannerGap = 4.0f;

    static eng::RefPtr<eng::Scene> scene();
    // Gives nullptr while no stage exists. The pointer does not keep the stage alive, so it should
    // not be stored.
    static HuntSecretLayer* sharedScene();
    ~HuntSecretLayer() override;

    int getBonusTime() const { return _bonusTime; }
    // Takes effect at the next tick, which first tests for zero: a value of 0 or less ends the
    // bonus there, and 5 shows 4.
    void setBonusTime(int value) { _bonusTime = value; }
    bool getBonusDoneFlg() const { return _bonusDoneFlg; }
    void setBonusDoneFlg(bool value) { _bonusDoneFlg = value; }
    bool getBGMStartFlg() const { return _bgmStartFlg; }
    void setBGMStartFlg(bool value) { _bgmStartFlg = value; }
    bool getWarpStartFlg() const { return _warpStartFlg; }
    // This flag is also the lock of startWarpBack. Setting it to true beforehand keeps the closing
    // warp, the saving and the pop from running.
    void setWarpStartFlg(bool value) { _warpStartFlg = value; }
    int getNamakoHuntCnt() const { return _namakoHuntCnt; }
    void setNamakoHuntCnt(int value) { _namakoHuntCnt = value; }
    int getLoveValue() const { return _loveValue; }
    void setLoveValue(int value) { _loveValue = value; }
    bool getNewNamakoDispFlg() const { return _newNamakoDispFlg; }
    void setNewNamakoDispFlg(bool value) { _newNamakoDispFlg = value; }
    int getSoundPickWait() const { return _soundPickWait; }
    void setSoundPickWait(int value) { _soundPickWait = value; }
    int getSoundBikuWait() const { return _soundBikuWait; }
    void setSoundBikuWait(int value) { _soundBikuWait = value; }
    int getSoundPickNo() const { return _soundPickNo; }
    void setSoundPickNo(int value) { _soundPickNo = value; }
    int getSoundBikuNo() const { return _soundBikuNo; }
    void setSoundBikuNo(int value) { _soundBikuNo = value; }

    eng::SpriteBatchNode* getStoneBatch() const { return _stoneBatch.get(); }
    eng::SpriteBatchNode* getNamakoBatch() const { return _namakoBatch.get(); }
    eng::SpriteBatchNode* getFlyBatch() const { return _flyBatch.get(); }
    eng::LabelBMFont* getTimerLabel() const { return _timerLabel.get(); }
    eng::LabelBMFont* getAlarmLabel() const { return _alarmLabel.get(); }
    // The stage's copy of the encyclopedia; nullptr before the entrance.
    ZukanDM* getZukanDM() const { return _zukanDM.get(); }
    // Writes the stage's catches (also when the game goes to the background mid-stage).
    void saveZukan();

    void onEnterTransitionDidFinish() override;
    bool onTouchBegan(eng::Touch* touch) override;
    void onTouchMoved(eng::Touch* touch) override;

    void stoneTick();
    void stoneBreakTick();
    void stoneAction(eng::Sprite* stone);
    void forceNamakoHunt();
    void namakoHunt(const eng::Vec2& point);
    void huntAction(eng::Sprite* sprite);
    void checkNamakoPickup();
    void dispStone();
    void dispNamako(eng::Sprite* stone);
    void namakoMoveDone(eng::Node* sprite);
    void dispNewNamakoStack(int kind);
    void dispNewNamako();
    void dispNewNamakoDone();
    // The height of a new-kind banner's middle, below the countdown.
    float bannerYBelowCountdown(float bannerHeight) const;
    void shakeScreen();
    void warpOut();
    void bonusStart();
    void bonusTick();
    void bonusDone();
    void warpDone();
    void soundPickWait();
    void soundBikuWait();
    void removeObject(eng::Node* node);

private:
    HuntSecretLayer();
    void buildBatchesAndBucket();
    void buildCountdown();
    // The label must be one of the two countdown labels. thenTick may be true for just one of them
    // per beat, since it schedules the next tick.
    void pulse(eng::LabelBMFont* label, float factor, bool thenTick);
    bool isStageCleared() const;
    void startWarpBack();

    static HuntSecretLayer* s_shared;
    // Seconds still to be shown; it falls by one at the start of each beat.
    int _bonusTime = kBonusSeconds;
    bool _bonusDoneFlg = false;
    bool _bgmStartFlg = false;
    bool _warpStartFlg = false;
    // Set by the first entrance and never lowered, so the setup is not repeated.
    bool _entered = false;
    // Counts touched and force-collected namako alike. It goes into the closing analytics event,
    // not into the save file.
    int _namakoHuntCnt = 0;
    // Taken from the settings at the entrance and limited to 0 to 120 there. The setter does not
    // apply that limit.
    int _loveValue = 0;
    bool _newNamakoDispFlg = false;
    // 1 while the pick-up sound is resting, 0 when it may play again; _soundBikuWait does the same
    // for landings.
    int _soundPickWait = 0;
    int _soundBikuWait = 0;
    // Last digit of the pick-up sound's name; _soundBikuNo is that of the landing sound.
    int _soundPickNo = 0;
    int _soundBikuNo = 0;

    eng::RefPtr<eng::SpriteBatchNode> _stoneBatch;
    eng::RefPtr<eng::SpriteBatchNode> _namakoBatch;
    eng::RefPtr<eng::SpriteBatchNode> _flyBatch;
    eng::RefPtr<eng::Sprite> _bucketBack;
    eng::RefPtr<eng::LabelBMFont> _timerLabel;
    eng::RefPtr<eng::LabelBMFont> _alarmLabel;
    eng::RefPtr<eng::ParticleSystem> _warpEffect;
    std::deque<int> _newNamakoQueue;
    eng::RefPtr<ZukanDM> _zukanDM;
    eng::RefPtr<NamakoDMInfo> _namakoDMInfo;
    eng::RefPtr<NamakoDM> _namakoDM;
    // While the stage is on, its copy of the encyclopedia is the one the core saves.
    ScreenRoutes::Membership _catchSaving{ScreenRoutes::Route::SaveSecretGround, [this] { saveZukan(); }};
};
