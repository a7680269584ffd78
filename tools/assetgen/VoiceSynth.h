#pragma once
#include <vector>

// A stylised voice: formant babble with a male pitch contour, made of syllables (consonant noise,
// vowel formants, soft envelope) grouped into phrases. Lasts exactly `seconds`.
class VoiceSynth {
public:
    static std::vector<float> speak(unsigned seed, double seconds);
};
