/*
 * Checks how an Ikemen rig places its face, eye and mouth sprites and how its blink and talking
 * cycles run over time. Time moves through step(), 60 steps to a second, so expected moments are
 * written as frame numbers. shownEachFrame records what a sprite shows after each step, startsOf
 * turns that record into starting frames, and expectFramesNear compares them with the expected
 * ones. Tests that compare blink times set the pauses before they create the rig. Where visibility
 * or opacity matters, the scene is also drawn into a texture and read back at window pixels, which
 * are twice the layer's coordinates.
 */
#include <cstdlib>

#include "IkemenFixture.h"
#include "engine/base/Log.h"
#include "engine/platform/sdl/RenderTexture.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "ikemen/Ikemen.h"

using namespace ikemenfixture;

namespace {

// The frame name a sprite shows after each of `frames` steps.
template <class Step>
std::vector<std::string> shownEachFrame(eng::Sprite* sprite, int frames, Step step) {
    // Entry i holds the name after i + 1 steps, so shown[57] is what the sprite shows on frame 58.
    std::vector<std::string> shown;
    for (int i = 0; i < frames; ++i) {
        step(1);
        shown.push_back(sprite->getShownName());
    }
    return shown;
}

// Indexes (frames after the start of recording, from 1) where `name` begins to show.
std::vector<int> startsOf(const std::vector<std::string>& shown, const std::string& name) {
    // A start is a change to `name`, not each frame that shows it. A name already showing in the
    // first entry counts as start 1, so a recording begun in the middle of a cycle can open with a
    // 1. For example, open, closed, closed, open, closed gives {2, 5} for closed.
    std::vector<int> starts;
    for (size_t i = 0; i < shown.size(); ++i)
        if (shown[i] == name && (i == 0 || shown[i - 1] != name)) starts.push_back(int(i) + 1);
    return starts;
}

// Steps of 1/60 s need not add up exactly to 0.1 s or 1 s in floating point, so a change may land
// one frame early or late. The sizes are compared first because the loop indexes both lists with
// the same i.
void expectFramesNear(const std::vector<int>& actual, const std::vector<int>& expected) {
    ASSERT_EQ(actual.size(), expected.size()) << "blink starts: " << testing::PrintToString(actual);
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_LE(std::abs(actual[i] - expected[i]), 1) << "start " << i << ": " << testing::PrintToString(actual);
}

}  // namespace

class IkemenTest : public IkemenFixture {
protected:
    // The returned pointer has to be kept for the length of the test, since the tests reach the
    // sprites through the rig. The blink cycle is already counting down its first second when this
    // returns.
    eng::RefPtr<Ikemen> standing() {
        eng::RefPtr<Ikemen> rig = Ikemen::create();
        rig->initIkemen(layer);
        return rig;
    }
    // Wraps the fixture's step() as a callable for shownEachFrame. It captures `this`, so it must
    // not outlive the test object.
    auto stepper() {
        return [this](int n) { step(n); };
    }
};

TEST_F(IkemenTest, StandingRigHangsFromTheTopCentreWithEyesAndMouthOnTheFace) {
    eng::RefPtr<Ikemen> rig = standing();
    eng::Sprite* face = rig->getFaceSpr();
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->getParent(), layer.get());
    EXPECT_EQ(face->getShownName(), "C_001_000_001.png");
    // With this anchor the face's lower left corner falls on the layer's origin: 160 − 0.5 × 320 =
    // 0 and 480 − 1 × 480 = 0. Positions on the face can therefore be read as layer positions,
    // which the pixel checks further down rely on.
    EXPECT_EQ(face->getAnchorPoint(), eng::Vec2(0.5f, 1));
    EXPECT_EQ(face->getPosition(), eng::Vec2(160, 480));
    EXPECT_EQ(face->getContentSize(), eng::Size(320, 480));

    EXPECT_EQ(rig->getEyeSpr()->getParent(), face);
    EXPECT_EQ(rig->getEyeSpr()->getShownName(), kOpenEyes);
    EXPECT_EQ(rig->getEyeSpr()->getPosition(), eng::Vec2(159.5f, 404.5f));
    EXPECT_EQ(rig->getMouthSpr()->getParent(), face);
    // A new standing rig does not show the resting mouth frame. That frame appears once the
    // talking cycle starts or stopMouth() is called.
    EXPECT_EQ(rig->getMouthSpr()->getShownName(), kTalkingMouth);
    EXPECT_EQ(rig->getMouthSpr()->getPosition(), eng::Vec2(155.5f, 365.5f));
    EXPECT_EQ(rig->getEyeAnimeNameNo(), 1);
    EXPECT_EQ(rig->getMouthAnimeNameNo(), 1);

    // The mouth stays still until it is told to talk.
    step(120);
    EXPECT_EQ(rig->getMouthSpr()->getShownName(), kTalkingMouth);
    EXPECT_EQ(rig->getMouthSpr()->getNumberOfRunningActions(), 0u);
}

