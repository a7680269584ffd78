// The hunt screen's pop-ups: the ikemen's word and the advertisement on a cleared field, the
// tutorial's guidance and the pop-ups opened over the field.
#include "hunt/HuntLayer.h"

#include <vector>

#include "core/GSUtil.h"
#include "core/Popup.h"
#include "engine/scene/actions/Actions.h"
#include "story/TutorialLayer.h"

// --- a cleared field ----------------------------------------------------------------------------

void HuntLayer::dispDialog(bool flag) {
    // A false flag does nothing. With true, the answer kept in _adType decides: Review opens at
    // once, AdPop goes through the ikemen's speech first, and other answers leave the field as it
    // is.
    if (!flag) return;
    GSUtil* util = GSUtil::sharedGSUtil();
    // Kept in a member because dismissSerifu reads it again once the speech has been closed.
    _adType = util->showAdPop();
    if (_adType == GSUtil::AdPopAnswer::Review) {
        util->showForceReview();
    } else if (_adType == GSUtil::AdPopAnswer::AdPop) {
        dispIkemen(true);
    }
}

// True blocks the field and fades the speech in, with dispSerifu starting the text after that
// second. False lifts the block and puts the speech back to its hidden, empty state.
void HuntLayer::dispIkemen(bool flag) {
    if (flag) {
        setFieldBlock(FieldBlock::Speech, true);
        _serifuSpr->runAction(
            eng::Sequence::create(eng::FadeIn::create(1.0f), eng::CallFunc::create(this, &HuntLayer::dispSerifu)));
        return;
    }
    setFieldBlock(FieldBlock::Speech, false);
    _serifuSpr->setOpacity(0);
    // The blink from serifuTick repeats without end and toggles visibility, so it has to stop
    // before the mark is hidden.
    _serifu->getNextMark()->stopAllActions();
    _serifu->getNextMark()->setVisible(false);
    _serifu->resetSerifu();
    GSUtil::sharedGSUtil()->playEffect("Sound_Next");
}

void HuntLayer::dispSerifu() {
    _serifu->dispSerifu(_serifuDM, GSUtil::sharedGSUtil()->getRandInt(800, 802), nullptr);
    // The text runs on its own; serifuTick polls ten times a second for its end.
    schedule(&HuntLayer::serifuTick, 0.1f);
}

void HuntLayer::serifuTick() {
    if (!_serifu->isFinish()) return;
    eng::Sprite* mark = _serifu->getNextMark();
    mark->setVisible(true);
    mark->runAction(eng::RepeatForever::create(eng::Blink::create(0.6f, 1)));
    _serifuDoneFlg = true;
    unschedule(&HuntLayer::serifuTick);
}

void HuntLayer::dismissSerifu() {
    _serifuDoneFlg = false;
    GSUtil* util = GSUtil::sharedGSUtil();
    if (_adType == GSUtil::AdPopAnswer::Review) {
        util->showForceReview();
    } else if (_adType == GSUtil::AdPopAnswer::AdPop) {
        util->showForceAdPop();
    }
    dispIkemen(false);
}

// --- tutorial and pop-ups -----------------------------------------------------------------------

void HuntLayer::turotrialAction() {
    _sideMenu->setVisible(false);
    _naviMenu->setVisible(false);
    _dimLayer->setVisible(true);
    // The first call shows pop-up 0 and leaves the count at 1, the second shows pop-up 1 and
    // leaves it at 2. Later calls only dim the screen and count on.
    if (_tutorialCnt == 0 || _tutorialCnt == 1) showTutorialPopup(_tutorialCnt);
    ++_tutorialCnt;
}

void HuntLayer::showTutorialPopup(int type) {
    if (eng::RefPtr<TutorialLayer> popup = TutorialLayer::create(type)) addChild(Popup::wrap(popup), kZSpeech);
}

void HuntLayer::tutorialCloseTapped() {
    _dimLayer->setVisible(false);
    // A count of 2 means the second pop-up was closed: the bar returns with Home as its one
    // visible tab.
    if (_tutorialCnt != 2) return;
    _naviMenu->setVisible(true);
    for (int i = 0; i < NavigationBar::kTabCount; ++i) {
        _naviMenu->getItem(static_cast<NavigationBar::Tab>(i))->setVisible(i == static_cast<int>(NavigationBar::Tab::Home));
    }
    eng::MenuItemSprite* home = _naviMenu->getItem(NavigationBar::Tab::Home);
    home->setScale(Popup::kStartScale);
    home->runAction(Popup::popIn());
}

void HuntLayer::showPopup(eng::Node* popup) {
    // A pop-up that closed by leaving its container left the container empty: take it away.
    for (const eng::RefPtr<eng::Node>& child : std::vector<eng::RefPtr<eng::Node>>(getChildren())) {
        // The loop walks a copy because removal changes the child list.
        if (child->getName() == Popup::kContainerName && child->getChildrenCount() == 0) child->removeFromParent();
    }
    addChild(Popup::wrap(popup), kZPopup);
    _dimLayer->setVisible(true);
    reorderChild(_dimLayer, kZFront);
}

void HuntLayer::closeTapped() {
    _dimLayer->setVisible(false);
    reorderChild(_dimLayer, kZSpeech);
}
