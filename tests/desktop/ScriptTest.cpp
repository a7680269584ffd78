/*
 * Checks the parser that turns the text of a test script into a list of steps. The tests cover the
 * accepted form of the steps, the host events, the message for each kind of malformed line, and
 * how file names are resolved. A script is either usable as a whole or has an error and no steps,
 * so callers ask ok before they use steps.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Script.h"

using Kind = ScriptStep::Kind;

TEST(ScriptTest, ParsesEveryStep) {
    // Besides the steps, the text has a comment, a blank line, spaces around a step and one
    // Windows line ending. That makes 15 lines but 13 steps.
    const std::string text =
        "# a comment\n"
        "\n"
        "wait 1.5\n"
        "frames 30\n"
        "tap 160 240\n"
        "  drag 10 20 300.5 400 0.5  \n"
        "tapnode 秘密の漁チケット 5枚\n"
        "back\n"
        "background\r\n"
        "foreground\n"
        "host addTicket\n"
        "host onSuccess com.namakogame.app.Consumable001\n"
        "host onLoad ¥120$120@¥250$250\n"
        "screenshot shots/title.png\n"
        "dump /tmp/scene.json\n";
    Script script = Script::parse(text, "/work/scripts");
    ASSERT_TRUE(script.ok()) << script.error();
    const std::vector<ScriptStep>& steps = script.steps();
    ASSERT_EQ(steps.size(), 13u);

    EXPECT_EQ(steps[0].kind, Kind::Wait);
    EXPECT_EQ(steps[0].line, 3);
    EXPECT_FLOAT_EQ(steps[0].seconds, 1.5f);
    EXPECT_EQ(steps[1].kind, Kind::Frames);
    EXPECT_EQ(steps[1].frames, 30);
    EXPECT_EQ(steps[2].kind, Kind::Tap);
    EXPECT_EQ(steps[2].from, eng::Vec2(160, 240));
    EXPECT_EQ(steps[3].kind, Kind::Drag);
    EXPECT_EQ(steps[3].from, eng::Vec2(10, 20));
    EXPECT_EQ(steps[3].to, eng::Vec2(300.5f, 400));
    EXPECT_FLOAT_EQ(steps[3].seconds, 0.5f);
    EXPECT_EQ(steps[4].kind, Kind::TapNode);
    // The name is the rest of the line, spaces included, not just the next word.
    EXPECT_EQ(steps[4].text, "秘密の漁チケット 5枚");
    EXPECT_EQ(steps[5].kind, Kind::Back);
    EXPECT_EQ(steps[6].kind, Kind::Background);
    EXPECT_EQ(steps[7].kind, Kind::Foreground);
    EXPECT_EQ(steps[7].line, 10);
    EXPECT_EQ(steps[8].kind, Kind::Host);
    EXPECT_EQ(steps[8].text, "addTicket");
    // An event without an argument leaves this empty.
    EXPECT_EQ(steps[8].argument, "");
    EXPECT_EQ(steps[9].text, "onSuccess");
    EXPECT_EQ(steps[9].argument, "com.namakogame.app.Consumable001");
    EXPECT_EQ(steps[10].argument, "¥120$120@¥250$250");
    EXPECT_EQ(steps[11].kind, Kind::Screenshot);
    // A relative file name is joined to the folder passed to parse, while the absolute one of the
    // dump step stays as it is.
    EXPECT_EQ(steps[11].text, "/work/scripts/shots/title.png");
    EXPECT_EQ(steps[12].kind, Kind::Dump);
    EXPECT_EQ(steps[12].text, "/tmp/scene.json");
}

TEST(ScriptTest, EveryHostEventIsKnown) {
    // These events stand alone on their line. onSuccess and onLoad are not in the list because
    // they are refused without an argument.
    for (const char* event : {"exitGame", "dialogDone", "reviewDone", "addTicket", "pauseBGM", "resumeBGM",
                              "movieAdDone", "movieAdCancel", "postTicketDate", "onCancel", "tweetWaitFlg"}) {
        Script script = Script::parse(std::string("host ") + event + "\n", "/");
        ASSERT_TRUE(script.ok()) << event << ": " << script.error();
        EXPECT_EQ(script.steps().at(0).text, event);
    }
}

TEST(ScriptTest, MalformedLinesNameTheirLine) {
    struct Case {
        std::string line;
        std::string message;
    };
    // The cases cover missing, surplus, negative and non-numeric values, wrong file endings and
    // unknown words. A message is only the beginning of what the parser reports.
    const Case cases[] = {
        {"wait", "wait needs SECONDS"},
        {"wait -1", "wait needs SECONDS"},
        {"wait soon", "wait needs SECONDS"},
        {"wait 1 2", "wait needs SECONDS"},
        {"frames 1.5", "frames needs N"},
        {"frames -3", "frames needs N"},
        {"tap 10", "tap needs X Y"},
        {"tap 10 y", "tap needs X Y"},
        {"tap 10 20 30", "tap needs X Y"},
        {"drag 1 2 3 4", "drag needs X1 Y1 X2 Y2 SECONDS"},
        {"drag 1 2 3 4 -1", "drag needs X1 Y1 X2 Y2 SECONDS"},
        {"tapnode", "tapnode needs NAME"},
        {"back now", "back takes no argument"},
        {"foreground 1", "foreground takes no argument"},
        {"host", "host needs EVENT"},
        {"host launchRocket", "unknown host event \"launchRocket\""},
        {"host onSuccess", "host onSuccess needs an argument"},
        {"host onLoad", "host onLoad needs an argument"},
        {"host addTicket 3", "host addTicket takes no argument"},
        {"screenshot", "screenshot needs a FILE.png"},
        {"screenshot shot.jpg", "screenshot needs a FILE.png"},
        {"dump scene.txt", "dump needs a FILE.json"},
        {"run rm -rf /", "unknown step \"run\""},
    };
    for (const Case& c : cases) {
        Script script = Script::parse("# start\nwait 1\n\n" + c.line + "\nwait 2\n", "/");
        EXPECT_FALSE(script.ok()) << c.line;
        // Searching backwards from position 0 can match only at the very start, so this tests for
        // a prefix without scanning the rest.
        EXPECT_EQ(script.error().rfind("line 4: " + c.message, 0), 0u) << script.error();
        EXPECT_TRUE(script.steps().empty());
    }
}

TEST(ScriptTest, LoadResolvesPathsAgainstTheScriptsFolder) {
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "script-test-load";
    std::filesystem::create_directories(folder);
    // The stream closes at the end of the statement, so the text is on disk before load reads it.
    std::ofstream(folder / "run.txt") << "screenshot out/a.png\ndump ../b.json\n";

    Script script = Script::load((folder / "run.txt").string());
    ASSERT_TRUE(script.ok()) << script.error();
    EXPECT_EQ(script.steps()[0].text, (folder / "out/a.png").string());
    // The .. is resolved and not just appended: the comparison is between strings, so
    // "script-test-load/../b.json" would not match.
    EXPECT_EQ(script.steps()[1].text, (folder.parent_path() / "b.json").string());

    // A file that cannot be read is an error, not an empty script that would pass without doing
    // anything.
    Script missing = Script::load((folder / "absent.txt").string());
    EXPECT_FALSE(missing.ok());
    EXPECT_NE(missing.error().find("cannot read the script"), std::string::npos);
    std::filesystem::remove_all(folder);
}
