#pragma once

#include <cstdint>

#include "core/ScreenRoutes.h"
#include "engine/render/LabelBMFont.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "ikemen/PointCounter.h"

class ExpDM;
class LoveDM;
class VoiceDM;
class VoiceZukanDM;

// The affection panel over the home screen: the love value, the reward points and the points
// still needed for the next love level, with yes (spend) and no (close). Each yes raises the love
// by at most one level; a level with a voice unlocks it and plays it as a voice event pushed over
// the home screen, with the panel left beneath. At love 120 the panel shows its pink maximum look
// and only the close button remains. Modal: it claims every touch of the screen.
class PanelLayer : public eng::Layer {
public:
    static constexpr int kMaxLove = 120;

    static eng::RefPtr<PanelLayer> create();
    // The living panel, nullptr when there is none.
    static PanelLayer* sharedScene();
    ~PanelLayer() override;

    eng::LabelBMFont* getLoveLabel() const { return _loveLabel.get(); }
    void setLoveLabel(eng::LabelBMFont* label) { _loveLabel = label; }
    eng::LabelBMFont* getPointLabel() const { return _pointLabel.get(); }
    void setPointLabel(eng::LabelBMFont* label) { _pointLabel = label; }
    eng::LabelBMFont* getNextLabel() const { return _nextLabel.get(); }
    void setNextLabel(eng::LabelBMFont* label) { _nextLabel = label; }
    bool getLvUpFlg() const { return _lvUpFlg; }
    void setLvUpFlg(bool value) { _lvUpFlg = value; }

    void yesTapped(eng::Object* item);
    void closeTapped(eng::Object* item);
    bool onTouchBegan(eng::Touch* touch) override;

    // Raises the love by one level (at most 120) and updates the panel and the home screen.
    void loveUpAction();
    // Unlocks the voice of love level `love`, if it has one, and plays it as a voice event.
    void checkLoveVoice(int love);
    // "ZukanID_<id>" := value in the voice collection, and the collection file is written.
    void setVoiceZukanNoCnt(int id, int value);
    // The level-up voice event closed: the home screen greets afresh.
    void voiceCloseTapped();
    // PointLabel counts down from the points held to n fewer.
    void namakoPointDecAction(int64_t n);
    // NextLabel counts down from `from` to `from - spent`.
    void pointDecAction(int64_t spent, int64_t from);

    // Writes the voice collection file (saving on leaving); false when it cannot be written.
    bool writeVoiceZukan();

    void update(float dt) override;

private:
    PanelLayer();

    static int64_t clampedPoints();
    static int64_t clampedLove();
    // The stored requirement, clamped to 0 … the full requirement of the love value.
    int64_t clampedRequirement(int64_t love) const;
    void buildLabels(int64_t love);
    void enterShortage();
    void showMaximumLook();
    void spendPoints(int64_t spent);
    void enableYes();
    bool touchesAButton(eng::Touch* touch) const;
    static std::string pointsText(int64_t value);
    void showNextRequirement();
    static void fitValue(eng::LabelBMFont* label);
    static void showValue(eng::LabelBMFont* label, const std::string& text);

    static PanelLayer* s_shared;

    eng::RefPtr<eng::Sprite> _background;
    eng::RefPtr<eng::MenuItemSprite> _yesButton;
    eng::RefPtr<eng::MenuItemSprite> _noButton;
    eng::RefPtr<eng::Menu> _buttonMenu;
    eng::RefPtr<eng::LabelBMFont> _shortageLabel;
    eng::RefPtr<eng::LabelBMFont> _loveLabel;
    eng::RefPtr<eng::LabelBMFont> _pointLabel;
    eng::RefPtr<eng::LabelBMFont> _nextLabel;
    eng::RefPtr<ExpDM> _expDM;
    eng::RefPtr<LoveDM> _loveDM;
    eng::RefPtr<VoiceDM> _voiceDM;
    eng::RefPtr<VoiceZukanDM> _voiceZukanDM;
    bool _lvUpFlg = false;
    bool _closing = false;
    PointCounter _pointCounter;
    PointCounter _nextCounter;
    // The NextLabel counter ends on the new level's requirement instead of its target.
    bool _nextCounterAfterLevelUp = false;
    ScreenRoutes::Membership _voiceSaving{ScreenRoutes::Route::SaveAffectionPanel, [this] { writeVoiceZukan(); }};
};
