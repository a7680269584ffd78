#pragma once

#include <string>

#include "engine/base/Value.h"

namespace eng {

// The stores (the key-value store, the save files) hold one dictionary of texts, numbers written
// as decimal integers. An entry read back that is not a text, or a decimal number beyond the
// integer range, is damage from outside: each gets one log line naming the file, the key and
// what it reads as. The entries themselves are kept as they are.
class StoredValueCheck {
public:
    // The number of entries reported.
    static size_t logUnexpectedEntries(const ValueMap& values, const std::string& path);
};

}  // namespace eng
