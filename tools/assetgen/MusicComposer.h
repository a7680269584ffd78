#pragma once
#include <string>
#include <vector>

// Composes the five music loops: chord progression, bass, accompaniment, a seeded melody built
// from a repeated motif, and drums. Each loop is a whole number of bars and loops seamlessly.
class MusicComposer {
public:
    // Names: BGMTitle, BGMOpening, BGMRoom, BGM_100, BGM_101. Empty for an unknown name.
    static std::vector<float> compose(const std::string& name);
    static std::vector<std::string> names();
};
