/*
 * Checks that PropertyList reads binary lists to the same values as their XML form, and that it
 * refuses damaged ones with a reason in the log. Valid input comes from fixture files; the rest is
 * assembled by BinaryList, which collects raw objects and lays out header, objects, offset table
 * and trailer on demand. smallListWith and nestedDictionaries build on it for one-byte damage and
 * for deep nesting. The damage test runs its table of cases through parseDictionary and expects an
 * empty map and a single log line for each.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/PropertyList.h"

using namespace eng;

namespace {

std::string fixture(const std::string& name) {
    auto contents = FileUtils::getInstance().getStringFromFile(std::string(ENGINE_FIXTURES) + "/" + name);
    // A missing fixture fails the test but does not stop it, so an empty string is returned for
    // the caller to go on with.
    EXPECT_TRUE(contents) << name;
    return contents.value_or("");
}

// Builds binary lists object by object (one-byte offsets and references), so that each damage
// can be made on purpose.
class BinaryList {
public:
    // Adds an object's bytes; its reference.
    uint8_t add(const std::string& object) {
        // A reference is the object's position in the order of adding. Callers use this to point
        // ahead: a root dictionary added first with {1, 2} refers to the next two objects.
        _objects.push_back(object);
        return uint8_t(_objects.size() - 1);
    }
    // The length goes into the low four bits of the marker, so the text may have at most 14
    // characters; 15 there means that a separate length follows. Arrays and dictionaries have the
    // same limit.
    uint8_t ascii(const std::string& text) { return add(char(0x50 | text.size()) + text); }
    uint8_t integer(uint8_t value) { return add(std::string{'\x10', char(value)}); }
    uint8_t array(const std::vector<uint8_t>& items) {
        std::string object(1, char(0xA0 | items.size()));
        for (uint8_t item : items) object += char(item);
        return add(object);
    }
    uint8_t dictionary(const std::vector<std::pair<uint8_t, uint8_t>>& entries) {
        // All key references come first and then all value references, so {{1, 2}} becomes the
        // bytes D1 01 02.
        std::string object(1, char(0xD0 | entries.size())), values;
        for (auto [key, value] : entries) object += char(key), values += char(value);
        return add(object + values);
    }
    // Puts an object at a reference added before (for references to objects added later).
    void replace(uint8_t reference, const std::string& object) { _objects[reference] = object; }

    std::string bytes(uint8_t root = 0) const {
        // Offsets are written as single bytes counted from the start of the header, so the first
        // object is at 8 and none may start beyond 255.
        std::string out = "bplist00", table;
        for (const std::string& object : _objects) {
            table += char(out.size());
            out += object;
        }
        size_t tableAt = out.size();
        out += table;
        // The trailer is 32 bytes: six zeros, the two sizes, then three eight-byte numbers.
        std::string trailer(6, '\0');
        trailer += '\x01';  // offset size
        trailer += '\x01';  // reference size
        auto number = [&trailer](uint64_t value) {
            // Numbers are written with the highest byte first.
            for (int i = 7; i >= 0; --i) trailer += char((value >> (8 * i)) & 0xFF);
        };
        number(_objects.size());
        number(root);
        number(tableAt);
        return out + trailer;
    }

private:
    std::vector<std::string> _objects;
};

// A valid list {"key": "value"} with one byte changed at `at` (counted from the end when negative).
std::string smallListWith(long at, char byte) {
    // The layout is fixed, and the positions in the damage cases depend on it: header at 0,
    // dictionary at 8, "key" at 11, "value" at 15, offset table at 21, trailer at 24, 56 bytes in
    // all.
    BinaryList list;
    list.dictionary({{1, 2}});
    list.ascii("key");
    list.ascii("value");
    std::string bytes = list.bytes();
    bytes[size_t(at < 0 ? long(bytes.size()) + at : at)] = byte;
    return bytes;
}

// `levels` dictionaries, each the value of the one before under "k", the last one empty.
std::string nestedDictionaries(int levels) {
    BinaryList list;
    uint8_t key = list.ascii("k");
    std::vector<uint8_t> dictionaries;
    // Each dictionary refers to the one after it, so empty objects reserve the references first
    // and replace fills them in below.
    for (int level = 0; level < levels; ++level) dictionaries.push_back(list.add(""));
    for (int level = 0; level < levels; ++level) {
        bool last = level + 1 == levels;
        list.replace(dictionaries[size_t(level)],
                     last ? std::string(1, '\xD0') : std::string{'\xD1', char(key), char(dictionaries[size_t(level) + 1])});
    }
    // The key took reference 0, so the root is given explicitly as the first dictionary, reference
    // 1.
    return list.bytes(dictionaries.front());
}

}  // namespace

// The same list written by a resource compiler in both forms reads to the same values: every
// scalar as the XML reader gives its text, shared keys and nesting kept.
TEST(BinaryPropertyListTest, ReadsEveryKindOfObjectAsItsXmlFormReads) {
    ValueMap fromXml = PropertyList::parseDictionary(fixture("every-kind.xml.plist"), "xml");
    ValueMap fromBinary = PropertyList::parseDictionary(fixture("every-kind.binary.plist"), "binary");
    // Two failed reads would both be empty and compare equal, so this has to be checked first.
    ASSERT_FALSE(fromXml.empty());
    EXPECT_EQ(fromBinary, fromXml);
    EXPECT_EQ(fromBinary["japanese"].asString(), "マナマコ、砂の中。");
    // These characters lie outside the basic plane and take a surrogate pair each in the UTF-16 of
    // a binary list.
    EXPECT_EQ(fromBinary["beyondBasicPlane"].asString(), "🐟𠀋");
    // This is 2^64 - 1, which would turn negative if it were held as a signed 64-bit integer.
    EXPECT_EQ(fromBinary["beyondSigned"].asString(), "18446744073709551615");
    EXPECT_EQ(fromBinary["negative"].asString(), "-12");
    EXPECT_EQ(fromBinary["tenth"].asString(), "0.1");
    EXPECT_EQ(fromBinary["yes"].asString(), "1");
    // Binary dates count seconds from the start of 2001, so this one is stored as a negative
    // number.
    EXPECT_EQ(fromBinary["beforeEpoch"].asString(), "1999-12-31T23:59:59Z");
    EXPECT_EQ(fromBinary["frames"].asValueVector().at(0).asValueMap().at("rotated").asString(), "1");
}

TEST(BinaryPropertyListTest, FilesAreReadByTheirContentsWhateverTheirName) {
    std::string path = testing::TempDir() + "binary-list-read.plist";
    ASSERT_TRUE(FileUtils::getInstance().writeFileAtomically(path, fixture("every-kind.binary.plist")));
    PropertyList::ReadStatus status;
    ValueMap read = PropertyList::readDictionary(path, status);
    EXPECT_EQ(status, PropertyList::ReadStatus::Ok);
    EXPECT_EQ(read.at("chinese").asString(), "海参图鉴");
    std::remove(path.c_str());
}

TEST(BinaryPropertyListTest, AcceptsNestingUpToTheLimitOfTheXmlReader) {
    ValueMap root = PropertyList::parseDictionary(nestedDictionaries(PropertyList::kMaxContainerDepth), "deep");
    const Value* value = &root.at("k");
    // The root is level 1 and its "k" is level 2; the loop goes down to the last permitted level,
    // whose dictionary is empty.
    for (int level = 2; level < PropertyList::kMaxContainerDepth; ++level) value = &value->asValueMap().at("k");
    EXPECT_TRUE(value->isMap());
    EXPECT_TRUE(value->asValueMap().empty());
}

// Each damage is refused with one log line naming the list and the reason, never read beyond the
// file, nor unfolded without bound.
TEST(BinaryPropertyListTest, DamagedFilesAreRefusedWithTheirReason) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    };
    // bytes() is called with its default root 0, so each recipe must add its root object first.
    auto build = [](const std::function<void(BinaryList&)>& make) {
        BinaryList list;
        make(list);
        return list.bytes();
    };
    // Writes the 'b' that is already there, which gives the undamaged list.
    std::string small = smallListWith(0, 'b');
    const long trailer = -32;
    // Positions refer to the 56-byte list. Byte 9 is the key's reference and byte 15 the marker of
    // "value", which as 0x5E claims 14 characters though only 5 bytes are left before the table.
    // Counted from the end, -1 is the low byte of the table's offset, -9 that of the root, and -33
    // the last table entry, which 0x15 (21) points at the table itself.
    const Case cases[] = {
        {"newer version", smallListWith(6, '1'), "version \"10\" is not supported"},
        {"cut short", small.substr(0, 30), "shorter than its header and trailer"},
        {"offset size 0", smallListWith(trailer + 6, '\0'), "offset size 0"},
        {"reference size 9", smallListWith(trailer + 7, '\x09'), "reference size 9"},
        {"root beyond objects", smallListWith(-9, '\x07'), "root object is not among its objects"},
        {"table beyond the trailer", smallListWith(-1, '\x7F'), "offset table does not lie"},
        {"object inside the table", smallListWith(-33, '\x15'), "lies outside the objects"},
        {"reference beyond objects", smallListWith(9, '\x09'), "reference points past its 3 objects"},
        {"string beyond the table", smallListWith(15, '\x5E'), "is cut short"},
        {"length beyond the file", build([](BinaryList& l) {
             l.dictionary({{1, 2}});
             l.ascii("key");
             // 0x5F announces a separate length and 0x13 an eight-byte integer for it, of which
             // only four bytes are here.
             l.add(std::string("\x5F\x13\xFF\xFF\xFF\xF0", 6));
         }),
         "is cut short"},
        {"container beyond the table", build([](BinaryList& l) {
             l.dictionary({{1, 2}});
             l.ascii("key");
             // The count is the one-byte integer 0xF0, so the array claims 240 references and has
             // one.
             l.add(std::string("\xAF\x10\xF0\x01", 4));
         }),
         "container at byte"},
        {"array holding itself", build([](BinaryList& l) {
             l.dictionary({{1, 2}});
             l.ascii("key");
             // The array has reference 2 and holds reference 2, so only the depth limit ends the
             // descent.
             l.array({2});
         }),
         "nested deeper than 64 levels"},
        {"nested one level too deep", nestedDictionaries(PropertyList::kMaxContainerDepth + 1),
         "nested deeper than 64 levels"},
        {"shared arrays unfolding to 2^40 values", build([](BinaryList& l) {
             l.dictionary({{1, 2}});
             l.ascii("key");
             // Forty arrays, references 2 to 41, each hold the next one twice, so the leaf at 42
             // would be read 2^40 times. The nesting is only 41 containers deep, so the depth
             // limit does not catch this; a bound on the number of values must.
             for (uint8_t level = 2; level < 42; ++level) l.array({uint8_t(level + 1), uint8_t(level + 1)});
             l.ascii("leaf");
         }),
         "unfold to more values"},
        {"NUL in a string", build([](BinaryList& l) {
             l.dictionary({{1, 2}});
             l.ascii("key");
             // The length is passed explicitly, because the text would otherwise end at the NUL.
             l.ascii(std::string("a\0b", 3));
         }),
         "NUL character"},
        {"non-ASCII in an ASCII string", build([](BinaryList& l) {
             l.dictionary({{1, 2}});
             l.ascii("key");
             l.ascii("caf\xE9");
         }),
         "holds byte 0xe9"},
        {"key that is a number", build([](BinaryList& l) {
             l.dictionary({{1, 2}});
             l.integer(5);
             l.ascii("value");
         }),
         "key that is not a string"},
        {"integer beyond 64 bits", build([](BinaryList& l) {
             l.dictionary({{1, 2}});
             l.ascii("key");
             // 0x14 announces a 16-byte integer; a 1 followed by 15 zero bytes is 2^120.
             l.add(std::string("\x14\x01", 2) + std::string(15, '\0'));
         }),
         "exceeds 64 bits"},
        {"null object", build([](BinaryList& l) {
             l.dictionary({{1, 2}});
             l.ascii("key");
             l.add(std::string(1, '\0'));
         }),
         "unsupported marker 0x0"},
        {"root array", build([](BinaryList& l) { l.array({}); }), "root object is not a dictionary"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case, so that the count of one line below belongs to this case
        // alone.
        LogCapture log;
        EXPECT_TRUE(PropertyList::parseDictionary(c.bytes, "damaged.plist").empty());
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.contains("damaged.plist")) << log.lines()[0];
        EXPECT_TRUE(log.contains("binary property list")) << log.lines()[0];
        EXPECT_TRUE(log.contains(c.reason)) << log.lines()[0];
    }
    // The undamaged list must still be read; otherwise a reader that refused everything would pass
    // the cases above.
    EXPECT_FALSE(PropertyList::parseDictionary(smallListWith(0, 'b'), "small").empty());
}
