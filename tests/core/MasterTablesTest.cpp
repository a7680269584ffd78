/*
 * Checks the table classes that read game data from plist files and pick records by key, by
 * weighted rarity or at random within a love band. Where a test needs records, it writes a small
 * plist through env before it creates the table. Random picks draw from the source installed in
 * GSUtil, so a test either replays chosen raw values, where the order of draws matters, or seeds a
 * generator and compares the results of many picks. The speech and voice fixtures add common
 * records and steer the picks through the love value in GameSettings.
 */
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "FixturePlist.h"
#include "GameCoreTest.h"
#include "SequenceRandomSource.h"
#include "core/ExpDM.h"
#include "core/GSUtil.h"
#include "core/GameSettings.h"
#include "core/LoveDM.h"
#include "core/NamakoDM.h"
#include "core/NamakoDMInfo.h"
#include "core/SeededRandomSource.h"
#include "core/SerifuDM.h"
#include "core/TweetSerifuDM.h"
#include "core/VoiceDM.h"

namespace {

// The helpers change shared state, the random source in GSUtil and the love value in GameSettings,
// so they must run before the picks they are meant to steer.
class MasterTablesTest : public GameCoreTest {
protected:
    // Values are handed out in order, so they must be listed in the order in which the table
    // draws. A list of one value also serves several draws in a row, which the pool test relies
    // on.
    void replay(std::vector<uint32_t> values) {
        GSUtil::setRandomSource(std::make_unique<SequenceRandomSource>(std::move(values)));
    }
    // A fixed seed keeps the tests with many picks repeatable, so a failure shows up again on the
    // next run.
    void seed(uint32_t value) { GSUtil::setRandomSource(std::make_unique<SeededRandomSource>(value)); }
    void setLove(int love) { GameSettings::sharedSettings()->setLoveValue(love); }

