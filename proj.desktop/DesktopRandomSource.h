#pragma once

#include <random>

#include "RandomSource.h"

// The game's random numbers from a fixed seed (--seed), so that a run can be replayed.
class DesktopRandomSource : public RandomSource {
public:
    explicit DesktopRandomSource(uint32_t seed) : _engine(seed) {}
    uint32_t next() override { return static_cast<uint32_t>(_engine()); }

private:
    std::mt19937 _engine;
};
