#pragma once

#include "core/VoiceDM.h"
#include "core/VoiceZukanDM.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/TableView.h"
#include "engine/ui/TableViewDataSource.h"
#include "engine/ui/TableViewDelegate.h"
#include "zukan/ZukanOpener.h"

namespace eng {
class LabelBMFont;
class LayerColor;
}
class NavigationBar;
class ScrollBarView;

// The voice list tab: the 42 voices the ikemen can say (and the ending once it has been
// watched), each collected one with its keyword and a new mark until it is replayed from here.
// The title shows the completion rate.
class VoiceListLayer : public eng::Layer,
                       public eng::TableViewDataSource,
                       public eng::TableViewDelegate,
                       public ZukanOpener {
public:
    static constexpr int kVoiceCount = 42;
    static constexpr int kEndingRow = 42;
    static constexpr float kRowHeight = 72;
    static constexpr int kBackgroundTag = 100;
    static constexpr int kKeywordTag = 101;
    static constexpr int kNewMarkTag = 105;

    static eng::RefPtr<eng::Scene> scene();
    static VoiceListLayer* sharedScene();
    ~VoiceListLayer() override;

    void setup();
    // The whole-number completion percentage of voices 0 … 41.
    int completionRate() const;

    unsigned numberOfCellsInTableView(eng::TableView* table) override;
    eng::Size cellSizeForTable(eng::TableView* table) override;
    eng::RefPtr<eng::TableViewCell> tableCellAtIndex(eng::TableView* table, unsigned idx) override;
    void tableCellTouched(eng::TableView* table, eng::TableViewCell* cell) override;
    void scrollViewDidScroll(eng::ScrollView* view) override;

    void playTapped(int index);
    void homeTapped(eng::Object* sender);
    void huntTapped(eng::Object* sender);
    void shopTapped(eng::Object* sender);
    void settingTapped(eng::Object* sender);
    void voiceTapped(eng::Object* sender);
    void zukanTapped(eng::Object* sender);
    void zukanCloseTapped() override;
    void keyBackClicked() override;
    void onEnterTransitionDidFinish() override;

    bool isZukanNo(int index) const;
    int getZukanNoCnt(int index) const;
    void setZukanNoCnt(int index, bool flag);

    eng::TableView* getTable() const { return _table; }

private:
    VoiceListLayer();
    void buildTitle();
    void buildTable(float titleHeight, float buttonHeight);
    void fillRow(eng::TableViewCell* cell, unsigned index);
    static void showKeyword(eng::LabelBMFont* keyword, const std::string& text);
    std::string rowKeyword(unsigned index) const;

    static VoiceListLayer* s_shared;
    eng::RefPtr<VoiceZukanDM> _voiceZukanDM;
    eng::RefPtr<VoiceDM> _voiceDM;
    NavigationBar* _naviMenu = nullptr;
    eng::TableView* _table = nullptr;
    ScrollBarView* _scrollBar = nullptr;
    eng::LayerColor* _dimLayer = nullptr;
    float _titleHeight = 0;
    // A voice event or the ending is being pushed: further taps wait until the list is back.
    bool _opening = false;
};
