/*
 * Maps a love value to one of three bands and tells which record values belong to each. Player
 * values and record values follow different rules: bandOf(40) is Middle, yet a record with love 40
 * fits Low, and Middle accepts only records with exactly 60.
 */
#include "tests/content/LoveBand.h"

namespace content {

LoveBand bandOf(int love) {
    if (love < 40) return LoveBand::Low;
    if (love < 90) return LoveBand::Middle;
    return LoveBand::High;
}

const char* bandName(LoveBand band) {
    switch (band) {
        case LoveBand::Low: return "low";
        case LoveBand::Middle: return "middle";
        case LoveBand::High: return "high";
    }
    return "?";
}

bool fitsBandExactly(int recordLove, LoveBand band) {
    switch (band) {
        case LoveBand::Low: return recordLove <= 40;
        case LoveBand::Middle: return recordLove == 60;
        case LoveBand::High: return recordLove == 90;
    }
    return false;
}

int bandCeiling(LoveBand band) {
    switch (band) {
        case LoveBand::Low: return 40;
        case LoveBand::Middle: return 60;
        case LoveBand::High: return 90;
    }
    return 0;
}

// Gives the smallest non-negative love that bandOf() puts in the band, so its limits must change
// together with those there.
int firstLoveOf(LoveBand band) {
    switch (band) {
        case LoveBand::Low: return 0;
        case LoveBand::Middle: return 40;
        case LoveBand::High: return 90;
    }
    return 0;
}

}  // namespace content
