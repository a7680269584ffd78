#pragma once

#include <string>
#include <vector>

#include "engine/base/Value.h"

// Property-list texts for test fixtures.
class FixturePlist {
public:
    // A master table: a root dictionary with one array of records under rootKey.
    static std::string table(const std::string& rootKey, const std::vector<eng::ValueMap>& records);
    static std::string dictionary(const eng::ValueMap& root);
};
