/*
 * Supplies raw 32-bit draws; arc4random needs no seeding beforehand.
 */
#include "Arc4RandomSource.h"

#include <cstdlib>

uint32_t Arc4RandomSource::next() {
    return arc4random();
}
