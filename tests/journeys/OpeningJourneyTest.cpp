#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "DesktopLauncher.h"
#include "GameTestEnvironment.h"
#include "start/AppDelegate.h"

namespace fs = std::filesystem;

namespace {

// Runs the desktop game headless on a script with a fresh data folder and the generated pack.
class JourneyTest : public testing::Test {
protected:
    void SetUp() override {
        const char* pack = std::getenv("NAMAKO_RESOURCES");
        ASSERT_NE(pack, nullptr);
        resources = pack;
        ASSERT_TRUE(fs::exists(resources + "/Title_4.png")) << "no generated pack in " << resources;
        data = environment.writableDir() + "journey-data/";
    }

    int play(const std::string& script, std::vector<std::string> extraArgs) {
        std::string path = environment.writableDir() + "journey.txt";
        std::ofstream(path) << script;
        std::vector<std::string> args = {"--headless", "--script", path, "--data", data, "--resources", resources,
                                         "--seed", "7"};
        args.insert(args.end(), extraArgs.begin(), extraArgs.end());
        testing::internal::CaptureStderr();
        int code = DesktopLauncher::run(args, "/nowhere/bin/namako", [] { return std::make_unique<AppDelegate>(); });
        output = testing::internal::GetCapturedStderr();
        return code;
    }

    // The JSON lines of a host log whose "action" or "type" is the given one.
    std::vector<nlohmann::json> hostLog(const std::string& file, const std::string& key, const std::string& value) {
        std::vector<nlohmann::json> entries;
        std::ifstream in(data + file);
        for (std::string line; std::getline(in, line);) {
            nlohmann::json entry = nlohmann::json::parse(line);
            if (entry.value(key, "") == value) entries.push_back(entry);
        }
        return entries;
    }

    GameTestEnvironment environment;
    std::string resources, data, output;
};

// A first start opens the prologue after the splash; its skip control leads to the title.
const char* const kSkipPrologue =
    "wait 5.5\n"
    "tapnode PyAllSkip100\n"
    "wait 0.6\n";

TEST_F(JourneyTest, AFirstStartShowsTheSplashThenTheTitleAndTheBackKeyAsksToExit) {
    int code = play(
        std::string("tapnode Splash.png\n") + kSkipPrologue +
        "screenshot shots/title.png\n"
        "dump shots/title.json\n"
        "back\n"
        "host dialogDone\n",
        {"--lang", "ja"});
    ASSERT_EQ(code, DesktopLauncher::kExitOk) << output;
    EXPECT_GT(fs::file_size(environment.writableDir() + "shots/title.png"), 10000u);
    std::ifstream dump(environment.writableDir() + "shots/title.json");
    const std::string stack(std::istreambuf_iterator<char>(dump), {});
    EXPECT_NE(stack.find("TitleLayer"), std::string::npos);
    EXPECT_NE(stack.find("Title_4.png"), std::string::npos);
    auto views = hostLog("host-analytics.log", "type", "view");
    ASSERT_EQ(views.size(), 1u);
    EXPECT_EQ(views[0]["screen"], "タイトル画面");
    // The back key saved the settings before asking for the exit dialog.
    EXPECT_TRUE(fs::exists(data + "com.namakogame.app.GameData.svd"));
    EXPECT_NE(output.find("host: showExitAD"), std::string::npos);
}

TEST_F(JourneyTest, InChineseTheTitleIsTheChinesePictureAndSurvivesTheBackground) {
    int code = play(
        std::string(kSkipPrologue) +
        "tapnode Title_4_ch.png\n"
        "background\n"
        "foreground\n"
        "frames 10\n",
        {"--lang", "zh"});
    ASSERT_EQ(code, DesktopLauncher::kExitOk) << output;
    // Going to the background scheduled the four reminders in Chinese, coming back cancelled the first.
    auto scheduled = hostLog("host-notifications.log", "action", "schedule");
    ASSERT_EQ(scheduled.size(), 4u);
    EXPECT_NE(scheduled[0]["text"].get<std::string>().find("海参"), std::string::npos);
    auto cancelled = hostLog("host-notifications.log", "action", "cancel");
    ASSERT_FALSE(cancelled.empty());
    EXPECT_EQ(cancelled.back()["id"], 1);
}

TEST_F(JourneyTest, OnAnAmazonBuildTheBackKeyEndsTheGameAtOnce) {
    int code = play(
        std::string(kSkipPrologue) +
        "back\n"
        "frames 1\n",
        {"--amazon"});
    EXPECT_EQ(code, DesktopLauncher::kExitFailed);
    EXPECT_NE(output.find("the game has already ended"), std::string::npos) << output;
    EXPECT_EQ(hostLog("host-notifications.log", "action", "schedule").size(), 4u);
    EXPECT_EQ(output.find("host: showExitAD"), std::string::npos);
}

}  // namespace

namespace {

// The new player's path: the prologue played whole, the title, the first meeting with its three
// lines, the hunt screen. Each dump shows one scene on the stack.
class NewPlayerJourneyTest : public JourneyTest {
protected:
    void playThroughTheFirstMeeting(const std::string& lang) {
        const std::string title = lang == "zh" ? "Title_4_ch.png" : "Title_4.png";
        int code = play("wait 5.6\n"
                        "screenshot shots/prologue.png\n"
                        "dump shots/prologue.json\n"
                        "wait 25.4\n"
                        "dump shots/title.json\n"
                        "tapnode " + title + "\n"
                        "wait 5.0\n"
                        "screenshot shots/meeting.png\n"
                        "tap 160 300\nwait 0.3\ntap 160 300\nwait 0.3\n"
                        "tap 160 300\nwait 0.3\ntap 160 300\nwait 0.3\n"
                        "tap 160 300\nwait 0.3\ntap 160 300\n"
                        "wait 5.0\n"
                        "screenshot shots/hunt.png\n"
                        "dump shots/hunt.json\n",
                        {"--lang", lang});
        ASSERT_EQ(code, DesktopLauncher::kExitOk) << output;
        for (const std::string dump : {"prologue.json", "title.json", "hunt.json"}) {
            std::ifstream in(environment.writableDir() + "shots/" + dump);
            nlohmann::json stack = nlohmann::json::parse(in);
            ASSERT_EQ(stack["scenes"].size(), 1u) << dump;
            const char* layer = dump == "title.json" ? "TitleLayer" : dump == "hunt.json" ? "HuntLayer" : "StoryLayer";
            EXPECT_EQ(stack["scenes"][0]["layer"], layer) << dump;
        }
        std::vector<std::string> stories;
        for (const nlohmann::json& event : hostLog("host-analytics.log", "type", "event"))
            if (event["category"] == "ストーリー画面") stories.push_back(event["action"]);
        EXPECT_EQ(stories, (std::vector<std::string>{"オープニング１", "オープニング２"}));
        EXPECT_GT(fs::file_size(environment.writableDir() + "shots/meeting.png"), 10000u);
    }
};

TEST_F(NewPlayerJourneyTest, InJapanese) { playThroughTheFirstMeeting("ja"); }

TEST_F(NewPlayerJourneyTest, InChinese) { playThroughTheFirstMeeting("zh"); }

}  // namespace
