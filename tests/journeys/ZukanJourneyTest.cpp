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

namespace {

// Window points of the encyclopedia page's buttons (the page picture is drawn at 0.8 about the
// window's centre).
const char* const kRightArrow = "264.6 296";
const char* const kLeftArrow = "39.4 296";
const char* const kClose = "264.6 396.8";
const char* const kPresent = "160 107.2";

// Nodes of the top scene that show a name with this prefix and stand inside the window.
void collectShown(const nlohmann::json& node, const std::string& prefix, std::vector<nlohmann::json>& out) {
    const std::string shown = node.value("shown", "");
    if (shown.rfind(prefix, 0) == 0 && node.value("visible", true)) {
        float x = node["position"][0];
        if (x >= 0 && x <= 320) out.push_back(node);
    }
    if (node.contains("children"))
        for (const nlohmann::json& child : node["children"]) collectShown(child, prefix, out);
}

bool hasClass(const nlohmann::json& node, const std::string& name) {
    if (node.value("class", "") == name) return true;
    if (node.contains("children"))
        for (const nlohmann::json& child : node["children"])
            if (hasClass(child, name)) return true;
    return false;
}

// A returning player opens the encyclopedia from the hunt screen: the real game headless on a
// script, with two kinds caught beforehand.
class ZukanJourneyTest : public testing::Test {
protected:
    void SetUp() override {
        const char* pack = std::getenv("NAMAKO_RESOURCES");
        ASSERT_NE(pack, nullptr);
        resources = pack;
        ASSERT_TRUE(fs::exists(resources + "/UI_UISheet.plist")) << "no generated pack in " << resources;
        data = environment.writableDir() + "zukan-data/";
        shots = environment.writableDir() + "shots/";
    }

    int play(const std::string& script, std::vector<std::string> presets) {
        const std::string path = environment.writableDir() + "zukan.txt";
        std::ofstream(path) << script;
        std::vector<std::string> args = {"--headless", "--script", path, "--data", data, "--resources", resources,
                                         "--seed", "7", "--lang", "ja", "--set", "TutorialFlgKey=1",
                                         "--set", "OpeningFlgKey=1",
                                         // The day's free ticket was taken: no message covers the field.
                                         "--set", "TicketDatekey=99991231"};
        args.insert(args.end(), presets.begin(), presets.end());
        testing::internal::CaptureStderr();
        int code = DesktopLauncher::run(args, "/nowhere/bin/namako", [] { return std::make_unique<AppDelegate>(); });
        output = testing::internal::GetCapturedStderr();
        return code;
    }

    nlohmann::json dump(const std::string& file) const {
        std::ifstream in(shots + file);
        return nlohmann::json::parse(in);
    }
    static std::vector<std::string> shownTexts(const nlohmann::json& dump, const std::string& prefix) {
        std::vector<nlohmann::json> nodes;
        collectShown(dump["scenes"].back()["nodes"], prefix, nodes);
        std::vector<std::string> texts;
        for (const nlohmann::json& node : nodes) texts.push_back(node["shown"]);
        return texts;
    }

    eng::ValueMap saveFile(const std::string& base) const {
        return eng::PropertyList::readDictionary(data + "com.namakogame.app." + base + ".svd");
    }
    // Keeps a screenshot of the run in build/screenshots/ for looking at.
    void keep(const std::string& file) const {
        fs::create_directories(JOURNEY_SCREENSHOT_DIR);
        fs::copy_file(shots + file, std::string(JOURNEY_SCREENSHOT_DIR) + "/" + file, fs::copy_options::overwrite_existing);
    }

