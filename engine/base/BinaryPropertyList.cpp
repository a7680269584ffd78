/*
 * Turns the bytes of a binary property list into a ValueMap, with numbers, dates and raw data
 * stored as text. Control runs from parseDictionary to a short-lived Reader, which checks the
 * trailer, sets its two budgets and then unfolds objects recursively from the root, looking each
 * reference up in the offset table. The trailer has to be read first, because every later lookup
 * and bounds check rests on the sizes and table position taken from it. Malformed input throws
 * BadFile from whatever depth it is found at, and parseDictionary turns that into an empty result
 * with a reason.
 */
#include "engine/base/BinaryPropertyList.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/base/PropertyList.h"

namespace eng {

namespace {

// The layout: "bplist00", the objects, a table of each object's offset, and a 32-byte trailer
// (6 unused bytes, the offset size, the reference size, the object count, the root object and
// the table's offset, the last three as 8-byte big-endian numbers).
constexpr std::string_view kMarker = "bplist";
constexpr std::string_view kVersion = "00";
constexpr size_t kHeaderSize = 8;
constexpr size_t kTrailerSize = 32;

// Objects are shared by reference (one string for every key of that name), so a file can make
// its values unfold to far more than its own size. Each value and each byte of text made is
// counted against a budget a file of that size cannot need unless it is built to blow up: a
// value per byte (every reference takes one at least, and a chain of containers as deep as
// allowed besides) and the text of a shared string many times over.
constexpr size_t kTextBytesPerByte = 64;
// A flat 16 MiB on top of the per-byte share, so small files are not held to a tiny limit: a
// 1000-byte file may make 16777216 + 64000 bytes of text.
constexpr size_t kTextBytesAlways = size_t(16) << 20;

// Seconds from 1970-01-01 to 2001-01-01, where binary dates count from.
constexpr double kDateEpoch = 978307200;

// Thrown inside this file only and caught by parseDictionary; the reason is worded to be shown as
// it stands.
struct BadFile {
    std::string reason;
};

std::string hex(uint64_t value) {
    char text[24];
    std::snprintf(text, sizeof text, "0x%llx", static_cast<unsigned long long>(value));
    return text;
}

// The shortest decimal text that reads back as the same number.
std::string realText(double value) {
    char text[40];
    // Tries rising precision until the text reads back equal: 0.25 gives "0.2" at one digit, which
    // differs, then "0.25" at two. 17 digits are enough for any finite double. A NaN equals
    // nothing, so the loop runs out and the last text stands.
    for (int precision = 1; precision <= 17; ++precision) {
        std::snprintf(text, sizeof text, "%.*g", precision, value);
        if (std::strtod(text, nullptr) == value) break;
    }
    return text;
}

// Days since 1970-01-01 to a civil date (proleptic Gregorian).
void civilFromDays(int64_t days, int64_t& year, unsigned& month, unsigned& day) {
    // Moves day 0 to 0000-03-01, so that the leap day falls at the end of the counted year and
    // needs no special case. Day 0 (1970-01-01) becomes 719468: era 4, day 135080 of the era, year
    // 369 of the era, day 306 of the year.
    days += 719468;
    // Division truncates toward zero, so negative days are shifted first to round down; an era is
    // 400 years, or 146097 days.
    int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    auto dayOfEra = unsigned(days - era * 146097);
    unsigned yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Months count from March as 0. Day 306 gives index 10, which is January, day 1; January and
    // February belong to the next civil year, hence 1600 + 369 + 1 = 1970.
    unsigned monthIndex = (5 * dayOfYear + 2) / 153;
    day = dayOfYear - (153 * monthIndex + 2) / 5 + 1;
    month = monthIndex < 10 ? monthIndex + 3 : monthIndex - 9;
    year = int64_t(yearOfEra) + era * 400 + (month <= 2 ? 1 : 0);
}

std::string dateText(double secondsSince2001) {
    // Fractions of a second are dropped downward, also before 1970. The range test below is
    // written negated so that a NaN fails it too, and it comes before the cast because converting
    // an out-of-range double to an integer is undefined.
    double unixSeconds = std::floor(secondsSince2001 + kDateEpoch);
    // Years 1 to 9999, as the XML form writes them.
    if (!(unixSeconds >= -62135596800.0 && unixSeconds <= 253402300799.0))
        throw BadFile{"a date lies outside the years 1 to 9999"};
    auto seconds = int64_t(unixSeconds);
    // Rounds down for negative seconds, which keeps inDay within 0 to 86399: second -1 is day -1
    // with 86399 left, or 1969-12-31T23:59:59Z.
    int64_t days = (seconds >= 0 ? seconds : seconds - 86399) / 86400;
    int64_t inDay = seconds - days * 86400;
    int64_t year;
    unsigned month, day;
    civilFromDays(days, year, month, day);
    char text[64];
    std::snprintf(text, sizeof text, "%04lld-%02u-%02uT%02lld:%02lld:%02lldZ", static_cast<long long>(year), month,
                  day, static_cast<long long>(inDay / 3600), static_cast<long long>(inDay / 60 % 60),
                  static_cast<long long>(inDay % 60));
    return text;
}

// Takes three bytes at a time as four 6-bit digits. Missing bytes of the last group count as zero
// and their digits become '=', so the single byte "M" gives "TQ==". Empty input gives empty text.
std::string base64(std::string_view bytes) {
    static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        uint32_t group = uint32_t(uint8_t(bytes[i])) << 16;
        if (i + 1 < bytes.size()) group |= uint32_t(uint8_t(bytes[i + 1])) << 8;
        if (i + 2 < bytes.size()) group |= uint32_t(uint8_t(bytes[i + 2]));
        text += kDigits[(group >> 18) & 63];
        text += kDigits[(group >> 12) & 63];
        text += i + 1 < bytes.size() ? kDigits[(group >> 6) & 63] : '=';
        text += i + 2 < bytes.size() ? kDigits[group & 63] : '=';
    }
    return text;
}

// Expects a code point up to 0x10FFFF that is not a surrogate and does not check it; utf16ToUtf8
// sees to both. U+00E9 becomes the bytes C3 A9.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

// Big-endian UTF-16 to UTF-8; an unpaired surrogate becomes U+FFFD.
std::string utf16ToUtf8(std::string_view bytes) {
    std::string out;
    size_t units = bytes.size() / 2;
    auto unit = [&](size_t i) { return char32_t(uint8_t(bytes[2 * i]) << 8 | uint8_t(bytes[2 * i + 1])); };
    for (size_t i = 0; i < units; ++i) {
        char32_t first = unit(i);
        bool high = first >= 0xD800 && first < 0xDC00, low = first >= 0xDC00 && first < 0xE000;
        // A high surrogate counts only with a low one right after it: D83D DE00 gives 0x10000 +
        // 0xF400 + 0x200 = U+1F600. The extra step of i then skips the low half, which would
        // otherwise be read again as unpaired.
        if (high && i + 1 < units && unit(i + 1) >= 0xDC00 && unit(i + 1) < 0xE000) {
            appendUtf8(out, 0x10000 + ((first - 0xD800) << 10) + (unit(i + 1) - 0xDC00));
            ++i;
        } else {
            appendUtf8(out, high || low ? char32_t(0xFFFD) : first);
        }
    }
    return out;
}

// Reads one file, once. It keeps only a reference to the bytes, so they must outlive it. The rule
// behind its unchecked reads: a position handed between its methods never exceeds _tableAt, so
// `_tableAt - at` cannot wrap around.
class Reader {
public:
    explicit Reader(const std::string& bytes) : _bytes(bytes) {}

