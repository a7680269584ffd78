// Story 1, the prologue: narration over the beach, then the ikemen's first line.
#include "story/StoryLayer.h"

#include <string>
#include <vector>

#include "core/GSUtil.h"
#include "core/GameSettings.h"
#include "engine/scene/Director.h"
#include "engine/scene/actions/Actions.h"
#include "story/StoryParts.h"

using namespace StoryParts;

// --- story 1: the prologue -----------------------------------------------------------------------

void StoryLayer::dispStory1() {
    const eng::Size win = winSize();
    util()->sendGAIEvent("ストーリー画面", "オープニング１", "");
    _touchFlg = true;
    buildBackground("GameBack100.png", eng::Vec2(0.5f, 0), eng::Vec2(win.width * 0.5f, 0));
    buildTextLayer({0, 0, 0, 127});
    // Offered from the first viewing on, unlike in the ending, where it depends on a flag.
    buildSkipControl();
    _serifuDM = SerifuDM::create();
    stepAfter(2.0f);
}

void StoryLayer::storyAction1() {
    // Steps 5 to 9 do not exist: the counter must be set to 10 once the spoken line is over, as
    // counting on from 4 would reach the default.
    const int step = _actionStep++;
    switch (step) {
        case 0:
            fadeInNarration(kP1[0], kP1[1], Paragraph::Upper, kWhiteText, 1.0f);
            break;
        case 1:
            fadeInNarration(kP2[0], kP2[1], Paragraph::Lower, kWhiteText, 4.0f);
            break;
        case 2:
            thenStep(addFadeLayer(_textLayer, kClear, kFinaleZ), {eng::FadeIn::create(1.0f)});
            break;
        case 3: {
            // Removes the narration together with the black layer of step 2. A new black layer is
            // added to the scene within the same step, so the change to the figure is covered
            // until that one fades out.
            _textLayer->removeAllChildren();
            buildIkemenLayer();
            buildSpeechBox();
            _serifu->initSerifu(_serifuSpr);
            _ikemenSpr = Ikemen::create();
            _ikemenSpr->initPrologue(_ikemenLayer);
            thenStep(addFadeLayer(this, kBlack, kFinaleZ), {eng::FadeOut::create(1.0f)});
            break;
        }
        case 4:
            _touchFlg = false;
            util()->setBGMVolume(0.1f);
            _voiceSoundID = util()->playEffect("Vo_51");
            _serifu->dispSerifu(_serifuDM, kPrologueLine);
            // No next step is arranged here; the tick leads on when the line is complete.
            schedule(&StoryLayer::serifuTick, kTickSeconds);
            break;
        case 10: {
            changeFigure();
            // The figure's change takes 1.6 s (0.8 out, 0.8 in) while the white needs 6 s to
            // become opaque, so it is still seen.
            thenStep(addFadeLayer(this, kClearWhite, kFinaleZ), {eng::FadeIn::create(6.0f), eng::DelayTime::create(1.0f)});
            // Brings the text layer up to the depth of the white, since the black narration of
            // steps 11 and 12 is read against it.
            _textLayer->setZOrder(kFinaleZ);
            fadeMusic(3.0f, 0.0f);
            break;
        }
        case 11:
            fadeInNarration(kP3[0], kP3[1], Paragraph::Upper, kBlackText, 1.0f);
            break;
        case 12:
            fadeInNarration(kP4[0], kP4[1], Paragraph::Lower, kBlackText, 2.5f);
            break;
        case 13:
            // Leaves when the story has already ended, so the flag, the music and the change to
            // the title are handled once.
            if (!endStory()) return;
            settings()->setOpeningFlg(true);
            stopCurrentVoice();
            util()->stopBGM();
            util()->unloadEffect("BGMOpening");
            switchToTitle();
            break;
        default:
            break;
    }
}

// The young man's figure changes once: the face fades out, shows the next prologue picture and
// fades in again.
void StoryLayer::changeFigure() {
    // The type starts at 2 and showNextFigure makes it 3, after which a further call returns here.
    if (_ikemenBodyType > 2) return;
    // The picture is swapped between the two fades, while the face is fully transparent.
    _ikemenSpr->getFaceSpr()->runAction(
        eng::Sequence::create(eng::FadeOut::create(0.8f), eng::CallFunc::create(this, &StoryLayer::showNextFigure),
                              eng::FadeIn::create(0.8f), eng::DelayTime::create(0.8f)));
}

void StoryLayer::showNextFigure() {
    ++_ikemenBodyType;
    _ikemenSpr->setPrologueBody(_ikemenBodyType);
}
