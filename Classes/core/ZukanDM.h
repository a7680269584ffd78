#pragma once

#include <string>

#include "core/SaveFileOf.h"
#include "engine/base/Value.h"

// The namako encyclopedia save file: "ZukanID_<namako id>" holds the count held (0 … 9999). The
// voice collection keys its entries the same way.
class ZukanDM : public SaveFileOf<ZukanDM> {
public:
    static constexpr const char* kBaseName = "ZukanItem";
    // The most of one kind the encyclopedia holds.
    static constexpr int kMaxCount = 9999;

    // The key of an entry: "ZukanID_<id>".
    static std::string keyOf(int id);
    // The count of namako `id` in a copy of the file, 0 … kMaxCount (0 when absent).
    static int countIn(const eng::ValueMap& items, int id);

private:
    friend SaveFileOf<ZukanDM>;
    ZukanDM() = default;
};
