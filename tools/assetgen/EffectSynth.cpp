/*
 * Builds short sounds by name: make() picks a small function that layers bells, sweeps, lead
 * notes, kicks and noise in a Mixer and returns its samples. These functions call normalize()
 * last, once the layers are in, so the gains given to add() set the balance between layers and not
 * the final level. The fade-outs are computed for 22050 samples per second. The list from names()
 * and the branches of make() have to stay in step.
 */
#include "EffectSynth.h"

#include <cmath>

#include "Mixer.h"
#include "Rng.h"

namespace {

std::vector<float> tap() {
    Mixer m(0.12, false);
    m.add(0, Mixer::bell(Mixer::midi(84), 0.1, 1.2, 1.0), 0.6);
    m.add(0, Mixer::sweep(900, 500, 0.05, 3), 0.25);
    m.normalize(0.7);
    return m.samples();
}

// The second bell is seven semitones higher (88 against 81). It starts at 0.08 and lasts 0.27, so
// it ends at 0.35, the length given to the mixer.
std::vector<float> next() {
    Mixer m(0.35, false);
    m.add(0, Mixer::bell(Mixer::midi(81), 0.25, 1.0, 1.0), 0.5);
    m.add(0.08, Mixer::bell(Mixer::midi(88), 0.27, 1.0, 1.0), 0.5);
    m.normalize(0.65);
    return m.samples();
}

std::vector<float> ng() {
    // Two soft descending "bu-bu" notes, each fading out.
    Mixer m(0.45, false);
    for (int i = 0; i < 2; ++i) {
        std::vector<float> note = Mixer::lead(Mixer::midi(i == 0 ? 50 : 45), 0.2, 5, 0);
        // The level falls to 1/e, about 0.37, after 22050 × 0.07 ≈ 1544 samples. The cast comes
        // before the minus sign because negating an unsigned size_t would wrap round.
        for (size_t k = 0; k < note.size(); ++k) note[k] *= static_cast<float>(std::exp(-static_cast<double>(k) / (22050 * 0.07)));
        m.add(i * 0.18, note, 0.5);
    }
    m.normalize(0.6);
    return m.samples();
}

std::vector<float> bomb() {
    Mixer m(0.7, false);
    std::vector<float> noise = Mixer::noiseBurst(11, 0.7, 0.85);
    // With a time constant of 0.12 s the noise is down to about 0.003 after 0.7 s, so it ends
    // without an audible cut.
    for (size_t i = 0; i < noise.size(); ++i) noise[i] *= static_cast<float>(std::exp(-static_cast<double>(i) / (22050 * 0.12)));
    m.add(0, noise, 1.0);
    m.add(0, Mixer::kick(), 1.0);
    m.add(0.02, Mixer::sweep(160, 50, 0.35, 4), 0.4);
    m.normalize(0.8);
    return m.samples();
}

std::vector<float> door(bool open) {
    Mixer m(0.9, false);
    if (open) {
        // A soft creak (wobbling tone) and the swoosh of the wings.
        std::vector<float> creak = Mixer::sweep(260, 420, 0.5, 6);
        // The factor swings between 0.2 and 1.0 with a period of 2π / 0.02 ≈ 314 samples, about 70
        // times a second.
        for (size_t i = 0; i < creak.size(); ++i) creak[i] *= static_cast<float>(0.6 + 0.4 * std::sin(i * 0.02));
        m.add(0.05, creak, 0.25);
        std::vector<float> swoosh = Mixer::noiseBurst(5, 0.8, 0.96);
        // Half a sine over the whole length: 0 at the start, 1 in the middle and close to 0 at the
        // end, so the noise swells and fades without a hard edge.
        for (size_t i = 0; i < swoosh.size(); ++i) swoosh[i] *= static_cast<float>(std::sin(M_PI * i / swoosh.size()));
        m.add(0.1, swoosh, 1.2);
        m.add(0.55, Mixer::bell(Mixer::midi(79), 0.35, 1.0, 2.0), 0.25);
    } else {
        std::vector<float> swoosh = Mixer::noiseBurst(6, 0.5, 0.96);
        for (size_t i = 0; i < swoosh.size(); ++i) swoosh[i] *= static_cast<float>(std::sin(M_PI * i / swoosh.size()));
        m.add(0.0, swoosh, 1.0);
        // The thud comes at 0.45, just before the swoosh of 0.5 has run out.
        m.add(0.45, Mixer::kick(), 0.9);
        m.add(0.45, Mixer::noiseBurst(7, 0.1, 0.7), 0.3);
    }
    m.normalize(0.7);
    return m.samples();
}

std::vector<float> love() {
    Mixer m(1.0, false);
    const int notes[] = {72, 76, 79, 84, 88};
    for (int i = 0; i < 5; ++i) m.add(i * 0.07, Mixer::bell(Mixer::midi(notes[i]), 0.6, 1.5, 2.0), 0.35);
    m.add(0.35, Mixer::bell(Mixer::midi(96), 0.6, 0.8, 3.0), 0.2);
    m.normalize(0.7);
    return m.samples();
}

std::vector<float> loveGauge() {
    Mixer m(0.6, false);
    for (int i = 0; i < 6; ++i) m.add(i * 0.06, Mixer::bell(Mixer::midi(72 + i * 2), 0.15, 1.0, 1.0), 0.35);
    m.add(0, Mixer::sweep(400, 1600, 0.45, 3), 0.15);
    m.normalize(0.65);
    return m.samples();
}

std::vector<float> fanfare() {
    Mixer m(1.1, false);
    const int notes[] = {67, 72, 76, 79};
    // Three notes of 0.09 start 0.1 apart, which leaves short gaps; the long fourth note starts at
    // 0.3 together with the chord of bells.
    for (int i = 0; i < 3; ++i) m.add(i * 0.1, Mixer::lead(Mixer::midi(notes[i]), 0.09, 7, 0), 0.3);
    m.add(0.3, Mixer::lead(Mixer::midi(notes[3]), 0.5, 7, 0.01), 0.3);
    for (int n : {72, 76, 79}) m.add(0.3, Mixer::bell(Mixer::midi(n), 0.7, 1.2, 1.0), 0.15);
    m.normalize(0.7);
    return m.samples();
}

std::vector<float> warp() {
    Mixer m(1.6, false);
    m.add(0, Mixer::sweep(200, 1800, 1.4, 5), 0.3);
    std::vector<float> air = Mixer::noiseBurst(9, 1.5, 0.9);
    for (size_t i = 0; i < air.size(); ++i) air[i] *= static_cast<float>(std::sin(M_PI * i / air.size()));
    m.add(0, air, 0.8);
    // The pitches run through 84, 87, 90 and 93 twice. The last bell starts at 1.2 and ends at
    // 1.5, inside the length of 1.6.
    for (int i = 0; i < 8; ++i) m.add(0.5 + i * 0.1, Mixer::bell(Mixer::midi(84 + (i % 4) * 3), 0.3, 1.0, 3.0), 0.12);
    m.normalize(0.7);
    return m.samples();
}

// Pickups: a springy "boing" whose pitch rises with the number.
std::vector<float> pickup(int n) {
    Mixer m(0.3, false);
    double base = 500 + n * 45;
    m.add(0, Mixer::sweep(base, base * 2.2, 0.12, 2), 0.5);
    m.add(0.06, Mixer::bell(base * 2.4, 0.2, 1.0, 1.0), 0.35);
    m.normalize(0.6);
    return m.samples();
}

// Landings in the bucket: a watery plop with a little splash.
std::vector<float> biku(int n) {
    Mixer m(0.4, false);
    // n = 0 … 4 gives 700 … 460, so higher numbers sound lower. From n = 12 on f would no longer
    // be positive.
    double f = 700 - n * 60;
    m.add(0, Mixer::sweep(f, f * 0.45, 0.12, 2), 0.6);
    std::vector<float> splash = Mixer::noiseBurst(static_cast<unsigned>(20 + n), 0.25, 0.5);
    for (size_t i = 0; i < splash.size(); ++i) splash[i] *= static_cast<float>(std::exp(-static_cast<double>(i) / (22050 * 0.05)));
    m.add(0.05, splash, 0.25);
    m.normalize(0.55);
    return m.samples();
}

}  // namespace

