#pragma once

// The three bands of the love value L (0 … 120): low L < 40, middle 40 ≤ L < 90, high L ≥ 90.
// Speech and voice records carry a band mark in their "love" key: 40, 60 or 90.
class LoveBand {
public:
    enum Band { Low, Middle, High };

    static Band of(int love);
    // The mark of the band exactly (everyday lines, voices by type): low accepts every mark up to
    // 40, middle only 60, high only 90.
    static bool fitsExactly(int recordLove, int love);
    // The band's ceiling (voices by group): a record of a lower band stays available higher up.
    static bool fitsCeiling(int recordLove, int love);
    static int ceiling(Band band);
};
