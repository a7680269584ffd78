#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Journey.h"

namespace fs = std::filesystem;

namespace {

// The journey's clock start, 2027-01-01 10:00 local time, in seconds since the epoch.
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

std::vector<nlohmann::json> shown(const nlohmann::json& dump, const std::string& prefix) {
    std::vector<nlohmann::json> nodes;
    collect(dump["scenes"].back()["nodes"], prefix, nodes);
    return nodes;
}

// A returning player plays the hunt from the title: the real game headless on a script, from a
// data folder prepared with presets and the journey's simulated clock. Every journey here is of a
// player who has seen the prologue.
void seenThePrologue(Journey& journey) { journey.with({"--set", "OpeningFlgKey=1"}); }

// A player with the tutorial done and today's ticket taken, `stones` stones saved `away` seconds
// before the clock's start.
void returningPlayer(Journey& journey, int stones, int away) {
    seenThePrologue(journey);
    journey.with({"--set", "TutorialFlgKey=1", "--set", "TicketDatekey=20270101",
                  "--set", "Stonekey=" + std::to_string(stones),
                  "--set", "STTimeKey=" + std::to_string(clockSeconds() - away),
                  // The day's free ticket was taken already: no message covers the field.
                  "--set", "TicketDatekey=20270101"});
}

// Keeps a step's screenshot in build/screenshots/ under `file` for looking at.
void keep(const Journey& journey, const std::string& step, const std::string& file) {
    fs::create_directories(JOURNEY_SCREENSHOT_DIR);
    fs::copy_file(journey.fileOf(step, ".png"), std::string(JOURNEY_SCREENSHOT_DIR) + "/" + file,
                  fs::copy_options::overwrite_existing);
}

const std::string kToTheHunt =
    "wait 3.6\n"
    "tapnode Title_4.png\n"
    "tapnode Title_4.png\n"
    "wait 1";

TEST(HuntJourneyTest, FromTheTitleTheHuntShowsTheFieldGrownForTheTimeAway) {
    Journey journey("hunt-grown", "ja");
    returningPlayer(journey, 3, 30);
    journey.step("hunt", kToTheHunt, Journey::Shot::Take);
    ASSERT_EQ(journey.play(), "");
    nlohmann::json hunt = journey.dump("hunt");
    ASSERT_EQ(hunt["scenes"].size(), 1u);
    EXPECT_EQ(hunt["scenes"][0]["layer"], "HuntLayer");
    EXPECT_EQ(shown(hunt, "stone").size(), 10u);  // 3 saved and 7 grown in 30 s
    EXPECT_FALSE(shown(hunt, "navi_02_on").empty());
    keep(journey, "hunt", "hunt_journey.png");
    // The double tap on the title switched once: one hunt screen, one view of it.
    std::vector<std::string> views;
    for (const nlohmann::json& entry : journey.hostLog("host-analytics.log"))
        if (entry.value("type", "") == "view") views.push_back(entry["screen"]);
    EXPECT_EQ(views, (std::vector<std::string>{"タイトル画面", "漁画面"}));
}

TEST(HuntJourneyTest, BreakingAStoneAndSweepingTheFieldFillsTheEncyclopediaAndTheBackKeySavesIt) {
    // The same seed, presets and clock give the same field: the first run finds a stone.
    float x = 0, y = 0;
    {
        Journey look("hunt-look", "ja");
        returningPlayer(look, 1, 0);
        look.step("look", kToTheHunt);
        ASSERT_EQ(look.play(), "");
        std::vector<nlohmann::json> stones = shown(look.dump("look"), "stone");
        ASSERT_FALSE(stones.empty());
        x = stones[0]["position"][0];
        y = stones[0]["position"][1];
    }

    std::string sweep;
    for (int row = 200; row <= 460; row += 20)
        sweep += "drag 5 " + std::to_string(row) + " 315 " + std::to_string(row) + " 0.2\n";
    Journey journey("hunt-sweep", "ja");
    returningPlayer(journey, 1, 0);
    journey.step("burst", kToTheHunt + "\ntap " + std::to_string(x) + " " + std::to_string(y) + "\nwait 0.1",
                 Journey::Shot::Take)
        .step("swept", "wait 0.6\n" + sweep + "wait 2")
        .last("exit", "back");
    ASSERT_EQ(journey.play(), "");
    keep(journey, "burst", "hunt_journey_burst.png");
    nlohmann::json swept = journey.dump("swept");
    EXPECT_TRUE(shown(swept, "Nk1").size() <= 2u);  // the sweep caught the burst (banners may show a picture)
    eng::ValueMap zukan = journey.saveFile("ZukanItem");
    int caught = 0;
    for (const auto& [key, value] : zukan) caught += value.asInt();
    EXPECT_GE(caught, 12);
    EXPECT_LE(caught, 18);
    // The back key saved the field and asked the host for the exit dialog.
    eng::ValueMap gameData = journey.saveFile("GameData");
    EXPECT_EQ(gameData["Stonekey"].asInt(), static_cast<int>(shown(swept, "stone").size()));
    EXPECT_NE(journey.output().find("host: showExitAD"), std::string::npos) << journey.output();
}

TEST(HuntJourneyTest, TimeInTheBackgroundGrowsStonesWhenTheGameComesBack) {
    Journey journey("hunt-away", "ja");
    returningPlayer(journey, 2, 0);
    journey.step("before", kToTheHunt)
        .step("after",
              "background\n"
              "clock +8\n"
              "foreground\n"
              "frames 1");
    ASSERT_EQ(journey.play(), "");
    const size_t before = shown(journey.dump("before"), "stone").size();
    EXPECT_EQ(shown(journey.dump("after"), "stone").size(), before + 4);
    // Going to the background saved the field with the moment it was left.
    EXPECT_EQ(journey.saveFile("GameData")["Stonekey"].asInt(), static_cast<int>(before));
}

TEST(HuntJourneyTest, InChineseTheHuntShowsTheChineseBar) {
    Journey journey("hunt-chinese", "zh");
    returningPlayer(journey, 4, 0);
    journey.step("zh", "wait 3.6\ntapnode Title_4_ch.png\nwait 3", Journey::Shot::Take);
    ASSERT_EQ(journey.play(), "");
    nlohmann::json zh = journey.dump("zh");
    EXPECT_EQ(zh["scenes"][0]["layer"], "HuntLayer");
    EXPECT_GE(fs::file_size(journey.fileOf("zh", ".png")), 10000u);
    keep(journey, "zh", "hunt_journey_zh.png");
}

// A new player meets the ikemen, then learns the hunt: six stones, the first pop-up, the field
// cleared, the second pop-up, and only the home button to go on with, into the room.
TEST(HuntJourneyTest, ANewPlayersFirstHuntTeachesBreakingAndCatchingThenPointsHome) {
    const std::string meeting =
        "wait 3.6\ntapnode Title_4.png\nwait 5.0\n"
        "tap 160 300\nwait 0.3\ntap 160 300\nwait 0.3\ntap 160 300\nwait 0.3\n"
        "tap 160 300\nwait 0.3\ntap 160 300\nwait 0.3\ntap 160 300\nwait 5.0";
    std::vector<nlohmann::json> stones;
    {
        Journey first("hunt-first", "ja");
        seenThePrologue(first);
        first.step("first", meeting, Journey::Shot::Take).last("close", "tapnode ikemen_btn_close_off\nwait 0.5");
        ASSERT_EQ(first.play(), "");
        nlohmann::json hunt = first.dump("first");
        ASSERT_EQ(hunt["scenes"].size(), 1u);
        ASSERT_EQ(hunt["scenes"][0]["layer"], "HuntLayer");
        EXPECT_FALSE(shown(hunt, "tutorial01_bg.png").empty());
        stones = shown(hunt, "stone");
        ASSERT_EQ(stones.size(), 6u);
        keep(first, "first", "hunt_journey_first.png");
    }

    // The same run again, now breaking every stone and sweeping the field clean.
    std::string clearing = "tapnode ikemen_btn_close_off\nwait 0.5\n";
    for (const nlohmann::json& stone : stones)
        clearing += "tap " + std::to_string(stone["position"][0].get<float>()) + " " +
                    std::to_string(stone["position"][1].get<float>()) + "\nframes 1\n";
    clearing += "wait 0.7\n";
    for (int pass = 0; pass < 2; ++pass)
        for (int row = 200; row <= 460; row += 20)
            clearing += "drag 5 " + std::to_string(row) + " 315 " + std::to_string(row) + " 0.2\n";
    clearing += "wait 2";
    Journey journey("hunt-first-cleared", "ja");
    seenThePrologue(journey);
    journey.step("first", meeting)
        .step("cleared", clearing)
        .step("home", "tapnode ikemen_btn_close_off\nwait 0.5", Journey::Shot::Take)
        .step("room", "tapnode navi_01_off\nwait 1.5");
    ASSERT_EQ(journey.play(), "");
    nlohmann::json cleared = journey.dump("cleared");
    EXPECT_TRUE(shown(cleared, "stone").empty());
    EXPECT_FALSE(shown(cleared, "tutorial02_bg.png").empty());
    nlohmann::json home = journey.dump("home");
    EXPECT_FALSE(shown(home, "navi_01_off").empty());
    for (const char* hidden : {"navi_02_on", "navi_03_off", "ryo_btn_zukan_off", "tutorial02_bg.png"})
        EXPECT_TRUE(shown(home, hidden).empty()) << hidden;
    keep(journey, "home", "hunt_journey_home_only.png");
    // The home button leads on to the room, where the tutorial goes on; the catches went with it.
    nlohmann::json room = journey.dump("room");
    ASSERT_EQ(room["scenes"].size(), 1u);
    EXPECT_EQ(room["scenes"][0]["layer"], "HomeLayer");
    EXPECT_GE(journey.saveFile("ZukanItem")["ZukanID_0"].asInt(), 6 * 12);
}

// A collection prepared with presets shows in the encyclopedia opened from the hunt.
TEST(HuntJourneyTest, TheEncyclopediaButtonShowsTheCollectionOverTheField) {
    Journey journey("hunt-zukan", "ja");
    seenThePrologue(journey);
    journey
        .with({"--set", "TutorialFlgKey=1", "--set", "TicketDatekey=20270101",
               "--set", "STTimeKey=" + std::to_string(clockSeconds()), "--zukan", "0=3", "--zukan", "2=1"})
        .step("zukan", kToTheHunt + "\ntapnode ryo_btn_zukan_off\nwait 0.5", Journey::Shot::Take);
    ASSERT_EQ(journey.play(), "");
    nlohmann::json zukan = journey.dump("zukan");
    ASSERT_EQ(zukan["scenes"].size(), 1u);
    EXPECT_EQ(zukan["scenes"][0]["layer"], "HuntLayer");
    EXPECT_FALSE(shown(zukan, "zukan_bg_popup").empty());
    EXPECT_FALSE(shown(zukan, "Nk100").empty());
    EXPECT_FALSE(shown(zukan, "Nk102").empty());
    keep(journey, "zukan", "hunt_journey_zukan.png");
}

}  // namespace