    ValueMap root() {
        readTrailer();
        // Both budgets are for the whole file and only shrink. They have to be set before the
        // first object is read, since they start at zero and the root itself spends a value.
        _valueBudget = _bytes.size() + PropertyList::kMaxContainerDepth;
        _textBudget = kTextBytesAlways + _bytes.size() * kTextBytesPerByte;
        Value root = object(_rootObject, 0);
        if (!root.isMap()) throw BadFile{"the root object is not a dictionary"};
        return std::move(root.asValueMap());
    }

private:
    // Big-endian, so the bytes 01 02 give 258. Nothing is checked here: callers must have shown
    // that the range lies in the file, and beyond 8 bytes the leading ones would be shifted out.
    uint64_t number(size_t at, size_t size) const {
        uint64_t value = 0;
        for (size_t i = 0; i < size; ++i) value = value << 8 | uint8_t(_bytes[at + i]);
        return value;
    }

    void readTrailer() {
        if (!BinaryPropertyList::isBinary(_bytes)) throw BadFile{"it does not start with \"bplist\""};
        if (_bytes.size() < kHeaderSize + kTrailerSize) throw BadFile{"shorter than its header and trailer"};
        if (std::string_view(_bytes).substr(kMarker.size(), kVersion.size()) != kVersion)
            throw BadFile{"version \"" + _bytes.substr(kMarker.size(), kVersion.size()) + "\" is not supported (00)"};
        size_t trailer = _bytes.size() - kTrailerSize;
        _offsetSize = uint8_t(_bytes[trailer + 6]);
        _referenceSize = uint8_t(_bytes[trailer + 7]);
        uint64_t objects = number(trailer + 8, 8), rootObject = number(trailer + 16, 8);
        uint64_t table = number(trailer + 24, 8);
        if (_offsetSize < 1 || _offsetSize > 8 || _referenceSize < 1 || _referenceSize > 8)
            throw BadFile{"offset size " + std::to_string(_offsetSize) + " or reference size " +
                          std::to_string(_referenceSize) + " is not 1 to 8"};
        if (objects == 0 || rootObject >= objects) throw BadFile{"its root object is not among its objects"};
        // The order of the tests matters: table is compared with trailer before the subtraction,
        // which could wrap, and _offsetSize is already known not to be zero. Dividing the room,
        // rather than multiplying the object count, avoids overflow with a huge count.
        if (table < kHeaderSize || table > trailer || objects > (trailer - table) / _offsetSize)
            throw BadFile{"its offset table does not lie between the objects and the trailer"};
        _objectCount = objects;
        _rootObject = rootObject;
        _tableAt = size_t(table);
    }

