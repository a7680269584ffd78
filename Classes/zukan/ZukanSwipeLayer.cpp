/*
 * Builds the eight encyclopedia pages into one looping scroll layer and runs everything around
 * them: paging, dialogs, saving and leaving. Every page is handed the same two collection objects,
 * so one save here covers changes made on whichever page. A page is addressed by its tag, stage
 * minus 1, both in lookups and in the scroll layer's report of a finished move. The pager must be
 * attached under an opener before it enters, because the dialog choice, the label order and the
 * close notice all go through that ancestor.
 */
#include "ZukanSwipeLayer.h"

#include <vector>

#include "core/GSUtil.h"
#include "core/GameSettings.h"
#include "core/Popup.h"
#include "story/TutorialLayer.h"
#include "zukan/ZukanLayer.h"
#include "zukan/ZukanOpener.h"

namespace {
// The love value up to which closing after a present continues the home screen's tutorial.
constexpr int kTutorialPresentLove = 9;
constexpr uint8_t kDimAlpha = 120;
// Where the opening screen's reward labels stand while the encyclopedia is open over it.
constexpr int kRaisedLabelZOrder = 90;
}  // namespace

ZukanSwipeLayer* ZukanSwipeLayer::s_shared = nullptr;

eng::RefPtr<ZukanSwipeLayer> ZukanSwipeLayer::create() {
    eng::RefPtr<ZukanSwipeLayer> layer(new ZukanSwipeLayer());
    if (!layer->init()) return nullptr;
    return layer;
}

ZukanSwipeLayer* ZukanSwipeLayer::sharedScene() { return s_shared; }

ZukanSwipeLayer::ZukanSwipeLayer() { s_shared = this; }

// The shared pointer is cleared only if it still names this pager; a newer one constructed before
// this destructor runs stays registered.
ZukanSwipeLayer::~ZukanSwipeLayer() {
    saveZukanData();
    if (s_shared == this) s_shared = nullptr;
}

bool ZukanSwipeLayer::init() {
    setTouchEnabled(true);
    setTouchPriority(kTouchPriority);
    _zukanDM = ZukanDM::create();
    _voiceZukanDM = VoiceZukanDM::create();
    buildPages();
    return _scrollLayer != nullptr;
}

// The list starts with the last stage so that both directions are open from stage 1.
void ZukanSwipeLayer::buildPages() {
    std::vector<eng::RefPtr<eng::Layer>> pages;
    for (int k = 0; k < ZukanLayer::kStageCount; ++k) {
        // Position 0 holds stage 8 (tag 7) and positions 1 to 7 hold stages 1 to 7 (tags 0 to 6),
        // so position 1 selected below is stage 1.
        const int stage = k == 0 ? ZukanLayer::kStageCount : k;
        eng::RefPtr<ZukanLayer> page = ZukanLayer::create(stage);
        page->setTag(stage - 1);
        page->setZukanDM(_zukanDM);
        page->setVoiceZukanDM(_voiceZukanDM);
        pages.push_back(page);
    }
    eng::RefPtr<PagedScrollLayer> scroll = PagedScrollLayer::create();
    scroll->setScrollLoop(true);
    if (!scroll->initWithLayers(std::move(pages), 0)) return;
    scroll->selectPage(1);
    scroll->setMinimumTouchLengthToChangePage(15.0f);
    scroll->setDelegate(this);
    scroll->setShowPagesIndicator(false);
    addChild(scroll);
    scroll->initTagPage(1);
    _scrollLayer = scroll;
    // Stage 1 is shown from the start: an arrow tapped before the first move ends steps from it.
    _page = _scrollLayer->pageNumberForTagNumber(_scrollLayer->getCurrentScreen());
}

ZukanLayer* ZukanSwipeLayer::getStagePage(int stage) const {
    if (stage < 1 || stage > ZukanLayer::kStageCount) return nullptr;
    return static_cast<ZukanLayer*>(_scrollLayer->getChildByTag(stage - 1));
}

ZukanOpener* ZukanSwipeLayer::getOpener() const {
    for (eng::Node* node = getParent(); node; node = node->getParent())
        if (auto* opener = dynamic_cast<ZukanOpener*>(node)) return opener;
    return nullptr;
}

void ZukanSwipeLayer::onEnter() {
    eng::Layer::onEnter();
    // Entering can happen again, for example after a scene pushed on top pops; the flag keeps the
    // dialog to the first time.
    if (_dialogChecked) return;
    _dialogChecked = true;
    dispTutorialDialog();
}

bool ZukanSwipeLayer::onTouchBegan(eng::Touch*) { return true; }

// --- tutorial dialogs --------------------------------------------------------------------------

