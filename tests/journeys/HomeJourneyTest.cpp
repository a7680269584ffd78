#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "DesktopLauncher.h"
#include "Journey.h"

namespace fs = std::filesystem;

// The real game run headless by the desktop program on scripts, as a player plays it: the help
// pages opened from the command line, closed to the room, the door, the conversation.
namespace {

// Every node of a dump's top scene whose shown name is `shown`.
std::vector<nlohmann::json> nodesShowing(const nlohmann::json& stack, const std::string& shown) {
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

TEST(HomeJourneyTest, TheHelpPagesSwipeAndCloseToTheRoomWhereTheIkemenGreetsBehindTheDoor) {
    Journey journey("home-help", "ja");
    journey.with({"--seed", "3", "--open", "help", "--set", "TutorialFlgKey=1", "--set", "LoveValueKey=95"})
        .step("help1", "frames 2", Journey::Shot::Take)
        .step("help3",
              "tapnode btn_next_howto\n"
              "wait 0.5\n"
              "drag 250 250 150 250 0.2\n"
              "wait 0.5")
        .step("closed",
              "back\n"
              "wait 1")
        .step("home",
              "tap 160 300\n"
              "wait 3\n"
              "tap 160 300\n"
              "wait 0.5\n"
              "tap 160 300\n"
              "wait 6\n"
              "tap 160 300\n"
              "wait 1",
              Journey::Shot::Take)
        .step("goodbye",
              "tapnode navi_02_off\n"
              "wait 2",
              Journey::Shot::Take)
        .step("hunt", "wait 5");
    ASSERT_EQ(journey.play(), "");
    const std::string& output = journey.output();
    EXPECT_GT(fs::file_size(journey.fileOf("help1", ".png")), 10000u);

    nlohmann::json help = journey.dump("help3");
    ASSERT_EQ(help["scenes"].size(), 1u);
    EXPECT_EQ(help["scenes"][0]["layer"], "HelpLayer");
    // The third page is shown: the paged layer stands two pages to the left.
    auto pages = nodesShowing(help, "page3_howto.png");
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_FLOAT_EQ(pages[0]["position"][0].get<float>(), 160.0f);

    nlohmann::json closed = journey.dump("closed");
    ASSERT_EQ(closed["scenes"].size(), 1u);
    EXPECT_EQ(closed["scenes"][0]["layer"], "HomeLayer");
    EXPECT_EQ(nodesShowing(closed, "Door100.png").size(), 2u);

    nlohmann::json room = journey.dump("home");
    ASSERT_EQ(room["scenes"].size(), 1u);
    EXPECT_EQ(room["scenes"][0]["layer"], "HomeLayer");
    for (const nlohmann::json& wing : nodesShowing(room, "Door100.png"))
        EXPECT_LT(wing["bounds"][2].get<float>(), 1.0f) << "a wing does not stand edge-on";
    for (const char* button : {"BtnPresent", "BtnLove"}) EXPECT_FALSE(nodesShowing(room, button).empty()) << button;
    EXPECT_NE(output.find("host: sendGAIView イケメン画面"), std::string::npos);

    // The hunt tab: the room stays for the goodbye (a switch at once would be over after 0.5 s),
    // then the door closes and the hunt screen follows.
    nlohmann::json goodbye = journey.dump("goodbye");
    EXPECT_EQ(goodbye["scenes"][0]["layer"], "HomeLayer");
    nlohmann::json hunt = journey.dump("hunt");
    ASSERT_EQ(hunt["scenes"].size(), 1u);
    EXPECT_EQ(hunt["scenes"][0]["layer"], "HuntLayer");
    EXPECT_NE(output.find("host: sendGAIView 漁画面"), std::string::npos);
}

TEST(HomeJourneyTest, OnlyTheHelpPagesCanBeOpenedFromTheCommandLine) {
    Journey journey("home-open-title", "ja");
    journey.with({"--seed", "3", "--open", "title"}).endsWith(DesktopLauncher::kExitBadArguments).last("start", "frames 1");
    EXPECT_EQ(journey.play(), "");
    EXPECT_NE(journey.output().find("--open must be help"), std::string::npos) << journey.output();
}

TEST(HomeJourneyTest, FromTheHuntsHomeTabToTheRoomAndBackWithCaughtNamakoTheDoorStaysOpen) {
    Journey journey("home-tab", "ja");
    journey
        .with({"--seed", "3", "--set", "TutorialFlgKey=1", "--set", "OpeningFlgKey=1", "--set", "TicketDatekey=20991231",
               "--zukan", "3=2"})
        .step("home1",
              "wait 3.6\n"
              "tapnode Title_4.png\n"
              "wait 2\n"
              "tapnode navi_01_off\n"
              "wait 1")
        .step("hunt",
              "tap 160 300\n"
              "wait 3\n"
              "tap 160 300\n"
              "wait 0.3\n"
              "tap 160 300\n"
              "wait 6\n"
              "tapnode navi_02_off\n"
              "wait 1")
        .step("home2",
              "tapnode navi_01_off\n"
              "wait 1.6",
              Journey::Shot::Take);
    ASSERT_EQ(journey.play(), "");

    nlohmann::json first = journey.dump("home1");
    ASSERT_EQ(first["scenes"].size(), 1u);
    EXPECT_EQ(first["scenes"][0]["layer"], "HomeLayer");
    EXPECT_EQ(nodesShowing(first, "Door100.png").size(), 2u);
    // Caught namako held: the hunt tab leaves at once, without the goodbye.
    nlohmann::json hunt = journey.dump("hunt");
    ASSERT_EQ(hunt["scenes"].size(), 1u);
    EXPECT_EQ(hunt["scenes"][0]["layer"], "HuntLayer");
    // The second visit finds the door open and the ikemen already there.
    nlohmann::json second = journey.dump("home2");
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
