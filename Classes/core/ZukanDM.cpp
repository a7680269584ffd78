/*
 * Creates the save file object and initialises it before returning it.
 */
#include "ZukanDM.h"

ZukanDM::ZukanDM() : SaveFileDM("ZukanItem") {}

eng::RefPtr<ZukanDM> ZukanDM::create() {
    eng::RefPtr<ZukanDM> file(new ZukanDM());
    file->init();
    return file;
}
