#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Journey.h"

using SceneQuery::layers;
using SceneQuery::shows;

namespace {

// The first namako's voice: the one voice this player still lacks.
constexpr int kLastVoice = 28;

std::vector<std::string> everyVoiceBut(int missing) {
    std::vector<std::string> presets;
    for (int id = 0; id < 42; ++id) {
        if (id == missing) continue;
        presets.push_back("--voice");
        presets.push_back(std::to_string(id) + "=1");
    }
    return presets;
}

class EndingJourney : public testing::TestWithParam<const char*> {};

// One voice short of the whole collection: the player reads the help pages, presents the namako whose voice is missing,
// the last voice plays, and closing it opens the ending, which the first time ends at the title as
// the only scene; the voice list then replays it and the replay returns to the list.
TEST_P(EndingJourney, TheLastVoiceOpensTheEndingWhichEndsAtTheTitle) {
    Journey journey("3-ending", GetParam());
    journey.with({"--open", "help", "--set", "OpeningFlgKey=1", "--set", "TutorialFlgKey=1", "--set",
                  "TicketDatekey=99991231", "--zukan", "0=5"})
        .with(everyVoiceBut(kLastVoice))
        .step("help-1", "wait 1", Journey::Shot::Take)
        .step("help-2", "tapnode btn_next_howto\nwait 1", Journey::Shot::Take)
        .step("help-3", "tapnode btn_next_howto\nwait 1", Journey::Shot::Take)
        .step("help-4", "tapnode btn_next_howto\nwait 1", Journey::Shot::Take)
        .step("room", "tapnode btn_close_howto\nwait 2\ntap 160 300\nwait 4\ntap 160 300\nwait 0.5\n"
                      "tap 160 300\nwait 4",
              Journey::Shot::Take)
        .step("encyclopedia", "tapnode BtnPresent\nwait 1")
        .step("last-voice", "tap 160 107.2\nwait 4", Journey::Shot::Take)
        .step("last-voice-line", "tap 160 300\nwait 8", Journey::Shot::Take)
        .step("ending", "tap 160 300\nwait 5", Journey::Shot::Take)
        .step("ending-goes-on", "wait 27", Journey::Shot::Take)
        .step("title", "wait 30", Journey::Shot::Take)
        .step("voice-list-bottom", "tapnode Title_4{ch}.png\nwait 2\ntapnode navi_03_off\nwait 2\ndrag 160 100 160 470 0.3\nwait 0.5\ndrag 160 100 160 470 0.3\nwait 0.5\ndrag 160 100 160 470 0.3\nwait 0.5\ndrag 160 100 160 470 0.3\nwait 0.5\ndrag 160 100 160 470 0.3\nwait 0.5\ndrag 160 100 160 470 0.3\nwait 0.5\ndrag 160 100 160 470 0.3\nwait 0.5\nwait 2",
              Journey::Shot::Take)
        .step("ending-replayed", "tap 160 145\nwait 4", Journey::Shot::Take)
        .step("ending-skipped", "tapnode PyAllSkip100\nwait 2");
    const std::string failure = journey.play();
    ASSERT_EQ(failure, "");

    // The help pages turn one by one; the last has no next button; their close leads to the room.
    for (int page = 1; page <= 4; ++page) {
        const nlohmann::json help = journey.dump("help-" + std::to_string(page));
        EXPECT_EQ(layers(help), std::vector<std::string>{"HelpLayer"}) << page;
        EXPECT_EQ(SceneQuery::shown(help, "page" + std::to_string(page) + (journey.chinese() ? "_howto_ch.png" : "_howto.png")).size(), 1u) << page;
        EXPECT_EQ(shows(help, "btn_next_howto"), page < 4) << page;
    }
    EXPECT_EQ(layers(journey.dump("room")), std::vector<std::string>{"HomeLayer"});
    EXPECT_TRUE(shows(journey.dump("room"), "BtnPresent"));
    EXPECT_TRUE(shows(journey.dump("room"), "BtnLove"));
    EXPECT_TRUE(SceneQuery::hasClass(journey.dump("encyclopedia"), "ZukanSwipeLayer"));
    EXPECT_EQ(layers(journey.dump("last-voice")), (std::vector<std::string>{"HomeLayer", "VoiceEventLayer"}));
    EXPECT_TRUE(shows(journey.dump("last-voice-line"), "VoiceGET"));
    EXPECT_EQ(layers(journey.dump("ending")), (std::vector<std::string>{"HomeLayer", "VoiceEventLayer", "StoryLayer"}));
    EXPECT_EQ(layers(journey.dump("ending-goes-on")).back(), "StoryLayer");
    const nlohmann::json title = journey.dump("title");
    EXPECT_EQ(layers(title), std::vector<std::string>{"TitleLayer"});
    EXPECT_TRUE(shows(title, journey.text("Title_4.png", "Title_4_ch.png")));

    // From the voice list the ending plays again, now with its skip control, and returns to the list.
    EXPECT_EQ(layers(journey.dump("voice-list-bottom")), std::vector<std::string>{"VoiceListLayer"});
    EXPECT_EQ(layers(journey.dump("ending-replayed")), (std::vector<std::string>{"VoiceListLayer", "StoryLayer"}));
    EXPECT_TRUE(shows(journey.dump("ending-replayed"), "PyAllSkip100"));
    EXPECT_EQ(layers(journey.dump("ending-skipped")), std::vector<std::string>{"VoiceListLayer"});

    // The collection is complete and the ending counted as seen; the host heard of the ending.
    eng::ValueMap voices = journey.saveFile("VoiceZukanItem");
    for (int id = 0; id < 42; ++id) EXPECT_EQ(voices.count("ZukanID_" + std::to_string(id)), 1u) << id;
    EXPECT_EQ(voices["ZukanID_" + std::to_string(kLastVoice)].asString(), "0");
    EXPECT_EQ(journey.saveFile("GameData")["VoiceCompFlgKey"].asString(), "1");
    int endings = 0;
    for (const nlohmann::json& entry : journey.hostLog("host-analytics.log"))
        endings += entry.value("category", "") == "ストーリー画面" && entry.value("action", "") == "エンディング";
    EXPECT_EQ(endings, 2);
}

INSTANTIATE_TEST_SUITE_P(Languages, EndingJourney, testing::Values("ja", "zh"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
