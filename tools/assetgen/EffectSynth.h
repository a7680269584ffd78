#pragma once
#include <string>
#include <vector>

// Short sound effects: taps, chimes, the stone burst, doors, hearts, pickups and landings.
class EffectSynth {
public:
    static std::vector<std::string> names();
    // Empty for an unknown name.
    static std::vector<float> make(const std::string& name);
};
