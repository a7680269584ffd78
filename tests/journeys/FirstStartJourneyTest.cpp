#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Journey.h"

using SceneQuery::layers;
using SceneQuery::shown;
using SceneQuery::shows;

namespace {


// Taps over the whole field, row by row: a tap on a stone breaks it (and catches nothing), a tap
// beside the stones catches what lies there.
std::string tapEveryStone() {
    std::string script;
    for (int y = 190; y <= 430; y += 30)
        for (int x = 20; x <= 300; x += 30) script += "tap " + std::to_string(x) + " " + std::to_string(y) + "\nframes 1\n";
    return script + "wait 0.7\n";
}

// Two sweeps of the finger over the field, row by row, catching every namako out of its stone.
std::string sweepTheField() {
    std::string script;
    for (int pass = 0; pass < 2; ++pass)
        for (int y = 200; y <= 460; y += 20)
            script += "drag 5 " + std::to_string(y) + " 315 " + std::to_string(y) + " 0.2\n";
    return script + "wait 2\n";
}

// Six taps through the first meeting's three lines (a tap completes a line, the next goes on).
const char* const kMeetingTaps =
    "tap 160 300\nwait 0.3\ntap 160 300\nwait 0.3\ntap 160 300\nwait 0.3\n"
    "tap 160 300\nwait 0.3\ntap 160 300\nwait 0.3\ntap 160 300\nwait 5\n";

// Window points of the encyclopedia page's present and close buttons (the pages slide, so the
// buttons of the page in view are tapped by place).
const char* const kPresent = "tap 160 107.2\n";
const char* const kCloseEncyclopedia = "tap 264.6 396.8\n";

class FirstStartJourney : public testing::TestWithParam<const char*> {};

// A new player from an empty data folder: the splash, the whole prologue, the title, the first
// meeting, the hunt's tutorial to the home button alone, a pause in the background, then the
// room's tutorial: the door, the greeting, the encyclopedia's forced present and its voice, the
// panel's first level and its voice, the last dialogs; then the bar leads on.
TEST_P(FirstStartJourney, FromTheSplashToTheEndOfTheTutorial) {
    Journey journey("1-first-start", GetParam());
    journey.step("splash", "wait 1", Journey::Shot::Take)
        .step("prologue", "wait 5", Journey::Shot::Take)
        .step("title", "wait 26", Journey::Shot::Take)
        .step("meeting", "tapnode Title_4{ch}.png\nwait 5", Journey::Shot::Take)
        .step("hunt-tutorial", kMeetingTaps, Journey::Shot::Take)
        .step("first-pop-up-closed", "tapnode ikemen_btn_close_off\nwait 0.5")
        .step("field-cleared", tapEveryStone() + sweepTheField(), Journey::Shot::Take)
        .step("home-button-alone", "tapnode ikemen_btn_close_off\nwait 0.5", Journey::Shot::Take)
        .step("back-from-the-background", "background\nclock +60\nforeground\nwait 1")
        .step("room-welcome", "tapnode navi_01_off\nwait 2", Journey::Shot::Take)
        .step("first-line", "tapnode ikemen_btn_close_off\nwait 0.5\ntap 160 300\nwait 4", Journey::Shot::Take)
        .step("present-dialog", "tap 160 300\nwait 0.5\ntap 160 300\nwait 4", Journey::Shot::Take)
        .step("encyclopedia-dialog", "tapnode ikemen_btn_close_off\nwait 0.5\ntapnode BtnPresent\nwait 1",
              Journey::Shot::Take)
        .step("encyclopedia", "tapnode ikemen_btn_close_off\nwait 0.5", Journey::Shot::Take)
        .step("present-voice", std::string(kPresent) + "wait 4", Journey::Shot::Take)
        .step("present-voice-line", "tap 160 300\nwait 8", Journey::Shot::Take)
        .step("present-voice-closed", "tap 160 300\nwait 1")
        .step("love-dialog", std::string(kCloseEncyclopedia) + "wait 1", Journey::Shot::Take)
        .step("panel", "tapnode ikemen_btn_close_off\nwait 0.5\ntapnode BtnLove\nwait 1", Journey::Shot::Take)
        .step("level-voice", "tapnode ikemen_btn_yes_off\nwait 3", Journey::Shot::Take)
        .step("level-voice-closed", "tap 160 300\nwait 8")
        .step("panel-closed-dialog", "tapnode ikemen_btn_no_off\nwait 1", Journey::Shot::Take)
        .step("last-dialog", "tapnode ikemen_btn_close_off\nwait 1", Journey::Shot::Take)
        .step("tutorial-done", "tapnode start_btn_off\nwait 1")
        .step("goodbye", "tapnode navi_02_off\nwait 1", Journey::Shot::Take)
        .step("hunt", "wait 9", Journey::Shot::Take);
    const std::string failure = journey.play();
    ASSERT_EQ(failure, "");

    struct Screen {
        const char* step;
        std::vector<std::string> layers;
        std::string picture;
    };
    const std::string ch = journey.chinese() ? "_ch" : "";
    const std::vector<std::string> room = {"HomeLayer"};
    for (const Screen& screen : {Screen{"splash", {"SplashLayer"}, "Splash.png"},
                                 Screen{"prologue", {"StoryLayer"}, ""},
                                 Screen{"title", {"TitleLayer"}, "Title_4" + ch + ".png"},
                                 Screen{"meeting", {"StoryLayer"}, ""},
                                 Screen{"hunt-tutorial", {"HuntLayer"}, "tutorial01_bg" + ch + ".png"},
                                 Screen{"field-cleared", {"HuntLayer"}, "tutorial02_bg" + ch + ".png"},
                                 Screen{"back-from-the-background", {"HuntLayer"}, "navi_01_off"},
                                 Screen{"room-welcome", room, "tutorial03_bg" + ch + ".png"},
                                 Screen{"present-dialog", room, "tutorial04_bg" + ch + ".png"},
                                 Screen{"encyclopedia-dialog", room, "tutorial05_bg" + ch + ".png"},
                                 Screen{"encyclopedia", room, "zukan_btn_Present_off"},
                                 Screen{"present-voice", {"HomeLayer", "VoiceEventLayer"}, "HmSerifuBox100.png"},
                                 Screen{"present-voice-line", {"HomeLayer", "VoiceEventLayer"}, "VoiceGET"},
                                 Screen{"present-voice-closed", room, "zukan_bg_popup"},
                                 Screen{"love-dialog", room, "tutorial06_bg" + ch + ".png"},
                                 Screen{"panel", room, "ikemen_bg02"},
                                 Screen{"level-voice", {"HomeLayer", "VoiceEventLayer"}, "HmSerifuBox100.png"},
                                 Screen{"level-voice-closed", room, "ikemen_bg02"},
                                 Screen{"panel-closed-dialog", room, "tutorial07_bg" + ch + ".png"},
                                 Screen{"last-dialog", room, "start_btn_off"},
                                 Screen{"tutorial-done", room, "BtnLove"},
                                 Screen{"hunt", {"HuntLayer"}, "navi_02_on"}}) {
        SCOPED_TRACE(screen.step);
        const nlohmann::json dump = journey.dump(screen.step);
        EXPECT_EQ(layers(dump), screen.layers);
        if (!screen.picture.empty()) {
            EXPECT_TRUE(shows(dump, screen.picture)) << screen.picture;
        }
    }

    // The hunt's first visit: six stones and no regrowth while the first pop-up is read.
    EXPECT_EQ(shown(journey.dump("hunt-tutorial"), "stone").size(), 6u);
    EXPECT_EQ(shown(journey.dump("first-pop-up-closed"), "stone").size(), 6u);
    EXPECT_FALSE(shows(journey.dump("first-pop-up-closed"), "tutorial01_bg"));
    EXPECT_TRUE(shown(journey.dump("field-cleared"), "stone").empty());
    // Only the home button leads on.
    const nlohmann::json alone = journey.dump("home-button-alone");
    EXPECT_TRUE(shows(alone, "navi_01_off"));
    for (const char* hidden : {"navi_02", "navi_03", "navi_04", "navi_05", "ryo_btn_zukan_off", "tutorial02_bg"})
        EXPECT_FALSE(shows(alone, hidden)) << hidden;

    // The room: the door opened on a greeting; the encyclopedia opened over the room with its
    // guidance and closed after the present; the panel's yes raised the love to 1 with its voice;
    // the last dialog's start button ended the tutorial, after which the room's bar says goodbye.
    EXPECT_FALSE(SceneQuery::labels(journey.dump("first-line")).empty());
    EXPECT_TRUE(SceneQuery::hasClass(journey.dump("encyclopedia-dialog"), "ZukanSwipeLayer"));
    EXPECT_FALSE(shows(journey.dump("encyclopedia"), "tutorial05_bg"));
    EXPECT_FALSE(SceneQuery::hasClass(journey.dump("love-dialog"), "ZukanSwipeLayer"));
    EXPECT_TRUE(shows(journey.dump("love-dialog"), "BtnLove"));
    EXPECT_FALSE(shows(journey.dump("tutorial-done"), "tutorial08_bg"));
    EXPECT_EQ(layers(journey.dump("goodbye")), room);

    // What the player did is kept: the prologue seen, the tutorial done, every tutorial catch of
    // the first kind given as a present, one love level bought with its points, two voices and the
    // ending's entry in the collection.
    eng::ValueMap gameData = journey.saveFile("GameData");
    EXPECT_EQ(gameData["OpeningFlgKey"].asString(), "1");
    EXPECT_EQ(gameData["LoveValueKey"].asString(), "1");
    EXPECT_GT(gameData["HoubiPointKey"].asInt(), 0);
    EXPECT_EQ(journey.userDefaults()["TutorialFlgKey"].asString(), "1");
    for (const auto& [key, value] : journey.saveFile("ZukanItem")) {
        EXPECT_EQ(value.asInt(), 0) << key;
    }
    eng::ValueMap voices = journey.saveFile("VoiceZukanItem");
    EXPECT_EQ(voices["ZukanID_28"].asString(), "0") << "the first namako's voice";
    EXPECT_EQ(voices["ZukanID_42"].asString(), "0") << "the ending's entry of the voice list";
    EXPECT_EQ(voices.size(), 3u) << "and the first love level's voice";

    // The host saw the screens in order, the two stories, and four reminders in the language.
    std::vector<std::string> views, stories;
    for (const nlohmann::json& entry : journey.hostLog("host-analytics.log")) {
        if (entry.value("type", "") == "view" && (views.empty() || views.back() != entry["screen"]))
            views.push_back(entry["screen"]);
        if (entry.value("category", "") == "ストーリー画面") stories.push_back(entry["action"]);
    }
    EXPECT_EQ(views, (std::vector<std::string>{"タイトル画面", "漁画面", "イケメン画面", "なまこ図鑑画面", "漁画面"}));
    EXPECT_EQ(stories, (std::vector<std::string>{"オープニング１", "オープニング２"}));
    std::vector<nlohmann::json> reminders;
    for (const nlohmann::json& entry : journey.hostLog("host-notifications.log"))
        if (entry.value("action", "") == "schedule") reminders.push_back(entry);
    ASSERT_EQ(reminders.size(), 4u);
    EXPECT_NE(reminders[0]["text"].get<std::string>().find(journey.text("ナマコ", "海参")), std::string::npos)
        << reminders[0]["text"];

    // The title picture is drawn, not a black window.
    SDL_Surface* title = journey.screenshot("title");
    ASSERT_NE(title, nullptr);
    const MeanColour mean = meanColour(title, 0, 0, 320, 480);
    EXPECT_GT(mean.r + mean.g + mean.b, 150.0);
    SDL_FreeSurface(title);
}

INSTANTIATE_TEST_SUITE_P(Languages, FirstStartJourney, testing::Values("ja", "zh"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
