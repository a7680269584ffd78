#pragma once

#include <array>
#include <map>
#include <vector>

#include "core/MasterTableDM.h"

// Namako ("NamakoInfo", root "status"): "id", kind "typeno", rarity "rareLv" 1 … 4.
class NamakoDMInfo : public MasterTableDM {
public:
    static eng::RefPtr<NamakoDMInfo> create();

    const eng::ValueMap* getNamakoInfo(int id) const;
    // A rarity drawn for a catch: 4 (5 tickets), 3 (15), 2 (40), else 1, in a pool of
    // 100000 − 586 × love tickets; the secret fishing ground counts as 50 more love.
    int getRareLv(int love, bool secret) const;
    // The id of a namako of a drawn rarity, uniformly among them; 0 when none has that rarity.
    int getIndex(int love, bool secret) const;

private:
    static constexpr int kRarities = 4;

    NamakoDMInfo();
    // The ids of each rarity and the first record of each id, in array order, made once after
    // loading: a catch draws from them without walking the records.
    void buildIndex();

    std::array<std::vector<int>, kRarities + 1> _idsByRarity;
    std::map<int, const eng::ValueMap*> _recordById;
};
