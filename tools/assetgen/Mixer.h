#pragma once
#include <cstddef>
#include <vector>

// A mono sample buffer that instruments add notes into. In loop mode a note that runs past the
// end wraps around to the start, so the buffer loops without a seam.
class Mixer {
public:
    Mixer(double seconds, bool loop);
    std::vector<float>& samples() { return data_; }
    size_t size() const { return data_.size(); }
    double rate() const;
    void add(double startSec, const std::vector<float>& note, double gain);
    // Scales the whole buffer so that its peak is `peak`, after a gentle soft clip.
    void normalize(double peak);
    void fadeEdges(double seconds);

    // Notes (each returned as its own buffer; frequencies in Hz, lengths in seconds).
    static std::vector<float> pluck(double freq, double seconds, unsigned seed, double brightness = 0.5);
    static std::vector<float> bell(double freq, double seconds, double index = 2.0, double ratio = 3.5);
    static std::vector<float> lead(double freq, double seconds, int harmonics, double vibrato);
    static std::vector<float> pad(double freq, double seconds);
    static std::vector<float> bass(double freq, double seconds);
    static std::vector<float> kick();
    static std::vector<float> snare(unsigned seed);
    static std::vector<float> hat(unsigned seed, double seconds);
    static std::vector<float> steel(double freq, double seconds);
    static std::vector<float> sweep(double f0, double f1, double seconds, int harmonics);
    static std::vector<float> noiseBurst(unsigned seed, double seconds, double smooth);
    static double midi(double note);

private:
    std::vector<float> data_;
    bool loop_;
};