std::vector<std::string> EffectSynth::names() {
    std::vector<std::string> out = {"Sound_Tap", "Sound_Next", "Sound_NG", "Sound_Bomb", "Sound_DoorOpen",
                                    "Sound_DoorClose", "Sound_Love", "Sound_LoveGauge", "Sound_New", "Sound_Warp"};
    for (int i = 100; i <= 109; ++i) out.push_back("Sound_Pickup" + std::to_string(i));
    for (int i = 100; i <= 104; ++i) out.push_back("Sound_Biku" + std::to_string(i));
    return out;
}

std::vector<float> EffectSynth::make(const std::string& name) {
    if (name == "Sound_Tap") return tap();
    if (name == "Sound_Next") return next();
    if (name == "Sound_NG") return ng();
    if (name == "Sound_Bomb") return bomb();
    if (name == "Sound_DoorOpen") return door(true);
    if (name == "Sound_DoorClose") return door(false);
    if (name == "Sound_Love") return love();
    if (name == "Sound_LoveGauge") return loveGauge();
    if (name == "Sound_New") return fanfare();
    if (name == "Sound_Warp") return warp();
    // The prefix is 12 characters long, so Sound_Pickup107 gives pickup(7). The rest of the name
    // has to start with a number, otherwise std::stoi throws and the empty result below is not
    // reached.
    if (name.rfind("Sound_Pickup", 0) == 0) return pickup(std::stoi(name.substr(12)) - 100);
    if (name.rfind("Sound_Biku", 0) == 0) return biku(std::stoi(name.substr(10)) - 100);
    return {};
}
