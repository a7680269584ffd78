// Synthesised sounds: audible, finite, centred on zero (no stuck offset) and not a clipped wall of
// sound; voices last exactly as long as asked; music loops fit their 8–15 s window.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tools/assetgen/EffectSynth.h"
#include "tools/assetgen/MusicComposer.h"
#include "tools/assetgen/OggWriter.h"
#include "tools/assetgen/VoiceSynth.h"

namespace {

// A fatal check here leaves only this helper, so a caller's loop still goes on to the next sound;
// the name in each message tells which one failed. The check for an empty vector also protects the
// divisions by its size.
void expectWellFormed(const std::string& name, const std::vector<float>& samples) {
    ASSERT_FALSE(samples.empty()) << name;
    double peak = 0, sum = 0, square = 0;
    for (float s : samples) {
        // Must come before the sums: a NaN compares false, so std::max would pass over it, while
        // the sum and the square would turn into NaN.
        ASSERT_TRUE(std::isfinite(s)) << name;
        peak = std::max(peak, static_cast<double>(std::fabs(s)));
        sum += s;
        square += static_cast<double>(s) * s;
    }
    double mean = sum / samples.size(), rms = std::sqrt(square / samples.size());
    EXPECT_GT(peak, 0.3) << name << " is nearly silent";
    EXPECT_LE(peak, 1.0) << name << " clips";
    EXPECT_LT(std::fabs(mean), 0.05) << name << " carries a constant offset";
    // A steady sine has an rms of about 0.71 of its peak and a square wave 1.0, so both fail; a
    // sound that fades or pauses falls below 0.6.
    EXPECT_LT(rms, peak * 0.6) << name << " is a flat wall of sound";
}

TEST(SoundTest, EveryEffectIsWellFormed) {
    for (const std::string& name : EffectSynth::names()) expectWellFormed(name, EffectSynth::make(name));
    EXPECT_TRUE(EffectSynth::make("Sound_Unknown").empty());
}

TEST(SoundTest, MusicLoopsAreWellFormedAndLastEightToFifteenSeconds) {
    ASSERT_EQ(MusicComposer::names().size(), 5u);
    for (const std::string& name : MusicComposer::names()) {
        std::vector<float> loop = MusicComposer::compose(name);
        expectWellFormed(name, loop);
        double seconds = static_cast<double>(loop.size()) / OggWriter::kRate;
        EXPECT_GE(seconds, 8.0) << name;
        EXPECT_LE(seconds, 15.0) << name;
    }
}

TEST(SoundTest, VoicesLastExactlyTheAskedTimeAndDifferBySeed) {
    for (double seconds : {0.8, 2.5, 4.25}) {
        std::vector<float> voice = VoiceSynth::speak(7, seconds);
        // The cast drops any fraction of a sample, so the expected length is rounded down.
        EXPECT_EQ(voice.size(), static_cast<size_t>(seconds * OggWriter::kRate));
        expectWellFormed("voice " + std::to_string(seconds), voice);
    }
    EXPECT_NE(VoiceSynth::speak(1, 2.0), VoiceSynth::speak(2, 2.0));
    // The same seed must give the same samples, compared one by one.
    EXPECT_EQ(VoiceSynth::speak(3, 2.0), VoiceSynth::speak(3, 2.0));
}

}  // namespace