// Traces the cycle as first delay, blink, pause, blink. The first blink starts at 60 and ends at
// 72, the pause of 2 s puts the next at 192, the pause of 0 s puts one directly behind it at 204,
// then 396 and 468 follow. All five fit into the 480 recorded frames.
TEST_F(IkemenTest, FirstBlinkAfterOneSecondThenPausesOfWholeSeconds) {
    useBlinkPauses({2, 0, 3, 1});
    eng::RefPtr<Ikemen> rig = standing();
    std::vector<std::string> shown = shownEachFrame(rig->getEyeSpr(), 60 * 8, stepper());

    EXPECT_EQ(shown[0], kOpenEyes);
    EXPECT_EQ(shown[57], kOpenEyes);
    // A blink lasts 0.2 s (two frames of 0.1 s); the pauses after the blinks are 2, 0, 3, 1 s.
    expectFramesNear(startsOf(shown, kClosedEyes), {60, 60 + 12 + 120, 192 + 12, 204 + 12 + 180, 396 + 12 + 60});
    // Between blinks the eyes are open.
    EXPECT_EQ(shown[100], kOpenEyes);
    // Frame 301 lies in the 3 s pause, which runs from 216 to 396.
    EXPECT_EQ(shown[300], kOpenEyes);
}

// The two parts of a set change take effect at different times: the sprite gets the new set's
// first frame at once, while the running blink goes on with the frames it started with. A new set
// is picked up when the next blink begins.
TEST_F(IkemenTest, EyeSetChangedMidBlinkFinishesThatBlinkWithTheOldSet) {
    useBlinkPauses({1});
    eng::RefPtr<Ikemen> rig = standing();
    step(63);  // inside the first blink, on its closed frame
    ASSERT_EQ(rig->getEyeSpr()->getShownName(), kClosedEyes);

    rig->changeEyeAnime(2);
    EXPECT_EQ(rig->getEyeAnimeNameNo(), 2);
    EXPECT_EQ(rig->getEyeSpr()->getShownName(), kSet2ClosedEyes);  // the new set's first frame at once

    // Recording starts after step 63, so an absolute frame f is entry f − 63 when counted from 1.
    // The old blink ends at 72 and its 1 s pause at 132, which is 69 here.
    std::vector<std::string> shown = shownEachFrame(rig->getEyeSpr(), 150, stepper());
    // The running blink ends on the old set's open eyes and rests there for the pause of 1 s.
    EXPECT_EQ(shown[20], kOpenEyes);
    // The following blinks (at 132 and 210) play set 2 from its first frame.
    std::vector<int> starts = startsOf(shown, kSet2ClosedEyes);
    // The leading 1 is the set 2 frame put up by changeEyeAnime itself, before the old blink
    // replaces it. The last two starts are 78 frames apart: 60 of pause and 18 of blink, so a set
    // 2 blink is longer than the 12 frames of set 1.
    expectFramesNear(starts, {1, 132 - 63, 210 - 63});
    // starts counts from 1 and shown from 0, so this entry is the tenth frame of the blink, well
    // inside its second picture even when the start is one frame off.
    EXPECT_EQ(shown[starts[1] + 8], kSet2HalfEyes);
    EXPECT_EQ(shown[120], kSet2OpenEyes);
    EXPECT_TRUE(startsOf(shown, kClosedEyes).empty());
}