    // Where an object starts; every object lies between the header and the offset table.
    size_t offsetOf(uint64_t reference) const {
        if (reference >= _objectCount) throw BadFile{"a reference points past its " + std::to_string(_objectCount) + " objects"};
        uint64_t offset = number(_tableAt + size_t(reference) * _offsetSize, _offsetSize);
        // Guarantees that at least the marker byte can be read at the returned offset, which
        // object and dictionary do without a further check.
        if (offset < kHeaderSize || offset >= _tableAt)
            throw BadFile{"object " + std::to_string(reference) + " lies outside the objects"};
        return size_t(offset);
    }

    // `size` bytes at `at`, checked to end before the offset table.
    std::string_view bytesAt(size_t at, uint64_t size) const {
        if (size > _tableAt - at) throw BadFile{"an object at byte " + std::to_string(at) + " is cut short"};
        return std::string_view(_bytes).substr(at, size_t(size));
    }

    // An object's count: the marker's low four bits, or an integer object after it when they are
    // all set. `at` moves past the marker (and the integer).
    uint64_t count(size_t& at, unsigned low) const {
        // Leaves `at` on the first byte of the content. For the bytes 5F 10 14 the low bits are
        // all set, the integer object 10 announces one byte, and the count is 20. The count itself
        // is not checked against the file here; callers do that.
        ++at;
        if (low != 0xF) return low;
        std::string_view marker = bytesAt(at, 1);
        unsigned intMarker = uint8_t(marker[0]);
        if (intMarker >> 4 != 0x1 || (intMarker & 0xF) > 3)
            throw BadFile{"an object at byte " + std::to_string(at) + " has a malformed length"};
        size_t size = size_t(1) << (intMarker & 0xF);
        bytesAt(at + 1, size);
        uint64_t value = number(at + 1, size);
        at += 1 + size;
        return value;
    }

