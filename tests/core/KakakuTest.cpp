/*
 * Feeds price list texts to Kakaku and compares the resulting entries, covering order, dollar
 * signs, malformed input and size limits. Entries are separated by "@", and the last "$" in an
 * entry divides the display text from its number.
 */
#include <string>
#include <vector>

#include "GameCoreTest.h"
#include "core/Kakaku.h"

namespace {

// A plain copy of one parsed entry whose default equality lets whole vectors be compared; the
// float must match exactly.
struct Entry {
    std::string text;
    float value;
    bool operator==(const Entry&) const = default;
};

std::vector<Entry> parse(const std::string& priceList) {
    std::vector<Entry> entries;
    for (const eng::RefPtr<Kakaku>& kakaku : Kakaku::listFromPriceText(priceList))
        entries.push_back({kakaku->getText(), kakaku->getValue()});
    return entries;
}

class KakakuTest : public GameCoreTest {};

TEST_F(KakakuTest, EntriesKeepTheStoreOrder) {
    EXPECT_EQ(parse("¥250$250@¥120$120@€1,09$1.09"),
              (std::vector<Entry>{{"¥250", 250}, {"¥120", 120}, {"€1,09", 1.09f}}));
}

// Dollar prices keep their sign: the number is what follows the last "$".
TEST_F(KakakuTest, ADisplayTextKeepsItsDollarSign) {
    // "US$1.99$1.99" splits at its second dollar sign into the text "US$1.99" and the value 1.99.
    EXPECT_EQ(parse("$0.99$0.99@US$1.99$1.99@R$ 5,99$5.99@HK$8.00$8"),
              (std::vector<Entry>{{"$0.99", 0.99f}, {"US$1.99", 1.99f}, {"R$ 5,99", 5.99f}, {"HK$8.00", 8}}));
}

TEST_F(KakakuTest, MalformedEntriesStayWithinBounds) {
    EXPECT_TRUE(parse("").empty());
    EXPECT_TRUE(parse("@@@").empty());
    EXPECT_EQ(parse("no price"), (std::vector<Entry>{{"no price", 0}}));
    // A lone "$" still makes an entry, with empty text and value 0, while "12abc" is read as far
    // as 12.
    EXPECT_EQ(parse("$@a$x@b$12abc"), (std::vector<Entry>{{"", 0}, {"a", 0}, {"b", 12}}));
    // 1e39 is too large for a float and 1e-50 too small; like nan and -inf, they become 0.
    EXPECT_EQ(parse("a$1e39@b$nan@c$-inf@d$1e-50"), (std::vector<Entry>{{"a", 0}, {"b", 0}, {"c", 0}, {"d", 0}}));
    std::string invalidUtf8 = "\xE3\x81\xFF\xC0$5";
    EXPECT_EQ(parse(invalidUtf8), (std::vector<Entry>{{"\xE3\x81\xFF\xC0", 5}}));
}

TEST_F(KakakuTest, HugeListsAreCutAt127Entries) {
    std::string many;
    for (int i = 0; i < 5000; ++i) many += "p" + std::to_string(i) + "$" + std::to_string(i) + "@";
    std::vector<Entry> entries = parse(many);
    ASSERT_EQ(entries.size(), 127u);
    // Numbering starts at 0, so the 127th entry is p126.
    EXPECT_EQ(entries.back(), (Entry{"p126", 126}));

    std::string longText(1 << 20, 'x');
    EXPECT_EQ(parse(longText + "$7").at(0).text.size(), longText.size());
}

}  // namespace