// Unlike the form without a position, this one replaces the running cycle: the old one is dropped,
// so one action remains, and the new one skips the first second of waiting.
TEST_F(IkemenTest, EyeSetWithPositionMovesTheEyesAndBlinksAtOnce) {
    useBlinkPauses({3});
    eng::RefPtr<Ikemen> rig = standing();
    step(10);
    rig->changeEyeAnime(2, eng::Vec2(163.5f, 405.5f));
    EXPECT_EQ(rig->getEyeSpr()->getPosition(), eng::Vec2(163.5f, 405.5f));
    EXPECT_EQ(rig->getEyeSpr()->getNumberOfRunningActions(), 1u);
    step(8);
    EXPECT_EQ(rig->getEyeSpr()->getShownName(), kSet2HalfEyes);  // no initial delay
    // That makes 38 steps since the change, past the 18 frames of the blink and inside the 3 s
    // pause, so the eyes must rest open.
    step(30);
    EXPECT_EQ(rig->getEyeSpr()->getShownName(), kSet2OpenEyes);
}

// One turn takes 3 × 6 = 18 frames, which puts the resting frame at 1, 19, 37 and 55 and the third
// frame 12 later, at 13, 31 and 49. There is no gap between turns, unlike the blink cycle with its
// pauses.
TEST_F(IkemenTest, TalkingCycleRepeatsWithoutPauseAndNeverPilesUp) {
    eng::RefPtr<Ikemen> rig = standing();
    rig->startMouth();
    std::vector<std::string> shown = shownEachFrame(rig->getMouthSpr(), 60, stepper());
    // Three frames of 0.1 s, again and again.
    expectFramesNear(startsOf(shown, kRestingMouth), {1, 19, 37, 55});
    expectFramesNear(startsOf(shown, "C_001_002_003"), {13, 31, 49});

    // Starting while already talking must not add a second action, or two cycles would set frames
    // on the same sprite in turn.
    rig->startMouth();
    rig->startMouth();
    step(40);
    EXPECT_EQ(rig->getMouthSpr()->getNumberOfRunningActions(), 1u);
}

TEST_F(IkemenTest, StopMouthAlwaysEndsOnTheRestingFrameOfTheCurrentSet) {
    eng::RefPtr<Ikemen> rig = standing();
    // The call sets the resting frame even with no cycle to stop, which matters here because a new
    // rig shows a different mouth frame.
    rig->stopMouth();  // not talking
    EXPECT_EQ(rig->getMouthSpr()->getShownName(), kRestingMouth);

    rig->startMouth();
    // The mouth only has to be off its resting frame at this point. Otherwise the check after
    // stopMouth() would pass without proving anything, hence the ASSERT.
    step(10 + 6);  // on the second frame
    ASSERT_NE(rig->getMouthSpr()->getShownName(), kRestingMouth);
    rig->stopMouth();
    EXPECT_EQ(rig->getMouthSpr()->getShownName(), kRestingMouth);
    step(60);
    EXPECT_EQ(rig->getMouthSpr()->getShownName(), kRestingMouth);
    EXPECT_EQ(rig->getMouthSpr()->getNumberOfRunningActions(), 0u);

    // The resting frame is looked up by the set number at the time of the stop, so after a change
    // to set 2 it must come from set 2.
    rig->changeMouthAnime(2, eng::Vec2(162.5f, 363.5f));
    rig->startMouth();
    step(20);
    rig->stopMouth();
    EXPECT_EQ(rig->getMouthSpr()->getShownName(), kSet2RestingMouth);
}

