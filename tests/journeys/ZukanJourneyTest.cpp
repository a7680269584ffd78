#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "AppDelegate.h"
#include "DesktopLauncher.h"
#include "GameTestEnvironment.h"
#include "engine/base/PropertyList.h"

namespace fs = std::filesystem;

namespace {

// Window points of the encyclopedia page's buttons (the page picture is drawn at 0.8 about the
// window's centre).
const char* const kRightArrow = "264.6 296";
const char* const kLeftArrow = "39.4 296";
const char* const kClose = "264.6 396.8";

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

    int play(const std::string& script) {
        const std::string path = environment.writableDir() + "zukan.txt";
        std::ofstream(path) << script;
        std::vector<std::string> args = {"--headless", "--script", path, "--data", data, "--resources", resources,
                                         "--seed", "7", "--lang", "ja", "--set", "TutorialFlgKey=1",
                                         "--set", "OpeningFlgKey=1", "--zukan", "0=3", "--zukan", "5=2"};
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
    ASSERT_EQ(play(script), DesktopLauncher::kExitOk) << output;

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
    eng::ValueMap zukan = eng::PropertyList::readDictionary(data + "com.namakogame.app.ZukanItem.svd");
    EXPECT_EQ(zukan["ZukanID_0"].asString(), "3");
    EXPECT_TRUE(fs::exists(data + "com.namakogame.app.VoiceZukanItem.svd"));

    fs::create_directories(JOURNEY_SCREENSHOT_DIR);
    fs::copy_file(shots + "zukan_journey_hunt.png", std::string(JOURNEY_SCREENSHOT_DIR) + "/zukan_journey_hunt.png",
                  fs::copy_options::overwrite_existing);
}

}  // namespace
