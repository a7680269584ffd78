#pragma once

#include <optional>
#include <string>

#include "engine/base/Value.h"

namespace fuzz {

// Writes a dictionary as a binary property list ("bplist00"), the way a resource compiler does
// (texts as ASCII strings, or UTF-16 when they hold other characters; keys of the same text
// shared), so that the engine's reader can be checked against values of any shape. nullopt when
// a text is not valid UTF-8, which the binary form cannot hold.
class BinaryListWriter {
public:
    static std::optional<std::string> write(const eng::ValueMap& root);
};

}  // namespace fuzz
