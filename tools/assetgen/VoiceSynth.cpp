/*
 * Synthesises speech-like babble without real words. speak first plans a list of syllables grouped
 * into phrases, then walks through the samples: a pulse source with some breath noise passes three
 * parallel resonators tuned to the current vowel, and short noise bursts stand in for consonants.
 * All random choices come from one seeded generator in a fixed order, so adding or moving a draw
 * changes everything after it.
 */
#include "VoiceSynth.h"

#include <algorithm>
#include <cmath>

#include "Mixer.h"
#include "OggWriter.h"
#include "Rng.h"

namespace {

constexpr double kRate = OggWriter::kRate;
constexpr double kTau = 6.283185307179586;

struct Vowel {
    double f1, f2, f3;
};
// Male formants of a, i, u, e, o.
const Vowel kVowels[5] = {{730, 1090, 2440}, {300, 2200, 2950}, {330, 1000, 2300}, {520, 1800, 2500}, {550, 850, 2400}};

// Two-pole resonator (band pass) with a variable centre frequency.
class Resonator {
public:
    double process(double x, double freq, double bandwidth) {
        // The pole radius r stays below 1 for a positive bandwidth, which keeps the filter stable;
        // a narrower band rings longer.
        double r = std::exp(-M_PI * bandwidth / kRate);
        double c = 2 * r * std::cos(kTau * freq / kRate);
        double y = (1 - r) * x + c * y1_ - r * r * y2_;
        y2_ = y1_;
        y1_ = y;
        return y;
    }

private:
    double y1_ = 0, y2_ = 0;
};

struct Syllable {
    double start, length;
    int vowel;
    bool consonant;
    double accent;
};

}  // namespace

std::vector<float> VoiceSynth::speak(unsigned seed, double seconds) {
    Rng rng(seed);
    std::vector<Syllable> syllables;
    double t = 0.06;
    double end = std::max(0.3, seconds - 0.12);
    while (t < end - 0.1) {
        int phrase = rng.between(3, 7);
        for (int i = 0; i < phrase && t < end - 0.1; ++i) {
            double len = rng.range(0.11, 0.19);
            if (i == phrase - 1) len *= 1.5;
            // Cuts the last syllable at the planned end. For one second of sound that is 0.88,
            // which leaves a silent tail.
            len = std::min(len, end - t);
            syllables.push_back({t, len, rng.between(0, 4), rng.chance(0.7), i == 0 ? 1.12 : rng.range(0.96, 1.05)});
            t += len;
        }
        t += rng.range(0.12, 0.24);
    }
    std::vector<float> out(static_cast<size_t>(seconds * kRate), 0.0f);
    Resonator r1, r2, r3, fric;
    double phase = 0;
    double base = rng.range(112, 128);
    // The formants persist across syllables and move 0.25 % of the remaining distance per sample,
    // so vowels blend without jumps.
    double f1 = kVowels[0].f1, f2 = kVowels[0].f2, f3 = kVowels[0].f3;
    size_t current = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        double time = i / kRate;
        while (current + 1 < syllables.size() && time >= syllables[current + 1].start) ++current;
        if (syllables.empty()) break;
        const Syllable& s = syllables[current];
        double local = time - s.start;
        double gate = 0;
        if (local >= 0 && local < s.length) {
            double attack = std::min(1.0, local / 0.025), release = std::min(1.0, (s.length - local) / 0.05);
            gate = attack * release;
        }
        // Declining phrase pitch with a gentle accent on each syllable start.
        double progress = local / std::max(0.01, s.length);
        double pitch = base * s.accent * (1.08 - 0.12 * progress) * (1 + 0.012 * std::sin(kTau * 5 * time));
        // Accumulating the phase keeps the wave continuous while the pitch varies.
        phase += pitch / kRate;
        if (phase >= 1) phase -= 1;
        double glottal = phase < 0.6 ? std::sin(M_PI * phase / 0.6) : 0.0;  // Rosenberg-like pulse
        // The squared pulse averages 0.5 over 60 % of the cycle, so subtracting 0.3 removes the
        // constant offset.
        glottal = glottal * glottal - 0.3;
        double breath = rng.range(-1, 1) * 0.06;
        const Vowel& v = kVowels[s.vowel];
        double glide = 0.0025;
        f1 += (v.f1 - f1) * glide;
        f2 += (v.f2 - f2) * glide;
        f3 += (v.f3 - f3) * glide;
        double src = (glottal + breath) * gate;
        double voiced = r1.process(src, f1, 80) * 1.0 + r2.process(src, f2, 110) * 0.55 + r3.process(src, f3, 160) * 0.25;
        double consonant = 0;
        // The burst overlaps the vowel's attack, and its half-sine window starts and ends at zero
        // to avoid clicks.
        if (s.consonant && local >= 0 && local < 0.035)
            consonant = fric.process(rng.range(-1, 1), 3800, 900) * std::sin(M_PI * local / 0.035) * 0.9;
        out[i] = static_cast<float>(voiced + consonant);
    }
    Mixer normalized(0, false);
    normalized.samples() = std::move(out);
    normalized.normalize(0.7);
    return normalized.samples();
}
