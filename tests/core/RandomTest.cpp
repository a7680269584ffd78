/*
 * Checks the random helpers of GSUtil in two ways. Raw 32-bit values replayed through a scripted
 * source pin exact results at the edges of the range, and long runs on a seeded source check the
 * spread. The fixed seeds make those runs repeatable, so the tolerances cannot fail by chance from
 * one run to the next.
 */
#include <climits>
#include <map>
#include <memory>

#include "GameCoreTest.h"
#include "SequenceRandomSource.h"
#include "core/GSUtil.h"
#include "core/SeededRandomSource.h"

namespace {

class RandomTest : public GameCoreTest {
protected:
    GSUtil& util() { return *GSUtil::sharedGSUtil(); }
    // The raw pointer is taken before the source is moved into GSUtil, which then owns it. It
    // serves to count draws and is valid only while GSUtil keeps that source.
    void replay(std::vector<uint32_t> values) {
        auto source = std::make_unique<SequenceRandomSource>(std::move(values));
        sequence = source.get();
        GSUtil::setRandomSource(std::move(source));
    }
    SequenceRandomSource* sequence = nullptr;
};

TEST_F(RandomTest, RandIntFollowsTheSinglePrecisionFormula) {
    struct Case {
        uint32_t raw;
        int low, high, expected;
    };
    // The raw value is scaled to a fraction of 2^32, multiplied by the size of the range and added
    // to low. 0x80000000 is one half: in 1..100 that is 50 + 1 = 51, in 0..9 it is 5. In the last
    // two rows single precision steps by 128, so 2^31 - 65 rounds down and gives 0, while 2^31 -
    // 64 lies halfway, rounds up to 2^31 and gives 1.
    const Case cases[] = {
        {0, 1, 100, 1},
        {0x80000000u, 1, 100, 51},
        {0x80000000u, 0, 9, 5},
        {0xFFFFFFFFu, 0, 9, 9},  // the product rounds up to exactly 10: high
        {0xFFFFFFFFu, 1, 100000, 100000},
        {0xFFFFFFFFu, -25, 25, 25},
        {0xFFFFFFFFu, INT_MIN, INT_MAX, INT_MAX},
        {0, INT_MIN, INT_MAX, INT_MIN},
        // u is converted to single precision first: just below 2^31 it may round up to 2^31.
        {0x7FFFFFBFu, 0, 1, 0},
        {0x7FFFFFC0u, 0, 1, 1},
    };
    for (const Case& c : cases) {
        replay({c.raw});
        EXPECT_EQ(util().getRandInt(c.low, c.high), c.expected)
            << std::hex << c.raw << std::dec << " in " << c.low << ".." << c.high;
    }
}

TEST_F(RandomTest, RandIntNeverLeavesItsRange) {
    for (int count : {1, 2, 3, 7, 10, 100, 100000}) {
        // 0xFFFFFF80 is the smallest raw value that becomes 2^32 in single precision, so the first
        // two draws both reach the upper end, where a missing clamp would answer count itself.
        replay({0xFFFFFFFFu, 0xFFFFFF80u, 0});
        for (int i = 0; i < 3; ++i) {
            int value = util().getRandInt(0, count - 1);
            EXPECT_GE(value, 0);
            EXPECT_LT(value, count);
        }
    }
    for (int i = 0; i < 1000; ++i) EXPECT_EQ(util().getRandInt(3, 3), 3);
}

TEST_F(RandomTest, RandIntIsUniformOverSeededDraws) {
    GSUtil::setRandomSource(std::make_unique<SeededRandomSource>(99));
    std::map<int, int> counts;
    const int draws = 600000;
    for (int i = 0; i < draws; ++i) ++counts[util().getRandInt(0, 5)];
    // A value that was not drawn at all has no entry and would go unnoticed in the loop below.
    ASSERT_EQ(counts.size(), 6u);
    // The standard deviation of one count is about 289, so 1000 leaves roughly three and a half of
    // them.
    for (const auto& [value, count] : counts) EXPECT_NEAR(count, draws / 6, 1000) << value;

    int ones = 0;
    for (int i = 0; i < 100000; ++i) ones += util().getRandInt(0, 1);
    EXPECT_NEAR(ones, 50000, 800);
}

TEST_F(RandomTest, RandIntWithPercentDrawsOnlyWhenAbovePercent) {
    // The first draw is a roll in 1..100. A roll of 30 is within 30 percent and answers the last
    // argument without drawing again; 31 is above it and leads to a second draw, for the value.
    const uint32_t thirty = SequenceRandomSource::rawFor(30, 1, 100);
    const uint32_t thirtyOne = SequenceRandomSource::rawFor(31, 1, 100);
    replay({thirty});
    EXPECT_EQ(util().getRandInt(0, 9, 30, -1), -1);
    EXPECT_EQ(sequence->draws(), 1u);

    replay({thirtyOne, 0x80000000u});
    EXPECT_EQ(util().getRandInt(0, 9, 30, -1), 5);
    EXPECT_EQ(sequence->draws(), 2u);

    GSUtil::setRandomSource(std::make_unique<SeededRandomSource>(7));
    for (int i = 0; i < 2000; ++i) {
        // The lowest roll is 1, so 0 percent cannot hit, and the highest is 100, so 100 percent
        // cannot miss.
        EXPECT_NE(util().getRandInt(0, 9, 0, -1), -1);
        EXPECT_EQ(util().getRandInt(0, 9, 100, -1), -1);
    }
}

TEST_F(RandomTest, RandFloatStaysWithinItsBounds) {
    replay({0});
    EXPECT_FLOAT_EQ(util().getRandFloat(2.0f, 4.0f), 2.0f);
    replay({0x80000000u});
    EXPECT_FLOAT_EQ(util().getRandFloat(2.0f, 4.0f), 3.0f);
    // The top raw value rounds up to a fraction of exactly 1, so the upper bound is part of the
    // range, and the loop below has to allow it.
    replay({0xFFFFFFFFu});
    EXPECT_FLOAT_EQ(util().getRandFloat(0.0f, 1.0f), 1.0f);

    GSUtil::setRandomSource(std::make_unique<SeededRandomSource>(3));
    double sum = 0;
    for (int i = 0; i < 100000; ++i) {
        float value = util().getRandFloat(0.0f, 1.0f);
        ASSERT_GE(value, 0.0f);
        ASSERT_LE(value, 1.0f);
        sum += value;
    }
    EXPECT_NEAR(sum / 100000, 0.5, 0.01);
}

TEST_F(RandomTest, ORIntAnswersOneOfItsTwoValues) {
    replay({0});
    EXPECT_EQ(util().getORInt(-25, 25), -25);
    replay({0xFFFFFFFFu});
    EXPECT_EQ(util().getORInt(-25, 25), 25);

    GSUtil::setRandomSource(std::make_unique<SeededRandomSource>(11));
    int low = 0;
    for (int i = 0; i < 10000; ++i) {
        int value = util().getORInt(-25, 25);
        ASSERT_TRUE(value == -25 || value == 25);
        // The comparison adds 1 for each -25, and half of the 10000 draws are expected to give it.
        low += value == -25;
    }
    EXPECT_NEAR(low, 5000, 300);
}

TEST_F(RandomTest, TheSourceSurvivesARebuiltService) {
    replay({0x80000000u});
    // The source is set through a static function and must outlast the instance: the service
    // rebuilt by the next util() call still draws the replayed half, which gives 51.
    GSUtil::purgeSharedGSUtil();
    EXPECT_EQ(util().getRandInt(1, 100), 51);
}

}  // namespace
