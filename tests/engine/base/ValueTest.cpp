/*
 * Pins down how Value turns text into numbers and truth values, what it answers when asked for
 * another type, and how LogCapture records formatted lines.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/base/Value.h"

using namespace eng;

TEST(Value, TextConversionsFollowTheEngineRules) {
    // Numbers are read from the start of the text and clamped to the range of int: "12abc" gives
    // 12, "99999999999" gives 2147483647. Of these texts, the empty one, "0" and "false" count as
    // false.
    struct Case {
        const char* text;
        int asInt;
        bool asBool;
    } cases[] = {
        {"", 0, false},         {"0", 0, false},     {"false", 0, false}, {"12abc", 12, true},
        {"  -7", -7, true},     {"abc", 0, true},    {"1", 1, true},      {"99999999999", 2147483647, true},
        {"-99999999999", -2147483647 - 1, true},
    };
    for (const Case& c : cases) {
        Value v(c.text);
        EXPECT_EQ(v.asInt(), c.asInt) << c.text;
        EXPECT_EQ(v.asBool(), c.asBool) << c.text;
    }
    EXPECT_FLOAT_EQ(Value("2.5s").asFloat(), 2.5f);
    EXPECT_EQ(Value(42).asString(), "42");
    EXPECT_EQ(Value(true).asString(), "1");
}

TEST(Value, ContainersAnswerEmptyForOtherTypes) {
    Value text("x");
    EXPECT_TRUE(text.asValueMap().empty());
    // as_const makes this the const access, unlike the line before.
    EXPECT_TRUE(std::as_const(text).asValueVector().empty());
    Value map(ValueMap{{"k", Value("v")}});
    EXPECT_EQ(map.asValueMap().at("k").asString(), "v");
    EXPECT_EQ(map.asString(), "");
}

TEST(Log, CaptureRecordsFormattedLines) {
    LogCapture capture;
    log("save Failed:%s", "/tmp/x");
    EXPECT_TRUE(capture.contains("save Failed:/tmp/x"));
    EXPECT_EQ(capture.count("save Failed"), 1u);
}
