#pragma once

#include "core/RandomSource.h"

// The operating system's generator (arc4random, in glibc and bionic alike).
class Arc4RandomSource : public RandomSource {
public:
    uint32_t next() override;
};
