#pragma once

#include "core/MasterTableDM.h"

// The ikemen's speech lines ("SerifuItem", Chinese "SerifuItem_ch", root "serifu"): "id",
// band "love", "word" and coloured "keyword" entries.
class SerifuDM : public MasterTableDM {
public:
    static eng::RefPtr<SerifuDM> create();

    const eng::ValueMap* getSerifuInfo(int id) const;
    // A random everyday line (id up to 699) of the player's love band.
    const eng::ValueMap* getSerifuInfo1() const;
    // A random line of the second set (id 100000 and above) of the player's love band.
    const eng::ValueMap* getSerifuInfo2() const;

private:
    SerifuDM();
    const eng::ValueMap* pickInBand(bool secondSet) const;
};
