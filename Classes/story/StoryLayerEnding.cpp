// Story 3, the ending: narration, the ikemen's last lines and the finale.
#include "story/StoryLayer.h"

#include <string>
#include <vector>

#include "core/FadeToVolumeOfBGM.h"
#include "core/GSUtil.h"
#include "core/GameLanguage.h"
#include "core/GameSettings.h"
#include "engine/render/LabelBMFont.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionFade.h"
#include "engine/scene/actions/Actions.h"
#include "engine/ui/Menu.h"
#include "story/StoryParts.h"

using namespace StoryParts;

// --- story 3: the ending -------------------------------------------------------------------------

void StoryLayer::dispEnding() {
    const eng::Size win = winSize();
    util()->sendGAIEvent("ストーリー画面", "エンディング", "");
    _storyType = 3;
    buildBackground("GameBack110.png", eng::Vec2(0.5f, 0), eng::Vec2(win.width * 0.5f, 0));
    _serifuDM = SerifuDM::create();
    buildTextLayer(kBlack);
    // The control is offered only once the voice-complete flag is set. The last step sets it at
    // the end of the first run, so a first viewing has no skip control.
    if (settings()->getVoiceCompFlg()) buildSkipControl();
    stepAfter(2.0f);
}

void StoryLayer::endingAction() {
    const eng::Size win = winSize();
    const eng::Vec2 centre(win.width * 0.5f, win.height * 0.5f);
    // The counter moves on before the step runs, so whatever call the step arranges finds the next
    // case. Steps 0 to 12 each arrange exactly one further call; a second one would make the story
    // skip ahead.
    const int step = _actionStep++;
    switch (step) {
        case 0: {
            eng::RefPtr<eng::LabelBMFont> text = addNarration(kE1[0], kE1[1], centre, kWhiteText);
            // Written out instead of using thenStep because the label removes itself after the
            // step call, where thenStep puts that call last. Step 1 comes after 4 s (1 + 2 + 1).
            text->runAction(eng::Sequence::create(eng::FadeIn::create(1.0f), eng::DelayTime::create(2.0f),
                                                  eng::FadeOut::create(1.0f),
                                                  eng::CallFunc::create(this, &StoryLayer::runStep),
                                                  eng::RemoveSelf::create()));
            break;
        }
        case 1:
            for (const eng::RefPtr<eng::Node>& child : _textLayer->getChildren())
                child->runAction(eng::FadeTo::create(3.0f, 127));
            // Waits as long as the fades above, so the next narration begins when they are done.
            stepAfter(3.0f);
            break;
        case 2:
            thenStep(addNarration(kE2[0], kE2[1], centre, kWhiteText),
                     {eng::FadeIn::create(1.0f), eng::DelayTime::create(3.0f)});
            break;
        case 3: {
            fadeMusic(4.5f, 0.0f);
            // The curtain starts with alpha 0 and is opaque black after 1 s. Its tag lets step 4
            // spare it when the other children are cleared.
            eng::RefPtr<eng::LayerColor> curtain = eng::LayerColor::create(kClear);
            _textLayer->addChild(curtain, kFinaleZ, kCurtainTag);
            _textLayer->setZOrder(kFinaleZ);
            thenStep(curtain, {eng::FadeIn::create(1.0f)});
            break;
        }
        case 4: {
            // Loops over a copy because removeChild changes the layer's own list. The curtain is
            // opaque by now, so narration gives way to the figure unseen.
            for (const eng::RefPtr<eng::Node>& child : std::vector<eng::RefPtr<eng::Node>>(_textLayer->getChildren()))
                if (child->getTag() != kCurtainTag) _textLayer->removeChild(child);
            _textLayer->getChildByTag(kCurtainTag)->runAction(eng::FadeOut::create(1.0f));
            buildIkemenLayer();
            buildSpeechBox();
            _serifu->initForceSerifu(_serifuSpr);
            _ikemenSpr = Ikemen::create();
            _ikemenSpr->initIkemen(_ikemenLayer);
            _ikemenSpr->changeFace(6);
            _ikemenSpr->changeEyeAnime(600007, eng::Vec2(163.5f, 405.5f));
            _ikemenSpr->changeMouthAnime(600007, eng::Vec2(162.5f, 363.5f));
            // The curtain's fade takes the first of these 4 s, which leaves 3 s with the silent
            // figure before the voice.
            stepAfter(4.0f);
            break;
        }
        case 5:
            // This one voice runs under the lines of steps 5 and 6, so the mouth keeps moving
            // until step 7, about 7 s later (twice 0.5 + 3).
            _voiceSoundID = util()->playEffect("Vo_48");
            _ikemenSpr->startMouth();
            showForceLine(_serifu->getLabel1(), kEndingLines[0], 3.0f);
            break;
        case 6:
            showForceLine(_serifu->getLabel2(), kEndingLines[1], 3.0f);
            break;
        case 7:
            _ikemenSpr->stopMouth();
            fadeOutLines(2.0f);
            break;
        case 8:
            stopVoice("Vo_48");
            _voiceSoundID = util()->playEffect("Vo_49");
            // Two lines appear together here. The second is faded in by hand, since another
            // showForceLine would arrange another next step.
            _serifu->dispForceSerifu(_serifuDM, kEndingLines[3], 2);
            _serifu->getLabel2()->setOpacity(0);
            _serifu->getLabel2()->runAction(eng::FadeIn::create(0.5f));
            _ikemenSpr->startMouth();
            showForceLine(_serifu->getLabel1(), kEndingLines[2], 3.0f);
            break;
        case 9:
            _ikemenSpr->stopMouth();
            fadeOutLines(0.5f);
            break;
        case 10: {
            eng::LabelBMFont* line = _serifu->getLabel2();
            line->setPositionY(line->getPositionY() + 5);
            _ikemenSpr->startMouth();
            showForceLine(line, kEndingLines[4], 4.0f);
            break;
        }
        case 11: {
            fadeMusic(3.4f, 0.2f);
            _ikemenSpr->stopMouth();
            stopVoice("Vo_49");
            eng::RefPtr<eng::LayerColor> white = addFadeLayer(this, kClearWhite, kFinaleZ);
            _textLayer->setZOrder(kFinaleZ);
            // The zoom lasts 10 s but the next step comes after 6 (2 + 3 + 1). The white is opaque
            // after 5 s and hides the rest of the movement.
            _ikemenLayer->runAction(eng::Spawn::create(eng::ScaleTo::create(10.0f, 5.0f),
                                                       eng::MoveBy::create(10.0f, eng::Vec2(0, -win.height))));
            thenStep(white, {eng::DelayTime::create(2.0f), eng::FadeIn::create(3.0f), eng::DelayTime::create(1.0f)});
            break;
        }
        case 12: {
            fadeMusic(4.0f, 0.0f);
            eng::RefPtr<eng::Sprite> last = eng::Sprite::createWithSpriteFrameName("img_last_fin");
            last->setPosition(centre);
            last->setOpacity(0);
            _textLayer->addChild(last);
            last->runAction(eng::FadeIn::create(1.0f));
            // This white lies at depth 110, above the text layer at 100 that holds the picture. It
            // starts to show after 5.5 s and is full at 6.5 s, when the last step runs.
            thenStep(addFadeLayer(this, kClearWhite, kLastWhiteZ),
                     {eng::DelayTime::create(5.5f), eng::FadeIn::create(1.0f)});
            break;
        }
        case 13:
            if (!endStory()) return;
            stopCurrentVoice();
            // The flag is read before it is set: the first run takes the second branch to the
            // title, later runs return to the screen below.
            if (settings()->getVoiceCompFlg()) {
                eng::Director::getInstance().popSceneWithFade(0.5f);
            } else {
                settings()->setVoiceCompFlg(true);
                switchToTitle();
            }
            break;
        default:
            break;
    }
}

// The label decides whether the record goes into slot 1 or 2. The next step follows after 0.5 s
// plus the hold, 3.5 s for a hold of 3, so a step may call this only once.
void StoryLayer::showForceLine(eng::LabelBMFont* line, int number, float hold) {
    _serifu->dispForceSerifu(_serifuDM, number, line == _serifu->getLabel1() ? 1 : 2);
    line->setOpacity(0);
    thenStep(line, {eng::FadeIn::create(0.5f), eng::DelayTime::create(hold)});
}

// Both labels fade, but only the second carries the next step. A wait of 2 brings it after 2.5 s.
void StoryLayer::fadeOutLines(float wait) {
    _serifu->getLabel1()->runAction(eng::FadeOut::create(0.5f));
    thenStep(_serifu->getLabel2(), {eng::FadeOut::create(0.5f), eng::DelayTime::create(wait)});
}