    GameTestEnvironment environment;
    std::string resources, data, shots, output;
};

TEST_F(ZukanJourneyTest, FromTheHuntTheEncyclopediaPagesAroundWithoutAPresentAndClosesBackToTheField) {
    const std::string script = std::string("wait 3.6\ntapnode Title_4.png\nwait 1\n") +
                               "tapnode ryo_btn_zukan_off\nwait 0.6\n"
                               "screenshot shots/zukan_journey_hunt.png\ndump shots/open.json\n"
                               "tap " + kRightArrow + "\nwait 0.5\ndump shots/stage2.json\n"
                               "tap " + kLeftArrow + "\nwait 0.5\ntap " + kLeftArrow + "\nwait 0.5\n"
                               "dump shots/stage8.json\n"
                               "tap " + kClose + "\nwait 0.5\ndump shots/closed.json\n";
    ASSERT_EQ(play(script, {"--zukan", "0=3", "--zukan", "5=2"}), DesktopLauncher::kExitOk) << output;

    nlohmann::json open = dump("open.json");
    ASSERT_EQ(open["scenes"].size(), 1u);
    EXPECT_EQ(open["scenes"][0]["layer"], "HuntLayer");
    EXPECT_TRUE(hasClass(open["scenes"][0]["nodes"], "ZukanSwipeLayer"));
    EXPECT_EQ(shownTexts(open, "x"), std::vector<std::string>{"x3"});
    EXPECT_TRUE(shownTexts(open, "zukan_btn_Present_off").empty()) << "no presents from the hunt";
    EXPECT_EQ(shownTexts(dump("stage2.json"), "x"), std::vector<std::string>{"x2"});
    nlohmann::json stage8 = dump("stage8.json");
    EXPECT_TRUE(shownTexts(stage8, "x").empty());
    EXPECT_EQ(shownTexts(stage8, "zukan_img_noget").size(), 4u);

    nlohmann::json closed = dump("closed.json");
    ASSERT_EQ(closed["scenes"].size(), 1u);
    EXPECT_EQ(closed["scenes"][0]["layer"], "HuntLayer");
    EXPECT_FALSE(hasClass(closed["scenes"][0]["nodes"], "ZukanSwipeLayer"));
    // Closing saved both collections (the counts as they were).
    eng::ValueMap zukan = saveFile("ZukanItem");
    EXPECT_EQ(zukan["ZukanID_0"].asString(), "3");
    EXPECT_TRUE(fs::exists(data + "com.namakogame.app.VoiceZukanItem.svd"));

    keep("zukan_journey_hunt.png");
}

// The help pages (opened from the command line) close to the room; the door opens, the ikemen
// speaks, and the present button opens the encyclopedia.
TEST_F(ZukanJourneyTest, InTheRoomAPresentRunsTheCounterUpOpensTheVoiceEventAndTheSelectionMovesOn) {
    const std::string script = std::string("frames 2\nback\nwait 1\n") +
                               "tap 160 300\nwait 3\ntap 160 300\nwait 0.5\ntap 160 300\nwait 6\ntap 160 300\nwait 1\n"
                               "tapnode BtnPresent\nwait 0.6\ndump shots/open.json\n"
                               "tap " + kPresent + "\nframes 20\nscreenshot shots/zukan_journey_lights.png\n"
                               "wait 1.5\ndump shots/event.json\n"
                               "wait 3\ntap 160 240\nwait 4\ntap 160 240\nwait 4\ntap 160 240\nwait 2\n"
                               "dump shots/after.json\nscreenshot shots/zukan_journey_after.png\n"
                               "tap " + kClose + "\nwait 0.5\ndump shots/closed.json\n";
    ASSERT_EQ(play(script, {"--open", "help", "--zukan", "0=40", "--zukan", "1=3"}), DesktopLauncher::kExitOk)
        << output;

    nlohmann::json open = dump("open.json");
    ASSERT_EQ(open["scenes"].size(), 1u);
    EXPECT_EQ(open["scenes"][0]["layer"], "HomeLayer");
    EXPECT_EQ(shownTexts(open, "zukan_btn_Present_off").size(), 1u);
    EXPECT_EQ(shownTexts(open, "x"), (std::vector<std::string>{"x40", "x3"}));

    nlohmann::json event = dump("event.json");
    ASSERT_EQ(event["scenes"].size(), 2u);
    EXPECT_EQ(event["scenes"][1]["layer"], "VoiceEventLayer");

    nlohmann::json after = dump("after.json");
    ASSERT_EQ(after["scenes"].size(), 1u) << "the voice event closed";
    EXPECT_EQ(shownTexts(after, "x"), (std::vector<std::string>{"x0", "x3"}));
    EXPECT_FALSE(shownTexts(after, "アカナマコ").empty()) << "the selection moved on to namako 1";
    EXPECT_FALSE(shownTexts(after, "40").empty()) << "the counter shows the points";

    nlohmann::json closed = dump("closed.json");
    ASSERT_EQ(closed["scenes"].size(), 1u);
    EXPECT_EQ(closed["scenes"][0]["layer"], "HomeLayer");
    EXPECT_FALSE(hasClass(closed["scenes"][0]["nodes"], "ZukanSwipeLayer"));
    eng::ValueMap gameData = saveFile("GameData");
    EXPECT_EQ(gameData["HoubiPointKey"].asString(), "40");
    eng::ValueMap zukan = saveFile("ZukanItem");
    EXPECT_EQ(zukan["ZukanID_0"].asString(), "0");
    EXPECT_EQ(zukan["ZukanID_1"].asString(), "3");
    eng::ValueMap voices = saveFile("VoiceZukanItem");
    ASSERT_EQ(voices.size(), 2u);
    EXPECT_EQ(voices["ZukanID_42"].asString(), "0");
    keep("zukan_journey_lights.png");
    keep("zukan_journey_after.png");
}

}  // namespace
