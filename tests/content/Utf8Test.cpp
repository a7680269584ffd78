// The text checker the content checks rely on.
#include <gtest/gtest.h>

#include "tests/content/Utf8.h"

namespace content {
namespace {

TEST(Utf8Test, AcceptsOnlyOneAndThreeByteSequences) {
    struct Case {
        const char* text;
        bool accepted;
        size_t badOffset;
    };
    // Offsets count bytes from zero and point at the start of the bad sequence, not at the byte
    // that gave it away: E3 41 81 is reported at 0. For accepted texts the offset is not compared.
    const Case cases[] = {
        {"Ver.%s", true, 0},
        {"なまこ！", true, 0},
        {"a\xC3\xA9", false, 1},              // two-byte character
        {"\xF0\x9F\x90\x9A", false, 0},       // four-byte character
        {"\xE3\x81", false, 0},               // truncated
        {"ab\x81", false, 2},                 // stray continuation byte
        {"\xE0\x80\x80", false, 0},           // overlong
        {"\xED\xA0\x80", false, 0},           // surrogate
        {"\xE3\x41\x81", false, 0},           // lead byte without continuation
    };
    for (const Case& c : cases) {
        std::vector<char32_t> codePoints;
        // No case expects 99, so a rejection that forgets to set the offset fails the comparison
        // below.
        size_t bad = 99;
        EXPECT_EQ(decodeOneAndThreeByte(c.text, codePoints, bad), c.accepted) << c.text;
        if (!c.accepted) {
            EXPECT_EQ(bad, c.badOffset) << c.text;
        }
    }
    std::vector<char32_t> codePoints;
    size_t bad = 0;
    ASSERT_TRUE(decodeOneAndThreeByte("aな", codePoints, bad));
    EXPECT_EQ(codePoints, (std::vector<char32_t>{U'a', U'な'}));
}

TEST(Utf8Test, CountsNonOverlappingOccurrences) {
    EXPECT_EQ(countOccurrences("%s and %s", "%s"), 2u);
    // The match at 0 moves the search on to 2, where a single "a" is left, so the count is 1.
    EXPECT_EQ(countOccurrences("aaa", "aa"), 1u);
    EXPECT_EQ(countOccurrences("none", "%s"), 0u);
}

}  // namespace
}  // namespace content
