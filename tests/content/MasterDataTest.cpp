// Shape and consistency of the master tables in Resources/.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "tests/content/ContentPaths.h"
#include "tests/content/MasterData.h"
#include "tests/content/Utf8.h"

namespace content {
namespace {

// Loads the tables once for the whole suite and shares them through a static pointer, so the files
// are not read again for each test. The tests must leave the data unchanged, or their results
// would depend on the order they run in.
class MasterDataTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { data = new MasterData(MasterData::load(sourceDir())); }
    static void TearDownTestSuite() {
        delete data;
        data = nullptr;
    }
    static MasterData* data;
};

MasterData* MasterDataTest::data = nullptr;

// Keys whose values are translated. expectSameShape() lets these differ between the languages,
// while a string under another key must be equal.
const std::set<std::string> kTextKeys = {"name", "description", "word", "strong_word"};

TEST_F(MasterDataTest, EveryTableHasDictionaryRecords) {
    for (const MasterData::Table& table : data->tables()) {
        // The loops of other tests pass without checking anything when a table has no records, so
        // emptiness has to fail here.
        EXPECT_FALSE(table.records->empty()) << table.file << " is missing, unreadable or empty";
        for (const eng::Value& record : *table.records) {
            EXPECT_TRUE(record.isMap()) << table.file << " holds a record that is not a dictionary";
        }
    }
}

TEST_F(MasterDataTest, TextsUseOnlyOneAndThreeByteCharacters) {
    for (const MasterData::Table& table : data->tables()) {
        std::vector<std::string> texts;
        // Gathers the strings at every depth of the record, keyword entries included, and not just
        // those under the text keys.
        for (const eng::Value& record : *table.records) collectStrings(record, texts);
        for (const std::string& text : texts) {
            std::vector<char32_t> codePoints;
            size_t bad = 0;
            EXPECT_TRUE(decodeOneAndThreeByte(text, codePoints, bad))
                << table.file << ": \"" << text << "\" has a character the keyword label cannot count at byte " << bad;
        }
    }
}

TEST_F(MasterDataTest, ExperienceTableHoldsAPositiveGrowingRequirementForEveryLoveValue) {
    // The position of a record is its love value, so the count must be exact: 121 records cover 0
    // to 120. The assertion stops the test before a table of another length is read with shifted
    // meanings.
    ASSERT_EQ(data->exp().size(), 121u) << "one record per love value 0 to 120";
    int previous = 0;
    for (size_t love = 0; love < data->exp().size(); ++love) {
        const int point = intOf(data->exp()[love].asValueMap(), "point");
        EXPECT_GT(point, 0) << "love " << love << " needs no points";
        // Equal neighbours are allowed: 10, 10, 15 passes, while 10, 15, 12 fails at the third
        // value.
        EXPECT_GE(point, previous) << "love " << love << " needs fewer points than the level before";
        previous = point;
    }
}

TEST_F(MasterDataTest, NamakoInfoListsThe32KindsWithTheirRarity) {
    std::map<int, int> kindsPerRarity;
    std::set<int> ids;
    for (const eng::Value& v : data->namakoInfo()) {
        const eng::ValueMap& record = v.asValueMap();
        const int id = intOf(record, "id");
        EXPECT_TRUE(hasKey(record, "id") && hasKey(record, "typeno") && hasKey(record, "rareLv"));
        // No repeats here, together with the size of 32, the smallest id 0 and the largest id 31
        // checked below, leave no gap: the ids are exactly 0 to 31.
        EXPECT_TRUE(ids.insert(id).second) << "namako id " << id << " appears twice";
        const int rare = intOf(record, "rareLv");
        EXPECT_TRUE(rare >= 1 && rare <= 4) << "namako " << id << " has rareLv " << rare;
        // The star is optional. When present it must name a rarity from 1 to 4 other than the
        // kind's own, so rareLv 2 with star 2 fails.
        if (hasKey(record, "star")) {
            const int star = intOf(record, "star");
            EXPECT_TRUE(star >= 1 && star <= 4 && star != rare) << "namako " << id << " has a useless star " << star;
        }
        ++kindsPerRarity[rare];
    }
    EXPECT_EQ(ids.size(), 32u);
    EXPECT_EQ(*ids.begin(), 0);
    EXPECT_EQ(*ids.rbegin(), 31);
    for (int rare = 1; rare <= 4; ++rare) {
        // Indexing the map creates a zero count for a rarity that no record has, so an absent
        // class fails this check instead of going unnoticed.
        EXPECT_GT(kindsPerRarity[rare], 0) << "no kind of rarity " << rare << ": that draw would fall back to kind 0";
        if (rare > 1) {
            EXPECT_LE(kindsPerRarity[rare], kindsPerRarity[rare - 1]) << "rarer classes hold fewer kinds";
        }
    }
}

TEST_F(MasterDataTest, EveryKindHasAnItemAndRarerKindsAreWorthMore) {
    for (Lang lang : kLanguages) {
        // Items are indexed by typeno because that is the key a kind shares with its item. The
        // pointers refer to records owned by the suite's data, so nothing is copied.
        std::map<int, const eng::ValueMap*> items;
        for (const eng::Value& v : data->namakoItem(lang)) {
            const eng::ValueMap& item = v.asValueMap();
            EXPECT_TRUE(items.emplace(intOf(item, "typeno"), &item).second)
                << langName(lang) << ": item typeno " << intOf(item, "typeno") << " appears twice";
        }
        std::map<int, std::pair<int, int>> pointRange;  // rareLv -> (min, max)
        for (const eng::Value& v : data->namakoInfo()) {
            const eng::ValueMap& info = v.asValueMap();
            const auto it = items.find(intOf(info, "typeno"));
            // This has to be an assertion: the iterator is dereferenced next, which is not allowed
            // for the end of the map.
            ASSERT_NE(it, items.end()) << langName(lang) << ": namako " << intOf(info, "id") << " has no item";
            const eng::ValueMap& item = *it->second;
            EXPECT_FALSE(textOf(item, "name").empty());
            EXPECT_FALSE(textOf(item, "description").empty());
            EXPECT_GT(intOf(item, "voicetype"), 0);
            const int point = intOf(item, "point");
            EXPECT_GT(point, 0) << "namako " << intOf(info, "id") << " is worth nothing";
            // The first kind of a rarity sets both ends of its range, and for later kinds
            // try_emplace leaves the pair alone and the next two lines widen it. Points 30, 10, 50
            // give (30, 30), then (10, 30), then (10, 50).
            auto [range, added] = pointRange.try_emplace(intOf(info, "rareLv"), point, point);
            range->second.first = std::min(range->second.first, point);
            range->second.second = std::max(range->second.second, point);
        }
        for (int rare = 2; rare <= 4; ++rare) {
            // Compares the cheapest kind of one rarity with the dearest of the rarity below, so
            // the ranges may not even touch: (5, 10) followed by (11, 20) passes, followed by (10,
            // 20) it fails.
            EXPECT_GT(pointRange[rare].first, pointRange[rare - 1].second)
                << langName(lang) << ": a kind of rarity " << rare << " is worth no more than one of rarity " << rare - 1;
        }
    }
}

// Pairs a table name with the accessor that takes the language, so one loop can fetch both
// versions of each table.
struct TablePair {
    const char* name;
    const eng::ValueVector& (MasterData::*table)(Lang) const;
};

// Compares two values recursively and extends "where" on the way down, for example to
// "SerifuItem[3].keyword[0].color_r", so a failure names the exact spot. A failed assertion leaves
// just the current call; the callers go on with the remaining elements and keys.
void expectSameShape(const eng::Value& ja, const eng::Value& ch, const std::string& where) {
    // The types must agree first, because the code below picks the accessor from the Japanese
    // value and uses it on both.
    ASSERT_EQ(ja.getType(), ch.getType()) << where;
    if (ja.isVector()) {
        ASSERT_EQ(ja.asValueVector().size(), ch.asValueVector().size()) << where;
        for (size_t i = 0; i < ja.asValueVector().size(); ++i) {
            expectSameShape(ja.asValueVector()[i], ch.asValueVector()[i], where + "[" + std::to_string(i) + "]");
        }
    } else if (ja.isMap()) {
        const eng::ValueMap& a = ja.asValueMap();
        const eng::ValueMap& b = ch.asValueMap();
        std::set<std::string> keysA, keysB;
        for (const auto& [key, value] : a) keysA.insert(key);
        for (const auto& [key, value] : b) keysB.insert(key);
        // With equal key sets, the b.at(key) calls below cannot throw.
        ASSERT_EQ(keysA, keysB) << where << " has other keys in the Chinese table";
        for (const auto& [key, value] : a) {
            if (kTextKeys.count(key) != 0) {
                // A translated text may differ, but it must be filled in both languages or empty
                // in both.
                EXPECT_EQ(value.asString().empty(), b.at(key).asString().empty()) << where << "." << key;
            } else {
                expectSameShape(value, b.at(key), where + "." + key);
                // The recursive call compares just the type of a scalar, so the content of a
                // string is compared here.
                if (value.isString()) {
                    EXPECT_EQ(value.asString(), b.at(key).asString()) << where << "." << key;
                }
            }
        }
    }
}

TEST_F(MasterDataTest, JapaneseAndChineseTablesMatchRecordForRecord) {
    const TablePair pairs[] = {{"NamakoItem", &MasterData::namakoItem},
                               {"SerifuItem", &MasterData::serifu},
                               {"TweetSerifu", &MasterData::tweet},
                               {"VoiceItem", &MasterData::voice}};
    for (const TablePair& pair : pairs) {
        // The lists are wrapped in a Value so that the comparison can start at the table itself
        // and also check the number of records.
        const eng::Value ja((data->*pair.table)(Lang::Japanese));
        const eng::Value ch((data->*pair.table)(Lang::Chinese));
        expectSameShape(ja, ch, pair.name);
    }
}

TEST_F(MasterDataTest, KeywordsOccurInTheirLinesWithAValidColour) {
    for (Lang lang : kLanguages) {
        for (const eng::Value& v : data->serifu(lang)) {
            const eng::ValueMap& line = v.asValueMap();
            if (!hasKey(line, "keyword")) continue;
            const std::string& word = textOf(line, "word");
            for (const eng::Value& k : line.at("keyword").asValueVector()) {
                const eng::ValueMap& keyword = k.asValueMap();
                const std::string& strong = textOf(keyword, "strong_word");
                // An empty keyword would be found in any line, so the search below would prove
                // nothing for it. A lone line break is refused as well.
                EXPECT_FALSE(strong.empty() || strong == "\n") << "line " << intOf(line, "id");
                EXPECT_NE(word.find(strong), std::string::npos)
                    << langName(lang) << " line " << intOf(line, "id") << ": \"" << strong << "\" is not in \"" << word << "\"";
                for (const char* channel : {"color_r", "color_g", "color_b"}) {
                    // An absent channel reads as 0, which lies in the valid range, so its presence
                    // needs a check of its own.
                    EXPECT_TRUE(hasKey(keyword, channel)) << "line " << intOf(line, "id") << " lacks " << channel;
                    EXPECT_TRUE(intOf(keyword, channel) >= 0 && intOf(keyword, channel) <= 255);
                }
            }
        }
    }
}

TEST_F(MasterDataTest, PlaceholdersStandOnlyWhereTheGameFillsThem) {
    for (Lang lang : kLanguages) {
        for (const eng::Value& v : data->voice(lang)) {
            const eng::ValueMap& voice = v.asValueMap();
            const std::string& word = textOf(voice, "word");
            // A first line (no id) is a format for the namako's name; a voice line is plain text.
            const size_t expected = hasKey(voice, "id") ? 0 : 1;
            EXPECT_EQ(countOccurrences(word, "%s"), expected) << langName(lang) << ": \"" << word << "\"";
            // Counting the bare percent sign as well shows that no other one is present. "100% %s"
            // has one placeholder but two percent signs, and fails here.
            EXPECT_EQ(countOccurrences(word, "%"), expected) << langName(lang) << ": \"" << word << "\"";
        }
        for (const eng::Value& v : data->tweet(lang)) {
            const std::string& word = textOf(v.asValueMap(), "word");
            EXPECT_EQ(countOccurrences(word, "%s"), 1u) << langName(lang) << ": \"" << word << "\"";
            EXPECT_EQ(countOccurrences(word, "%"), 1u) << langName(lang) << ": \"" << word << "\"";
        }
        for (const eng::Value& v : data->serifu(lang)) {
            const std::string& word = textOf(v.asValueMap(), "word");
            EXPECT_EQ(countOccurrences(word, "%"), 0u) << langName(lang) << ": \"" << word << "\"";
        }
    }
}

TEST_F(MasterDataTest, TheFortyTwoVoicesAreCompleteRecords) {
    for (Lang lang : kLanguages) {
        std::set<int> ids;
        for (const eng::Value& v : data->voice(lang)) {
            const eng::ValueMap& voice = v.asValueMap();
            EXPECT_TRUE(hasKey(voice, "typeno"));
            EXPECT_FALSE(textOf(voice, "word").empty());
            // First lines have no id; the checks of id, length and face below are for voice lines.
            if (!hasKey(voice, "id")) continue;
            const int id = intOf(voice, "id");
            EXPECT_TRUE(id >= 0 && id <= 41) << "voice id " << id << " has no sound and no list row";
            // Distinct ids within 0 to 41, and 42 of them at the end, mean that every voice is
            // there.
            EXPECT_TRUE(ids.insert(id).second) << "voice id " << id << " appears twice";
            const float time = floatOf(voice, "time");
            EXPECT_TRUE(time >= 2.0f && time <= 5.0f) << "voice " << id << " lasts " << time << " s";
            if (!hasKey(voice, "face")) continue;
            const int face = intOf(voice, "face");
            // The face picks the row expected[face - 1] below, so another value must end the test
            // before it reads outside the array.
            ASSERT_TRUE(face == 1 || face == 2) << "voice " << id << " has face " << face;
            // Eye and mouth centres of the face pictures of base 4 ("face" 1) and base 6 ("face" 2).
            const float expected[2][4] = {{159.5f, 404.5f, 155.5f, 365.5f}, {163.5f, 405.5f, 162.5f, 363.5f}};
            const char* keys[4] = {"eye_pX", "eye_pY", "mouth_pX", "mouth_pY"};
            for (int k = 0; k < 4; ++k) {
                EXPECT_TRUE(hasKey(voice, keys[k])) << "voice " << id << " lacks " << keys[k];
                EXPECT_FLOAT_EQ(floatOf(voice, keys[k]), expected[face - 1][k]) << "voice " << id << " " << keys[k];
            }
        }
        EXPECT_EQ(ids.size(), 42u) << langName(lang);
    }
}

TEST_F(MasterDataTest, VoicedLinesCarryTheLengthOfTheirVoice) {
    const eng::ValueVector& lines = data->serifu(Lang::Japanese);
    std::map<int, const eng::ValueMap*> byId;
    // Keeps the first record when an id repeats, since emplace does not overwrite. The pointers
    // lead into the suite's data, which outlives this test.
    for (const eng::Value& v : lines) byId.emplace(intOf(v.asValueMap(), "id"), &v.asValueMap());
    // Prologue and first meeting (Vo_51 … Vo_54), ending (Vo_48 from 1010, Vo_49 from 1012).
    for (int id : {1000, 1001, 1002, 1003, 1010, 1012}) {
        // Without this assertion, byId[id] would insert a null pointer for a missing line and the
        // next check would dereference it.
        ASSERT_TRUE(byId.count(id)) << "line " << id;
        EXPECT_GT(floatOf(*byId[id], "time"), 0.0f) << "line " << id << " is voiced but has no length";
    }
    // The first line of a visit is spoken over its band's greeting (Vo_43, Vo_44, Vo_45): every
    // everyday line of a band gives that greeting's one length.
    std::map<int, std::set<float>> greetingTimes;
    for (const auto& [id, line] : byId) {
        // Groups the lengths by the "love" value of the line. A set keeps distinct values, so
        // lengths 2.5, 2.5 and 2.6 leave two entries and fail the size check below.
        if (id <= 699) greetingTimes[intOf(*line, "love")].insert(floatOf(*line, "time"));
    }
    for (const auto& [love, times] : greetingTimes) {
        EXPECT_EQ(times.size(), 1u) << "everyday lines of love " << love << " disagree on the greeting's length";
        EXPECT_GT(*times.begin(), 0.0f) << "everyday lines of love " << love;
    }
}

}  // namespace
}  // namespace content
