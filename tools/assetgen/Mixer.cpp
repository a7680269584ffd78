/*
 * Synthesizes instrument notes and drum sounds as float sample vectors and sums them into one
 * buffer of fixed length. The generators leave that buffer alone; their result reaches it through
 * add, which places it at a time and gain. Normalizing belongs after the last add, because it
 * bends the waveform as well as scaling it, and a second call would bend it again.
 */
#include "Mixer.h"

#include <algorithm>
#include <cmath>

#include "OggWriter.h"
#include "Rng.h"

namespace {
// Taken from the writer so that durations here match the encoded audio; being a double, it also
// keeps i / kRate from being integer division.
constexpr double kRate = OggWriter::kRate;
constexpr double kTau = 6.283185307179586;

// Negative durations become zero samples, since converting a negative double to size_t is
// undefined.
size_t samplesFor(double seconds) { return static_cast<size_t>(std::max(0.0, seconds) * kRate); }

// Attack/decay envelope: linear attack, exponential decay towards the end.
double envelope(double t, double length, double attack, double decay) {
    if (t < attack) return t / attack;
    double e = std::exp(-(t - attack) / decay);
    double tail = std::min(1.0, (length - t) / 0.02);
    return e * std::max(0.0, tail);
}
}  // namespace

Mixer::Mixer(double seconds, bool loop) : data_(samplesFor(seconds), 0.0f), loop_(loop) {}

double Mixer::rate() const { return kRate; }

// Equal temperament around note 69 = 440 Hz; 12 steps double the frequency, so 81 gives 880.
double Mixer::midi(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

void Mixer::add(double startSec, const std::vector<float>& note, double gain) {
    // Also protects the modulo below from a zero divisor.
    if (data_.empty()) return;
    long long start = static_cast<long long>(startSec * kRate);
    for (size_t i = 0; i < note.size(); ++i) {
        long long pos = start + static_cast<long long>(i);
        // When looping, a note's tail past the end continues at the start, which keeps the seam
        // audible as one sound. The second modulo handles negative positions: with 1000 samples,
        // -3 becomes 997. Without looping, samples outside the buffer are dropped.
        if (loop_)
            pos = ((pos % static_cast<long long>(data_.size())) + static_cast<long long>(data_.size())) %
                  static_cast<long long>(data_.size());
        else if (pos < 0 || pos >= static_cast<long long>(data_.size()))
            continue;
        data_[static_cast<size_t>(pos)] += static_cast<float>(note[i] * gain);
    }
}

void Mixer::normalize(double peak) {
    // The tiny floor avoids dividing by zero on a silent buffer.
    float maxValue = 1e-9f;
    for (float& s : data_) {
        // Soft limiting: stacked notes are squashed rather than cut off, so 2.0 becomes about 0.95
        // while 0.1 stays near 0.09.
        s = static_cast<float>(std::tanh(s * 0.9));
        maxValue = std::max(maxValue, std::fabs(s));
    }
    float g = static_cast<float>(peak / maxValue);
    for (float& s : data_) s *= g;
}

void Mixer::fadeEdges(double seconds) {
    // Capping at half the buffer keeps the two ramps from overlapping. With n = 4 the gains from
    // each edge inward are 0, 0.25, 0.5 and 0.75.
    size_t n = std::min(samplesFor(seconds), data_.size() / 2);
    for (size_t i = 0; i < n; ++i) {
        float g = static_cast<float>(i) / static_cast<float>(n);
        data_[i] *= g;
        data_[data_.size() - 1 - i] *= g;
    }
}

// Karplus-Strong string: a ring of noise one period long is replayed and filtered on each pass, so
// the noise settles into a decaying tone. The same seed gives the same note.
std::vector<float> Mixer::pluck(double freq, double seconds, unsigned seed, double brightness) {
    std::vector<float> out(samplesFor(seconds));
    // At least two slots, so that a sample and its neighbour differ even at extreme frequencies.
    size_t period = std::max<size_t>(2, static_cast<size_t>(kRate / freq));
    std::vector<double> ring(period);
    Rng rng(seed);
    for (double& v : ring) v = rng.range(-1, 1);
    double smooth = 0.5 + 0.45 * (1 - brightness);
    double prev = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        size_t k = i % period;
        double v = ring[k];
        double next = ring[(k + 1) % period];
        // Written back for the next pass; the factor 0.996 makes the string lose energy each time
        // round.
        ring[k] = 0.996 * (smooth * v + (1 - smooth) * next);
        // This low-pass shapes only the output and isn't fed back into the ring.
        prev = 0.7 * prev + 0.3 * v;
        double tail = std::min(1.0, (out.size() - i) / (0.02 * kRate));
        out[i] = static_cast<float>(prev * tail);
    }
    return out;
}

std::vector<float> Mixer::bell(double freq, double seconds, double index, double ratio) {
    std::vector<float> out(samplesFor(seconds));
    for (size_t i = 0; i < out.size(); ++i) {
        double t = i / kRate;
        // The modulation depth fades faster than the level in longer notes, so a bright strike
        // settles towards a plain sine; after 0.5 s about 5% is left.
        double idx = index * std::exp(-t * 6);
        double v = std::sin(kTau * freq * t + idx * std::sin(kTau * freq * ratio * t));
        out[i] = static_cast<float>(v * envelope(t, seconds, 0.004, seconds * 0.35));
    }
    return out;
}

