/*
 * Plays the first minutes of the game by script and judges them by what they leave behind: scene
 * dumps, pictures, host logs and the error stream. Each test builds a Journey, requires play() to
 * answer "" and only then reads the results, as a run that stopped early would leave them
 * incomplete. Three tests skip the prologue and then leave the game in different ways; the last
 * plays it whole in both languages.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "DesktopLauncher.h"
#include "Journey.h"

namespace fs = std::filesystem;

namespace {

// The entries of a host log whose "action" or "type" is the given one.
std::vector<nlohmann::json> entriesWith(const std::vector<nlohmann::json>& log, const std::string& key,
                                        const std::string& value) {
    // Keeps the log's order, which the look at the last cancelled reminder below needs. An entry
    // without the key reads as "" and does not match.
    std::vector<nlohmann::json> entries;
    for (const nlohmann::json& entry : log)
        if (entry.value(key, "") == value) entries.push_back(entry);
    return entries;
}

// A first start opens the prologue after the splash; its skip control leads to the title.
const char* const kSkipPrologue =
    "wait 5.5\n"
    "tapnode PyAllSkip100\n"
    "wait 0.6";

TEST(OpeningJourneyTest, AFirstStartShowsTheSplashThenTheTitleAndTheBackKeyAsksToExit) {
    Journey journey("opening-exit", "ja");
    // kSkipPrologue has no newline at its end: step() adds one before its dump, and the other
    // tests put their own before the next command.
    journey.step("title", std::string("tapnode Splash.png\n") + kSkipPrologue, Journey::Shot::Take)
        .last("exit", "back\nhost dialogDone");
    ASSERT_EQ(journey.play(), "");
    // file_size() throws when there is no such file, so this also fails when no picture was
    // written.
    EXPECT_GT(fs::file_size(journey.fileOf("title", ".png")), 10000u);
    // Searching the dump as text finds a name at any depth of the stack, without regard to
    // visibility.
    const std::string stack = journey.dump("title").dump();
    EXPECT_NE(stack.find("TitleLayer"), std::string::npos);
    EXPECT_NE(stack.find("Title_4.png"), std::string::npos);
    auto views = entriesWith(journey.hostLog("host-analytics.log"), "type", "view");
    // Exactly one view means that the splash and the skipped prologue logged none.
    ASSERT_EQ(views.size(), 1u);
    EXPECT_EQ(views[0]["screen"], "タイトル画面");
    // The back key saved the settings before asking for the exit dialog.
    EXPECT_TRUE(fs::exists(journey.dataFolder() + "com.namakogame.app.GameData.svd"));
    EXPECT_NE(journey.output().find("host: showExitAD"), std::string::npos);
}

TEST(OpeningJourneyTest, InChineseTheTitleIsTheChinesePictureAndSurvivesTheBackground) {
    Journey journey("opening-background", "zh");
    journey.last("background", std::string(kSkipPrologue) +
                                   "\ntapnode Title_4_ch.png\n"
                                   "background\n"
                                   "foreground\n"
                                   "frames 10");
    ASSERT_EQ(journey.play(), "");
    // Going to the background scheduled the four reminders in Chinese, coming back cancelled the first.
    const std::vector<nlohmann::json> log = journey.hostLog("host-notifications.log");
    auto scheduled = entriesWith(log, "action", "schedule");
    ASSERT_EQ(scheduled.size(), 4u);
    EXPECT_NE(scheduled[0]["text"].get<std::string>().find("海参"), std::string::npos);
    auto cancelled = entriesWith(log, "action", "cancel");
    // back() on an empty list is undefined, so the test must stop here. Taking the last entry
    // allows for other cancellations before it.
    ASSERT_FALSE(cancelled.empty());
    EXPECT_EQ(cancelled.back()["id"], 1);
}

TEST(OpeningJourneyTest, OnAnAmazonBuildTheBackKeyEndsTheGameAtOnce) {
    Journey journey("opening-amazon", "ja");
    // The script goes on for one frame after the back key has ended the game, so this run is
    // expected to fail. play() compares only the exit code; the log line checked below tells this
    // end from any other failure.
    journey.with({"--amazon"})
        .endsWith(DesktopLauncher::kExitFailed)
        .last("back", std::string(kSkipPrologue) + "\nback\nframes 1");
    ASSERT_EQ(journey.play(), "");
    EXPECT_NE(journey.output().find("the game has already ended"), std::string::npos) << journey.output();
    EXPECT_EQ(entriesWith(journey.hostLog("host-notifications.log"), "action", "schedule").size(), 4u);
    EXPECT_EQ(journey.output().find("host: showExitAD"), std::string::npos);
}

// The new player's path: the prologue played whole, the title, the first meeting with its three
// lines, the hunt screen. Each dump shows one scene on the stack.
class NewPlayerJourneyTest : public testing::TestWithParam<const char*> {};

TEST_P(NewPlayerJourneyTest, PlaysThroughTheFirstMeeting) {
    Journey journey("opening-first-meeting", GetParam());
    // The waits add up: the title is dumped 31 seconds in, 5.6 and then 25.4. In the next step
    // "{ch}" makes the picture Title_4.png in Japanese and Title_4_ch.png in Chinese.
    journey.step("prologue", "wait 5.6", Journey::Shot::Take)
        .step("title", "wait 25.4")
        .step("meeting", "tapnode Title_4{ch}.png\nwait 5.0", Journey::Shot::Take)
        .step("hunt",
              "tap 160 300\nwait 0.3\ntap 160 300\nwait 0.3\n"
              "tap 160 300\nwait 0.3\ntap 160 300\nwait 0.3\n"
              "tap 160 300\nwait 0.3\ntap 160 300\n"
              "wait 5.0",
              Journey::Shot::Take);
    ASSERT_EQ(journey.play(), "");
    for (const std::string step : {"prologue", "title", "hunt"}) {
        nlohmann::json stack = journey.dump(step);
        // Stops the test before scenes[0] is read from an empty stack, which is also what a
        // missing dump gives.
        ASSERT_EQ(stack["scenes"].size(), 1u) << step;
        const char* layer = step == "title" ? "TitleLayer" : step == "hunt" ? "HuntLayer" : "StoryLayer";
        EXPECT_EQ(stack["scenes"][0]["layer"], layer) << step;
    }
    std::vector<std::string> stories;
    for (const nlohmann::json& event : entriesWith(journey.hostLog("host-analytics.log"), "type", "event"))
        if (event["category"] == "ストーリー画面") stories.push_back(event["action"]);
    // Comparing whole lists checks the order too, and that neither story was logged twice.
    EXPECT_EQ(stories, (std::vector<std::string>{"オープニング１", "オープニング２"}));
    EXPECT_GT(fs::file_size(journey.fileOf("meeting", ".png")), 10000u);
}

INSTANTIATE_TEST_SUITE_P(Languages, NewPlayerJourneyTest, testing::Values("ja", "zh"));

}  // namespace
