#pragma once

#include <deque>

#include "core/GSUtil.h"
#include "core/NamakoDM.h"
#include "core/NamakoDMInfo.h"
#include "core/NavigationBar.h"
#include "core/ScreenRoutes.h"
#include "core/SerifuDM.h"
#include "core/ZukanDM.h"
#include "engine/render/LayerColor.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteBatchNode.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "ikemen/Serifu.h"
#include "zukan/ZukanOpener.h"

// The hunting screen. Stones lie on a sandy field and grow back over time (also while the player
// is away) up to ten; a tap on a stone breaks it into a burst of 12 to 18 namako (no more than
// the field has room for, kMaxFieldNamako in all, so that a saved field is always whole); a tap on a
// namako, or a finger dragged over it, flicks it along a curve into the bucket, which counts one
// more catch of its kind in the screen's copy of the encyclopedia (written when the screen is
// left). A first catch is announced by a banner, one banner after the other. A cleared field may
// ask for a review or show a line of the ikemen and then the host's advertisement.
//
// On the very first visit (the tutorial not done) the field holds six stones that do not grow
// back, every namako shows and counts as kind 0, and the two tutorial pop-ups explain the hunt;
// closing the second leaves only the home button.
//
// Leaving by a tab saves the field first; from then on the field answers no touch.
//
// One instance at a time, reached through sharedScene(); the core saves the field and hands it the
// host's video answers through the routes it joins, and the pop-ups over it call closeTapped() /
// tutorialCloseTapped() when they close. The field is in HuntLayer.cpp, the pop-ups in
// HuntLayerPopups.cpp, the tickets, the warp and the video tickets in HuntLayerTickets.cpp.
class HuntLayer : public eng::Layer, public ZukanOpener {
public:
    static constexpr int kMaxStones = 10;
    static constexpr int kTutorialStones = 6;
    static constexpr int kSlowGrowthBreaks = 25;
    static constexpr float kFastGrowthSeconds = 0.7f;
    // Namako the field holds at most: a stone breaking on a full field gives only what fits.
    static constexpr int kMaxFieldNamako = 300;
    // Namako rebuilt from a saved field at most: beyond what play can leave (a count above it
    // comes from a damaged file and is logged).
    static constexpr int kMaxSavedNamako = 1000;
    static constexpr int kWanderTag = 10;
    static constexpr int kZPopup = 200;
    static constexpr int kZFront = 100;
    static constexpr int kZSpeech = 50;

    static eng::RefPtr<eng::Scene> scene();
    static HuntLayer* sharedScene();
    ~HuntLayer() override;

    // --- members with accessors ----------------------------------------------------------------
    int getStoneBreakCnt() const { return _stoneBreakCnt; }
    void setStoneBreakCnt(int value) { _stoneBreakCnt = value; }
    int getTutorialCnt() const { return _tutorialCnt; }
    void setTutorialCnt(int value) { _tutorialCnt = value; }
    eng::Sprite* getSerifuSpr() const { return _serifuSpr.get(); }
    void setSerifuSpr(eng::Sprite* sprite) { _serifuSpr = sprite; }
    Serifu* getSerifu() const { return _serifu.get(); }
    void setSerifu(Serifu* serifu) { _serifu = serifu; }
    // 1 while the field answers touches, 0 while something blocks it: a speech line, the warp to
    // the secret ground, or the wait for a video. The reasons are kept apart, so that dismissing
    // the speech never unblocks a warp or a video wait; the setter sets or lifts the speech.
    int getWarpFlg() const { return _fieldBlocks == 0 ? 1 : 0; }
    void setWarpFlg(int value) { setFieldBlock(FieldBlock::Speech, value == 0); }
    bool isWarping() const { return isBlockedBy(FieldBlock::Warp); }
    bool isAwaitingVideo() const { return isBlockedBy(FieldBlock::Video); }
    int getLoveValue() const { return _loveValue; }
    void setLoveValue(int value) { _loveValue = value; }
    bool getNewNamakoDispFlg() const { return _newNamakoDispFlg; }
    void setNewNamakoDispFlg(bool value) { _newNamakoDispFlg = value; }
    bool getSerifuDoneFlg() const { return _serifuDoneFlg; }
    void setSerifuDoneFlg(bool value) { _serifuDoneFlg = value; }
    GSUtil::AdPopAnswer getAdType() const { return _adType; }
    void setAdType(GSUtil::AdPopAnswer value) { _adType = value; }
    int getSoundPickWait() const { return _soundPickWait; }
    void setSoundPickWait(int value) { _soundPickWait = value; }
    int getSoundBikuWait() const { return _soundBikuWait; }
    void setSoundBikuWait(int value) { _soundBikuWait = value; }
    int getSoundPickNo() const { return _soundPickNo; }
    void setSoundPickNo(int value) { _soundPickNo = value; }
    int getSoundBikuNo() const { return _soundBikuNo; }
    void setSoundBikuNo(int value) { _soundBikuNo = value; }