    // Charged per visit, not per stored object: a string referenced from three places costs three.
    void spendValue() {
        if (_valueBudget == 0) throw BadFile{"its shared objects unfold to more values than it can hold"};
        --_valueBudget;
    }

    // Every string and data value passes through here, dictionary keys included, so shared text is
    // paid for each time it is copied out.
    std::string text(std::string value) {
        if (value.size() > _textBudget) throw BadFile{"its shared objects unfold to more text than it can hold"};
        _textBudget -= value.size();
        if (value.find('\0') != std::string::npos) throw BadFile{"a string holds a NUL character"};
        return value;
    }

    // Unfolds one reference into a value of its own. A cycle needs no separate detection: it must
    // pass through a container, so the depth limit ends it, while the value budget ends wide
    // sharing that stays shallow. Markers not handled leave the switch and reach the throw at the
    // end.
    Value object(uint64_t reference, int depth) {
        spendValue();
        size_t at = offsetOf(reference);
        unsigned marker = uint8_t(_bytes[at]);
        unsigned high = marker >> 4, low = marker & 0xF;
        switch (high) {
            case 0x0:
                // 8 is false and 9 is true; the other markers of this group are refused.
                if (low == 0x8 || low == 0x9) return Value(low == 0x9);
                break;
            case 0x1:
                return Value(integerText(at, low));
            case 0x2:
                return Value(realText(real(at, low)));
            case 0x3:
                if (low == 0x3) return Value(dateText(real(at, 3)));
                break;
            case 0x4: {
                uint64_t size = count(at, low);
                std::string_view data = bytesAt(at, size);
                // A quick test before the encoded text is built. It leaves out a partial last
                // group (10 bytes count as 12 characters, though 16 are made), and text() then
                // charges the exact size.
                if (data.size() / 3 * 4 > _textBudget) throw BadFile{"its data unfolds to more text than it can hold"};
                return Value(text(base64(data)));
            }
            case 0x5: {
                uint64_t size = count(at, low);
                std::string_view ascii = bytesAt(at, size);
                for (char c : ascii)
                    if (uint8_t(c) > 0x7F) throw BadFile{"an ASCII string at byte " + std::to_string(at) + " holds byte " + hex(uint8_t(c))};
                return Value(text(std::string(ascii)));
            }
            case 0x6: {
                uint64_t units = count(at, low);
                // Compares by division because units * 2 could overflow for a huge count and slip
                // past the check in bytesAt.
                if (units > (_tableAt - at) / 2) throw BadFile{"a string at byte " + std::to_string(at) + " is cut short"};
                return Value(text(utf16ToUtf8(bytesAt(at, units * 2))));
            }
            case 0x8:
                if (low > 7) break;
                // The low bits hold the byte count less one, so 80 05 gives "5". bytesAt is called
                // for its bounds check, and the size of its result is the length to read; number
                // can hold no more than 8 bytes, hence the limit above.
                return Value(std::to_string(number(at + 1, bytesAt(at + 1, low + 1).size())));
            case 0xA:
                return Value(array(at, low, depth + 1));
            case 0xD:
                return Value(dictionary(at, low, depth + 1));
            default:
                break;
        }
        throw BadFile{"object " + std::to_string(reference) + " has the unsupported marker " + hex(marker)};
    }

    // 1, 2 and 4 bytes are unsigned, 8 signed; 16 only for unsigned numbers beyond the signed range.
    std::string integerText(size_t at, unsigned low) const {
        if (low > 4) throw BadFile{"an integer at byte " + std::to_string(at) + " has " + std::to_string(1u << low) + " bytes"};
        size_t size = size_t(1) << low;
        bytesAt(at + 1, size);
        if (size == 16) {
            if (number(at + 1, 8) != 0) throw BadFile{"an integer at byte " + std::to_string(at) + " exceeds 64 bits"};
            return std::to_string(number(at + 9, 8));
        }
        // The width decides the sign: one byte FF is "255", eight bytes of FF are "-1".
        uint64_t value = number(at + 1, size);
        return size == 8 ? std::to_string(int64_t(value)) : std::to_string(value);
    }