// The mouth differs from the eyes here: a change with a position moves the sprite but does not
// restart its cycle. The turn begun with set 1 has about 15 of its 18 frames left after step(3),
// and the rest of the 60 recorded frames belong to set 2.
TEST_F(IkemenTest, MouthSetWithPositionLeavesTheTalkingCycleRunning) {
    eng::RefPtr<Ikemen> rig = standing();
    rig->startMouth();
    step(3);
    rig->changeMouthAnime(2, eng::Vec2(162.5f, 363.5f));
    EXPECT_EQ(rig->getMouthAnimeNameNo(), 2);
    EXPECT_EQ(rig->getMouthSpr()->getPosition(), eng::Vec2(162.5f, 363.5f));
    EXPECT_EQ(rig->getMouthSpr()->getNumberOfRunningActions(), 1u);
    // The current turn ends with set 1, the following turns use set 2.
    std::vector<std::string> shown = shownEachFrame(rig->getMouthSpr(), 60, stepper());
    EXPECT_FALSE(startsOf(shown, "C_002_002_002").empty());
    // Compares just the part of the name that the set 2 frames share, so the check does not depend
    // on where in its turn the cycle stands at the end.
    EXPECT_EQ(shown.back().substr(0, 6), "C_002_");
}

TEST_F(IkemenTest, FaceChangeKeepsTheSpriteSizeAndTheEyesAndMouthInPlace) {
    struct Case {
        int base, body;  // body 0: the one-argument form
        const char* picture;
    };
    // The cases run on one rig, so each change starts from the picture left by the case before it.
    // The last one uses the one-argument form, which ends on body 1.
    const Case cases[] = {{1, 2, "C_001_000_002.png"}, {1, 3, "C_001_000_003.png"}, {6, 0, "C_006_000_001.png"}};
    eng::RefPtr<Ikemen> rig = standing();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        if (c.body)
            rig->changeFace(c.base, c.body);
        else
            rig->changeFace(c.base);
        eng::Sprite* face = rig->getFaceSpr();
        EXPECT_EQ(face->getShownName(), c.picture);
        // Size and texture rectangle must not follow the new picture. The eyes and mouth are
        // children of the face, so a different size would shift the face against its anchor and
        // carry them along.
        EXPECT_EQ(face->getContentSize(), eng::Size(320, 480));
        EXPECT_EQ(face->getTextureRect(), eng::Rect(0, 0, 320, 480));
        EXPECT_EQ(face->getPosition(), eng::Vec2(160, 480));
        EXPECT_EQ(rig->getEyeSpr()->getPosition(), eng::Vec2(159.5f, 404.5f));
        EXPECT_EQ(rig->getMouthSpr()->getPosition(), eng::Vec2(155.5f, 365.5f));
    }
}

// Visibility and opacity are separate states: dispIkemen switches the first and leaves the second
// alone. Showing the rig again therefore must not undo setOpacity(), which makes all three sprites
// fully transparent.
TEST_F(IkemenTest, TransparentRigStaysInvisibleWhenShownButKeepsBlinking) {
    useBlinkPauses({0});
    eng::RefPtr<Ikemen> rig = standing();
    rig->setOpacity();
    rig->dispIkemen(false);
    rig->dispIkemen(true);
    for (eng::Node* part : {static_cast<eng::Node*>(rig->getFaceSpr()), static_cast<eng::Node*>(rig->getEyeSpr()),
                            static_cast<eng::Node*>(rig->getMouthSpr())}) {
        EXPECT_TRUE(part->isVisible());
        EXPECT_EQ(part->getOpacity(), 0);
    }
    eng::RefPtr<eng::RenderTexture> target = eng::RenderTexture::create();
    target->drawRunningScene();
    // Window pixel (320, 700) is layer point (160, 350), on the face below the mouth. The next one
    // lies on the eyes. Opaque black means that nothing was drawn over the background at either
    // point.
    EXPECT_EQ(target->getPixel(320, 700), (eng::Color4B{0, 0, 0, 255}));
    EXPECT_EQ(target->getPixel(int(159.5f * 2), 404 * 2), (eng::Color4B{0, 0, 0, 255}));

    // The first blink starts at 60 whether or not the eyes can be seen, so three steps later they
    // are closed.
    step(63);
    EXPECT_EQ(rig->getEyeSpr()->getShownName(), kClosedEyes);

    rig->fadeIn();
    // One step more than a second, so that a fade of 1 s has certainly reached its end value.
    step(61);
    EXPECT_EQ(rig->getFaceSpr()->getOpacity(), 255);
    EXPECT_EQ(rig->getEyeSpr()->getOpacity(), 255);
    EXPECT_EQ(rig->getMouthSpr()->getOpacity(), 255);
    target->drawRunningScene();
    EXPECT_EQ(target->getPixel(320, 700), faceColor("C_001_000_001.png"));
}

