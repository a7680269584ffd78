#pragma once

#include "SaveFileDM.h"

// The namako encyclopedia save file: "ZukanID_<namako id>" holds the count held (0 … 9999).
class ZukanDM : public SaveFileDM {
public:
    static eng::RefPtr<ZukanDM> create();

private:
    ZukanDM();
};