    double real(size_t at, unsigned low) const {
        if (low != 2 && low != 3) throw BadFile{"a real at byte " + std::to_string(at) + " is neither 4 nor 8 bytes"};
        size_t size = size_t(1) << low;
        bytesAt(at + 1, size);
        uint64_t bits = number(at + 1, size);
        if (size == 4) {
            // number has already put the bits in the host's order, so copying them gives the
            // float: 3F800000 is 1. Widening to double is exact, so realText later writes the
            // digits of the widened value.
            auto narrow = uint32_t(bits);
            float value;
            std::memcpy(&value, &narrow, sizeof value);
            return value;
        }
        double value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }

    // `count` references of the reference size from `at`, checked to lie before the offset table.
    uint64_t referenceAt(size_t at, uint64_t index) const {
        return number(at + size_t(index) * _referenceSize, _referenceSize);
    }

    // Reads the count and leaves `at` on the first reference. perEntry is 1 for arrays and 2 for
    // dictionaries: with 40 bytes left and 2-byte references a dictionary may have at most 10
    // entries. This check is what lets referenceAt read without one.
    size_t references(size_t& at, unsigned low, uint64_t perEntry) const {
        uint64_t entries = count(at, low);
        if (entries > (_tableAt - at) / (_referenceSize * perEntry))
            throw BadFile{"a container at byte " + std::to_string(at) + " is cut short"};
        return size_t(entries);
    }

    // The root container is at depth 1, so exactly kMaxContainerDepth levels are accepted.
    void checkDepth(int depth) const {
        if (depth > PropertyList::kMaxContainerDepth)
            throw BadFile{"nested deeper than " + std::to_string(PropertyList::kMaxContainerDepth) + " levels"};
    }

    ValueVector array(size_t at, unsigned low, int depth) {
        checkDepth(depth);
        size_t entries = references(at, low, 1);
        ValueVector values;
        // Reserving is bounded, since references has already limited the entries to what the file
        // has room for.
        values.reserve(entries);
        for (size_t i = 0; i < entries; ++i) values.push_back(object(referenceAt(at, i), depth));
        return values;
    }

    ValueMap dictionary(size_t at, unsigned low, int depth) {
        checkDepth(depth);
        size_t entries = references(at, low, 2);
        ValueMap values;
        for (size_t i = 0; i < entries; ++i) {
            uint64_t key = referenceAt(at, i);
            // Looks at the marker before unfolding the key, so that a container or number is
            // refused without being read.
            unsigned keyType = uint8_t(_bytes[offsetOf(key)]) >> 4;
            if (keyType != 0x5 && keyType != 0x6)
                throw BadFile{"a dictionary at byte " + std::to_string(at) + " has a key that is not a string"};
            std::string name = object(key, depth).asString();
            // All keys are stored before all values: with 2 entries the order is key 0, key 1,
            // value 0, value 1, so value i is at entries + i. If a key repeats, the last value
            // wins.
            values.insert_or_assign(std::move(name), object(referenceAt(at, entries + i), depth));
        }
        return values;
    }

    const std::string& _bytes;
    unsigned _offsetSize = 0;
    unsigned _referenceSize = 0;
    uint64_t _objectCount = 0;
    uint64_t _rootObject = 0;
    size_t _tableAt = 0;
    size_t _valueBudget = 0;
    size_t _textBudget = 0;
};

}  // namespace

// Input shorter than the marker gives false. The version is not looked at, so a file of another
// version is still reported as binary and is refused only when parsed.
bool BinaryPropertyList::isBinary(std::string_view bytes) {
    return bytes.substr(0, kMarker.size()) == kMarker;
}

// `problem` is written only on failure. Only BadFile is caught; anything else, such as a failed
// allocation, goes on to the caller.
std::optional<ValueMap> BinaryPropertyList::parseDictionary(const std::string& bytes, std::string& problem) {
    try {
        return Reader(bytes).root();
    } catch (const BadFile& bad) {
        problem = bad.reason;
        return std::nullopt;
    }
}

}  // namespace eng
