/*
 * Checks the audio engine on its calls, its state queries and its log lines. The recording
 * backend, which AudioEngine hands out when nothing else is installed, is tested on its call list
 * and on the playing state it keeps. The SDL backend works on files in a temporary resource
 * folder: each of its tests builds an engine of its own, and most of them play generated WAV tones
 * and ask what is loaded or playing. The resource root is shared by the whole process, so the
 * fixture puts the old one back.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/platform/sdl/SdlMixerAudioEngine.h"

using namespace eng;
namespace fs = std::filesystem;

TEST(AudioEngine, TheSilentRecordingBackendIsTheDefaultAndTheFallback) {
    AudioEngine::install(nullptr);
    EXPECT_NE(dynamic_cast<RecordingAudioEngine*>(&AudioEngine::getInstance()), nullptr);

    auto own = std::make_unique<RecordingAudioEngine>();
    // The raw pointer is taken before the move, because own is null once the engine has been
    // handed to install.
    RecordingAudioEngine* installed = own.get();
    AudioEngine::install(std::move(own));
    EXPECT_EQ(&AudioEngine::getInstance(), installed);

    AudioEngine::install(nullptr);
    EXPECT_NE(&AudioEngine::getInstance(), installed);
    EXPECT_NE(dynamic_cast<RecordingAudioEngine*>(&AudioEngine::getInstance()), nullptr);
}

TEST(RecordingAudioEngine, RecordsEveryCallWithTheMusicVolumeOfItsMoment) {
    RecordingAudioEngine audio;
    audio.preloadBackgroundMusic("BGM_100.ogg");
    // Setting the volume is recorded as a call of its own, so it takes indexes 1 and 6 in the list
    // checked below.
    audio.setBackgroundMusicVolume(0.25f);
    audio.playBackgroundMusic("BGM_100.ogg", true);
    int first = audio.playEffect("SE_tap.ogg");
    int second = audio.playEffect("SE_loop.ogg", true);
    audio.stopEffect(first);
    audio.setBackgroundMusicVolume(3.0f);
    audio.stopBackgroundMusic(true);

    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    const auto& calls = audio.calls();
    ASSERT_EQ(calls.size(), 8u);
    EXPECT_EQ(calls[0].operation, "preloadBackgroundMusic");
    // This call came before the first volume change, so its entry must hold the starting volume of
    // 1 and not the later 0.25.
    EXPECT_FLOAT_EQ(calls[0].musicVolume, 1.0f);
    EXPECT_EQ(calls[2].operation, "playBackgroundMusic");
    EXPECT_EQ(calls[2].file, "BGM_100.ogg");
    EXPECT_TRUE(calls[2].loop);
    EXPECT_FLOAT_EQ(calls[2].musicVolume, 0.25f);
    EXPECT_EQ(calls[3].file, "SE_tap.ogg");
    EXPECT_FALSE(calls[3].loop);
    EXPECT_EQ(calls[3].effectId, 1);
    EXPECT_TRUE(calls[4].loop);
    EXPECT_EQ(calls[5].operation, "stopEffect");
    EXPECT_EQ(calls[5].effectId, 1);
    EXPECT_FLOAT_EQ(calls[6].musicVolume, 1.0f) << "volume is clamped to 0…1";
    EXPECT_TRUE(calls[7].releaseData);
    EXPECT_EQ(audio.callsOf("playEffect").size(), 2u);

    audio.clearCalls();
    EXPECT_TRUE(audio.calls().empty());
    EXPECT_EQ(audio.playEffect("SE_tap.ogg"), 3) << "ids keep increasing after clearing the record";
}

TEST(RecordingAudioEngine, KeepsTheStateARealEngineWouldReport) {
    RecordingAudioEngine audio;
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.pauseBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPaused()) << "nothing to pause";

    audio.playBackgroundMusic("BGM_200.ogg", true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(audio.getBackgroundMusicFile(), "BGM_200.ogg");
    audio.pauseBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_TRUE(audio.isBackgroundMusicPaused());
    audio.resumeBackgroundMusic();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.stopBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());

    int tap = audio.playEffect("SE_tap.ogg");
    int loop = audio.playEffect("SE_loop.ogg", true);
    int other = audio.playEffect("SE_other.ogg");
    // Unloading ends the effects that use this file and leaves the others alone: loop stops, tap
    // goes on.
    audio.unloadEffect("SE_loop.ogg");
    EXPECT_TRUE(audio.isEffectPlaying(tap));
    EXPECT_FALSE(audio.isEffectPlaying(loop));
    audio.stopAllEffects();
    EXPECT_FALSE(audio.isEffectPlaying(tap));
    EXPECT_FALSE(audio.isEffectPlaying(other));
}

namespace {

// A short 16-bit mono tone as a WAV file, which SDL2_mixer decodes like the game's Ogg files.
void writeTone(const std::string& path, double seconds) {
    const uint32_t rate = 22050;
    // One second gives 22050 samples of two bytes, so 44100 data bytes; five seconds give 220500.
    const uint32_t samples = static_cast<uint32_t>(rate * seconds);
    const uint32_t dataBytes = samples * 2;
    std::ofstream out(path, std::ios::binary);
    // The bytes go out in the machine's own order, which fits the little-endian WAV format on a
    // little-endian machine.
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size leaves out the first 8 bytes of the 44-byte header, hence 36 plus the samples.
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(rate);
    // Bytes per second, then bytes per sample frame, then bits per sample: with one 16-bit channel
    // these are rate * 2, 2 and 16.
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    // A square wave: 25 samples high and 25 low make a period of 50, which at 22050 Hz is a 441 Hz
    // tone. The cast keeps the two's complement bits of -3000.
    for (uint32_t i = 0; i < samples; ++i) u16(static_cast<uint16_t>((i % 50) < 25 ? 3000 : -3000));
}

class SdlMixerAudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The last argument, 0, keeps a driver that the environment already names.
        setenv("SDL_AUDIODRIVER", "dummy", 0);  // no sound card needed when run outside CTest
        // mkdtemp replaces the X's in place, so this has to be a writable array, and the folder
        // name is read from it afterwards.
        char pattern[] = "/tmp/audio-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        savedRoot = FileUtils::getInstance().getResourceRoot();
        FileUtils::getInstance().setResourceRoot(folder);
        writeTone(folder + "/BGM_100.wav", 1.0);
        // Five seconds is long enough for an effect that does not loop to be still playing when a
        // test asks about it.
        writeTone(folder + "/SE_tap.wav", 5.0);
        std::ofstream(folder + "/SE_broken.ogg") << "not a sound";
    }
    void TearDown() override {
        FileUtils::getInstance().setResourceRoot(savedRoot);
        fs::remove_all(folder);
    }

    std::string folder;
    std::string savedRoot;
};

}  // namespace

TEST_F(SdlMixerAudioEngineTest, PlaysPausesAndStopsMusic) {
    SdlMixerAudioEngine audio;
    ASSERT_TRUE(audio.openDevice()) << "the dummy audio driver opens like a sound card";
    audio.preloadBackgroundMusic("BGM_100.wav");
    EXPECT_TRUE(audio.isMusicLoaded("BGM_100.wav"));

    audio.setBackgroundMusicVolume(0.37f);
    audio.playBackgroundMusic("BGM_100.wav", true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    // The exact value must come back. SDL2_mixer's volume has whole steps up to 128, so 0.37 would
    // turn into 47/128, about 0.367, if it were read back from the mixer.
    EXPECT_EQ(audio.getBackgroundMusicVolume(), 0.37f);
    audio.pauseBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.resumeBackgroundMusic();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.stopBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_TRUE(audio.isMusicLoaded("BGM_100.wav"));
    audio.playBackgroundMusic("BGM_100.wav", false);
    audio.stopBackgroundMusic(true);
    EXPECT_FALSE(audio.isMusicLoaded("BGM_100.wav"));

    audio.setBackgroundMusicVolume(-1.0f);
    EXPECT_EQ(audio.getBackgroundMusicVolume(), 0.0f);
}

TEST_F(SdlMixerAudioEngineTest, EffectsHaveIdsAndStopOneByOneOrAllTogether) {
    SdlMixerAudioEngine audio;
    audio.preloadEffect("SE_tap.wav");
    EXPECT_TRUE(audio.isEffectLoaded("SE_tap.wav"));
    int first = audio.playEffect("SE_tap.wav", true);
    int second = audio.playEffect("SE_tap.wav");
    int third = audio.playEffect("SE_tap.wav");
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    EXPECT_EQ(third, 3);
    EXPECT_TRUE(audio.isEffectPlaying(first));
    EXPECT_TRUE(audio.isEffectPlaying(second));

    audio.stopEffect(first);
    EXPECT_FALSE(audio.isEffectPlaying(first));
    EXPECT_TRUE(audio.isEffectPlaying(second));
    audio.stopAllEffects();
    EXPECT_FALSE(audio.isEffectPlaying(second));
    EXPECT_FALSE(audio.isEffectPlaying(third));

    // Ids are not reused after a stop, so the fourth play gets 4. It loops and cannot have ended
    // by itself when the last check runs.
    int again = audio.playEffect("SE_tap.wav", true);
    EXPECT_EQ(again, 4);
    audio.unloadEffect("SE_tap.wav");
    EXPECT_FALSE(audio.isEffectLoaded("SE_tap.wav"));
    EXPECT_FALSE(audio.isEffectPlaying(again)) << "unloading halts the effect first";
}

TEST_F(SdlMixerAudioEngineTest, MissingAndUndecodableFilesLogOnceAndPlayNothing) {
    SdlMixerAudioEngine audio;
    LogCapture capture;
    EXPECT_EQ(audio.playEffect("SE_missing.ogg"), 0);
    EXPECT_EQ(capture.count("SE_missing.ogg"), 1u);
    audio.playBackgroundMusic("BGM_missing.ogg", true);
    EXPECT_EQ(capture.count("BGM_missing.ogg"), 1u);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());

    EXPECT_EQ(audio.playEffect("SE_broken.ogg"), 0);
    EXPECT_EQ(capture.count("SE_broken.ogg"), 1u);
    EXPECT_FALSE(audio.isEffectLoaded("SE_broken.ogg"));
    // Three lines in all: one for each bad file and none from the state queries.
    EXPECT_EQ(capture.lines().size(), 3u);
}

TEST_F(SdlMixerAudioEngineTest, WithoutADeviceItLogsOnceAndStaysSilent) {
    const char* driver = getenv("SDL_AUDIODRIVER");
    // The value is copied because setenv may invalidate the pointer from getenv; from here on,
    // driver only tells whether the variable was set.
    std::string savedDriver = driver ? driver : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    {
        SdlMixerAudioEngine audio;
        LogCapture capture;
        audio.preloadBackgroundMusic("BGM_100.wav");
        audio.playBackgroundMusic("BGM_100.wav", true);
        EXPECT_EQ(audio.playEffect("SE_tap.wav"), 0);
        audio.pauseBackgroundMusic();
        audio.stopAllEffects();
        audio.setBackgroundMusicVolume(0.5f);
        EXPECT_FALSE(audio.isBackgroundMusicPlaying());
        EXPECT_EQ(audio.getBackgroundMusicVolume(), 0.5f);
        EXPECT_FALSE(audio.openDevice());
        // All the calls above, the explicit openDevice included, share one log line.
        EXPECT_EQ(capture.lines().size(), 1u);
        EXPECT_TRUE(capture.contains("sound is off"));
    }
    if (driver)
        setenv("SDL_AUDIODRIVER", savedDriver.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
}
