/*
 * Checks that the sound functions of GSUtil turn into the right calls on the audio engine, which
 * here records them instead of playing anything. The sound switches in the settings decide whether
 * a call gets through, so tests compare the recorded calls as well as the answers. The second
 * fixture adds a running scene with one node, because a volume fade is an action that moves on
 * with the frames of the main loop.
 */
#include <string>
#include <vector>

#include "GameCoreTest.h"
#include "core/FadeToVolumeOfBGM.h"
#include "core/GSUtil.h"
#include "core/GameSettings.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace {

using AudioCall = eng::RecordingAudioEngine::Call;

class SoundTest : public GameCoreTest {
protected:
    GSUtil& util() { return *GSUtil::sharedGSUtil(); }
    GameSettings& settings() { return *GameSettings::sharedSettings(); }
    std::vector<std::string> operations() {
        std::vector<std::string> names;
        // The space is added even when a call has no file, which is why some expected entries end
        // in one, such as "stopEffect ".
        for (const AudioCall& call : env.audio().calls()) names.push_back(call.operation + " " + call.file);
        return names;
    }
};

TEST_F(SoundTest, TheServiceStartsAtMusicVolume03) {
    // Fetching the service creates it if need be, and its creation sets the volume; without this
    // line the engine might not have been told yet.
    util();
    EXPECT_FLOAT_EQ(env.audio().getBackgroundMusicVolume(), 0.3f);
    EXPECT_FLOAT_EQ(util().getBGMVolume(), 0.3f);
}

TEST_F(SoundTest, SoundsAreNamedWithTheOggExtension) {
    util().preloadBGM("BGMTitle");
    util().playBGM("BGMTitle", true);
    util().preloadEffect("Sound_Tap");
    int id = util().playEffect("Sound_Tap");
    util().stopSE(id);
    util().unloadEffect("BGMTitle");
    util().stopBGM();
    util().stopAllEffect();
    EXPECT_EQ(operations(), (std::vector<std::string>{
                                "setBackgroundMusicVolume ",
                                "preloadBackgroundMusic BGMTitle.ogg",
                                "playBackgroundMusic BGMTitle.ogg",
                                "preloadEffect Sound_Tap.ogg",
                                "playEffect Sound_Tap.ogg",
                                "stopEffect ",
                                "unloadEffect BGMTitle.ogg",
                                "stopBackgroundMusic BGMTitle.ogg",
                                "stopAllEffects ",
                            }));
    EXPECT_TRUE(env.audio().callsOf("playBackgroundMusic").at(0).loop);
    EXPECT_FALSE(env.audio().callsOf("playEffect").at(0).loop);
    // Stopping the music does not ask the engine to release its data.
    EXPECT_FALSE(env.audio().callsOf("stopBackgroundMusic").at(0).releaseData);
    EXPECT_GT(id, 0);
}

TEST_F(SoundTest, EffectsOffPlaysNothingAndAnswersMinusOne) {
    settings().setSESound(false);
    EXPECT_EQ(util().playEffect("Sound_Tap"), -1);
    EXPECT_EQ(util().playEffect("Vo_01", true), -1);
    EXPECT_TRUE(env.audio().callsOf("playEffect").empty());
    // The switch is read at the time of the call, so the same service plays again without being
    // rebuilt.
    settings().setSESound(true);
    EXPECT_GT(util().playEffect("Vo_01", true), 0);
    // Index 0 is the call made after the switch went back on, as the two refused ones did not
    // reach the engine.
    EXPECT_TRUE(env.audio().callsOf("playEffect").at(0).loop);
}

TEST_F(SoundTest, MusicOffNeitherPlaysNorResumesButStillPauses) {
    util().playBGM("BGM_100", true);
    settings().setBGMSound(false);
    // Pausing has to work with music off, or a track that is already playing could not be
    // silenced.
    util().pauseBGM();
    EXPECT_TRUE(env.audio().isBackgroundMusicPaused());
    util().resumeBGM();
    util().playBGM("BGMRoom", true);
    EXPECT_TRUE(env.audio().isBackgroundMusicPaused());
    // The refused track did not replace the paused one, so BGM_100 is what resumes once music is
    // on again.
    EXPECT_EQ(env.audio().getBackgroundMusicFile(), "BGM_100.ogg");
    EXPECT_TRUE(env.audio().callsOf("resumeBackgroundMusic").empty());

    settings().setBGMSound(true);
    util().resumeBGM();
    EXPECT_TRUE(util().isPlayBGM());
}

TEST_F(SoundTest, PausingSilenceChangesNothing) {
    // Nothing has been played yet, so the pause is dropped before it reaches the engine.
    util().pauseBGM();
    EXPECT_TRUE(env.audio().callsOf("pauseBackgroundMusic").empty());
}

