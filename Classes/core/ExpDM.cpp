/*
 * Loads the "EXP" master table and reads one number per record, treating an index outside the
 * table as 0.
 */
#include "ExpDM.h"

ExpDM::ExpDM() : MasterTableDM("exp") {}

eng::RefPtr<ExpDM> ExpDM::create() {
    eng::RefPtr<ExpDM> table(new ExpDM());
    table->init("EXP");
    return table;
}

int ExpDM::getExpPoint(int level) const {
    const eng::ValueVector& records = getRecords();
    if (level < 0 || static_cast<size_t>(level) >= records.size()) return 0;
    return intOf(records[level].asValueMap(), "point");
}