void ZukanSwipeLayer::dispTutorialDialog() {
    ZukanOpener* opener = getOpener();
    const bool fromHome = opener && opener->getZukanHoubiLabel();
    int type = -1;
    // This case wins over the tutorial one: a total of 0 at home gives type 9 even while the
    // tutorial flag is unset. A total of 0 elsewhere with the flag set gives no dialog.
    if (totalCount() == 0 && fromHome)
        type = kNothingCaughtDialogType;
    else if (!GameSettings::sharedSettings()->getTutorialFlg())
        type = kTutorialDialogType;
    if (type < 0) return;
    eng::RefPtr<TutorialLayer> dialog = TutorialLayer::create(type);
    // Returning before the labels are lowered matters, since only closing a dialog raises them
    // again.
    if (!dialog) return;
    raiseOpenerLabels(0);
    _dimLayer = Popup::createDimLayer(kDimAlpha);
    _dimLayer->setVisible(true);
    addChild(_dimLayer, kDimZOrder);
    addChild(Popup::wrap(dialog), kDialogZOrder);
}

void ZukanSwipeLayer::raiseOpenerLabels(int zOrder) {
    ZukanOpener* opener = getOpener();
    if (!opener) return;
    // The reward pill lies above the page's frame: it goes down and rises again with the counter
    // that the lights fly to.
    eng::Node* labels[] = {opener->getZukanPointLabel(), opener->getZukanHoubiLabel()};
    for (eng::Node* label : labels)
        if (label && label->getParent()) label->getParent()->reorderChild(label, zOrder);
}

void ZukanSwipeLayer::dialogCloseTapped() {
    if (_dimLayer) _dimLayer->setVisible(false);
    // With the tutorial flag set, closing the dialog leaves the encyclopedia too; otherwise the
    // pages stay open for use.
    if (GameSettings::sharedSettings()->getTutorialFlg()) {
        closeTapped();
        return;
    }
    raiseOpenerLabels(kRaisedLabelZOrder);
}

// --- paging ------------------------------------------------------------------------------------

void ZukanSwipeLayer::scrollLayerScrolledToPageNumber(PagedScrollLayer*, unsigned int tag) {
    _page = static_cast<int>(tag);
    // A present is running: the move that ended (the pages springing back under the present's
    // tap) cleared the scroll layer's wait, so swiping is locked again until the lights land.
    if (_touchWaitFlg) {
        touchWait(true);
        return;
    }
    if (ZukanLayer* page = getStagePage(_page + 1)) {
        page->getMenuAll()->setEnabled(true);
        page->checkPresentBtnEnable();
    }
    touchWait(false);
}

void ZukanSwipeLayer::pageLeftTapped() { movePage(-1); }

void ZukanSwipeLayer::pageRightTapped() { movePage(1); }

void ZukanSwipeLayer::movePage(int step) {
    GSUtil::sharedGSUtil()->playEffect("Sound_Tap");
    const int count = static_cast<int>(_scrollLayer->getTotalScreens());
    // Adding count before the second remainder keeps the result non-negative: with 8 screens, page
    // 0 and step -1 give (-1 + 8) % 8 = 7, and page 7 with step 1 gives 0.
    const int target = ((_page + step) % count + count) % count;
    _scrollLayer->scrollOFF();
    if (_scrollLayer->getScrollLoop())
        _scrollLayer->moveToTagPage(static_cast<unsigned int>(target));
    else
        _scrollLayer->moveToForcePage(static_cast<unsigned int>(target));
}

void ZukanSwipeLayer::touchWait(bool wait) {
    _scrollLayer->setWaitFlg(wait);
    if (!wait) _scrollLayer->clearTrackedTouch();
}

// --- closing -----------------------------------------------------------------------------------

void ZukanSwipeLayer::closeTapped() {
    // Closing can be asked for by more than one path; the opener must be told only once.
    if (_closed) return;
    _closed = true;
    saveZukanData();
    // Keeps the pager alive to the end of this method, even if the opener or the popup removal
    // drops the last other reference.
    eng::RefPtr<ZukanSwipeLayer> self(this);
    if (ZukanOpener* opener = getOpener()) {
        GameSettings* settings = GameSettings::sharedSettings();
        // Love 9 still takes the tutorial route, 10 does not.
        if (opener->getZukanPresentFlg() && settings->getLoveValue() <= kTutorialPresentLove &&
            !settings->getTutorialFlg())
            opener->zukanTutorialCloseTapped();
        else
            opener->zukanCloseTapped();
    }
    Popup::remove(this);
}

void ZukanSwipeLayer::saveZukanData() {
    if (_voiceZukanDM) _voiceZukanDM->writeSaveFile();
    if (_zukanDM) _zukanDM->writeSaveFile();
}

int ZukanSwipeLayer::getZukanNoCnt(int number) const { return ZukanLayer::caughtCount(_zukanDM, number); }

// Counts turned into points drop to 0, so this can be 0 although namako have been discovered.
int64_t ZukanSwipeLayer::totalCount() const { return ZukanLayer::caughtTotal(_zukanDM); }
