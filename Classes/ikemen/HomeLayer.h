#pragma once

#include <cstdint>

#include "core/NavigationBar.h"
#include "core/SerifuDM.h"
#include "core/ZukanDM.h"
#include "engine/render/LabelBMFont.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "ikemen/Ikemen.h"
#include "ikemen/PointCounter.h"
#include "ikemen/Serifu.h"
#include "zukan/ZukanOpener.h"

// The ikemen's room, the hub of the game. Behind a closed double door waits the ikemen: a tap
// opens the door, he fades in and speaks two lines, then the present and love buttons pop in.
// The top left shows his love and the reward points; the navigation bar leads to the other main
// screens, and leaving through it makes him say goodbye and closes the door (unless the player
// still holds caught namako). On the first visits the room runs a guided tutorial. His body
// type and expression follow the love band.
//
// Once the room starts leaving (a goodbye, a tab switch), its conversation, door opening,
// pulses and counter stop, and the switch to the next screen happens once.
class HomeLayer : public eng::Layer, public ZukanOpener {
public:
    static constexpr int kNamakoKinds = 32;
    static constexpr int kMaxLove = 120;

    static eng::RefPtr<eng::Scene> scene();
    static HomeLayer* sharedScene();
    ~HomeLayer() override;

    // --- properties --------------------------------------------------------------------------
    eng::MenuItemSprite* getBtnLove() const { return _btnLove.get(); }
    void setBtnLove(eng::MenuItemSprite* button) { _btnLove = button; }
    eng::Sprite* getPointLabel() const { return _pointLabel.get(); }
    void setPointLabel(eng::Sprite* sprite) { _pointLabel = sprite; }
    eng::LabelBMFont* getHoubiLabel() const { return _houbiLabel.get(); }
    void setHoubiLabel(eng::LabelBMFont* label) { _houbiLabel = label; }
    int getSceneType() const { return _sceneType; }
    void setSceneType(int type) { _sceneType = type; }
    bool getPresentFlg() const { return _presentFlg; }
    void setPresentFlg(bool flag) { _presentFlg = flag; }
    Ikemen* getIkemenSpr() const { return _ikemenSpr.get(); }
    void setIkemenSpr(Ikemen* rig) { _ikemenSpr = rig; }
    Serifu* getSerifu() const { return _serifu.get(); }
    void setSerifu(Serifu* serifu) { _serifu = serifu; }
    int getSerifuNo1() const { return _serifuNo1; }
    void setSerifuNo1(int number) { _serifuNo1 = number; }
    int getSerifuNo2() const { return _serifuNo2; }
    void setSerifuNo2(int number) { _serifuNo2 = number; }
    int getTutorialCnt() const { return _tutorialCnt; }
    void setTutorialCnt(int count) { _tutorialCnt = count; }
    ZukanDM* getZukanDM() const { return _zukanDM.get(); }
    void setZukanDM(ZukanDM* zukan) { _zukanDM = zukan; }
    eng::Sprite* getSerifuSpr() const { return _serifuSpr.get(); }
    void setSerifuSpr(eng::Sprite* box) { _serifuSpr = box; }
    eng::Sprite* getDoorSprL() const { return _doorSprL.get(); }
    void setDoorSprL(eng::Sprite* door) { _doorSprL = door; }
    eng::Sprite* getDoorSprR() const { return _doorSprR.get(); }
    void setDoorSprR(eng::Sprite* door) { _doorSprR = door; }
    bool getSerifuNo2Flg() const { return _serifuNo2Flg; }
    void setSerifuNo2Flg(bool flag) { _serifuNo2Flg = flag; }
    bool getDoorMoveFlg() const { return _doorMoveFlg; }
    void setDoorMoveFlg(bool flag) { _doorMoveFlg = flag; }
    bool getStrongLoveFlg() const { return _strongLoveFlg; }
    void setStrongLoveFlg(bool flag) { _strongLoveFlg = flag; }
    bool getStrongPresentFlg() const { return _strongPresentFlg; }
    void setStrongPresentFlg(bool flag) { _strongPresentFlg = flag; }
    int getNamakoCnt() const { return _namakoCnt; }
    void setNamakoCnt(int count) { _namakoCnt = count; }

    // --- other members -----------------------------------------------------------------------
    eng::Sprite* getBackSpr() const { return _backSpr.get(); }
    NavigationBar* getNaviMenu() const { return _naviMenu.get(); }
    eng::Menu* getButtonMenu() const { return _buttonMenu.get(); }
    eng::MenuItemSprite* getPresentBtn() const { return _presentBtn.get(); }
    eng::LayerColor* getIkemenLayer() const { return _ikemenLayer.get(); }
    eng::LayerColor* getDimLayer() const { return _dimLayer.get(); }
    SerifuDM* getSerifuDM() const { return _serifuDM.get(); }
    eng::Sprite* getHeartIcon() const { return _heartIcon.get(); }
    eng::LabelBMFont* getLoveWordLabel() const { return _loveWordLabel.get(); }
    eng::LabelBMFont* getPercentLabel() const { return _percentLabel.get(); }
    eng::LabelBMFont* getLoveValueLabel() const { return _loveValueLabel.get(); }
    eng::LabelBMFont* getMaxLoveWordLabel() const { return _maxLoveWordLabel.get(); }
    eng::LabelBMFont* getMaxPercentLabel() const { return _maxPercentLabel.get(); }
    eng::LabelBMFont* getMaxLoveValueLabel() const { return _maxLoveValueLabel.get(); }
    const eng::Color3B& getNaviColor() const { return _naviColor; }

