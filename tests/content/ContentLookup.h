#pragma once

#include <vector>

#include "engine/base/Value.h"
#include "tests/content/LoveBand.h"

namespace content {

// The candidate sets of the game's master-data lookups over one language's tables: what a
// random pick can return in a love band. An empty result is a lookup that comes back empty.
class ContentLookup {
public:
    using Records = std::vector<const eng::ValueMap*>;

    ContentLookup(const eng::ValueVector& voices, const eng::ValueVector& serifu);

    // Voices of exactly this "typeno" whose "love" is absent or fits the band exactly.
    Records voiceType1(int typeno, LoveBand band) const;
    // Voices with "typeno" from group·1000 to group·1000 + 999 ("N000" … "N999") whose "love" is
    // absent or at most the band's ceiling.
    Records voiceType2(int group, LoveBand band) const;
    // Everyday lines (id <= 699) and the second set (id >= 100000) fitting the band exactly.
    Records everydayLines(LoveBand band) const;
    Records secondSetLines(LoveBand band) const;
    // First line with this id; none when missing.
    const eng::ValueMap* serifu(int id) const;

private:
    Records linesOfBand(LoveBand band, bool secondSet) const;

    const eng::ValueVector& _voices;
    const eng::ValueVector& _serifu;
};

}  // namespace content
