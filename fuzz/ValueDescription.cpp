/*
 * Turns a value tree into one line of text, with strings quoted, containers written by recursion
 * and a comma after every item: a list of null and "a" gives [null,"a",].
 */
#include "ValueDescription.h"

#include <cstdio>

namespace fuzz {

namespace {

std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        // The quote and the backslash are escaped too, so a string cannot imitate the text around
        // it. As an unsigned char, byte 0xe3 stays 227 and gives \xe3 instead of turning negative.
        if (c < 0x20 || c >= 0x7f || c == '"' || c == '\\') {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

}  // namespace

std::string describe(const eng::Value& value) {
    switch (value.getType()) {
        case eng::Value::Type::Null:
            return "null";
        case eng::Value::Type::String:
            return quoted(value.asString());
        case eng::Value::Type::Vector: {
            std::string out = "[";
            for (const eng::Value& item : value.asValueVector()) out += describe(item) + ",";
            return out + "]";
        }
        case eng::Value::Type::Map:
            return describe(value.asValueMap());
    }
    // Reached only by a type outside the cases above.
    return "?";
}

std::string describe(const eng::ValueMap& map) {
    std::string out = "{";
    for (const auto& [key, value] : map) out += quoted(key) + ":" + describe(value) + ",";
    return out + "}";
}

}  // namespace fuzz
