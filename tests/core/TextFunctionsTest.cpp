/*
 * Checks the text helpers of the shared GSUtil object: digit grouping, splitting, shortening,
 * UTF-8 counting, the blank check and URL encoding. The fixture reaches that object through
 * util(), and tokens() turns the raw result of split into a vector, so the split tests can compare
 * whole lists without freeing memory themselves. Many cases sit at the edges: INT_MIN, a buffer
 * that is too small, cut UTF-8 sequences, empty and null text.
 */
#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "GameCoreTest.h"
#include "core/GSUtil.h"

namespace {

class TextFunctionsTest : public GameCoreTest {
protected:
    GSUtil& util() { return *GSUtil::sharedGSUtil(); }

    // The array from split ends with a null pointer. Its tokens are copied into strings before
    // split_free releases it, so the result outlives the array.
    std::vector<std::string> tokens(const std::string& text, const std::string& delimiters) {
        std::vector<std::string> result;
        char** list = util().split(text, delimiters);
        for (char** token = list; *token; ++token) result.emplace_back(*token);
        util().split_free(list);
        return result;
    }
};

TEST_F(TextFunctionsTest, ConvertGroupsDigitsByThree) {
    // INT_MIN has its own case because its magnitude, 2147483648, does not fit an int; negating it
    // as an int would overflow.
    const std::pair<int, const char*> cases[] = {
        {0, "0"},
        {7, "7"},
        {999, "999"},
        {1000, "1,000"},
        {100000, "100,000"},
        {1234567, "1,234,567"},
        {-1, "-1"},
        {-999, "-999"},
        {-1000, "-1,000"},
        {INT_MAX, "2,147,483,647"},
        {INT_MIN, "-2,147,483,648"},
    };
    for (const auto& [value, expected] : cases) {
        char buffer[GSUtil::kConvertBufferSize];
        util().convert(value, buffer);
        EXPECT_STREQ(buffer, expected) << value;
    }
}

TEST_F(TextFunctionsTest, ConvertNeverWritesPastTheGivenSize) {
    char buffer[8];
    std::memset(buffer, 'x', sizeof buffer);
    // A size of 4 leaves room for three characters and the terminator: "-2," fills buffer[0] to
    // buffer[3], so buffer[4] must still hold its 'x'.
    util().convert(INT_MIN, buffer, 4);
    EXPECT_STREQ(buffer, "-2,");
    EXPECT_EQ(buffer[4], 'x');
}

TEST_F(TextFunctionsTest, SplitSkipsEmptyTokensAndKeepsTheTextIntact) {
    // The literal is broken after \xA5 because a hex escape swallows the hex digits that follow
    // it, here the 120.
    std::string text =
        "@\xC2\xA5"
        "120$120@@\xC2\xA5"
        "250$250@";
    EXPECT_EQ(tokens(text, "@"), (std::vector<std::string>{"\xC2\xA5"
                                                           "120$120",
                                                           "\xC2\xA5"
                                                           "250$250"}));
    EXPECT_EQ(text,
              "@\xC2\xA5"
              "120$120@@\xC2\xA5"
              "250$250@");
    EXPECT_EQ(tokens("a, b,,c ", ", "), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(tokens("", "@").empty());
    EXPECT_TRUE(tokens("@@@", "@").empty());
    EXPECT_EQ(tokens("no delimiter", "@"), (std::vector<std::string>{"no delimiter"}));
}

TEST_F(TextFunctionsTest, SplitHoldsAtMost127Tokens) {
    std::string text;
    for (int i = 0; i < 1000; ++i) text += std::to_string(i) + "@";
    std::vector<std::string> list = tokens(text, "@");
    ASSERT_EQ(list.size(), 127u);
    EXPECT_EQ(list.front(), "0");
    EXPECT_EQ(list.back(), "126");
}

TEST_F(TextFunctionsTest, Str2ThreeReaderCutsBytesAndAddsEllipsis) {
    // The count is in bytes: あ takes three, so 3 keeps one whole character. The ellipsis comes
    // even when nothing was cut, and a negative count acts like 0.
    EXPECT_EQ(util().getStr2ThreeReader("abcdef", 3), "abc…");
    EXPECT_EQ(util().getStr2ThreeReader("あいう", 3), "あ…");
    EXPECT_EQ(util().getStr2ThreeReader("abc", 100), "abc…");
    EXPECT_EQ(util().getStr2ThreeReader("abc", 0), "…");
    EXPECT_EQ(util().getStr2ThreeReader("abc", -5), "…");
    EXPECT_EQ(util().getStr2ThreeReader("", 3), "…");
}

TEST_F(TextFunctionsTest, WlenCountsUtf8Characters) {
    const std::pair<const char*, int> cases[] = {
        {"", 0},
        {"abc", 3},
        {"あいう", 3},
        {"aあb", 3},
        {"\xEF\xBB\xBF"
         "ab",
         2},  // byte-order mark skipped
        {"\xEF\xBB\xBF", 0},
        {"\xEF\xBB", 1},                  // two bytes: no mark; a cut three-byte character
        {"a\xE3\x81", 2},                 // cut tail counts once, nothing read past the end
        {"\xF0\x9F\x90\x9F", 1},          // four bytes
        {"\xFF\xFF\xFF\xFF\xFF\xFF", 1},  // eight leading ones count as six bytes
        {"\x80"
         "a",
         2},  // a stray continuation byte counts as one
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(util().wlen(text), expected) << text;
    EXPECT_EQ(util().wlen(nullptr), 0);
}

TEST_F(TextFunctionsTest, WlenOfATruncatedTailStaysInsideTheBuffer) {
    // A heap copy without slack: ASan reports any read beyond it.
    std::vector<char> text = {'a', '\xF0', '\x9F', '\0'};
    // 0xF0 announces four bytes, but the terminator comes after two. The cut character counts
    // once, which with the 'a' makes 2.
    EXPECT_EQ(util().wlen(text.data()), 2);
}

TEST_F(TextFunctionsTest, BlankCheckAcceptsOnlySpacesAndTabs) {
    EXPECT_TRUE(util().blankCheck(""));
    EXPECT_TRUE(util().blankCheck("  \t "));
    EXPECT_FALSE(util().blankCheck(" a "));
    EXPECT_FALSE(util().blankCheck("\n"));
    EXPECT_FALSE(util().blankCheck("　"));  // ideographic space
    EXPECT_FALSE(util().blankCheck(nullptr));
}

TEST_F(TextFunctionsTest, UrlEncodeKeepsOnlyUnreservedBytes) {
    EXPECT_EQ(util().UrlEncode("Az09-._~"), "Az09-._~");
    EXPECT_EQ(util().UrlEncode("a b/?&=+%"), "a%20b%2F%3F%26%3D%2B%25");
    EXPECT_EQ(util().UrlEncode("あ"), "%E3%81%82");
    // The length is passed because a plain C string would end at the zero byte and lose the 0xFF.
    EXPECT_EQ(util().UrlEncode(std::string("\0\xFF", 2)), "%00%FF");
}

}  // namespace
