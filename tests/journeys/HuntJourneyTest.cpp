#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "DesktopLauncher.h"
#include "GameTestEnvironment.h"
#include "engine/base/PropertyList.h"
#include "start/AppDelegate.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kClock = "2027-01-01T10:00:00";

int64_t clockSeconds() {
    std::tm parts{};
    parts.tm_year = 2027 - 1900;
    parts.tm_mon = 0;
    parts.tm_mday = 1;
    parts.tm_hour = 10;
    parts.tm_isdst = -1;
    return static_cast<int64_t>(std::mktime(&parts));
}

void collect(const nlohmann::json& node, const std::string& prefix, std::vector<nlohmann::json>& out) {
    if (node.value("shown", "").rfind(prefix, 0) == 0) out.push_back(node);
    if (node.contains("children"))
        for (const nlohmann::json& child : node["children"]) collect(child, prefix, out);
}

// A returning player plays the hunt from the title: the real game headless on a script, from a
// data folder prepared with presets and a simulated clock.
class HuntJourneyTest : public testing::Test {
protected:
    void SetUp() override {
        const char* pack = std::getenv("NAMAKO_RESOURCES");
        ASSERT_NE(pack, nullptr);
        resources = pack;
        ASSERT_TRUE(fs::exists(resources + "/Namako_NamakoSheet.plist")) << "no generated pack in " << resources;
    }

    // Plays the script on a fresh data folder for a player with the tutorial done and today's
    // ticket taken, `stones` stones saved `away` seconds before the clock's start.
    int play(const std::string& name, const std::string& script, int stones, int away, const std::string& lang = "ja") {
        return playWith(name, script,
                        {"--lang", lang, "--set", "TutorialFlgKey=1", "--set", "TicketDatekey=20270101",
                         "--set", "Stonekey=" + std::to_string(stones),
                         "--set", "STTimeKey=" + std::to_string(clockSeconds() - away),
                         // The day's free ticket was taken already: no message covers the field.
                         "--set", "TicketDatekey=20270101"});
    }

    // The same for a player who has seen the prologue, with presets of its own.
    int playWith(const std::string& name, const std::string& script, std::vector<std::string> presets) {
        data = environment.writableDir() + name + "/";
        shots = environment.writableDir() + "shots/";
        std::string path = environment.writableDir() + name + ".txt";
        std::ofstream(path) << script;
        std::vector<std::string> args = {"--headless", "--script", path,  "--data", data, "--resources", resources,
                                         "--seed",     "7",        "--clock", kClock, "--set", "OpeningFlgKey=1"};
        args.insert(args.end(), presets.begin(), presets.end());
        testing::internal::CaptureStderr();
        int code = DesktopLauncher::run(args, "/nowhere/bin/namako", [] { return std::make_unique<AppDelegate>(); });
        output = testing::internal::GetCapturedStderr();
        return code;
    }

    // Keeps a screenshot of the run in build/screenshots/ for looking at.
    void keep(const std::string& file) const {
        fs::create_directories(JOURNEY_SCREENSHOT_DIR);
        fs::copy_file(shots + file, std::string(JOURNEY_SCREENSHOT_DIR) + "/" + file, fs::copy_options::overwrite_existing);
    }

    nlohmann::json dump(const std::string& file) const {
        std::ifstream in(shots + file);
        return nlohmann::json::parse(in);
    }
    static std::vector<nlohmann::json> shown(const nlohmann::json& dump, const std::string& prefix) {
        std::vector<nlohmann::json> nodes;
        collect(dump["scenes"].back()["nodes"], prefix, nodes);
        return nodes;
    }
    eng::ValueMap saveFile(const std::string& base) const {
        return eng::PropertyList::readDictionary(data + "com.namakogame.app." + base + ".svd");
    }
    std::vector<nlohmann::json> hostLog(const std::string& file) const {
        std::vector<nlohmann::json> entries;
        std::ifstream in(data + file);
        for (std::string line; std::getline(in, line);) entries.push_back(nlohmann::json::parse(line));
        return entries;
    }

    GameTestEnvironment environment;
    std::string resources, data, shots, output;
};

const char* const kToTheHunt =
    "wait 3.6\n"
    "tapnode Title_4.png\n"
    "tapnode Title_4.png\n"
    "wait 1\n";

