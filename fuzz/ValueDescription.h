#pragma once

#include <string>

#include "engine/base/Value.h"

namespace fuzz {

// A readable, unambiguous text of a value tree, for the messages of failed round trips.
std::string describe(const eng::Value& value);
std::string describe(const eng::ValueMap& map);

}  // namespace fuzz
