#pragma once

#include <string>

#include "engine/base/Value.h"

namespace eng {

// XML property lists (version 1.0). Reading turns every scalar element (string, integer, real,
// true, false, date, data) into text; writing produces strings for every scalar.
class PropertyList {
public:
    // The root dictionary of the file. A file that is missing, unreadable, not XML, not a plist,
    // has a non-dictionary root or absurd nesting gives an empty dictionary and one log line.
    static ValueMap readDictionary(const std::string& path);
    static ValueMap parseDictionary(const std::string& xml, const std::string& nameForLog);

    // Like readDictionary, but tells whether the file existed and parsed (for callers that keep
    // a broken file aside instead of overwriting it).
    enum class ReadStatus { Ok, Missing, Broken };
    static ValueMap readDictionary(const std::string& path, ReadStatus& status);
    static ValueMap parseDictionary(const std::string& xml, const std::string& nameForLog, ReadStatus& status);

    static std::string serialize(const ValueMap& root);
    // Atomic replacement (temporary file in the same folder, flush, rename). On failure the old
    // file stays and false is returned.
    static bool writeDictionary(const ValueMap& root, const std::string& path);
};

}  // namespace eng
