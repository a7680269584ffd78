#pragma once

#include <map>
#include <string>
#include <variant>
#include <vector>

namespace eng {

class Value;
using ValueVector = std::vector<Value>;
using ValueMap = std::map<std::string, Value>;

// What the property-list reader produces: text, an array or a dictionary (or nothing).
// Every scalar of a file is text; the conversions below are the engine's text-to-number rules.
class Value {
public:
    enum class Type { Null, String, Vector, Map };

    Value() = default;
    Value(const char* s) : _v(std::string(s)) {}
    Value(std::string s) : _v(std::move(s)) {}
    Value(ValueVector v) : _v(std::move(v)) {}
    Value(ValueMap m) : _v(std::move(m)) {}
    // Numbers and flags are stored as their decimal text ("%d", flags "0"/"1").
    explicit Value(int i) : _v(std::to_string(i)) {}
    explicit Value(bool b) : _v(std::string(b ? "1" : "0")) {}

    Type getType() const { return static_cast<Type>(_v.index()); }
    bool isNull() const { return getType() == Type::Null; }
    bool isString() const { return getType() == Type::String; }
    bool isVector() const { return getType() == Type::Vector; }
    bool isMap() const { return getType() == Type::Map; }

    // Text of a string value; "" for anything else.
    const std::string& asString() const;
    // Leading decimal digits (optional sign, leading spaces skipped), 0 when there are none;
    // values beyond the int range are clamped.
    int asInt() const;
    // Leading decimal number as float (strtof rules), 0 when there is none.
    float asFloat() const;
    double asDouble() const;
    // false for "", "0" and "false"; true for any other text. false for non-strings.
    bool asBool() const;

    // Empty containers for values of another type.
    const ValueVector& asValueVector() const;
    const ValueMap& asValueMap() const;
    ValueVector& asValueVector();
    ValueMap& asValueMap();

    bool operator==(const Value&) const = default;

private:
    std::variant<std::monostate, std::string, ValueVector, ValueMap> _v;
};

// Text-to-number rules shared with Value (also used on plain strings).
int textToInt(const std::string& text);
float textToFloat(const std::string& text);
double textToDouble(const std::string& text);
bool textToBool(const std::string& text);

}  // namespace eng
