/*
 * Loads the love table and finds the record whose "love" equals the value exactly.
 */
#include "LoveDM.h"

LoveDM::LoveDM() : MasterTableDM("love") {}

eng::RefPtr<LoveDM> LoveDM::create() {
    eng::RefPtr<LoveDM> table(new LoveDM());
    table->init("LoveInfo");
    return table;
}

const eng::ValueMap* LoveDM::getLoveInfo(int love) const {
    return findFirst("love", love);
}