    // --- parts, for the flows built on this screen (tickets, warp, encyclopedia) ----------------
    eng::SpriteBatchNode* getStoneBatch() const { return _stoneBatch.get(); }
    eng::SpriteBatchNode* getNamakoBatch() const { return _namakoBatch.get(); }
    eng::SpriteBatchNode* getFlyBatch() const { return _flyBatch.get(); }
    NavigationBar* getNaviMenu() const { return _naviMenu.get(); }
    eng::Menu* getSideMenu() const { return _sideMenu.get(); }
    eng::MenuItemSprite* getTicketBtn() const { return _ticketBtn.get(); }
    eng::MenuItemSprite* getMovieTicketBtn() const { return _movieTicketBtn.get(); }
    eng::Sprite* getBucketBack() const { return _bucketBack.get(); }
    eng::LayerColor* getDimLayer() const { return _dimLayer.get(); }
    eng::LayerColor* getWaitLayer() const { return _waitLayer.get(); }
    eng::LayerColor* getFlashLayer() const { return _flashLayer.get(); }
    ZukanDM* getZukanDM() const { return _zukanDM.get(); }

    // Writes the field (stones, namako kinds, the moment), the settings and the encyclopedia copy.
    // With markSaved the screen is told to grow stones for the time until its next frame.
    void saveField(bool markSaved);

    // --- engine ----------------------------------------------------------------------------------
    void onEnterTransitionDidFinish() override;
    void update(float dt) override;
    bool onTouchBegan(eng::Touch* touch) override;
    void onTouchMoved(eng::Touch* touch) override;
    void keyBackClicked() override;

    // --- pop-ups ---------------------------------------------------------------------------------
    // Adds a pop-up over the screen in a pop-up container at z 200, with dimLayer shown at z 100.
    void showPopup(eng::Node* popup);
    void closeTapped();
    void tutorialCloseTapped();
    // The encyclopedia pager over this screen has closed.
    void zukanCloseTapped() override { closeTapped(); }

    // --- field -----------------------------------------------------------------------------------
    void dispStone();
    void stoneTick();
    void dispNamako(eng::Sprite* stone);
    void dispNamako(eng::Sprite* stone, int kind);
    void namakoMoveDone(eng::Node* sprite);
    void namakoHunt(const eng::Vec2& point);
    void checkNamakoPickup();
    void dispNewNamakoStack(int kind);
    void dispNewNamako();
    void dispNewNamakoDone();
    void shakeScreen();
    void dispDialog(bool flag);
    void dispIkemen(bool flag);
    void dispSerifu();
    void serifuTick();
    void turotrialAction();
    void soundPickWait();
    void soundBikuWait();
    void removeObject(eng::Node* node);
    void removeChildObject(eng::Node* node);
    void playBGM();

    // --- tickets, the warp and video rewards ------------------------------------------------------
    void strongTicketBtn();
    void ticketTapped(eng::Object* sender);
    void warpStart();
    void warpDone();
    void dispMovieTicket();
    void strongMovieTicketBtn();
    void movieTicketTapped(eng::Object* sender);
    void movieAdPlay();
    void movieAdWaitTick();
    void movieAdWaitTimeOut();
    // The host's answers; each is taken only while a video is awaited.
    void movieAdWaitDone();
    void movieAdDone();
    void movieAdCancel();
    // Back from the background: a video asked of the host that brought no answer within a grace
    // time is given up, so the wait never stays for ever.
    void applicationWillEnterForeground();

