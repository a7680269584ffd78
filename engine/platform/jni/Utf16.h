#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// UTF-8 <-> UTF-16 for the Java side, whose strings are UTF-16. Characters beyond U+FFFF become
// surrogate pairs; every ill-formed UTF-8 subsequence and every unpaired surrogate becomes one
// U+FFFD REPLACEMENT CHARACTER, so any input converts and nothing valid around a fault is lost.
class Utf16 {
public:
    static std::vector<uint16_t> fromUtf8(std::string_view utf8);
    static std::string toUtf8(std::span<const uint16_t> utf16);

    static constexpr char32_t replacementCharacter = 0xFFFD;
};

}  // namespace eng