TEST_F(IkemenTest, HiddenRigShowsNothingAndShownAgainShowsEverything) {
    eng::RefPtr<Ikemen> rig = standing();
    eng::RefPtr<eng::RenderTexture> target = eng::RenderTexture::create();
    rig->dispIkemen(false);
    target->drawRunningScene();
    EXPECT_EQ(target->getPixel(int(159.5f * 2), int(404.5f * 2)), (eng::Color4B{0, 0, 0, 255}));
    rig->dispIkemen(true);
    target->drawRunningScene();
    // The eyes are drawn at their place on the face: face (0, 0) is window (0, 0) here.
    EXPECT_EQ(target->getPixel(int(159.5f * 2), int(404.5f * 2)), frameColor(kOpenEyes));
    EXPECT_EQ(target->getPixel(int(155.5f * 2), int(365.5f * 2)), frameColor(kTalkingMouth));
    // Height 385 is halfway between the eyes at 404.5 and the mouth at 365.5, so the face itself
    // must show there.
    EXPECT_EQ(target->getPixel(int(159.5f * 2), int(385 * 2)), faceColor("C_001_000_001.png"));
}

TEST_F(IkemenTest, FadeOutEndsBothCyclesAndFadeInDoesNotRestartThem) {
    useBlinkPauses({0});
    eng::RefPtr<Ikemen> rig = standing();
    rig->startMouth();
    // With pauses of 0 s the eyes blink without a break from frame 60, so both cycles are running
    // when the fade begins.
    step(70);
    rig->fadeOut();
    step(61);
    for (eng::Node* part : {static_cast<eng::Node*>(rig->getFaceSpr()), static_cast<eng::Node*>(rig->getEyeSpr()),
                            static_cast<eng::Node*>(rig->getMouthSpr())}) {
        EXPECT_EQ(part->getOpacity(), 0);
        EXPECT_EQ(part->getNumberOfRunningActions(), 0u);
    }
    // The names are noted after the fade has ended, because the cycles may stop on whichever frame
    // they had reached. The three seconds after fadeIn() would hold many blinks and talking turns
    // if either cycle had come back.
    std::string eyes = rig->getEyeSpr()->getShownName();
    std::string mouth = rig->getMouthSpr()->getShownName();
    rig->fadeIn();
    step(180);
    EXPECT_EQ(rig->getEyeSpr()->getOpacity(), 255);
    EXPECT_EQ(rig->getEyeSpr()->getShownName(), eyes);
    EXPECT_EQ(rig->getMouthSpr()->getShownName(), mouth);
    EXPECT_EQ(rig->getEyeSpr()->getNumberOfRunningActions(), 0u);
}

TEST_F(IkemenTest, PrologueRigHidesEyesAndMouthAndItsBodyChangeLeavesTheFaceTransparent) {
    eng::RefPtr<Ikemen> rig = Ikemen::create();
    rig->initPrologue(layer);
    eng::Sprite* face = rig->getFaceSpr();
    EXPECT_EQ(face->getShownName(), "C_000_000_002.png");
    EXPECT_EQ(face->getAnchorPoint(), eng::Vec2(0.5f, 1));
    EXPECT_EQ(face->getPosition(), eng::Vec2(160, 480));
    EXPECT_EQ(rig->getEyeSpr()->getShownName(), kOpenEyes);
    EXPECT_EQ(rig->getEyeSpr()->getPosition(), eng::Vec2(140.5f, 440));
    EXPECT_EQ(rig->getMouthSpr()->getShownName(), kRestingMouth);
    EXPECT_EQ(rig->getMouthSpr()->getPosition(), eng::Vec2(157, 386));
    EXPECT_FALSE(rig->getEyeSpr()->isVisible());
    EXPECT_FALSE(rig->getMouthSpr()->isVisible());
    // Two and a half seconds are well past the first blink of a standing rig at one second.
    step(150);
    EXPECT_EQ(rig->getEyeSpr()->getShownName(), kOpenEyes);  // no blink cycle

    // Changing the body swaps the picture but leaves the face at opacity 0, so it has to be faded
    // in or made opaque before it can be seen. The eyes and mouth stay hidden.
    rig->setPrologueBody(3);
    EXPECT_EQ(face->getShownName(), "C_000_000_003.png");
    EXPECT_EQ(face->getContentSize(), eng::Size(320, 480));
    EXPECT_EQ(face->getOpacity(), 0);
    EXPECT_FALSE(rig->getEyeSpr()->isVisible());
    EXPECT_FALSE(rig->getMouthSpr()->isVisible());
}

