#include <gtest/gtest.h>

#include <cstdlib>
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

// The real game headless on a script: a returning player comes to the room, raises
// the ikemen's love with the panel, hears the new voice, shares it and closes everything again.
namespace {

std::string contentsOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool hasClass(const nlohmann::json& node, const std::string& name) {
    if (node.value("class", "") == name) return true;
    if (node.contains("children"))
        for (const nlohmann::json& child : node["children"])
            if (hasClass(child, name)) return true;
    return false;
}

class AffectionJourneyTest : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        const char* pack = std::getenv("NAMAKO_RESOURCES");
        ASSERT_NE(pack, nullptr);
        resources = pack;
        ASSERT_TRUE(fs::exists(resources + "/UI_UISheet.plist")) << "no generated pack in " << resources;
        data = environment.writableDir() + "affection-data/";
        shots = environment.writableDir() + "shots/";
    }

    int play(const std::string& script) {
        const std::string path = environment.writableDir() + "affection.txt";
        std::ofstream(path) << script;
        std::vector<std::string> args = {"--headless", "--script", path, "--data", data, "--resources", resources,
                                         "--seed", "7", "--lang", GetParam(),
                                         "--set", "TutorialFlgKey=1", "--set", "OpeningFlgKey=1",
                                         "--set", "TicketDatekey=99991231",
                                         "--set", "LoveValueKey=0", "--set", "HoubiPointKey=100",
                                         // The help pages close to the room.
                                         "--open", "help"};
        testing::internal::CaptureStderr();
        int code = DesktopLauncher::run(args, "/nowhere/bin/namako", [] { return std::make_unique<AppDelegate>(); });
        output = testing::internal::GetCapturedStderr();
        return code;
    }
    nlohmann::json dump(const std::string& file) const {
        std::ifstream in(shots + file);
        return nlohmann::json::parse(in);
    }
    eng::ValueMap saveFile(const std::string& base) const {
        return eng::PropertyList::readDictionary(data + "com.namakogame.app." + base + ".svd");
    }
    void keep(const std::string& file) const {
        fs::create_directories(AFFECTION_SCREENSHOT_DIR);
        fs::copy_file(shots + file, std::string(AFFECTION_SCREENSHOT_DIR) + "/" + GetParam() + "_" + file,
                      fs::copy_options::overwrite_existing);
    }

    GameTestEnvironment environment;
    std::string resources, data, shots, output;
};

// Room, panel, one level, its voice event, the share, back and closed.
const char* const kShareScript =
    "frames 2\nback\nwait 1\n"
    "tap 160 300\nwait 3\ntap 160 300\nwait 0.5\ntap 160 300\nwait 6\ntap 160 300\nwait 1\n"
    "tapnode BtnLove\nwait 0.5\ndump shots/panel.json\nscreenshot shots/journey_panel.png\n"
    "tapnode ikemen_btn_yes_off\nwait 0.8\ndump shots/event.json\n"
    "wait 1\ntap 160 240\nwait 1.5\nscreenshot shots/journey_voice.png\n"
    "tapnode ikemen_btn_Twitter_off\nwait 0.2\n"
    "tap 160 240\nwait 0.5\ndump shots/back.json\nscreenshot shots/journey_back.png\n"
    "tapnode ikemen_btn_no_off\nwait 0.5\ndump shots/closed.json\n";

TEST_P(AffectionJourneyTest, FromTheRoomTheLoveRisesTheNewVoicePlaysIsSharedAndEverythingCloses) {
    ASSERT_EQ(play(kShareScript), DesktopLauncher::kExitOk) << output;

    nlohmann::json panel = dump("panel.json");
    ASSERT_EQ(panel["scenes"].size(), 1u);
    EXPECT_EQ(panel["scenes"][0]["layer"], "HomeLayer");
    EXPECT_TRUE(hasClass(panel["scenes"][0]["nodes"], "PanelLayer"));

    nlohmann::json event = dump("event.json");
    ASSERT_EQ(event["scenes"].size(), 2u);
    EXPECT_EQ(event["scenes"][1]["layer"], "VoiceEventLayer");

    nlohmann::json back = dump("back.json");
    ASSERT_EQ(back["scenes"].size(), 1u);
    EXPECT_EQ(back["scenes"][0]["layer"], "HomeLayer");
    EXPECT_TRUE(hasClass(back["scenes"][0]["nodes"], "PanelLayer"));

    nlohmann::json closed = dump("closed.json");
    ASSERT_EQ(closed["scenes"].size(), 1u);
    EXPECT_FALSE(hasClass(closed["scenes"][0]["nodes"], "PanelLayer"));

    // One level: the ten points of love 0 spent, the voice of love 1 collected.
    eng::ValueMap game = saveFile("GameData");
    EXPECT_EQ(game["LoveValueKey"].asString(), "1");
    EXPECT_EQ(game["HoubiPointKey"].asString(), "90");
    EXPECT_EQ(game["ExpPointKey"].asString(), "13");
    EXPECT_EQ(saveFile("VoiceZukanItem")["ZukanID_0"].asString(), "0");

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
    EXPECT_NE(output.find("host: would share"), std::string::npos);

    for (const char* file : {"journey_panel.png", "journey_voice.png", "journey_back.png"}) keep(file);
}

INSTANTIATE_TEST_SUITE_P(Languages, AffectionJourneyTest, testing::Values("ja", "zh"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace

// Links planted in the data folder, pointing outside it, at every file the share writes: the
// play shares all the same, and nothing outside the data folder is written.
using PlantedLinksTest = AffectionJourneyTest;

TEST_P(PlantedLinksTest, ASharingPlayWritesNothingThroughThem) {
    const fs::path outside = environment.writableDir() + "outside/";
    fs::create_directories(outside / "shares");
    fs::create_directories(data);
    const std::vector<std::string> files = {"screenshot.jpg", "host-analytics.log", "host-shares.log",
                                            "host-notifications.log"};
    for (const std::string& file : files) {
        std::ofstream(outside / file) << "mine";
        fs::create_symlink(outside / file, data + file);
    }
    fs::create_symlink(outside / "shares", data + "shares");

    ASSERT_EQ(play(kShareScript), DesktopLauncher::kExitOk) << output;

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
