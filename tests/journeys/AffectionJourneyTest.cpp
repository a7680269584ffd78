#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Journey.h"

namespace fs = std::filesystem;

// The real game headless on a script: a returning player comes to the room, raises the ikemen's
// love with the panel, hears the new voice, shares it and closes everything again.
namespace {

std::string contentsOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A returning player with points to spend, the help pages opened to close to the room: room,
// panel, one level, its voice event, the share, back and closed.
class AffectionJourneyTest : public testing::TestWithParam<const char*> {
protected:
    AffectionJourneyTest() : journey("affection", GetParam()) {
        journey
            .with({"--set", "TutorialFlgKey=1", "--set", "OpeningFlgKey=1", "--set", "TicketDatekey=99991231",
                   "--set", "LoveValueKey=0", "--set", "HoubiPointKey=100",
                   // The help pages close to the room.
                   "--open", "help"})
            .step("panel",
                  "frames 2\nback\nwait 1\n"
                  "tap 160 300\nwait 3\ntap 160 300\nwait 0.5\ntap 160 300\nwait 6\ntap 160 300\nwait 1\n"
                  "tapnode BtnLove\nwait 0.5",
                  Journey::Shot::Take)
            .step("event", "tapnode ikemen_btn_yes_off\nwait 0.8")
            .step("voice", "wait 1\ntap 160 240\nwait 1.5", Journey::Shot::Take)
            .step("back", "tapnode ikemen_btn_Twitter_off\nwait 0.2\ntap 160 240\nwait 0.5", Journey::Shot::Take)
            .step("closed", "tapnode ikemen_btn_no_off\nwait 0.5");
    }
    // Keeps a step's screenshot in build/screenshots/affection/ for looking at.
    void keep(const std::string& step) const {
        fs::create_directories(AFFECTION_SCREENSHOT_DIR);
        fs::copy_file(journey.fileOf(step, ".png"),
                      std::string(AFFECTION_SCREENSHOT_DIR) + "/" + GetParam() + "_journey_" + step + ".png",
                      fs::copy_options::overwrite_existing);
    }

    Journey journey;
};

TEST_P(AffectionJourneyTest, FromTheRoomTheLoveRisesTheNewVoicePlaysIsSharedAndEverythingCloses) {
    ASSERT_EQ(journey.play(), "");
    const std::string& data = journey.dataFolder();

    nlohmann::json panel = journey.dump("panel");
    ASSERT_EQ(panel["scenes"].size(), 1u);
    EXPECT_EQ(panel["scenes"][0]["layer"], "HomeLayer");
    EXPECT_TRUE(SceneQuery::hasClass(panel, "PanelLayer"));

    nlohmann::json event = journey.dump("event");
    ASSERT_EQ(event["scenes"].size(), 2u);
    EXPECT_EQ(event["scenes"][1]["layer"], "VoiceEventLayer");

    nlohmann::json back = journey.dump("back");
    ASSERT_EQ(back["scenes"].size(), 1u);
    EXPECT_EQ(back["scenes"][0]["layer"], "HomeLayer");
    EXPECT_TRUE(SceneQuery::hasClass(back, "PanelLayer"));

    nlohmann::json closed = journey.dump("closed");
    ASSERT_EQ(closed["scenes"].size(), 1u);
    EXPECT_FALSE(SceneQuery::hasClass(closed, "PanelLayer"));

    // One level: the ten points of love 0 spent, the voice of love 1 collected.
    eng::ValueMap game = journey.saveFile("GameData");
    EXPECT_EQ(game["LoveValueKey"].asString(), "1");
    EXPECT_EQ(game["HoubiPointKey"].asString(), "90");
    EXPECT_EQ(game["ExpPointKey"].asString(), "13");
    EXPECT_EQ(journey.saveFile("VoiceZukanItem")["ZukanID_0"].asString(), "0");

    // The desktop host kept the share: text, picture and its copy.
    std::ifstream log(data + "host-shares.log");
    std::string line;
    ASSERT_TRUE(std::getline(log, line));
    nlohmann::json share = nlohmann::json::parse(line);
    EXPECT_NE(share["text"].get<std::string>().find(
                  "【Android版 https://namakogame.app/get/android?id=com.namakogame.app】"),
              std::string::npos);
    EXPECT_EQ(share["picture"], data + "screenshot.jpg");
    EXPECT_TRUE(fs::exists(share["copy"].get<std::string>()));
    EXPECT_FALSE(std::getline(log, line)) << "shared twice";
    EXPECT_NE(journey.output().find("host: would share"), std::string::npos);

    for (const char* step : {"panel", "voice", "back"}) keep(step);
}

INSTANTIATE_TEST_SUITE_P(Languages, AffectionJourneyTest, testing::Values("ja", "zh"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace

// Links planted in the data folder, pointing outside it, at every file the share writes: the
// play shares all the same, and nothing outside the data folder is written.
using PlantedLinksTest = AffectionJourneyTest;

TEST_P(PlantedLinksTest, ASharingPlayWritesNothingThroughThem) {
    const fs::path outside = journey.environment().writableDir() + "outside/";
    const std::string& data = journey.dataFolder();
    fs::create_directories(outside / "shares");
    fs::create_directories(data);
    const std::vector<std::string> files = {"screenshot.jpg", "host-analytics.log", "host-shares.log",
                                            "host-notifications.log"};
    for (const std::string& file : files) {
        std::ofstream(outside / file) << "mine";
        fs::create_symlink(outside / file, data + file);
    }
    fs::create_symlink(outside / "shares", data + "shares");

    ASSERT_EQ(journey.play(), "");
    const std::string& output = journey.output();

    for (const std::string& file : files)
        EXPECT_TRUE(contentsOf(outside / file) == "mine") << file << " was written through its link";
    EXPECT_TRUE(fs::is_empty(outside / "shares"));
    // The picture was written as a file of the data folder, and shared.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(data + "screenshot.jpg")));
    EXPECT_NE(output.find("host: would share"), std::string::npos) << output;
    EXPECT_NE(output.find("host-analytics.log: it is a link"), std::string::npos) << output;
    EXPECT_NE(output.find("shares is not a folder of the data folder"), std::string::npos) << output;
}

INSTANTIATE_TEST_SUITE_P(Japanese, PlantedLinksTest, testing::Values("ja"));
