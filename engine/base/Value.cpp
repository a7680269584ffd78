/*
 * Implements the reading side of Value and the text-to-number rules behind it. Numeric getters
 * fetch the text through asString and pass it to the free functions, so plain strings and stored
 * values convert alike.
 */
#include "engine/base/Value.h"

#include <cctype>
#include <climits>
#include <cstdlib>

namespace eng {

namespace {
// Shared empties let the constant getters return a reference even when the value holds another
// type.
const std::string emptyString;
const ValueVector emptyVector;
const ValueMap emptyMap;
}  // namespace

int textToInt(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        value = value * 10 + (text[i] - '0');
        // Stopping just past the limit prevents overflow and still admits 2147483648, needed for
        // INT_MIN. "99999999999" stops at 9999999999 and is clamped to INT_MAX.
        if (value > static_cast<long long>(INT_MAX) + 1) break;
    }
    if (negative) value = -value;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

float textToFloat(const std::string& text) { return static_cast<float>(textToDouble(text)); }

double textToDouble(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

// The comparison is exact, so "FALSE" and "00" count as true.
bool textToBool(const std::string& text) { return !(text.empty() || text == "0" || text == "false"); }

const std::string& Value::asString() const {
    const auto* s = std::get_if<std::string>(&_v);
    return s ? *s : emptyString;
}

int Value::asInt() const { return textToInt(asString()); }
float Value::asFloat() const { return textToFloat(asString()); }
double Value::asDouble() const { return textToDouble(asString()); }
bool Value::asBool() const { return isString() && textToBool(asString()); }

const ValueVector& Value::asValueVector() const {
    const auto* v = std::get_if<ValueVector>(&_v);
    return v ? *v : emptyVector;
}

const ValueMap& Value::asValueMap() const {
    const auto* m = std::get_if<ValueMap>(&_v);
    return m ? *m : emptyMap;
}

ValueVector& Value::asValueVector() {
    // Unlike the constant overload, this one turns the value into an empty array if it held
    // anything else, discarding the old content.
    if (!isVector()) _v = ValueVector();
    return std::get<ValueVector>(_v);
}

ValueMap& Value::asValueMap() {
    if (!isMap()) _v = ValueMap();
    return std::get<ValueMap>(_v);
}

}  // namespace eng
