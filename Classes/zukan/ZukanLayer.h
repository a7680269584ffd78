#pragma once

#include <cstdint>
#include <vector>

#include "core/GameSettings.h"
#include "core/NamakoDM.h"
#include "core/NamakoDMInfo.h"
#include "core/VoiceDM.h"
#include "core/VoiceZukanDM.h"
#include "core/ZukanDM.h"
#include "engine/render/LabelBMFont.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"

class ZukanOpener;

// One page (stage 1 … 8) of the namako encyclopedia: four namako in a two-by-two grid, each
// discovered one breathing with its count and rarity mark, placeholders for the others, the name
// and description of the one tapped. Opened from the home screen with the door open, the page
// also turns every caught namako of the selected kind into reward points: the counter runs up
// while lights fly to it, the count drops to 0, and a voice event may follow.
class ZukanLayer : public eng::Layer {
public:
    static constexpr int kStageCount = 8;
    static constexpr int kSlotsPerStage = 4;
    static constexpr int kNamakoCount = kStageCount * kSlotsPerStage;
    static constexpr int kLeftTag = 100;
    static constexpr int kRightTag = 101;
    static constexpr int kCloseTag = 102;
    static constexpr int kUndiscoveredTag = 999;
    static constexpr int64_t kMaxHoubiPoint = GameSettings::kMaxHoubiPoint;
    static constexpr int kVoiceCount = 42;
    // Entry of the voice list that stands for the ending.
    static constexpr int kEndingVoiceEntry = 42;

    // nullptr for a stage outside 1 … 8.
    static eng::RefPtr<ZukanLayer> create(int stage);
    // The page constructed last, while it lives.
    static ZukanLayer* sharedScene();
    ~ZukanLayer() override;

    ZukanDM* getZukanDM() const { return _zukanDM.get(); }
    void setZukanDM(ZukanDM* dm) { _zukanDM = dm; }
    VoiceZukanDM* getVoiceZukanDM() const { return _voiceZukanDM.get(); }
    void setVoiceZukanDM(VoiceZukanDM* dm) { _voiceZukanDM = dm; }
    eng::Menu* getMenuAll() const { return _menuAll.get(); }
    void setMenuAll(eng::Menu* menu) { _menuAll = menu; }
    int getSoundWaitCnt() const { return _soundWaitCnt; }
    void setSoundWaitCnt(int count) { _soundWaitCnt = count; }
    int getLightCnt() const { return _lightCnt; }
    void setLightCnt(int count) { _lightCnt = count; }
    int getBefTapNo() const { return _befTapNo; }
    void setBefTapNo(int number) { _befTapNo = number; }
    bool getInitFlg() const { return _initFlg; }
    void setInitFlg(bool done) { _initFlg = done; }
    eng::MenuItemSprite* getBtnPresent() const { return _btnPresent.get(); }
    void setBtnPresent(eng::MenuItemSprite* button) { _btnPresent = button; }

    int getStageNo() const { return _stageNo; }
    eng::Sprite* getBackground() const { return _background.get(); }
    eng::LabelBMFont* getNameLabel() const { return _nameLabel.get(); }
    eng::LabelBMFont* getDescriptionLabel() const { return _descriptionLabel.get(); }

    // The page's entry runs once, when its first entrance has finished (not again when a scene
    // pushed over the encyclopedia pops).
    void onEnterTransitionDidFinish() override;

    void setStage();
    void removeStage();
    void stageTapped(eng::Object* sender);
    void forceNamakoTapped(int number);
    void nextNamakoTapped(int number);
    void pageButtonTapped(eng::Object* sender);
    void presentButtonTapped(eng::Object* sender);
    void addGaugeCnt(int64_t points);
    void gaugeIncTick(float dt);
    void dispLightAction();
    void removeParticleSystem(eng::Node* particles);
    void dispVoiceEvent();
    void checkPresentBtnEnable();
    void tutorialAction();

    // The caught count of a namako in a caught-count collection, 0 … 9999 (0 when absent), and
    // the sum over all 32.
    static int caughtCount(const ZukanDM* dm, int number);
    static int64_t caughtTotal(const ZukanDM* dm);

    bool isZukanNo(int number) const;
    // The caught count, 0 … 9999 (0 when the namako is undiscovered).
    int getZukanNoCnt(int number) const;
    // The count becomes "0"; the namako stays discovered.
    void setZukanNoCnt(int number);
    bool isVoiceZukanNo(int id) const;
    // Records the voice ("%d" of the flag) and writes the voice collection at once.
    void setVoiceZukanNoCnt(int id, bool played);
    // Percentage (whole number) of the 42 voices collected.
    int getVoiceCompVal() const;

private:
    explicit ZukanLayer(int stage);
    void init();
    void buildLabels();
    void buildButtons();
    void createPresentButton();
    void disablePresentButton();
    void enablePresentButton();
    void buildSlot(int slot);
    int firstNumber() const { return kSlotsPerStage * (_stageNo - 1); }
    // The screen the encyclopedia was opened from, through the pager; nullptr without one.
    ZukanOpener* opener() const;
    // The opener's reward counter: presents are given only where there is one.
    eng::LabelBMFont* houbiLabel() const;
    eng::Vec2 lightTarget() const;
    const eng::ValueMap* namakoRecord(int number) const;

    static ZukanLayer* s_shared;

    eng::RefPtr<ZukanDM> _zukanDM;
    eng::RefPtr<VoiceZukanDM> _voiceZukanDM;
    eng::RefPtr<eng::Menu> _menuAll;
    int _soundWaitCnt = 0;
    int _lightCnt = 0;
    int _befTapNo = -1;
    bool _initFlg = false;
    eng::RefPtr<eng::MenuItemSprite> _btnPresent;

    int _stageNo = 1;
    int _presentNo = -1;
    eng::Vec2 _presentPos;
    int64_t _presentPoint = 0;
    int64_t _gaugeValue = 0;
    int64_t _gaugeTarget = 0;
    int64_t _gaugeStep = 0;
    eng::RefPtr<NamakoDMInfo> _namakoDMInfo;
    eng::RefPtr<NamakoDM> _namakoDM;
    eng::RefPtr<VoiceDM> _voiceDM;
    eng::RefPtr<eng::Sprite> _background;
    eng::RefPtr<eng::LabelBMFont> _stageLabel;
    eng::RefPtr<eng::LabelBMFont> _nameLabel;
    eng::RefPtr<eng::LabelBMFont> _descriptionLabel;
    std::vector<eng::RefPtr<eng::MenuItemSprite>> _slotButtons;
    std::vector<eng::RefPtr<eng::LabelBMFont>> _countLabels;
    std::vector<eng::RefPtr<eng::Sprite>> _rarityMarks;
    std::vector<eng::RefPtr<eng::Sprite>> _highlights;
};
