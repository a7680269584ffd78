// Story 2, the first meeting: the door opens and the ikemen speaks three voiced lines.
#include "story/StoryLayer.h"

#include <string>
#include <vector>

#include "core/GSUtil.h"
#include "core/GameSettings.h"
#include "core/NavigationBar.h"
#include "engine/scene/Director.h"
#include "engine/scene/actions/Actions.h"
#include "ikemen/DoorWing.h"
#include "story/StoryParts.h"

using namespace StoryParts;

// --- story 2: the first meeting ------------------------------------------------------------------

void StoryLayer::dispStory2() {
    const eng::Size win = winSize();
    util()->sendGAIEvent("ストーリー画面", "オープニング２", "");
    buildBackground("GameBack200.png", eng::Vec2(0.5f, 1), eng::Vec2(win.width * 0.5f, win.height));
    buildTextLayer(kClear);
    buildDoor();
    // The bar must exist before the speech box is placed, because building it sets the height used
    // there.
    buildDummyNavigationBar();
    util()->dispAdFooter(true);
    buildIkemenLayer();

    buildSpeechBox();
    // Lifts the box clear of the banner and the bar: a box 100 points high has its position 63
    // points above the two.
    _serifuSpr->setPositionY(NavigationBar::kBannerHeight + _serifuSpr->getContentSize().height * 0.63f +
                             _dummyBarHeight);
    _serifuSpr->setOpacity(0);
    _serifu->initSerifu(_serifuSpr);
    _ikemenSpr = Ikemen::create();
    _ikemenSpr->initIkemen(_ikemenLayer);
    _ikemenSpr->setOpacity();
    _serifuDM = SerifuDM::create();
    util()->preloadEffect("Vo_52");
    // The step chain starts with the door: openDoor arranges step 0 when the wings have turned.
    runAction(eng::Sequence::create(eng::DelayTime::create(1.0f), eng::CallFunc::create(this, &StoryLayer::openDoor)));
}

void StoryLayer::buildDoor() {
    _doorSprL = DoorWing::add(this, DoorWing::Side::Left, kDoorZ);
    _doorSprR = DoorWing::add(this, DoorWing::Side::Right, kDoorZ);
}

// The home screen's bar, greyed, without actions and deaf to touches: only shown.
void StoryLayer::buildDummyNavigationBar() {
    eng::RefPtr<NavigationBar> bar = NavigationBar::create(NavigationBar::Tab::Home, {});
    bar->setTouchEnabled(false);
    for (int i = 0; i < NavigationBar::kTabCount; ++i)
        bar->getItem(static_cast<NavigationBar::Tab>(i))->setColor(kPressedTint);
    addChild(bar, kNavigationZ);
    // dispStory2 adds this height to the speech box's position; until it is set here it is 0.
    _dummyBarHeight = bar->getItem(NavigationBar::Tab::Home)->getContentSize().height;
}

void StoryLayer::openDoor() {
    util()->playEffect("Sound_DoorOpen");
    // The wings turn in opposite directions for the same 1.2 s. Only the left one carries the next
    // step, so the counter advances once.
    thenStep(_doorSprL, {eng::OrbitCamera::create(kDoorTurnSeconds, 1, 0, 0, 90, 0, 0)});
    _doorSprR->runAction(eng::OrbitCamera::create(kDoorTurnSeconds, 1, 0, 0, -90, 0, 0));
}

void StoryLayer::closeDoor() {
    util()->playEffect("Sound_DoorClose");
    _doorSprL->setVisible(true);
    _doorSprR->setVisible(true);
    // Starts from the opened angle and turns back by the same amount, 90 to 0 on the left and -90
    // to 0 on the right. With the 2 s pause the next step comes after 3.2 s.
    thenStep(_doorSprL, {eng::OrbitCamera::create(kDoorTurnSeconds, 1, 0, 90, -90, 0, 0), eng::DelayTime::create(2.0f)});
    _doorSprR->runAction(eng::OrbitCamera::create(kDoorTurnSeconds, 1, 0, -90, 90, 0, 0));
}

void StoryLayer::storyAction2() {
    // The lines sit at steps 1, 10, 20 and the close at 30. Counting on from step 1 gives only 2,
    // which falls into the default and does nothing, so the counter must be set to the next of
    // these numbers before the step is run.
    const int step = _actionStep++;
    switch (step) {
        case 0:
            _ikemenSpr->fadeIn();
            thenStep(_serifuSpr, {eng::FadeIn::create(1.0f), eng::DelayTime::create(1.0f)});
            break;
        case 1:
            _touchFlg = true;
            dispVoicedLine("Vo_52", kMeetingLines[0]);
            break;
        case 10:
            // The previous voice is stopped by name before the next starts, so two lines never
            // sound together.
            stopVoice("Vo_52");
            dispVoicedLine("Vo_53", kMeetingLines[1]);
            break;
        case 20:
            stopVoice("Vo_53");
            dispVoicedLine("Vo_54", kMeetingLines[2]);
            break;
        case 30:
            // The tick goes first, so that it can't touch the mouth or the next mark again while
            // box and figure fade out.
            unschedule(&StoryLayer::serifuTick);
            _serifu->getNextMark()->setOpacity(0);
            _ikemenSpr->stopMouth();
            _ikemenSpr->fadeOut();
            stopVoice("Vo_54");
            thenStep(_serifuSpr, {eng::FadeOut::create(1.0f)});
            break;
        case 31:
            closeDoor();
            break;
        case 32:
            // When the story has already ended, nothing more is done here, so the hunt screen is
            // not opened twice.
            if (!endStory()) return;
            util()->unloadEffect("BGMRoom");
            switchToHunt();
            break;
        default:
            break;
    }
}