    // The love number shown in the top left (0 … 120).
    void dispLoveValue(int love);
    // The pink maximum look: pink heart and labels, "120".
    void dispMaxLove();

    // --- conversation and door ---------------------------------------------------------------
    // The next line of the opening conversation.
    void dispSerifu();
    void doorOpenDone();
    void ikemenFadeIn();
    void serifuTick(float dt);

    // --- reward counter ----------------------------------------------------------------------
    // Spends n reward points: stored at once, the counter runs down frame by frame.
    void pointDecAction(int n);
    void pointTick(float dt);

    // --- pop-ups and tutorial ----------------------------------------------------------------
    // A pop-up over the room (affection panel, encyclopedia, tutorial dialog) has closed.
    void closeTapped();
    // The encyclopedia closed after a present during the tutorial.
    void tutotialCloseTapped();
    void tutotrialAction();
    void strongLoveBtn();
    void strongPresentBtn();

    // --- leaving -----------------------------------------------------------------------------
    void dispCloseSerifu();
    void serifuCloseTick(float dt);
    void doorClose();
    void doorCloseDone();
    // Whether the room has started leaving (goodbye, door closing or the switch itself).
    bool isLeaving() const { return _leaving; }

    // --- the encyclopedia opened over the room -----------------------------------------------
    eng::LabelBMFont* getZukanHoubiLabel() override { return _houbiLabel.get(); }
    eng::Node* getZukanPointLabel() override { return _pointLabel.get(); }
    void setZukanPresentFlg(bool given) override { _presentFlg = given; }
    bool getZukanPresentFlg() const override { return _presentFlg; }
    void zukanCloseTapped() override { closeTapped(); }
    void zukanTutorialCloseTapped() override { tutotialCloseTapped(); }

    // Caught count of namako `id` ("ZukanID_<id>", 0 … 9999), 0 when absent.
    int getZukanNoCnt(int id) const;

    // --- events ------------------------------------------------------------------------------
    void onEnterTransitionDidFinish() override;
    bool onTouchBegan(eng::Touch* touch) override;
    void keyBackClicked() override;
    void playBGM();

    void homeTapped(eng::Object* sender);
    void huntTapped(eng::Object* sender);
    void voiceTapped(eng::Object* sender);
    void shopTapped(eng::Object* sender);
    void settingTapped(eng::Object* sender);
    void loveTapped(eng::Object* sender);
    void presentTapped(eng::Object* sender);

private:
    HomeLayer();
    static HomeLayer* s_shared;

    void buildNavigation();
    void buildSpeechBox();
    void buildIkemen();
    void buildDoors();
    void buildButtons();
    void buildLoveDisplay();
    void buildPoints();

    // Love value from the settings, within 0 … 120.
    static int loveValue();
    void recountNamako();
    // A tab of the bar: the goodbye when the tutorial is done, else the switch at once.
    void tabTapped(int sceneType);
    // The screen a navigation choice leads to; nullptr for a screen the game does not have.
    static eng::RefPtr<eng::Scene> sceneFor(int sceneType);
    // Stops everything of the room that could still fire while it leaves.
    void stopRoomSequences();
    void popInButton(eng::MenuItemSprite* button, float delay);
    void pulse(eng::MenuItemSprite* button, const char* frame, void (HomeLayer::*again)());
    void tintNavigation(const eng::Color3B& color);
    void setLabelsZ(int z, bool loveDisplayToo);
    void addPopup(eng::Node* popup, int z);
    void showPoints(int64_t points);

    eng::RefPtr<eng::MenuItemSprite> _btnLove;
    eng::RefPtr<eng::Sprite> _pointLabel;
    eng::RefPtr<eng::LabelBMFont> _houbiLabel;
    int _sceneType = -1;
    bool _presentFlg = false;
    eng::RefPtr<Ikemen> _ikemenSpr;
    eng::RefPtr<Serifu> _serifu;
    int _serifuNo1 = 1;
    int _serifuNo2 = 0;
    int _tutorialCnt = 0;
    eng::RefPtr<ZukanDM> _zukanDM;
    eng::RefPtr<eng::Sprite> _serifuSpr;
    eng::RefPtr<eng::Sprite> _doorSprL;
    eng::RefPtr<eng::Sprite> _doorSprR;
    bool _serifuNo2Flg = false;
    bool _doorMoveFlg = false;
    bool _strongLoveFlg = false;
    bool _strongPresentFlg = false;
    int _namakoCnt = 0;

    eng::RefPtr<eng::Sprite> _backSpr;
    eng::RefPtr<NavigationBar> _naviMenu;
    eng::RefPtr<eng::Menu> _buttonMenu;
    eng::RefPtr<eng::MenuItemSprite> _presentBtn;
    eng::RefPtr<eng::LayerColor> _ikemenLayer;
    eng::RefPtr<eng::LayerColor> _dimLayer;
    eng::RefPtr<SerifuDM> _serifuDM;
    eng::RefPtr<eng::Sprite> _heartIcon;
    eng::RefPtr<eng::LabelBMFont> _loveWordLabel;
    eng::RefPtr<eng::LabelBMFont> _percentLabel;
    eng::RefPtr<eng::LabelBMFont> _loveValueLabel;
    eng::RefPtr<eng::LabelBMFont> _maxLoveWordLabel;
    eng::RefPtr<eng::LabelBMFont> _maxPercentLabel;
    eng::RefPtr<eng::LabelBMFont> _maxLoveValueLabel;
    eng::Color3B _naviColor;
    PointCounter _pointCounter;
    int64_t _pointTarget = 0;

    int _bodyType = 1;
    bool _leaving = false;
    bool _switched = false;
};