TEST_F(HuntJourneyTest, FromTheTitleTheHuntShowsTheFieldGrownForTheTimeAway) {
    ASSERT_EQ(play("grown", std::string(kToTheHunt) + "dump shots/hunt.json\nscreenshot shots/hunt_journey.png\n", 3, 30),
              DesktopLauncher::kExitOk)
        << output;
    nlohmann::json hunt = dump("hunt.json");
    ASSERT_EQ(hunt["scenes"].size(), 1u);
    EXPECT_EQ(hunt["scenes"][0]["layer"], "HuntLayer");
    EXPECT_EQ(shown(hunt, "stone").size(), 10u);  // 3 saved and 7 grown in 30 s
    EXPECT_FALSE(shown(hunt, "navi_02_on").empty());
    keep("hunt_journey.png");
    // The double tap on the title switched once: one hunt screen, one view of it.
    std::vector<std::string> views;
    for (const nlohmann::json& entry : hostLog("host-analytics.log"))
        if (entry.value("type", "") == "view") views.push_back(entry["screen"]);
    EXPECT_EQ(views, (std::vector<std::string>{"タイトル画面", "漁画面"}));
}

TEST_F(HuntJourneyTest, BreakingAStoneAndSweepingTheFieldFillsTheEncyclopediaAndTheBackKeySavesIt) {
    // The same seed, presets and clock give the same field: the first run finds a stone.
    ASSERT_EQ(play("look", std::string(kToTheHunt) + "dump shots/look.json\n", 1, 0), DesktopLauncher::kExitOk) << output;
    std::vector<nlohmann::json> stones = shown(dump("look.json"), "stone");
    ASSERT_FALSE(stones.empty());
    const float x = stones[0]["position"][0], y = stones[0]["position"][1];

    std::string sweep;
    for (int row = 200; row <= 460; row += 20)
        sweep += "drag 5 " + std::to_string(row) + " 315 " + std::to_string(row) + " 0.2\n";
    std::string script = std::string(kToTheHunt) + "tap " + std::to_string(x) + " " + std::to_string(y) + "\n" +
                         "wait 0.1\nscreenshot shots/hunt_journey_burst.png\nwait 0.6\n" + sweep +
                         "wait 2\ndump shots/swept.json\nback\n";
    ASSERT_EQ(play("sweep", script, 1, 0), DesktopLauncher::kExitOk) << output;
    keep("hunt_journey_burst.png");
    nlohmann::json swept = dump("swept.json");
    EXPECT_TRUE(shown(swept, "Nk1").size() <= 2u);  // the sweep caught the burst (banners may show a picture)
    eng::ValueMap zukan = saveFile("ZukanItem");
    int caught = 0;
    for (const auto& [key, value] : zukan) caught += value.asInt();
    EXPECT_GE(caught, 12);
    EXPECT_LE(caught, 18);
    // The back key saved the field and asked the host for the exit dialog.
    eng::ValueMap gameData = saveFile("GameData");
    EXPECT_EQ(gameData["Stonekey"].asInt(), static_cast<int>(shown(swept, "stone").size()));
    EXPECT_NE(output.find("host: showExitAD"), std::string::npos) << output;
}

TEST_F(HuntJourneyTest, TimeInTheBackgroundGrowsStonesWhenTheGameComesBack) {
    const std::string script = std::string(kToTheHunt) +
                               "dump shots/before.json\n"
                               "background\n"
                               "clock +8\n"
                               "foreground\n"
                               "frames 1\n"
                               "dump shots/after.json\n";
    ASSERT_EQ(play("away", script, 2, 0), DesktopLauncher::kExitOk) << output;
    const size_t before = shown(dump("before.json"), "stone").size();
    EXPECT_EQ(shown(dump("after.json"), "stone").size(), before + 4);
    // Going to the background saved the field with the moment it was left.
    EXPECT_EQ(saveFile("GameData")["Stonekey"].asInt(), static_cast<int>(before));
}

TEST_F(HuntJourneyTest, InChineseTheHuntShowsTheChineseBar) {
    ASSERT_EQ(play("chinese",
                   "wait 3.6\ntapnode Title_4_ch.png\nwait 3\nscreenshot shots/hunt_journey_zh.png\n"
                   "dump shots/zh.json\n",
                   4, 0, "zh"),
              DesktopLauncher::kExitOk)
        << output;
    nlohmann::json zh = dump("zh.json");
    EXPECT_EQ(zh["scenes"][0]["layer"], "HuntLayer");
    EXPECT_GE(fs::file_size(shots + "hunt_journey_zh.png"), 10000u);
    keep("hunt_journey_zh.png");
}

