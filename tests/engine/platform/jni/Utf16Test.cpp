/*
 * Checks the conversion between UTF-8 and UTF-16 with tables of cases, each run by one loop.
 * Well-formed text must come through exactly in both directions, while broken input must turn into
 * U+FFFD without losing the valid text around it. The expectations are non-fatal and print the
 * case name, so one failing row doesn't hide the others.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/jni/Utf16.h"

using eng::Utf16;

namespace {

// Copies by the view's length, so a zero unit inside the text is kept.
std::vector<uint16_t> units(std::u16string_view text) {
    return {text.begin(), text.end()};
}

// Holds string objects rather than pointers so that the length travels with the text; the "nul
// inside" row passes its length of 3, as a bare literal would end at the zero.
struct WellFormedCase {
    const char* name;
    std::string utf8;
    std::u16string utf16;
};

// The limit rows sit where the encoded length changes, such as U+007F (one byte) and U+0080 (two).
// Above U+FFFF a pair is needed: U+1F41F less 0x10000 is 0xF41F, whose upper ten bits give D83D
// and lower ten DC1F.
const WellFormedCase wellFormedCases[] = {
    {"empty", "", u""},
    {"ascii", "Namako 123", u"Namako 123"},
    {"japanese", "なまこ図鑑", u"なまこ図鑑"},
    {"chinese", "秘密的渔获票券", u"秘密的渔获票券"},
    {"four byte", "\xF0\x9F\x90\x9F", u"\xD83D\xDC1F"},
    {"mixed", "a🐟な海\n", u"a\xD83D\xDC1Fな海\n"},
    {"one-byte limit", "\x7F", u"\x007F"},
    {"two-byte limits", "\xC2\x80\xDF\xBF", u"\x0080\x07FF"},
    {"three-byte limits", "\xE0\xA0\x80\xEF\xBF\xBF", u"\x0800\xFFFF"},
    {"around the surrogates", "\xED\x9F\xBF\xEE\x80\x80", u"\xD7FF\xE000"},
    {"four-byte limits", "\xF0\x90\x80\x80\xF4\x8F\xBF\xBF", u"\xD800\xDC00\xDBFF\xDFFF"},
    {"nul inside", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
};

TEST(Utf16Test, WellFormedTextConvertsBothWaysUnchanged) {
    for (const auto& c : wellFormedCases) {
        EXPECT_EQ(Utf16::fromUtf8(c.utf8), units(c.utf16)) << c.name;
        EXPECT_EQ(Utf16::toUtf8(units(c.utf16)), c.utf8) << c.name;
    }
}

struct IllFormedUtf8Case {
    const char* name;
    std::string utf8;
    std::u16string expected;
};

// Each maximal ill-formed subsequence becomes one U+FFFD; decoding goes on after it.
const IllFormedUtf8Case illFormedUtf8Cases[] = {
    {"lone continuation byte", "a\x80z", u"a\xFFFDz"},
    {"invalid lead bytes", "\xC0\xC1\xF5\xFF", u"\xFFFD\xFFFD\xFFFD\xFFFD"},
    {"overlong two-byte slash", "\xC0\xAF", u"\xFFFD\xFFFD"},
    {"overlong three-byte", "\xE0\x80\xAF", u"\xFFFD\xFFFD\xFFFD"},
    {"overlong four-byte", "\xF0\x8F\xBF\xBF", u"\xFFFD\xFFFD\xFFFD\xFFFD"},
    {"encoded surrogate", "\xED\xA0\x80", u"\xFFFD\xFFFD\xFFFD"},
    {"above U+10FFFF", "\xF4\x90\x80\x80", u"\xFFFD\xFFFD\xFFFD\xFFFD"},
    {"truncated at the end", "な\xE3\x81", u"な\xFFFD"},
    {"truncated before ascii",
     "\xE3\x81"
     "A",
     u"\xFFFD"
     "A"},
    {"truncated four-byte before text",
     "\xF0\x9F\x90"
     "魚",
     u"\xFFFD魚"},
    {"truncated before a new lead", "\xC3\xE3\x81\xAA", u"\xFFFDな"},
};

// Only one direction is checked, since replaced bytes can't be recovered. E3 81 is a valid start
// cut short and gives one U+FFFD, but E0 can't be followed by 80, so E0 80 AF gives three.
TEST(Utf16Test, IllFormedUtf8BecomesReplacementCharacters) {
    for (const auto& c : illFormedUtf8Cases) EXPECT_EQ(Utf16::fromUtf8(c.utf8), units(c.expected)) << c.name;
}

struct UnpairedSurrogateCase {
    const char* name;
    std::u16string utf16;
    std::string expected;
};

// Some literals are split because "b" and "A" are hex digits and would be read as part of the
// escape before them. In the last row D800 is replaced alone, and D83D still pairs with DC1F.
const UnpairedSurrogateCase unpairedSurrogateCases[] = {
    {"high at the end", u"a\xD83D", "a\xEF\xBF\xBD"},
    {"low alone",
     u"\xDC1F"
     "b",
     "\xEF\xBF\xBD"
     "b"},
    {"high before a letter",
     u"\xD83D"
     "A",
     "\xEF\xBF\xBD"
     "A"},
    {"pair in the wrong order", u"\xDC1F\xD83D", "\xEF\xBF\xBD\xEF\xBF\xBD"},
    {"high before a valid pair", u"\xD800\xD83D\xDC1F", "\xEF\xBF\xBD\xF0\x9F\x90\x9F"},
};

TEST(Utf16Test, UnpairedSurrogatesBecomeReplacementCharacters) {
    for (const auto& c : unpairedSurrogateCases)
        EXPECT_EQ(Utf16::toUtf8(units(c.utf16)), c.expected) << c.name;
}

}  // namespace
