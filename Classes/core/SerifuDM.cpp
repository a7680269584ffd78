/*
 * Finds speech lines in the master table: by id, or at random among the lines of one id set whose
 * band matches the player's current love exactly.
 */
#include "SerifuDM.h"

#include <vector>

#include "core/LoveBand.h"

namespace {
const int kLastEverydayId = 699;
const int kFirstSecondSetId = 100000;
}  // namespace

SerifuDM::SerifuDM() : MasterTableDM("serifu") {}

eng::RefPtr<SerifuDM> SerifuDM::create() {
    eng::RefPtr<SerifuDM> table(new SerifuDM());
    table->init(localisedName("SerifuItem"));
    return table;
}

const eng::ValueMap* SerifuDM::getSerifuInfo(int id) const {
    return findFirst("id", id);
}

const eng::ValueMap* SerifuDM::getSerifuInfo1() const {
    return pickInBand(false);
}

const eng::ValueMap* SerifuDM::getSerifuInfo2() const {
    return pickInBand(true);
}

const eng::ValueMap* SerifuDM::pickInBand(bool secondSet) const {
    int love = currentLove();
    std::vector<const eng::ValueMap*> matches;
    for (const eng::Value& entry : getRecords()) {
        const eng::ValueMap& record = entry.asValueMap();
        // Both fields are needed to place a line; unlike in VoiceDM, a record without a band is
        // left out.
        if (!hasKey(record, "id") || !hasKey(record, "love")) continue;
        int id = intOf(record, "id");
        // The sets do not touch: 699 is an everyday line, 100000 a second-set line, and an id
        // between them is in neither.
        bool inSet = secondSet ? id >= kFirstSecondSetId : id <= kLastEverydayId;
        if (inSet && LoveBand::fitsExactly(intOf(record, "love"), love)) matches.push_back(&record);
    }
    return pickRandom(matches);
}
