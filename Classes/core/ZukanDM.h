#pragma once

#include "SaveFileOf.h"

// The namako encyclopedia save file: "ZukanID_<namako id>" holds the count held (0 … 9999).
class ZukanDM : public SaveFileOf<ZukanDM> {
public:
    static constexpr const char* kBaseName = "ZukanItem";

private:
    friend SaveFileOf<ZukanDM>;
    ZukanDM() = default;
};
