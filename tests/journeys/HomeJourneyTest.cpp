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

// The real game run headless by the desktop program on scripts, as a player plays it: the help
// pages opened from the command line, closed to the room, the door, the conversation.
namespace {

class HomeJourneyTest : public testing::Test {
protected:
    void SetUp() override {
        const char* pack = std::getenv("NAMAKO_RESOURCES");
        ASSERT_NE(pack, nullptr);
        resources = pack;
        data = environment.writableDir() + "journey-data/";
    }

    int play(const std::string& script, std::vector<std::string> extraArgs) {
        std::string path = environment.writableDir() + "journey.txt";
        std::ofstream(path) << script;
        std::vector<std::string> args = {"--headless", "--script", path, "--data", data, "--resources", resources,
                                         "--seed", "3"};
        args.insert(args.end(), extraArgs.begin(), extraArgs.end());
        testing::internal::CaptureStderr();
        int code = DesktopLauncher::run(args, "/nowhere/bin/namako", [] { return std::make_unique<AppDelegate>(); });
        output = testing::internal::GetCapturedStderr();
        return code;
    }

    nlohmann::json dump(const std::string& name) {
        std::ifstream in(environment.writableDir() + name);
        return nlohmann::json::parse(in);
    }

    // Every node of a dump's top scene whose shown name is `shown`.
    static std::vector<nlohmann::json> nodesShowing(const nlohmann::json& stack, const std::string& shown) {
        std::vector<nlohmann::json> found;
        std::vector<nlohmann::json> open = {stack["scenes"].back()["nodes"]};
        while (!open.empty()) {
            nlohmann::json node = open.back();
            open.pop_back();
            if (node.value("shown", "") == shown) found.push_back(node);
            for (const nlohmann::json& child : node["children"]) open.push_back(child);
        }
        return found;
    }

