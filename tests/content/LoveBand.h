#pragma once

namespace content {

// The game's love bands: low L < 40, middle 40 <= L < 90, high L >= 90.
enum class LoveBand { Low, Middle, High };
constexpr LoveBand kAllBands[] = {LoveBand::Low, LoveBand::Middle, LoveBand::High};

LoveBand bandOf(int love);
const char* bandName(LoveBand band);
// Exact band rule of the everyday lines and of voice type 1: low "love" <= 40, middle = 60, high = 90.
bool fitsBandExactly(int recordLove, LoveBand band);
// Ceiling of voice type 2: 40, 60 or 90 (a lower band's voice stays available higher up).
int bandCeiling(LoveBand band);
// The love values of a band (0..39, 40..89, 90..120).
int firstLoveOf(LoveBand band);

}  // namespace content
