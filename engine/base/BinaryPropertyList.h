#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Value.h"

namespace eng {

// Binary property lists ("bplist00", what resource compilers turn XML lists into), read into the
// same values the XML reader gives: integers, reals and dates as their text (dates as
// "YYYY-MM-DDTHH:MM:SSZ"), true and false as "1" and "0", data as base64 text, strings as UTF-8,
// arrays and dictionaries as such; a unique id (UID) as its number. Every offset, count, size and
// nesting level is checked against the file, so a damaged file is refused, never read beyond.
// Refused: other versions, null, fill and set objects, dictionary keys that are not strings,
// strings holding NUL (XML lists cannot carry one) or non-ASCII bytes in an ASCII string, and
// files whose shared objects would unfold to far more than the file holds.
class BinaryPropertyList {
public:
    // The file starts with the binary marker ("bplist", of any version).
    static bool isBinary(std::string_view bytes);
    // The root dictionary, or nullopt with the reason in `problem`.
    static std::optional<ValueMap> parseDictionary(const std::string& bytes, std::string& problem);
};

}  // namespace eng