    // Every distinct value of key among many random picks.
    template <class Pick>
    std::set<std::string> picked(Pick pick, const std::string& key) {
        std::set<std::string> seen;
        // Among five equal candidates, the chance that 400 picks miss a given one is 0.8 to the
        // 400th power, far below anything that could occur, so the set can be compared exactly.
        for (int i = 0; i < 400; ++i) {
            const eng::ValueMap* record = pick();
            // A null pick adds nothing, so an empty result means that none of the 400 picks found
            // a record.
            if (record) seen.insert(record->at(key).asString());
        }
        return seen;
    }
};

TEST_F(MasterTablesTest, ExactLookupsAnswerTheFirstMatchInFileOrder) {
    // The record without an id comes first: if a missing id were read as 0, the lookup of 0 below
    // would find it.
    env.writeResource("NamakoInfo.plist", FixturePlist::table("status", {
                                                                            {{"name", "no id"}},
                                                                            {{"id", "5"}, {"name", "first"}},
                                                                            {{"id", "5"}, {"name", "second"}},
                                                                            {{"id", "6"}, {"name", "six"}},
                                                                        }));
    eng::RefPtr<NamakoDMInfo> table = NamakoDMInfo::create();
    // This check is fatal because the next line dereferences the result.
    ASSERT_NE(table->getNamakoInfo(5), nullptr);
    EXPECT_EQ(table->getNamakoInfo(5)->at("name").asString(), "first");
    EXPECT_EQ(table->getNamakoInfo(6)->at("name").asString(), "six");
    EXPECT_EQ(table->getNamakoInfo(0), nullptr);  // the record without "id" is skipped
    EXPECT_EQ(table->getNamakoInfo(7), nullptr);
}

TEST_F(MasterTablesTest, EachTableLooksUpByItsOwnKey) {
    // LoveDM searches by love. The typeno in the same record must play no part, which is why its
    // value differs from the 3 that is looked up.
    env.writeResource("LoveInfo.plist", FixturePlist::table("love", {{{"love", "3"}, {"typeno", "1003"}}}));
    env.writeResource("NamakoItem.plist",
                      FixturePlist::table("status", {{{"typeno", "2"}, {"name", "kind two"}}}));
    env.writeResource("SerifuItem.plist", FixturePlist::table("serifu", {{{"id", "700"}, {"word", "line"}}}));
    env.writeResource("VoiceItem.plist", FixturePlist::table("voice", {{{"id", "41"}, {"word", "voice"}}}));
    // The temporary table lives until the end of the full expression, so the record pointer it
    // hands out is used within the same statement.
    EXPECT_EQ(LoveDM::create()->getLoveInfo(3)->at("typeno").asString(), "1003");
    EXPECT_EQ(LoveDM::create()->getLoveInfo(4), nullptr);
    EXPECT_EQ(NamakoDM::create()->getNamakoInfo(2)->at("name").asString(), "kind two");
    EXPECT_EQ(SerifuDM::create()->getSerifuInfo(700)->at("word").asString(), "line");
    EXPECT_EQ(VoiceDM::create()->getVoiceIdInfo(41)->at("word").asString(), "voice");
    EXPECT_EQ(VoiceDM::create()->getVoiceIdInfo(40), nullptr);
}

TEST_F(MasterTablesTest, IntegerAndRealElementsReadAsNumbers) {
    // Written as raw XML to get integer and real elements, since the other fixtures here pass
    // their values as strings.
    env.writeResource("EXP.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>exp</key><array>
<dict><key>point</key><integer>10</integer></dict>
<dict><key>point</key><real>25.0</real></dict>
<dict><key>other</key><string>x</string></dict>
</array></dict></plist>)");
    eng::RefPtr<ExpDM> table = ExpDM::create();
    EXPECT_EQ(table->getExpPoint(0), 10);
    EXPECT_EQ(table->getExpPoint(1), 25);
    // Index 2 exists but has no point, 3 is just past the end and -1 is before the start. They
    // give the same 0, so a caller cannot tell these cases apart.
    EXPECT_EQ(table->getExpPoint(2), 0);
    EXPECT_EQ(table->getExpPoint(3), 0);
    EXPECT_EQ(table->getExpPoint(-1), 0);
}

TEST_F(MasterTablesTest, MissingOrBrokenFilesGiveEmptyTables) {
    // This file breaks off in the middle of the XML, while the other tables have no file written
    // here. Both cases must still yield a table that can be queried.
    env.writeResource("VoiceItem.plist", "<plist><dict>");
    EXPECT_EQ(ExpDM::create()->getExpPoint(0), 0);
    EXPECT_EQ(LoveDM::create()->getLoveInfo(0), nullptr);
    EXPECT_EQ(NamakoDM::create()->getNamakoInfo(0), nullptr);
    // An id of 0 means that nothing could be drawn, the same answer as for a rarity without
    // records.
    EXPECT_EQ(NamakoDMInfo::create()->getIndex(0, false), 0);
    EXPECT_EQ(SerifuDM::create()->getSerifuInfo1(), nullptr);
    EXPECT_EQ(SerifuDM::create()->getSerifuInfo2(), nullptr);
    EXPECT_EQ(TweetSerifuDM::create()->getSerifuInfo(), nullptr);
    EXPECT_EQ(VoiceDM::create()->getVoiceType1Info(0), nullptr);
    EXPECT_EQ(VoiceDM::create()->getVoiceType2Info(0), nullptr);
}

TEST_F(MasterTablesTest, ChineseDevicesReadTheChineseVariants) {
    const char* const localised[][2] = {{"NamakoItem", "status"},
                                        {"SerifuItem", "serifu"},
                                        {"TweetSerifu", "serifu"},
                                        {"VoiceItem", "voice"}};
    for (const auto& [name, root] : localised) {
        // One record shape suits the four tables: NamakoDM finds it by typeno 1, SerifuDM and
        // VoiceDM by id 1, and TweetSerifuDM picks it as the sole line. The word alone tells which
        // file was read.
        env.writeResource(
            std::string(name) + ".plist",
            FixturePlist::table(root, {{{"id", "1"}, {"typeno", "1"}, {"love", "0"}, {"word", "ja"}}}));
        env.writeResource(
            std::string(name) + "_ch.plist",
            FixturePlist::table(root, {{{"id", "1"}, {"typeno", "1"}, {"love", "0"}, {"word", "zh"}}}));
    }
    // The experience table gets no _ch twin, and ExpDM must still read this file on a Chinese
    // device.
    env.writeResource("EXP.plist", FixturePlist::table("exp", {{{"point", "7"}}}));
    env.setLanguage(eng::LanguageType::Chinese);
    env.restart();
    EXPECT_EQ(NamakoDM::create()->getNamakoInfo(1)->at("word").asString(), "zh");
    EXPECT_EQ(SerifuDM::create()->getSerifuInfo(1)->at("word").asString(), "zh");
    EXPECT_EQ(TweetSerifuDM::create()->getSerifuInfo()->at("word").asString(), "zh");
    EXPECT_EQ(VoiceDM::create()->getVoiceIdInfo(1)->at("word").asString(), "zh");
    EXPECT_EQ(ExpDM::create()->getExpPoint(0), 7);

    // The _ch files still exist here, so reading "ja" shows that the choice follows the language
    // and not the presence of a file.
    env.setLanguage(eng::LanguageType::English);
    env.restart();
    EXPECT_EQ(SerifuDM::create()->getSerifuInfo(1)->at("word").asString(), "ja");
}

TEST_F(MasterTablesTest, RarityThresholdsAreExact) {
    // No NamakoInfo.plist is written, because getRareLv works from the pool and the draw and needs
    // no records.
    eng::RefPtr<NamakoDMInfo> table = NamakoDMInfo::create();
    // The draws sit on the edges of the ticket ranges: 1 to 5 give rarity 4, 6 to 20 rarity 3, 21
    // to 60 rarity 2, and the rest up to 100000 rarity 1.
    const std::pair<int, int> cases[] = {{1, 4},  {5, 4},  {6, 3},  {20, 3},
                                         {21, 2}, {60, 2}, {61, 1}, {100000, 1}};
    for (const auto& [draw, rarity] : cases) {
        // The bounds passed to rawFor must equal those of the draw in the table, since the same
        // raw value lands on another ticket in a pool of another size.
        replay({SequenceRandomSource::rawFor(draw, 1, 100000)});
        EXPECT_EQ(table->getRareLv(0, false), rarity) << draw;
    }
}

// The rare tickets keep their places 1 to 60 while the pool shrinks, so what is lost are rarity 1
// tickets and the rare ones become more likely.
TEST_F(MasterTablesTest, ThePoolShrinksWithLoveAndTheSecretGround) {
    eng::RefPtr<NamakoDMInfo> table = NamakoDMInfo::create();
    // The 60th ticket of a 70700 pool (love 50, or love 0 in the secret ground) is the 85th of
    // the full pool.
    const uint32_t sixtiethOf70700 = SequenceRandomSource::rawFor(60, 1, 70700);
    replay({sixtiethOf70700});
    // In the full pool this raw value falls beyond ticket 60 and gives rarity 1. In both pools of
    // 70700 it is ticket 60 itself, the last one with rarity 2.
    EXPECT_EQ(table->getRareLv(0, false), 1);
    EXPECT_EQ(table->getRareLv(0, true), 2);
    EXPECT_EQ(table->getRareLv(50, false), 2);
    // Love 120 in the secret ground: a pool of 380.
    replay({SequenceRandomSource::rawFor(5, 1, 380)});
    // Ticket 5 is the last with rarity 4 and ticket 61 the first with rarity 1, exactly as in the
    // full pool.
    EXPECT_EQ(table->getRareLv(120, true), 4);
    replay({SequenceRandomSource::rawFor(61, 1, 380)});
    EXPECT_EQ(table->getRareLv(120, true), 1);
}

TEST_F(MasterTablesTest, RarityFrequenciesOverAMillionDraws) {
    eng::RefPtr<NamakoDMInfo> table = NamakoDMInfo::create();
    const struct {
        int love;
        bool secret;
        double pool;
    } cases[] = {{0, false, 100000}, {120, true, 380}};
    const int draws = 1000000;
    // Seeded once ahead of both cases, so the second continues the sequence of the first. Adding
    // or reordering cases changes the draws of those that follow.
    seed(2024);
    for (const auto& c : cases) {
        std::map<int, int> counts;
        for (int i = 0; i < draws; ++i) ++counts[table->getRareLv(c.love, c.secret)];
        // Rarities 4, 3 and 2 hold 5, 15 and 40 tickets, 60 together. Rarity 1 takes what is left:
        // 99940 of 100000, or 320 of 380.
        const std::pair<int, double> tickets[] = {{4, 5}, {3, 15}, {2, 40}, {1, c.pool - 60}};
        for (const auto& [rarity, count] : tickets) {
            double expected = draws * count / c.pool;
            // Standard deviation of a binomial count. For rarity 4 in the full pool, 50 hits are
            // expected with a sigma of about 7.07, so the count may be off by about 36. In the
            // pool of 380, about 13158 are expected with a margin of about 571.
            double sigma = std::sqrt(expected * (1 - count / c.pool));
            EXPECT_NEAR(counts[rarity], expected, 5 * sigma + 1) << "rarity " << rarity << " pool " << c.pool;
        }
    }
}

TEST_F(MasterTablesTest, IndexDrawsAmongTheNamakoOfTheDrawnRarity) {
    // Rarity 1 belongs to ids 3, 7 and 9. Id 8 has no rareLv and stands between them, so it would
    // shift the positions if it were counted.
    env.writeResource("NamakoInfo.plist", FixturePlist::table("status", {
                                                                            {{"id", "3"}, {"rareLv", "1"}},
                                                                            {{"id", "4"}, {"rareLv", "2"}},
                                                                            {{"id", "7"}, {"rareLv", "1"}},
                                                                            {{"id", "8"}},
                                                                            {{"id", "9"}, {"rareLv", "1"}},
                                                                        }));
    eng::RefPtr<NamakoDMInfo> table = NamakoDMInfo::create();
    // Ticket 50000 lies beyond 60, so this value yields rarity 1.
    const uint32_t common = SequenceRandomSource::rawFor(50000, 1, 100000);
    // The first value decides the rarity, the second the position among the records that have it.
    replay({common, 0});
    EXPECT_EQ(table->getIndex(0, false), 3);
    // Position 1 in the range 0 to 2 is the second match, id 7.
    replay({common, SequenceRandomSource::rawFor(1, 0, 2)});
    EXPECT_EQ(table->getIndex(0, false), 7);
    // The largest raw value must map to the last position, 2, and not run past the end of the
    // matches.
    replay({common, 0xFFFFFFFFu});
    EXPECT_EQ(table->getIndex(0, false), 9);
    // Ticket 30 lies between 21 and 60 and gives rarity 2, for which id 4 is the sole match.
    replay({SequenceRandomSource::rawFor(30, 1, 100000), 0});
    EXPECT_EQ(table->getIndex(0, false), 4);
    // Nobody has rarity 4.
    replay({SequenceRandomSource::rawFor(1, 1, 100000)});
    // Ticket 1 gives rarity 4. With no such record the answer is 0, without falling back to
    // another rarity.
    EXPECT_EQ(table->getIndex(0, false), 0);
}

// The ids test the edges of two ranges: getSerifuInfo1 takes ids up to 699 and getSerifuInfo2
// starts at 100000, so 700 and 99999 must turn up in neither. Id 5 has no love and must not be
// picked either, not even at love 0.
class SpeechBandTest : public MasterTablesTest {
protected:
    void SetUp() override {
        env.writeResource(
            "SerifuItem.plist",
            FixturePlist::table("serifu", {
                                              {{"id", "1"}, {"love", "0"}, {"word", "l0"}},
                                              {{"id", "2"}, {"love", "40"}, {"word", "l40"}},
                                              {{"id", "3"}, {"love", "60"}, {"word", "l60"}},
                                              {{"id", "4"}, {"love", "90"}, {"word", "l90"}},
                                              {{"id", "699"}, {"love", "60"}, {"word", "last60"}},
                                              {{"id", "700"}, {"love", "40"}, {"word", "gap"}},
                                              {{"id", "5"}, {"word", "no band"}},
                                              {{"id", "99999"}, {"love", "60"}, {"word", "gap2"}},
                                              {{"id", "100000"}, {"love", "40"}, {"word", "s40"}},
                                              {{"id", "100001"}, {"love", "60"}, {"word", "s60"}},
                                              {{"id", "100002"}, {"love", "90"}, {"word", "s90"}},
                                          }));
        seed(5);
    }
    std::set<std::string> everyday() {
        // The local RefPtr keeps the table alive through the 400 picks that the lambda makes on
        // it.
        eng::RefPtr<SerifuDM> table = SerifuDM::create();
        return picked([&] { return table->getSerifuInfo1(); }, "word");
    }
    std::set<std::string> secondSet() {
        eng::RefPtr<SerifuDM> table = SerifuDM::create();
        return picked([&] { return table->getSerifuInfo2(); }, "word");
    }
};

TEST_F(SpeechBandTest, EverydayLinesFollowTheBand) {
    // Love 39 and 40, then 89 and 90, straddle the band edges. Below 40, records marked 0 or 40
    // qualify, from 40 those marked 60, and from 90 those marked 90.
    const std::pair<int, std::set<std::string>> cases[] = {
        {0, {"l0", "l40"}},      {39, {"l0", "l40"}}, {40, {"l60", "last60"}},
        {89, {"l60", "last60"}}, {90, {"l90"}},       {120, {"l90"}},
    };
    for (const auto& [love, words] : cases) {
        setLove(love);
        EXPECT_EQ(everyday(), words) << "love " << love;
    }
}

TEST_F(SpeechBandTest, SecondSetLinesFollowTheBand) {
    // The second set uses the same edges, but has no record marked 0, so s40 stands alone below
    // 40.
    const std::pair<int, std::set<std::string>> cases[] = {{39, {"s40"}}, {40, {"s60"}}, {90, {"s90"}}};
    for (const auto& [love, words] : cases) {
        setLove(love);
        EXPECT_EQ(secondSet(), words) << "love " << love;
    }
}

// Type 1000 has one record without love and one for each band, to test the search by exact type.
// Types 4999, 5000, 5999 and 6000 mark the edges of group 5, and 50000 checks that a leading digit
// 5 is not enough to belong to it. Id 5 has no typeno and must not appear in the results.
class VoiceBandTest : public MasterTablesTest {
protected:
    void SetUp() override {
        env.writeResource("VoiceItem.plist",
                          FixturePlist::table("voice", {
                                                           {{"id", "0"}, {"typeno", "1000"}},
                                                           {{"id", "1"}, {"typeno", "1000"}, {"love", "40"}},
                                                           {{"id", "2"}, {"typeno", "1000"}, {"love", "60"}},
                                                           {{"id", "3"}, {"typeno", "1000"}, {"love", "90"}},
                                                           {{"id", "4"}, {"typeno", "1001"}},
                                                           {{"id", "5"}, {"love", "40"}},
                                                           {{"id", "10"}, {"typeno", "4999"}},
                                                           {{"id", "11"}, {"typeno", "5000"}, {"love", "40"}},
                                                           {{"id", "12"}, {"typeno", "5500"}, {"love", "60"}},
                                                           {{"id", "13"}, {"typeno", "5999"}, {"love", "90"}},
                                                           {{"id", "14"}, {"typeno", "6000"}},
                                                           {{"id", "15"}, {"typeno", "50000"}},
                                                           {{"id", "16"}, {"typeno", "5001"}},
                                                       }));
        seed(6);
    }
    std::set<std::string> typeOne(int typeno) {
        eng::RefPtr<VoiceDM> table = VoiceDM::create();
        return picked([&] { return table->getVoiceType1Info(typeno); }, "id");
    }
    std::set<std::string> typeTwo(int group) {
        eng::RefPtr<VoiceDM> table = VoiceDM::create();
        return picked([&] { return table->getVoiceType2Info(group); }, "id");
    }
};

TEST_F(VoiceBandTest, VoicesByTypeTakeUnbandedOrExactlyTheBand) {
    // A record without love, id 0, qualifies at each level. Of the others, the one for the current
    // band joins it: 40 at love 10, 60 at love 50, 90 at love 100.
    const std::pair<int, std::set<std::string>> cases[] = {
        {10, {"0", "1"}}, {50, {"0", "2"}}, {100, {"0", "3"}}};
    for (const auto& [love, ids] : cases) {
        setLove(love);
        EXPECT_EQ(typeOne(1000), ids) << "love " << love;
    }
    // Love is still 100 from the last case, and id 4 is found because it has no love value to
    // match.
    EXPECT_EQ(typeOne(1001), (std::set<std::string>{"4"}));
    EXPECT_TRUE(typeOne(1002).empty());
}

TEST_F(VoiceBandTest, VoicesByGroupTakeTheWholeGroupUpToTheBandCeiling) {
    // Here the band is an upper limit, so lower ones stay in: love 39 admits records up to 40,
    // love 40 up to 60 and love 90 up to 90. Id 16 has no love and qualifies throughout.
    const std::pair<int, std::set<std::string>> cases[] = {
        {39, {"11", "16"}}, {40, {"11", "12", "16"}}, {90, {"11", "12", "13", "16"}}};
    for (const auto& [love, ids] : cases) {
        setLove(love);
        EXPECT_EQ(typeTwo(5), ids) << "love " << love;
    }
    // Group 6 begins at typeno 6000, so id 14 belongs here and not to group 5.
    EXPECT_EQ(typeTwo(6), (std::set<std::string>{"14"}));
    EXPECT_TRUE(typeTwo(7).empty());
}

TEST_F(MasterTablesTest, TweetLinesArePickedUniformly) {
    env.writeResource(
        "TweetSerifu.plist",
        FixturePlist::table("serifu", {{{"word", "a %s"}}, {{"word", "b %s"}}, {{"word", "c %s"}}}));
    eng::RefPtr<TweetSerifuDM> table = TweetSerifuDM::create();
    // With three lines, raw 0 gives index 0, the halfway value gives 1, which is 1.5 rounded down,
    // and the largest gives 2.
    replay({0, 0x80000000u, 0xFFFFFFFFu});
    EXPECT_EQ(table->getSerifuInfo()->at("word").asString(), "a %s");
    EXPECT_EQ(table->getSerifuInfo()->at("word").asString(), "b %s");
    EXPECT_EQ(table->getSerifuInfo()->at("word").asString(), "c %s");
}

}  // namespace
