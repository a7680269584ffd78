#pragma once
#include <string>

// The particle systems Broken, Explosion, Love, warp, light and Item: a property list each, with
// its own small texture next to it.
class ParticleArt {
public:
    static bool writeAll(const std::string& dir);
};
