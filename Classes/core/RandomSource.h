#pragma once

#include <cstdint>

// A uniform source of unsigned 32-bit values. The game draws from the operating system;
// tests install a seeded source so that every draw can be replayed.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual uint32_t next() = 0;
};