    GameTestEnvironment environment;
    std::string resources, data, output;
};

TEST_F(HomeJourneyTest, TheHelpPagesSwipeAndCloseToTheRoomWhereTheIkemenGreetsBehindTheDoor) {
    int code = play(
        "frames 2\n"
        "screenshot shots/help1.png\n"
        "tapnode btn_next_howto\n"
        "wait 0.5\n"
        "drag 250 250 150 250 0.2\n"
        "wait 0.5\n"
        "dump shots/help3.json\n"
        "back\n"
        "wait 1\n"
        "dump shots/closed.json\n"
        "tap 160 300\n"
        "wait 3\n"
        "tap 160 300\n"
        "wait 0.5\n"
        "tap 160 300\n"
        "wait 6\n"
        "tap 160 300\n"
        "wait 1\n"
        "screenshot shots/home.png\n"
        "dump shots/home.json\n"
        "tapnode navi_02_off\n"
        "wait 2\n"
        "screenshot shots/goodbye.png\n"
        "dump shots/goodbye.json\n"
        "wait 5\n"
        "dump shots/hunt.json\n",
        {"--open", "help", "--set", "TutorialFlgKey=1", "--set", "LoveValueKey=95", "--lang", "ja"});
    ASSERT_EQ(code, DesktopLauncher::kExitOk) << output;
    EXPECT_GT(fs::file_size(environment.writableDir() + "shots/help1.png"), 10000u);

    nlohmann::json help = dump("shots/help3.json");
    ASSERT_EQ(help["scenes"].size(), 1u);
    EXPECT_EQ(help["scenes"][0]["layer"], "HelpLayer");
    // The third page is shown: the paged layer stands two pages to the left.
    auto pages = nodesShowing(help, "page3_howto.png");
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_FLOAT_EQ(pages[0]["position"][0].get<float>(), 160.0f);

    nlohmann::json closed = dump("shots/closed.json");
    ASSERT_EQ(closed["scenes"].size(), 1u);
    EXPECT_EQ(closed["scenes"][0]["layer"], "HomeLayer");
    EXPECT_EQ(nodesShowing(closed, "Door100.png").size(), 2u);

    nlohmann::json room = dump("shots/home.json");
    ASSERT_EQ(room["scenes"].size(), 1u);
    EXPECT_EQ(room["scenes"][0]["layer"], "HomeLayer");
    for (const nlohmann::json& wing : nodesShowing(room, "Door100.png"))
        EXPECT_LT(wing["bounds"][2].get<float>(), 1.0f) << "a wing does not stand edge-on";
    for (const char* button : {"BtnPresent", "BtnLove"}) EXPECT_FALSE(nodesShowing(room, button).empty()) << button;
    EXPECT_NE(output.find("host: sendGAIView イケメン画面"), std::string::npos);

    // The hunt tab: the room stays for the goodbye (a switch at once would be over after 0.5 s),
    // then the door closes and the hunt screen follows.
    nlohmann::json goodbye = dump("shots/goodbye.json");
    EXPECT_EQ(goodbye["scenes"][0]["layer"], "HomeLayer");
    nlohmann::json hunt = dump("shots/hunt.json");
    ASSERT_EQ(hunt["scenes"].size(), 1u);
    EXPECT_EQ(hunt["scenes"][0]["layer"], "HuntLayer");
    EXPECT_NE(output.find("host: sendGAIView 漁画面"), std::string::npos);
}

TEST_F(HomeJourneyTest, OnlyTheHelpPagesCanBeOpenedFromTheCommandLine) {
    EXPECT_EQ(play("frames 1\n", {"--open", "title"}), DesktopLauncher::kExitBadArguments);
    EXPECT_NE(output.find("--open must be help"), std::string::npos) << output;
}

TEST_F(HomeJourneyTest, FromTheHuntsHomeTabToTheRoomAndBackWithCaughtNamakoTheDoorStaysOpen) {
    int code = play(
        "wait 3.6\n"
        "tapnode Title_4.png\n"
        "wait 2\n"
        "tapnode navi_01_off\n"
        "wait 1\n"
        "dump shots/home1.json\n"
        "tap 160 300\n"
        "wait 3\n"
        "tap 160 300\n"
        "wait 0.3\n"
        "tap 160 300\n"
        "wait 6\n"
        "tapnode navi_02_off\n"
        "wait 1\n"
        "dump shots/hunt.json\n"
        "tapnode navi_01_off\n"
        "wait 1.6\n"
        "screenshot shots/home2.png\n"
        "dump shots/home2.json\n",
        {"--set", "TutorialFlgKey=1", "--set", "OpeningFlgKey=1", "--set", "TicketDatekey=20991231", "--zukan",
         "3=2", "--lang", "ja"});
    ASSERT_EQ(code, DesktopLauncher::kExitOk) << output;

    nlohmann::json first = dump("shots/home1.json");
    ASSERT_EQ(first["scenes"].size(), 1u);
    EXPECT_EQ(first["scenes"][0]["layer"], "HomeLayer");
    EXPECT_EQ(nodesShowing(first, "Door100.png").size(), 2u);
    // Caught namako held: the hunt tab leaves at once, without the goodbye.
    nlohmann::json hunt = dump("shots/hunt.json");
    ASSERT_EQ(hunt["scenes"].size(), 1u);
    EXPECT_EQ(hunt["scenes"][0]["layer"], "HuntLayer");
    // The second visit finds the door open and the ikemen already there.
    nlohmann::json second = dump("shots/home2.json");
    ASSERT_EQ(second["scenes"].size(), 1u);
    EXPECT_EQ(second["scenes"][0]["layer"], "HomeLayer");
    auto wings = nodesShowing(second, "Door100.png");
    ASSERT_EQ(wings.size(), 2u);
    for (const nlohmann::json& wing : wings) EXPECT_FALSE(wing["visible"].get<bool>());
    auto faces = nodesShowing(second, "C_001_000_001.png");
    ASSERT_EQ(faces.size(), 1u);
    EXPECT_EQ(faces[0]["opacity"], 255);
}

}  // namespace
