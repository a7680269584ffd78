/*
 * Checks the top-level entries of a stored dictionary and logs those whose reading would differ
 * from what was stored. It changes nothing: a non-text entry is reported once without looking
 * inside it, and a text only if it is wholly a decimal integer that an int cannot hold.
 */
#include "engine/base/StoredValueCheck.h"

#include <cctype>

#include "engine/base/Log.h"

namespace eng {

namespace {

constexpr size_t kShownCharacters = 24;

// A decimal integer (blanks, a sign, digits, nothing else) that an int cannot hold.
bool isIntegerOutOfRange(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    size_t firstDigit = i;
    long long value = 0;
    bool overflow = false;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        // Adding digits stops after the limit is passed, so a very long number cannot overflow the
        // long long.
        if (!overflow) value = value * 10 + (text[i] - '0');
        overflow = overflow || value > 2147483648LL;
    }
    // Texts without digits or with anything after them, such as "12ab", are not integers and go
    // unreported.
    if (i == firstDigit || i != text.size()) return false;
    // The negative side reaches one further: "-2147483648" fits, while "2147483648" is reported
    // and reads as 2147483647.
    return overflow || (negative ? value > 2147483648LL : value > 2147483647LL);
}

}  // namespace

size_t StoredValueCheck::logUnexpectedEntries(const ValueMap& values, const std::string& path) {
    size_t reported = 0;
    for (const auto& [key, value] : values) {
        if (!value.isString()) {
            log("%s: \"%s\" is not a text; it reads as empty", path.c_str(), key.c_str());
            ++reported;
        } else if (isIntegerOutOfRange(value.asString())) {
            std::string shown = value.asString().substr(0, kShownCharacters);
            log("%s: \"%s\" = %s%s is beyond the integer range; it reads as %d", path.c_str(), key.c_str(),
                shown.c_str(), value.asString().size() > kShownCharacters ? "…" : "", value.asInt());
            ++reported;
        }
    }
    return reported;
}

}  // namespace eng
