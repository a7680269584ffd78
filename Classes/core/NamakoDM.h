#pragma once

#include "core/MasterTableDM.h"

// Namako kinds ("NamakoItem", Chinese "NamakoItem_ch", root "status"): name, description,
// points and voice group per "typeno".
class NamakoDM : public MasterTableDM {
public:
    static eng::RefPtr<NamakoDM> create();

    const eng::ValueMap* getNamakoInfo(int typeno) const;

private:
    NamakoDM();
};
