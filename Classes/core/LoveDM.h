#pragma once

#include "core/MasterTableDM.h"

// Love levels ("LoveInfo", root "love"): the voice type ("typeno") unlocked at each "love".
class LoveDM : public MasterTableDM {
public:
    static eng::RefPtr<LoveDM> create();

    const eng::ValueMap* getLoveInfo(int love) const;

private:
    LoveDM();
};
