/*
 * Filters the voice and line tables by type or id and by love band. The exact lookups use
 * fitsBandExactly(), while voiceType2() uses bandCeiling() and so also admits records of lower
 * bands. Results point into the tables passed to the constructor and nothing is copied, so those
 * tables must outlive both this object and its results, and must not be changed meanwhile.
 */
#include "tests/content/ContentLookup.h"

#include <string>

#include "tests/content/MasterData.h"

namespace content {

ContentLookup::ContentLookup(const eng::ValueVector& voices, const eng::ValueVector& serifu)
    : _voices(voices), _serifu(serifu) {}

ContentLookup::Records ContentLookup::voiceType1(int typeno, LoveBand band) const {
    Records found;
    for (const eng::Value& v : _voices) {
        const eng::ValueMap& record = v.asValueMap();
        if (!hasKey(record, "typeno") || intOf(record, "typeno") != typeno) continue;
        if (hasKey(record, "love") && !fitsBandExactly(intOf(record, "love"), band)) continue;
        found.push_back(&record);
    }
    return found;
}

ContentLookup::Records ContentLookup::voiceType2(int group, LoveBand band) const {
    // The range is built as text, as the game does: the group's decimal text followed by
    // "000" and by "999".
    const long long low = std::stoll(std::to_string(group) + "000");
    const long long high = std::stoll(std::to_string(group) + "999");
    Records found;
    for (const eng::Value& v : _voices) {
        const eng::ValueMap& record = v.asValueMap();
        if (!hasKey(record, "typeno")) continue;
        const long long typeno = intOf(record, "typeno");
        if (typeno < low || typeno > high) continue;
        if (hasKey(record, "love") && intOf(record, "love") > bandCeiling(band)) continue;
        found.push_back(&record);
    }
    return found;
}

ContentLookup::Records ContentLookup::everydayLines(LoveBand band) const { return linesOfBand(band, false); }

ContentLookup::Records ContentLookup::secondSetLines(LoveBand band) const { return linesOfBand(band, true); }

ContentLookup::Records ContentLookup::linesOfBand(LoveBand band, bool secondSet) const {
    Records found;
    for (const eng::Value& v : _serifu) {
        const eng::ValueMap& record = v.asValueMap();
        // Unlike the voice lookups, a line without "love" is left out instead of fitting every
        // band.
        if (!hasKey(record, "id") || !hasKey(record, "love")) continue;
        const int id = intOf(record, "id");
        // Ids from 700 to 99999 belong to neither set and can be reached only through serifu().
        const bool inSet = secondSet ? id >= 100000 : id <= 699;
        if (inSet && fitsBandExactly(intOf(record, "love"), band)) found.push_back(&record);
    }
    return found;
}

const eng::ValueMap* ContentLookup::serifu(int id) const {
    for (const eng::Value& v : _serifu) {
        const eng::ValueMap& record = v.asValueMap();
        if (hasKey(record, "id") && intOf(record, "id") == id) return &record;
    }
    return nullptr;
}

}  // namespace content
