#pragma once

#include "core/MasterTableDM.h"

// Experience needed per love value ("EXP", root "exp"): the record at index L holds "point".
class ExpDM : public MasterTableDM {
public:
    static eng::RefPtr<ExpDM> create();

    // "point" of the record at that index; 0 when there is no such record.
    int getExpPoint(int level) const;

private:
    ExpDM();
};
