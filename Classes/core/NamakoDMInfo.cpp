/*
 * Finds namako by id and draws one for a catch in two steps: first a rarity from a pool that
 * shrinks as love grows, then a uniform pick among the records of that rarity.
 */
#include "NamakoDMInfo.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "GSUtil.h"

NamakoDMInfo::NamakoDMInfo() : MasterTableDM("status") {}

eng::RefPtr<NamakoDMInfo> NamakoDMInfo::create() {
    eng::RefPtr<NamakoDMInfo> table(new NamakoDMInfo());
    table->init("NamakoInfo");
    return table;
}

const eng::ValueMap* NamakoDMInfo::getNamakoInfo(int id) const {
    return findFirst("id", id);
}

int NamakoDMInfo::getRareLv(int love, bool secret) const {
    // In 64 bits: a love value read from a damaged save file must not overflow the pool.
    long long m = secret ? static_cast<long long>(love) + 50 : love;
    // Love 0 gives 100000 tickets; love 120 on the secret ground gives 100000 - 586 × 170 = 380,
    // so rarity 4 rises from 5 in 100000 to 5 in 380.
    long long pool = 100000LL - 586LL * m;
    // From m = 171 the pool would be negative; the lower bound keeps the range valid.
    int high = static_cast<int>(std::clamp<long long>(pool, 1, INT_MAX));
    int r = GSUtil::sharedGSUtil()->getRandInt(1, high);
    if (r <= 5) return 4;
    if (r <= 20) return 3;
    if (r <= 60) return 2;
    return 1;
}

int NamakoDMInfo::getIndex(int love, bool secret) const {
    int rarity = getRareLv(love, secret);
    std::vector<int> ids;
    for (const eng::Value& entry : getRecords()) {
        const eng::ValueMap& record = entry.asValueMap();
        if (hasKey(record, "rareLv") && intOf(record, "rareLv") == rarity) ids.push_back(intOf(record, "id"));
    }
    if (ids.empty()) return 0;
    return ids[GSUtil::sharedGSUtil()->getRandInt(0, static_cast<int>(ids.size()) - 1)];
}
