/*
 * Loads the namako kinds in the player's language and finds one by its "typeno".
 */
#include "NamakoDM.h"

NamakoDM::NamakoDM() : MasterTableDM("status") {}

eng::RefPtr<NamakoDM> NamakoDM::create() {
    eng::RefPtr<NamakoDM> table(new NamakoDM());
    table->init(localisedName("NamakoItem"));
    return table;
}

const eng::ValueMap* NamakoDM::getNamakoInfo(int typeno) const {
    return findFirst("typeno", typeno);
}
