/*
 * Feeds recording scripts to Script::parse and checks the header, the finger steps and the errors
 * that come back. One shared recording serves the tests of reading and of merging into
 * DesktopOptions, where values already given must survive. The last test puts one bad line at a
 * time into a short recording and expects an error naming that line.
 */
#include <gtest/gtest.h>

#include "DesktopOptions.h"
#include "DesktopPresets.h"
#include "RecordingHeader.h"
#include "Script.h"

using Kind = ScriptStep::Kind;

namespace {

// The order of the header lines matters: the round trip below compares the text written from the
// header with the start of this string, so a reordered line would break it.
const char* const kRecording =
    "# namako recording\n"
    "# seed 7\n"
    "# lang zh\n"
    "# amazon 1\n"
    "# clock 2027-01-01T10:00:00\n"
    "# set Stonekey=3\n"
    "# zukan 4=12\n"
    "# voice 2=1\n"
    "frames 221\n"
    "press 160.5 221.015625\n"
    "move 170 230\n"
    "release 170 230\n"
    "cancel 1 2\n"
    "# a comment among the steps is only a comment\n";

}  // namespace

TEST(RecordingHeaderTest, ARecordingReadsBackItsHeaderAndFingerSteps) {
    Script script = Script::parse(kRecording, "/");
    ASSERT_TRUE(script.ok()) << script.error();
    ASSERT_TRUE(script.header());
    const RecordingHeader& header = *script.header();
    EXPECT_EQ(header.seed, 7u);
    EXPECT_EQ(header.language, eng::LanguageType::Chinese);
    EXPECT_TRUE(header.amazon);
    EXPECT_EQ(header.clockStart, DesktopPresets::parseClock("2027-01-01T10:00:00"));
    EXPECT_EQ(header.settingValues, (std::vector<std::pair<std::string, std::string>>{{"Stonekey", "3"}}));
    EXPECT_EQ(header.zukanCounts, (std::vector<std::pair<int, int>>{{4, 12}}));
    EXPECT_EQ(header.voiceStates, (std::vector<std::pair<int, int>>{{2, 1}}));

    const std::vector<ScriptStep>& steps = script.steps();
    // Frames, press, move, release and cancel make five; the trailing comment line adds no step.
    ASSERT_EQ(steps.size(), 5u);
    EXPECT_EQ(steps[0].kind, Kind::Frames);
    EXPECT_EQ(steps[1].kind, Kind::Press);
    // Both coordinates are exact in a float (221.015625 is 221 + 1/64), so comparing with equality
    // is sound.
    EXPECT_EQ(steps[1].from, eng::Vec2(160.5f, 221.015625f));
    EXPECT_EQ(steps[2].kind, Kind::Move);
    EXPECT_EQ(steps[3].kind, Kind::Release);
    EXPECT_EQ(steps[3].from, eng::Vec2(170, 230));
    EXPECT_EQ(steps[4].kind, Kind::Cancel);

    // The header written back is the header read.
    std::string written;
    for (const std::string& line : header.lines()) written += line + "\n";
    // rfind with position 0 matches only at the very start, so this is a prefix test: the steps
    // that follow the header are left out of the comparison.
    EXPECT_EQ(std::string(kRecording).rfind(written, 0), 0u) << written;

    // Without the marker line, "# seed 7" is read as an ordinary comment.
    EXPECT_FALSE(Script::parse("# seed 7\nframes 1\n", "/").header()) << "no marker, no header";
}

TEST(RecordingHeaderTest, TheCommandLineWinsOverTheHeader) {
    // Copied by value, because the parsed Script is a temporary that is gone after this statement.
    RecordingHeader header = *Script::parse(kRecording, "/").header();
    DesktopOptions bare;
    header.applyTo(bare);
    EXPECT_EQ(bare.seed, 7u);
    EXPECT_EQ(bare.language, eng::LanguageType::Chinese);
    EXPECT_TRUE(bare.amazon);
    EXPECT_EQ(bare.clockStart, header.clockStart);

    DesktopOptions given;
    given.seed = 9;
    given.language = eng::LanguageType::Japanese;
    // The language is marked as given by a flag of its own; bare leaves the flag alone and takes
    // the header's Chinese.
    given.languageGiven = true;
    given.clockStart = 1000;
    given.settingValues = {{"Stonekey", "5"}};
    header.applyTo(given);
    EXPECT_EQ(given.seed, 9u);
    EXPECT_EQ(given.language, eng::LanguageType::Japanese);
    EXPECT_EQ(given.clockStart, 1000);
    // Presets are applied in order: the command line's come last and win.
    EXPECT_EQ(given.settingValues, (std::vector<std::pair<std::string, std::string>>{{"Stonekey", "3"}, {"Stonekey", "5"}}));
}

TEST(RecordingHeaderTest, MalformedHeaderLinesNameTheirLine) {
    struct Case {
        std::string line;
        std::string message;
    };
    // The first ten cases are header lines and the last three are steps. "# speed 2" fails
    // although it looks like a comment: free comments are accepted among the steps, not straight
    // after the header lines.
    const Case cases[] = {
        {"# seed -1", "bad seed"},
        {"# seed 7 8", "seed needs one value"},
        {"# lang en", "lang must be ja or zh"},
        {"# amazon yes", "amazon must be 0 or 1"},
        {"# clock 2027-02-30T10:00:00", "bad clock"},
        {"# set Stonekey", "bad set"},
        {"# zukan 1000=1", "bad zukan"},
        {"# voice 1=2", "bad voice"},
        {"# open shop", "open must be help"},
        {"# speed 2", "unknown header line"},
        {"press 1", "press needs X Y"},
        {"move", "move needs X Y"},
        {"release 1 2 3", "release needs X Y"},
    };
    for (const Case& c : cases) {
        Script script = Script::parse("# namako recording\n# seed 1\n" + c.line + "\nframes 1\n", "/");
        EXPECT_FALSE(script.ok()) << c.line;
        EXPECT_EQ(script.error().rfind("line 3: " + c.message, 0), 0u) << script.error();
    }
}
