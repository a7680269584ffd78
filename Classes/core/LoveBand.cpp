/*
 * Sorts a love value into one of three bands and tests a record's mark against that band's
 * ceiling.
 */
#include "LoveBand.h"

LoveBand::Band LoveBand::of(int love) {
    if (love < 40) return Low;
    if (love < 90) return Middle;
    return High;
}

bool LoveBand::fitsExactly(int recordLove, int love) {
    Band band = of(love);
    if (band == Low) return recordLove <= ceiling(Low);
    return recordLove == ceiling(band);
}

bool LoveBand::fitsCeiling(int recordLove, int love) {
    return recordLove <= ceiling(of(love));
}

// A mark is not the band's upper limit: love 75 is still Middle, marked 60.
int LoveBand::ceiling(Band band) {
    switch (band) {
        case Low:
            return 40;
        case Middle:
            return 60;
        case High:
            return 90;
    }
    return 40;
}