    // --- buttons ---------------------------------------------------------------------------------
    // Saves the field and the catches, then goes home through the tab switch.
    void homeTapped(eng::Object* sender);
    // This is the hunt screen: its own tab does nothing.
    void huntTapped(eng::Object* sender);
    // Save the whole game, then switch to the voice list, the shop or the settings.
    void voiceTapped(eng::Object* sender);
    void shopTapped(eng::Object* sender);
    void settingTapped(eng::Object* sender);
    // Opens the encyclopedia pager over the field, with the catches so far written for it.
    void zukanTapped(eng::Object* sender);

private:
    // What keeps the field from answering touches; several at once (bits of _fieldBlocks).
    enum class FieldBlock : unsigned { Speech = 1, Warp = 2, Video = 4 };
    bool isBlockedBy(FieldBlock block) const { return (_fieldBlocks & static_cast<unsigned>(block)) != 0; }

    HuntLayer();
    void buildBackground();
    void buildMenus();
    void buildSpeechBox();
    void buildBatchesAndBucket();
    void restoreField();
    void buildCoverLayers();
    bool breakStoneAt(const eng::Vec2& point);
    void countCatch(int kind);
    void startWander(eng::Sprite* sprite, float firstDelay, const eng::Vec2& from, int attempts);
    // Stones to grow for the time since the field was last saved: one per two seconds, at most ten.
    static int awayStones();
    void growStones(int awayStones);
    void dismissSerifu();
    void setFieldBlock(FieldBlock reason, bool blocked);
    void returnFromSecretGround();
    void giveDailyTicket();
    void offerMovieTicket();
    void endVideoWait();
    void videoAnswerOverdue();
    void pulseGhost(eng::Node* parent, const std::string& picture, const eng::Vec2& at, float rest,
                    void (HuntLayer::*again)());
    void showTutorialPopup(int type);
    bool isFieldCleared() const;
    bool hasRoomForNamako() const;
    // From here on the field and the side buttons answer nothing, so that no catch is made
    // after the field was saved; then the tab switch to `next`.
    void leave(eng::RefPtr<eng::Scene> next);
    void leaveSaved(eng::RefPtr<eng::Scene> next);

    static HuntLayer* s_shared;

    int _stoneBreakCnt = 0;
    int _tutorialCnt = 0;
    eng::RefPtr<eng::Sprite> _serifuSpr;
    eng::RefPtr<Serifu> _serifu;
    unsigned _fieldBlocks = 0;
    bool _videoRequested = false;
    int _loveValue = 0;
    bool _newNamakoDispFlg = false;
    bool _serifuDoneFlg = false;
    GSUtil::AdPopAnswer _adType = GSUtil::AdPopAnswer::Nothing;
    int _soundPickWait = 0;
    int _soundBikuWait = 0;
    int _soundPickNo = 0;
    int _soundBikuNo = 0;
    bool _leaving = false;

    eng::RefPtr<eng::SpriteBatchNode> _stoneBatch;
    eng::RefPtr<eng::SpriteBatchNode> _namakoBatch;
    eng::RefPtr<eng::SpriteBatchNode> _flyBatch;
    eng::RefPtr<NavigationBar> _naviMenu;
    eng::RefPtr<eng::Menu> _sideMenu;
    eng::RefPtr<eng::MenuItemSprite> _zukanBtn;
    eng::RefPtr<eng::MenuItemSprite> _ticketBtn;
    eng::RefPtr<eng::MenuItemSprite> _movieTicketBtn;
    eng::RefPtr<eng::Sprite> _bucketBack;
    eng::RefPtr<eng::LayerColor> _dimLayer;
    eng::RefPtr<eng::LayerColor> _waitLayer;
    eng::RefPtr<eng::LayerColor> _flashLayer;
    eng::RefPtr<eng::ParticleSystem> _warpEffect;

    struct NewKind {
        int idVal = 0;
        int typeno = 0;
    };
    std::deque<NewKind> _newNamakoQueue;

    eng::RefPtr<ZukanDM> _zukanDM;
    eng::RefPtr<NamakoDMInfo> _namakoDMInfo;
    eng::RefPtr<NamakoDM> _namakoDM;
    eng::RefPtr<SerifuDM> _serifuDM;
    // While the screen lives the core saves its field through it and hands it the host's video
    // answers.
    ScreenRoutes::Membership _fieldSaving{ScreenRoutes::Route::SaveHuntField, [this] { saveField(true); }};
    ScreenRoutes::Membership _videoDone{ScreenRoutes::Route::MovieAdDone, [this] { movieAdWaitDone(); }};
    ScreenRoutes::Membership _videoCancel{ScreenRoutes::Route::MovieAdCancel, [this] { movieAdCancel(); }};
};
