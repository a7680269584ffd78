/*
 * Plays two scripted visits to the encyclopedia and checks what they showed and saved. Each test
 * chains named steps onto a Journey, runs them all with one play call, then reads the dump taken
 * at each step and the save files left at the end. The helpers search a dump's node tree for shown
 * names by prefix, so the tests can compare the counts, buttons and texts inside the window. The
 * starting counts are given as kind=count, and the expected texts follow from them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Journey.h"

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
    // A node without a shown name counts as an empty one and so matches none of the prefixes used
    // here; the visible flag, when absent, counts as true.
    const std::string shown = node.value("shown", "");
    if (shown.rfind(prefix, 0) == 0 && node.value("visible", true)) {
        float x = node["position"][0];
        // Both edges are included. A node that matches but stands to the side, beyond 0 to 320, is
        // left out, so its text is not taken for one on the current page.
        if (x >= 0 && x <= 320) out.push_back(node);
    }
    // The children are searched whether or not this node matched, each judged by its own values.
    if (node.contains("children"))
        for (const nlohmann::json& child : node["children"]) collectShown(child, prefix, out);
}

// Searches the last scene of the dump only, so texts of a scene lying under another are not found.
// The texts come in tree order, a parent before its children, and the tests compare them in that
// order.
std::vector<std::string> shownTexts(const nlohmann::json& dump, const std::string& prefix) {
    std::vector<nlohmann::json> nodes;
    collectShown(dump["scenes"].back()["nodes"], prefix, nodes);
    std::vector<std::string> texts;
    for (const nlohmann::json& node : nodes) texts.push_back(node["shown"]);
    return texts;
}

// A returning player opens the encyclopedia: the real game headless on a script, with kinds
// caught beforehand.
void returningPlayer(Journey& journey) {
    journey.with({"--set", "TutorialFlgKey=1", "--set", "OpeningFlgKey=1",
                  // The day's free ticket was taken: no message covers the field.
                  "--set", "TicketDatekey=99991231"});
}

// Keeps a step's screenshot in build/screenshots/ under `file` for looking at.
void keep(const Journey& journey, const std::string& step, const std::string& file) {
    // The step must have been played with Shot::Take: copy_file throws when the picture is absent.
    // Overwriting lets a repeated run replace the earlier picture.
    fs::create_directories(JOURNEY_SCREENSHOT_DIR);
    fs::copy_file(journey.fileOf(step, ".png"), std::string(JOURNEY_SCREENSHOT_DIR) + "/" + file,
                  fs::copy_options::overwrite_existing);
}

TEST(ZukanJourneyTest, FromTheHuntTheEncyclopediaPagesAroundWithoutAPresentAndClosesBackToTheField) {
    Journey journey("zukan-hunt", "ja");
    returningPlayer(journey);
    journey.with({"--zukan", "0=3", "--zukan", "5=2"})
        .step("open", "wait 3.6\ntapnode Title_4.png\nwait 1\ntapnode ryo_btn_zukan_off\nwait 0.6", Journey::Shot::Take)
        .step("stage2", std::string("tap ") + kRightArrow + "\nwait 0.5")
        .step("stage8", std::string("tap ") + kLeftArrow + "\nwait 0.5\ntap " + kLeftArrow + "\nwait 0.5")
        .step("closed", std::string("tap ") + kClose + "\nwait 0.5");
    // The dumps and save files exist only once the script has run, so a failed play ends the test
    // here.
    ASSERT_EQ(journey.play(), "");

    nlohmann::json open = journey.dump("open");
    ASSERT_EQ(open["scenes"].size(), 1u);
    EXPECT_EQ(open["scenes"][0]["layer"], "HuntLayer");
    EXPECT_TRUE(SceneQuery::hasClass(open, "ZukanSwipeLayer"));
    // Kind 0 was given 3 and is the only count on the first page; kind 5, given 2, shows up after
    // the right arrow as x2.
    EXPECT_EQ(shownTexts(open, "x"), std::vector<std::string>{"x3"});
    EXPECT_TRUE(shownTexts(open, "zukan_btn_Present_off").empty()) << "no presents from the hunt";
    EXPECT_EQ(shownTexts(journey.dump("stage2"), "x"), std::vector<std::string>{"x2"});
    nlohmann::json stage8 = journey.dump("stage8");
    // Two left taps from the second page go past the first one to a page with no counts at all,
    // which shows that the paging wraps around.
    EXPECT_TRUE(shownTexts(stage8, "x").empty());
    EXPECT_EQ(shownTexts(stage8, "zukan_img_noget").size(), 4u);

    nlohmann::json closed = journey.dump("closed");
    ASSERT_EQ(closed["scenes"].size(), 1u);
    EXPECT_EQ(closed["scenes"][0]["layer"], "HuntLayer");
    EXPECT_FALSE(SceneQuery::hasClass(closed, "ZukanSwipeLayer"));
    // Closing saved both collections (the counts as they were).
    eng::ValueMap zukan = journey.saveFile("ZukanItem");
    EXPECT_EQ(zukan["ZukanID_0"].asString(), "3");
    EXPECT_TRUE(fs::exists(journey.dataFolder() + "com.namakogame.app.VoiceZukanItem.svd"));

    keep(journey, "open", "zukan_journey_hunt.png");
}

// The help pages (opened from the command line) close to the room; the door opens, the ikemen
// speaks, and the present button opens the encyclopedia.
TEST(ZukanJourneyTest, InTheRoomAPresentRunsTheCounterUpOpensTheVoiceEventAndTheSelectionMovesOn) {
    Journey journey("zukan-present", "ja");
    returningPlayer(journey);
    // The steps split the present into moments: "lights" is taken 20 frames after the tap, "event"
    // 1.5 seconds later while the voice event is up, and "after" once three spaced taps have
    // carried it to its end.
    journey.with({"--open", "help", "--zukan", "0=40", "--zukan", "1=3"})
        .step("open",
              "frames 2\nback\nwait 1\n"
              "tap 160 300\nwait 3\ntap 160 300\nwait 0.5\ntap 160 300\nwait 6\ntap 160 300\nwait 1\n"
              "tapnode BtnPresent\nwait 0.6")
        .step("lights", std::string("tap ") + kPresent + "\nframes 20", Journey::Shot::Take)
        .step("event", "wait 1.5")
        .step("after", "wait 3\ntap 160 240\nwait 4\ntap 160 240\nwait 4\ntap 160 240\nwait 2", Journey::Shot::Take)
        .step("closed", std::string("tap ") + kClose + "\nwait 0.5");
    ASSERT_EQ(journey.play(), "");

    nlohmann::json open = journey.dump("open");
    ASSERT_EQ(open["scenes"].size(), 1u);
    EXPECT_EQ(open["scenes"][0]["layer"], "HomeLayer");
    EXPECT_EQ(shownTexts(open, "zukan_btn_Present_off").size(), 1u);
    EXPECT_EQ(shownTexts(open, "x"), (std::vector<std::string>{"x40", "x3"}));

    nlohmann::json event = journey.dump("event");
    // The voice event lies on top of the room's scene, so there are two scenes here and one again
    // in "after".
    ASSERT_EQ(event["scenes"].size(), 2u);
    EXPECT_EQ(event["scenes"][1]["layer"], "VoiceEventLayer");

    nlohmann::json after = journey.dump("after");
    ASSERT_EQ(after["scenes"].size(), 1u) << "the voice event closed";
    // All 40 of kind 0 were given away, so its text goes from x40 to x0, while kind 1 keeps its
    // x3.
    EXPECT_EQ(shownTexts(after, "x"), (std::vector<std::string>{"x0", "x3"}));
    EXPECT_FALSE(shownTexts(after, "アカナマコ").empty()) << "the selection moved on to namako 1";
    // The prefix must match from the first character, so a text "x40" would not pass for the
    // counter's "40".
    EXPECT_FALSE(shownTexts(after, "40").empty()) << "the counter shows the points";

    nlohmann::json closed = journey.dump("closed");
    ASSERT_EQ(closed["scenes"].size(), 1u);
    EXPECT_EQ(closed["scenes"][0]["layer"], "HomeLayer");
    EXPECT_FALSE(SceneQuery::hasClass(closed, "ZukanSwipeLayer"));
    eng::ValueMap gameData = journey.saveFile("GameData");
    // The 40 given away were saved as 40 points, the same number the counter showed.
    EXPECT_EQ(gameData["HoubiPointKey"].asString(), "40");
    eng::ValueMap zukan = journey.saveFile("ZukanItem");
    EXPECT_EQ(zukan["ZukanID_0"].asString(), "0");
    EXPECT_EQ(zukan["ZukanID_1"].asString(), "3");
    eng::ValueMap voices = journey.saveFile("VoiceZukanItem");
    ASSERT_EQ(voices.size(), 2u);
    EXPECT_EQ(voices["ZukanID_42"].asString(), "0");
    keep(journey, "lights", "zukan_journey_lights.png");
    keep(journey, "after", "zukan_journey_after.png");
}

}  // namespace
