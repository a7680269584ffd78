/*
 * Draws a catch in two steps: getRareLv picks a rarity from a pool that shrinks as love grows, and
 * getIndex picks an id of that rarity. Both getIndex and getNamakoInfo use the index that create
 * builds once.
 */
#include "NamakoDMInfo.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "core/GSUtil.h"

NamakoDMInfo::NamakoDMInfo() : MasterTableDM("status") {}

eng::RefPtr<NamakoDMInfo> NamakoDMInfo::create() {
    eng::RefPtr<NamakoDMInfo> table(new NamakoDMInfo());
    table->init("NamakoInfo");
    // Must follow init: the index keeps pointers into the loaded records, which must not be
    // reloaded afterwards.
    table->buildIndex();
    return table;
}

void NamakoDMInfo::buildIndex() {
    for (const eng::Value& entry : getRecords()) {
        const eng::ValueMap& record = entry.asValueMap();
        // emplace leaves an existing entry alone, so the first record of a duplicate id wins.
        if (hasKey(record, "id")) _recordById.emplace(intOf(record, "id"), &record);
        if (!hasKey(record, "rareLv")) continue;
        const int rarity = intOf(record, "rareLv");
        if (rarity >= 1 && rarity <= kRarities) _idsByRarity[static_cast<size_t>(rarity)].push_back(intOf(record, "id"));
    }
}

const eng::ValueMap* NamakoDMInfo::getNamakoInfo(int id) const {
    auto found = _recordById.find(id);
    return found == _recordById.end() ? nullptr : found->second;
}

int NamakoDMInfo::getRareLv(int love, bool secret) const {
    // In 64 bits: a love value read from a damaged save file must not overflow the pool.
    long long m = secret ? static_cast<long long>(love) + 50 : love;
    // Love 120 at the secret ground gives m = 170 and a pool of 380, against 100000 at m = 0. From
    // m = 171 the result is negative; clamped to 1, it makes every draw a rarity 4.
    long long pool = 100000LL - 586LL * m;
    int high = static_cast<int>(std::clamp<long long>(pool, 1, INT_MAX));
    int r = GSUtil::sharedGSUtil()->getRandInt(1, high);
    // The limits are cumulative: 1 … 5 is rarity 4, 6 … 20 rarity 3, 21 … 60 rarity 2.
    if (r <= 5) return 4;
    if (r <= 20) return 3;
    if (r <= 60) return 2;
    return 1;
}

int NamakoDMInfo::getIndex(int love, bool secret) const {
    const std::vector<int>& ids = _idsByRarity[static_cast<size_t>(getRareLv(love, secret))];
    if (ids.empty()) return 0;
    return ids[GSUtil::sharedGSUtil()->getRandInt(0, static_cast<int>(ids.size()) - 1)];
}