TEST_F(SoundTest, FadeOutStepsDownToZero) {
    util().fadeOutBGM();
    // One call lowers the volume by 0.01, here from the starting 0.3.
    EXPECT_FLOAT_EQ(util().getBGMVolume(), 0.29f);
    // Less than one step is left, so the result must stop at 0 and not become -0.006.
    util().setBGMVolume(0.004f);
    util().fadeOutBGM();
    EXPECT_FLOAT_EQ(util().getBGMVolume(), 0.0f);
}

TEST_F(SoundTest, DataInitStopsEffectsCancelsTheFirstReminderAndPreloadsTheTapSounds) {
    util().dataInit();
    std::vector<std::string> ops = operations();
    // Only the last three calls are compared, since creating the service records calls of its own
    // before them.
    EXPECT_EQ(std::vector<std::string>(ops.end() - 3, ops.end()),
              (std::vector<std::string>{"stopAllEffects ", "preloadEffect Sound_Tap.ogg",
                                        "preloadEffect Sound_Next.ogg"}));
    EXPECT_EQ(env.host().callsNamed("cancelNotification"),
              (std::vector<RecordingHost::Call>{{"cancelNotification", {"1"}}}));
}

class FadeToVolumeTest : public SoundTest {
protected:
    void SetUp() override {
        eng::RefPtr<eng::Scene> scene = eng::Scene::create();
        // The node has to belong to the running scene for the main loop to advance the actions put
        // on it.
        scene->addChild(target);
        eng::Director::getInstance().runWithScene(scene);
    }
    // Sixty frames make one second of action time.
    void runFrames(int frames) {
        for (int i = 0; i < frames; ++i) eng::Director::getInstance().mainLoop(1.0f / 60);
    }
    eng::RefPtr<eng::Node> target = eng::Node::create();
};

TEST_F(FadeToVolumeTest, FadesFromTheVolumeAtStartAndPausesAtTheEnd) {
    util().playBGM("BGM_100", true);
    // Set before the action starts, because the fade begins from the volume it finds at that
    // moment.
    util().setBGMVolume(1.0f);
    target->runAction(FadeToVolumeOfBGM::create(1.0f, 0.0f, true));
    // Half a second of a one-second fade from 1 to 0 should give 0.5. One frame changes the volume
    // by about 0.017, so the tolerance allows for being one frame off.
    runFrames(30);
    EXPECT_NEAR(util().getBGMVolume(), 0.5f, 0.02f);
    EXPECT_TRUE(util().isPlayBGM());
    // This makes 61 frames, one more than the second needs, so that rounding in 1/60 cannot leave
    // the fade just short of its end.
    runFrames(31);
    EXPECT_FLOAT_EQ(util().getBGMVolume(), 0.0f);
    EXPECT_TRUE(env.audio().isBackgroundMusicPaused());
    EXPECT_EQ(target->getNumberOfRunningActions(), 0u);

    // The next music starts at the faded volume unless the screen sets it first.
    util().playBGM("BGMRoom", true);
    EXPECT_FLOAT_EQ(env.audio().callsOf("playBackgroundMusic").back().musicVolume, 0.0f);
}

TEST_F(FadeToVolumeTest, WithoutThePauseFlagTheMusicPlaysOn) {
    util().playBGM("BGM_100", true);
    target->runAction(FadeToVolumeOfBGM::create(0.5f, 1.0f, false));
    // The fade rises from the starting 0.3 and takes 30 frames; the other ten show that nothing
    // pauses the music afterwards.
    runFrames(40);
    EXPECT_FLOAT_EQ(util().getBGMVolume(), 1.0f);
    EXPECT_TRUE(util().isPlayBGM());
    EXPECT_TRUE(env.audio().callsOf("pauseBackgroundMusic").empty());
}

TEST_F(FadeToVolumeTest, StoppingEarlyStillPausesWhenAsked) {
    util().playBGM("BGM_100", true);
    eng::Action* fade = target->runAction(FadeToVolumeOfBGM::create(2.0f, 0.0f, true));
    // Ten of 120 frames bring the volume from 0.3 to about 0.275. The pause must therefore come
    // from stopping the action, and the check above 0.2 shows that stopping does not jump to the
    // target volume.
    runFrames(10);
    target->stopAction(fade);
    EXPECT_TRUE(env.audio().isBackgroundMusicPaused());
    EXPECT_GT(util().getBGMVolume(), 0.2f);
}

TEST_F(FadeToVolumeTest, ACloneFadesTheSameWay) {
    eng::RefPtr<FadeToVolumeOfBGM> fade = FadeToVolumeOfBGM::create(0.5f, 0.7f, true);
    // clone answers a more general type, so the copy is cast back before its own getters can be
    // read; the assertion guards the lines that use it.
    eng::RefPtr<FadeToVolumeOfBGM> copy = eng::dynamicRefCast<FadeToVolumeOfBGM>(fade->clone());
    ASSERT_TRUE(copy);
    EXPECT_NE(copy.get(), fade.get());
    EXPECT_FLOAT_EQ(copy->getDuration(), 0.5f);
    EXPECT_FLOAT_EQ(copy->getTargetVolume(), 0.7f);
    EXPECT_TRUE(copy->getPauseAtEnd());
}

}  // namespace
