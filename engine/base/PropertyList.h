#pragma once

#include <string>

#include "engine/base/Value.h"

namespace eng {

// Property lists: XML (version 1.0) and, for reading, binary ("bplist00", see
// BinaryPropertyList). Reading turns every scalar (string, integer, real, true, false, date,
// data) into text; writing produces XML, with strings for every scalar.
class PropertyList {
public:
    // Deepest nesting of dictionaries and arrays accepted; deeper files are refused as broken.
    static constexpr int kMaxContainerDepth = 64;

    // The root dictionary of the file. A file that is missing, unreadable, not XML, not a plist,
    // has a non-dictionary root or absurd nesting gives an empty dictionary and one log line.
    static ValueMap readDictionary(const std::string& path);
    static ValueMap parseDictionary(const std::string& contents, const std::string& nameForLog);

    // Like readDictionary, but tells whether the file existed and parsed (for callers that keep
    // a broken file aside instead of overwriting it).
    enum class ReadStatus { Ok, Missing, Broken };
    static ValueMap readDictionary(const std::string& path, ReadStatus& status);
    static ValueMap parseDictionary(const std::string& contents, const std::string& nameForLog, ReadStatus& status);

    static std::string serialize(const ValueMap& root);
    // Atomic replacement (temporary file in the same folder, flush, rename). On failure the old
    // file stays and false is returned.
    static bool writeDictionary(const ValueMap& root, const std::string& path);
};

}  // namespace eng