// A new player meets the ikemen, then learns the hunt: six stones, the first pop-up, the field
// cleared, the second pop-up, and only the home button to go on with, into the room.
TEST_F(HuntJourneyTest, ANewPlayersFirstHuntTeachesBreakingAndCatchingThenPointsHome) {
    const std::string meeting =
        "wait 3.6\ntapnode Title_4.png\nwait 5.0\n"
        "tap 160 300\nwait 0.3\ntap 160 300\nwait 0.3\ntap 160 300\nwait 0.3\n"
        "tap 160 300\nwait 0.3\ntap 160 300\nwait 0.3\ntap 160 300\nwait 5.0\n"
        "dump shots/first.json\nscreenshot shots/hunt_journey_first.png\n"
        "tapnode ikemen_btn_close_off\nwait 0.5\n";
    ASSERT_EQ(playWith("first", meeting, {}), DesktopLauncher::kExitOk) << output;
    nlohmann::json first = dump("first.json");
    ASSERT_EQ(first["scenes"].size(), 1u);
    ASSERT_EQ(first["scenes"][0]["layer"], "HuntLayer");
    EXPECT_FALSE(shown(first, "tutorial01_bg.png").empty());
    std::vector<nlohmann::json> stones = shown(first, "stone");
    ASSERT_EQ(stones.size(), 6u);
    keep("hunt_journey_first.png");

    // The same run again, now breaking every stone and sweeping the field clean.
    std::string play = meeting;
    for (const nlohmann::json& stone : stones)
        play += "tap " + std::to_string(stone["position"][0].get<float>()) + " " +
                std::to_string(stone["position"][1].get<float>()) + "\nframes 1\n";
    play += "wait 0.7\n";
    for (int pass = 0; pass < 2; ++pass)
        for (int row = 200; row <= 460; row += 20)
            play += "drag 5 " + std::to_string(row) + " 315 " + std::to_string(row) + " 0.2\n";
    play += "wait 2\ndump shots/cleared.json\ntapnode ikemen_btn_close_off\nwait 0.5\ndump shots/home.json\n"
            "screenshot shots/hunt_journey_home_only.png\ntapnode navi_01_off\nwait 1.5\ndump shots/room.json\n";
    ASSERT_EQ(playWith("first", play, {}), DesktopLauncher::kExitOk) << output;
    nlohmann::json cleared = dump("cleared.json");
    EXPECT_TRUE(shown(cleared, "stone").empty());
    EXPECT_FALSE(shown(cleared, "tutorial02_bg.png").empty());
    nlohmann::json home = dump("home.json");
    EXPECT_FALSE(shown(home, "navi_01_off").empty());
    for (const char* hidden : {"navi_02_on", "navi_03_off", "ryo_btn_zukan_off", "tutorial02_bg.png"})
        EXPECT_TRUE(shown(home, hidden).empty()) << hidden;
    keep("hunt_journey_home_only.png");
    // The home button leads on to the room, where the tutorial goes on; the catches went with it.
    nlohmann::json room = dump("room.json");
    ASSERT_EQ(room["scenes"].size(), 1u);
    EXPECT_EQ(room["scenes"][0]["layer"], "HomeLayer");
    EXPECT_GE(saveFile("ZukanItem")["ZukanID_0"].asInt(), 6 * 12);
}

// A collection prepared with presets shows in the encyclopedia opened from the hunt.
TEST_F(HuntJourneyTest, TheEncyclopediaButtonShowsTheCollectionOverTheField) {
    const std::string script = std::string(kToTheHunt) +
                               "tapnode ryo_btn_zukan_off\nwait 0.5\ndump shots/zukan.json\n"
                               "screenshot shots/hunt_journey_zukan.png\n";
    ASSERT_EQ(playWith("zukan", script,
                       {"--set", "TutorialFlgKey=1", "--set", "TicketDatekey=20270101",
                        "--set", "STTimeKey=" + std::to_string(clockSeconds()),
                        "--zukan", "0=3", "--zukan", "2=1"}),
              DesktopLauncher::kExitOk)
        << output;
    nlohmann::json zukan = dump("zukan.json");
    ASSERT_EQ(zukan["scenes"].size(), 1u);
    EXPECT_EQ(zukan["scenes"][0]["layer"], "HuntLayer");
    EXPECT_FALSE(shown(zukan, "zukan_bg_popup").empty());
    EXPECT_FALSE(shown(zukan, "Nk100").empty());
    EXPECT_FALSE(shown(zukan, "Nk102").empty());
    keep("hunt_journey_zukan.png");
}

}  // namespace
