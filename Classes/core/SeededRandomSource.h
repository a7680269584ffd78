#pragma once

#include <random>

#include "core/RandomSource.h"

// A reproducible uniform 32-bit source (Mersenne Twister): tests, headless runs and --seed.
class SeededRandomSource : public RandomSource {
public:
    explicit SeededRandomSource(uint32_t seed) : _engine(seed) {}
    uint32_t next() override { return static_cast<uint32_t>(_engine()); }

private:
    std::mt19937 _engine;
};