std::vector<float> Mixer::lead(double freq, double seconds, int harmonics, double vibrato) {
    std::vector<float> out(samplesFor(seconds));
    double phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = i / kRate;
        double f = freq * (1 + vibrato * std::sin(kTau * 5.5 * t) * std::min(1.0, t * 4));
        // Phase is accumulated because the frequency keeps changing; computing it from f * t would
        // distort the vibrato.
        phase += kTau * f / kRate;
        double v = 0;
        for (int h = 1; h <= harmonics; h += 2) {
            // Stops below half the sample rate, where harmonics would fold back as false tones.
            if (f * h > kRate * 0.45) break;
            v += std::sin(phase * h) / h;
        }
        double env = std::min(1.0, t / 0.015) * std::min(1.0, (seconds - t) / 0.06) * (0.75 + 0.25 * std::exp(-t * 5));
        out[i] = static_cast<float>(v * std::max(0.0, env));
    }
    return out;
}

std::vector<float> Mixer::pad(double freq, double seconds) {
    std::vector<float> out(samplesFor(seconds));
    // Slightly mistuned voices beat against each other: at 440 Hz the outer two sit about 1.3 Hz
    // below and 1.8 Hz above.
    const double detune[3] = {0.997, 1.0, 1.004};
    for (size_t i = 0; i < out.size(); ++i) {
        double t = i / kRate;
        double v = 0;
        for (double d : detune)
            for (int h = 1; h <= 6; ++h) v += std::sin(kTau * freq * d * h * t + h) / (h * h * 0.7 + 0.3);
        // Notes shorter than 0.7 s never reach full level, as the two ramps overlap.
        double env = std::min(1.0, t / 0.35) * std::min(1.0, (seconds - t) / 0.35);
        out[i] = static_cast<float>(v * std::max(0.0, env) / 6);
    }
    return out;
}

std::vector<float> Mixer::bass(double freq, double seconds) {
    std::vector<float> out(samplesFor(seconds));
    for (size_t i = 0; i < out.size(); ++i) {
        double t = i / kRate;
        double v = std::sin(kTau * freq * t) + 0.35 * std::sin(kTau * 2 * freq * t) + 0.12 * std::sin(kTau * 3 * freq * t);
        out[i] = static_cast<float>(v * envelope(t, seconds, 0.006, 0.35));
    }
    return out;
}

std::vector<float> Mixer::kick() {
    std::vector<float> out(samplesFor(0.3));
    double phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = i / kRate;
        // The pitch falls from 155 Hz towards 45 Hz, reaching about 50 Hz after 0.1 s.
        double f = 45 + 110 * std::exp(-t * 30);
        phase += kTau * f / kRate;
        out[i] = static_cast<float>(std::sin(phase) * std::exp(-t * 12));
    }
    return out;
}

std::vector<float> Mixer::snare(unsigned seed) {
    std::vector<float> out(samplesFor(0.2));
    Rng rng(seed);
    double lp = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = i / kRate;
        double n = rng.range(-1, 1);
        lp = 0.6 * lp + 0.4 * n;
        // The 185 Hz body dies away faster than the noise, leaving a rattle at the end.
        out[i] = static_cast<float>((0.8 * lp * std::exp(-t * 18)) + 0.5 * std::sin(kTau * 185 * t) * std::exp(-t * 30));
    }
    return out;
}

std::vector<float> Mixer::hat(unsigned seed, double seconds) {
    std::vector<float> out(samplesFor(seconds));
    Rng rng(seed);
    double prev = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = i / kRate;
        double n = rng.range(-1, 1);
        // Subtracting the previous draw removes low frequencies; halving brings the difference
        // back within the range of a single draw.
        out[i] = static_cast<float>((n - prev) * 0.5 * std::exp(-t * 45));
        prev = n;
    }
    return out;
}

std::vector<float> Mixer::steel(double freq, double seconds) {
    std::vector<float> out(samplesFor(seconds));
    const double partials[4][2] = {{1.0, 1.0}, {2.0, 0.5}, {2.98, 0.3}, {4.2, 0.15}};
    for (size_t i = 0; i < out.size(); ++i) {
        double t = i / kRate;
        double v = 0;
        // Higher partials fade sooner: the decay rates run from 3.5 for the first to 8.3 for the
        // last.
        for (const auto& p : partials) v += p[1] * std::sin(kTau * freq * p[0] * t) * std::exp(-t * (2 + p[0] * 1.5));
        out[i] = static_cast<float>(v * std::min(1.0, t / 0.003) * std::min(1.0, (seconds - t) / 0.03));
    }
    return out;
}

std::vector<float> Mixer::sweep(double f0, double f1, double seconds, int harmonics) {
    std::vector<float> out(samplesFor(seconds));
    double phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = i / kRate;
        double u = t / seconds;
        // Glides by equal ratios in equal times, so 200 to 800 Hz passes 400 at the midpoint. Both
        // frequencies must be positive.
        double f = f0 * std::pow(f1 / f0, u);
        phase += kTau * f / kRate;
        double v = 0;
        for (int h = 1; h <= harmonics; ++h) {
            if (f * h > kRate * 0.45) break;
            v += std::sin(phase * h) / h;
        }
        out[i] = static_cast<float>(v * std::min(1.0, t / 0.01) * std::min(1.0, (seconds - t) / 0.05));
    }
    return out;
}

// Has no envelope, so it starts and stops abruptly. A smooth of 0 gives raw noise, values nearer 1
// are duller and quieter, and 1 gives silence.
std::vector<float> Mixer::noiseBurst(unsigned seed, double seconds, double smooth) {
    std::vector<float> out(samplesFor(seconds));
    Rng rng(seed);
    double lp = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        lp = smooth * lp + (1 - smooth) * rng.range(-1, 1);
        out[i] = static_cast<float>(lp);
    }
    return out;
}
