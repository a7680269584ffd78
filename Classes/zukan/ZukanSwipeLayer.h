#pragma once

#include <cstdint>

#include "Ex/PagedScrollLayer.h"
#include "Ex/PagedScrollLayerDelegate.h"
#include "Ex/TouchPriority.h"
#include "core/ScreenRoutes.h"
#include "core/VoiceZukanDM.h"
#include "core/ZukanDM.h"
#include "engine/render/LayerColor.h"
#include "engine/scene/Layer.h"

class ZukanLayer;
class ZukanOpener;

// The namako encyclopedia: a modal layer holding the eight pages in an endless paged scroll
// layer, with the caught counts and the voice collection shared by all pages. It locks swiping
// while a page gives a present, shows its tutorial dialogs, and on closing saves both
// collections and tells the screen it was added to.
class ZukanSwipeLayer : public eng::Layer, public PagedScrollLayerDelegate {
public:
    static constexpr int kTouchPriority = TouchPriority::kModal;
    static constexpr int kTutorialDialogType = 4;
    static constexpr int kNothingCaughtDialogType = 9;
    static constexpr int kDimZOrder = 40;
    static constexpr int kDialogZOrder = 50;

    static eng::RefPtr<ZukanSwipeLayer> create();
    // The pager constructed last, while it lives.
    static ZukanSwipeLayer* sharedScene();
    ~ZukanSwipeLayer() override;

    virtual bool getTouchWaitFlg() const { return _touchWaitFlg; }
    virtual void setTouchWaitFlg(bool wait) { _touchWaitFlg = wait; }
    virtual int getPage() const { return _page; }
    virtual void setPage(int page) { _page = page; }
    virtual ZukanDM* getZukanDM() const { return _zukanDM.get(); }
    virtual void setZukanDM(ZukanDM* dm) { _zukanDM = dm; }
    virtual VoiceZukanDM* getVoiceZukanDM() const { return _voiceZukanDM.get(); }
    virtual void setVoiceZukanDM(VoiceZukanDM* dm) { _voiceZukanDM = dm; }
    void scrollLayerScrolledToPageNumber(PagedScrollLayer* layer, unsigned int tag) override;

    PagedScrollLayer* getScrollLayer() const { return _scrollLayer.get(); }
    // The page of a stage (1 … 8); nullptr outside.
    ZukanLayer* getStagePage(int stage) const;
    // The screen the pager was added to: its nearest ancestor that opens the encyclopedia.
    ZukanOpener* getOpener() const;

    void closeTapped();
    void dialogCloseTapped();
    void pageLeftTapped();
    void pageRightTapped();
    void touchWait(bool wait);
    // The caught count of a namako, 0 … 9999.
    int getZukanNoCnt(int number) const;
    // Writes the caught counts and the voice collection.
    void saveZukanData();

    // The tutorial dialog is chosen once the pager knows the screen it was added to.
    void onEnter() override;
    bool onTouchBegan(eng::Touch* touch) override;

private:
    ZukanSwipeLayer();
    bool init();
    void buildPages();
    void dispTutorialDialog();
    void raiseOpenerLabels(int zOrder);
    void movePage(int step);
    int64_t totalCount() const;

    static ZukanSwipeLayer* s_shared;

    bool _touchWaitFlg = false;
    eng::RefPtr<PagedScrollLayer> _scrollLayer;
    eng::RefPtr<eng::LayerColor> _dimLayer;
    int _page = 1;
    eng::RefPtr<ZukanDM> _zukanDM;
    eng::RefPtr<VoiceZukanDM> _voiceZukanDM;
    bool _dialogChecked = false;
    bool _closed = false;
    ScreenRoutes::Membership _collectionSaving{ScreenRoutes::Route::SaveEncyclopedia, [this] { saveZukanData(); }};
};