TEST_F(IkemenTest, DroppingARigKeepsEveryCachedFrameAndAnimation) {
    eng::RefPtr<Ikemen> rig = standing();
    rig->changeEyeAnime(2);
    rig->changeMouthAnime(2);
    EXPECT_EQ(rig->getMouthSpr()->getShownName(), kSet2RestingMouth);
    // The sprites and the rig are both let go, and a frame is run, before the caches are asked.
    // The frames and animations are shared by name, so a rig must not take them out of the caches
    // when it goes.
    layer->removeAllChildren();
    rig.reset();
    step();
    for (const char* animation : {"frame_eye_1", "frame_eye_2", "frame_mouth_1", "frame_mouth_2"})
        EXPECT_NE(eng::AnimationCache::getInstance().getAnimation(animation), nullptr) << animation;
    EXPECT_NE(eng::SpriteFrameCache::getInstance().getSpriteFrameByName(kOpenEyes), nullptr);
    EXPECT_NE(eng::SpriteFrameCache::getInstance().getSpriteFrameByName(kTalkingMouth), nullptr);
}

// The set number is not checked when it is set. The lookup happens when a cycle builds its next
// turn, which is why the eyes, whose cycle is already waiting for its first blink, still meet set
// 9.
TEST_F(IkemenTest, MissingAnimationSetStopsItsCycleWithALogLine) {
    eng::LogCapture log;
    eng::RefPtr<Ikemen> rig = standing();
    rig->setEyeAnimeNameNo(9);
    rig->setMouthAnimeNameNo(9);
    rig->startMouth();
    step(120);
    // Exactly one line in 120 frames shows that the cycle ends after the failed lookup and does
    // not try again on every frame.
    EXPECT_EQ(log.count("animation 'frame_eye_9' is not loaded"), 1u);
    EXPECT_EQ(log.count("animation 'frame_mouth_9' is not loaded"), 1u);
    EXPECT_EQ(rig->getEyeSpr()->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(rig->getMouthSpr()->getNumberOfRunningActions(), 0u);
}

// A cycle whose turns last 0 s could start turn after turn within a single frame. The rig has to
// notice the zero duration and end the cycle, as it does for a set that is not loaded.
TEST_F(IkemenTest, AnimationSetThatTakesNoTimeStopsItsCycleWithALogLine) {
    eng::RefPtr<Ikemen> rig = standing();
    eng::SpriteFrame* resting = eng::SpriteFrameCache::getInstance().getSpriteFrameByName(kRestingMouth);
    // One frame with a delay of 0 gives an animation of no length. The same object is registered
    // under an eye name and a mouth name, so both cycles meet it.
    eng::RefPtr<eng::Animation> instant = eng::Animation::createWithSpriteFrames({resting}, 0);
    eng::AnimationCache::getInstance().addAnimation(instant, "frame_mouth_8");
    eng::AnimationCache::getInstance().addAnimation(instant, "frame_eye_8");
    eng::LogCapture log;
    rig->setMouthAnimeNameNo(8);
    rig->setEyeAnimeNameNo(8);
    // Pauses of 0 s take away the last thing that could give a blink turn any length.
    useBlinkPauses({0, 0, 0});
    rig->startMouth();
    step(120);
    EXPECT_EQ(log.count("animation 'frame_mouth_8' takes no time"), 1u);
    EXPECT_EQ(log.count("animation 'frame_eye_8' takes no time"), 1u);
    EXPECT_EQ(rig->getEyeSpr()->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(rig->getMouthSpr()->getNumberOfRunningActions(), 0u);
}
