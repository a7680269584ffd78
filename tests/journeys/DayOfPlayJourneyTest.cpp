#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <string>
#include <vector>

#include "Journey.h"

using SceneQuery::labels;
using SceneQuery::layers;
using SceneQuery::shown;
using SceneQuery::shows;

namespace {

// 10:00 on the journey's simulated first day of 2027, in seconds since the epoch (local time).
int64_t journeyStart() {
    std::tm parts{};
    parts.tm_year = 2027 - 1900;
    parts.tm_mday = 1;
    parts.tm_hour = 10;
    parts.tm_isdst = -1;
    return static_cast<int64_t>(std::mktime(&parts));
}

// Sweeps of the finger over the field, row by row.
std::string sweeps(int passes) {
    std::string script;
    for (int pass = 0; pass < passes; ++pass)
        for (int y = 200; y <= 460; y += 20)
            script += "drag 5 " + std::to_string(y) + " 315 " + std::to_string(y) + " 0.2\n";
    return script;
}

bool asked(const nlohmann::json& dump, const std::string& request) {
    const nlohmann::json& requests = dump["host"]["requests"];
    return std::find(requests.begin(), requests.end(), request) != requests.end();
}

class DayOfPlayJourney : public testing::TestWithParam<const char*> {};

// A returning player's day, from a saved state: three stones left 30 s ago, a few namako caught,
// the fifth hunt visit since the last video offer. The field has grown, the day's free ticket
// comes, the ticket dialog warps to the secret ground and back, a video earns another ticket, the
// encyclopedia shows the day's catch, an hour in the background grows the field; in the room the
// saved points buy a love level with its voice, and the back key asks to exit after saving.
TEST_P(DayOfPlayJourney, TheHuntTheTicketsAndTheSecretGround) {
    Journey journey("2-day-of-play", GetParam());
    journey
        .with({"--set", "OpeningFlgKey=1", "--set", "TutorialFlgKey=1", "--set", "Stonekey=3", "--set",
               "STTimeKey=" + std::to_string(journeyStart() - 30), "--set", "MovieTicketDispCntKey=4", "--zukan",
               "0=3", "--zukan", "1=2", "--set", "HoubiPointKey=500", "--set", "LoveValueKey=5"})
        .step("title", "wait 3.6")
        .step("daily-ticket", "tapnode Title_4{ch}.png\nwait 2", Journey::Shot::Take)
        .step("ticket-dialog", "tapnode ikemen_btn_close_off\nwait 0.5\ntapnode ryo_btn_Secret_off\nwait 1",
              Journey::Shot::Take)
        .step("secret-ground", "tapnode ryo_btn_go_off\nwait 5.5", Journey::Shot::Take)
        .step("secret-ground-countdown", "wait 8.5", Journey::Shot::Take)
        .step("back-from-the-secret-ground", "wait 22\n" + sweeps(6) + "wait 7", Journey::Shot::Take)
        .step("video-ticket", "tapnode MovieAdTicket\nwait 1\nhost movieAdDone\nwait 1", Journey::Shot::Take)
        .step("encyclopedia", "tapnode ikemen_btn_close_off\nwait 0.5\ntapnode ryo_btn_zukan_off\nwait 0.6",
              Journey::Shot::Take)
        .step("encyclopedia-closed", "tap 264.6 396.8\nwait 0.5")
        .step("an-hour-away", "background\nclock +3600\nforeground\nframes 1")
        .step("room", "tapnode navi_01_off\nwait 2\ntap 160 300\nwait 4\ntap 160 300\nwait 0.5\ntap 160 300\nwait 4",
              Journey::Shot::Take)
        .step("panel", "tapnode BtnLove\nwait 1", Journey::Shot::Take)
        .step("level-up-voice", "tapnode ikemen_btn_yes_off\nwait 3", Journey::Shot::Take)
        .step("level-up-voice-closed", "wait 8\ntap 160 300\nwait 1.5\ntapnode ikemen_btn_no_off\nwait 1")
        .step("exit-asked", "back\nframes 1");
    const std::string failure = journey.play();
    ASSERT_EQ(failure, "");

    const std::string ch = journey.chinese() ? "_ch" : "";
    const std::vector<std::string> hunt = {"HuntLayer"}, secret = {"HuntLayer", "HuntSecretLayer"};
    struct Screen {
        const char* step;
        std::vector<std::string> layers;
        std::string picture;
    };
    for (const Screen& screen : {Screen{"title", {"TitleLayer"}, "Title_4" + ch + ".png"},
                                 Screen{"daily-ticket", hunt, "tutorial09_bg" + ch + ".png"},
                                 Screen{"ticket-dialog", hunt, "ryo_bg01"},
                                 Screen{"secret-ground", secret, "warp.plist"},
                                 Screen{"secret-ground-countdown", secret, "stone"},
                                 Screen{"back-from-the-secret-ground", hunt, "ryo_btn_Secret_off"},
                                 Screen{"video-ticket", hunt, "tutorial09_bg" + ch + ".png"},
                                 Screen{"encyclopedia", hunt, "zukan_bg_popup"},
                                 Screen{"encyclopedia-closed", hunt, "ryo_btn_zukan_off"},
                                 Screen{"an-hour-away", hunt, "stone"},
                                 Screen{"room", {"HomeLayer"}, "BtnLove"},
                                 Screen{"panel", {"HomeLayer"}, "ikemen_bg02"},
                                 Screen{"level-up-voice", {"HomeLayer", "VoiceEventLayer"}, "VoiceGET"},
                                 Screen{"level-up-voice-closed", {"HomeLayer"}, "BtnLove"},
                                 Screen{"exit-asked", {"HomeLayer"}, "BtnLove"}}) {
        SCOPED_TRACE(screen.step);
        const nlohmann::json dump = journey.dump(screen.step);
        EXPECT_EQ(layers(dump), screen.layers);
        EXPECT_TRUE(shows(dump, screen.picture)) << screen.picture;
    }

    // The field grew for the 30 s away (3 saved, 7 grown) and the video offer came on this visit.
    const nlohmann::json daily = journey.dump("daily-ticket");
    EXPECT_EQ(shown(daily, "stone").size(), 10u);
    EXPECT_TRUE(shows(daily, "MovieAdTicket"));
    // The dialog shows the one ticket held; the encyclopedia closed without leaving its pager.
    const std::vector<std::string> dialogTexts = labels(journey.dump("ticket-dialog"));
    EXPECT_NE(std::find(dialogTexts.begin(), dialogTexts.end(), "1"), dialogTexts.end())
        << testing::PrintToString(dialogTexts);
    EXPECT_FALSE(SceneQuery::hasClass(journey.dump("encyclopedia-closed"), "ZukanSwipeLayer"));
    // The video went through the host: asked, played, rewarded.
    const nlohmann::json video = journey.dump("video-ticket");
    EXPECT_TRUE(asked(video, "movieAdPlay"));
    EXPECT_TRUE(asked(video, "sendGAIEvent 漁画面 動画広告再生完了！ "));
    EXPECT_TRUE(asked(journey.dump("exit-asked"), "showExitAD"));

    // What the player did is in the data folder: the free ticket taken today and spent, the
    // video's ticket held, the secret ground's catch counted, the field and the offer counter kept.
    eng::ValueMap gameData = journey.saveFile("GameData");
    EXPECT_EQ(gameData["Ticketkey"].asInt(), 1);
    EXPECT_EQ(gameData["Stonekey"].asInt(), static_cast<int>(shown(journey.dump("an-hour-away"), "stone").size()));
    EXPECT_EQ(gameData["LoveValueKey"].asInt(), 6);
    EXPECT_EQ(gameData["HoubiPointKey"].asInt(), 500 - 28) << "the saved points less the sixth level's requirement";
    eng::ValueMap defaults = journey.userDefaults();
    EXPECT_EQ(defaults["TicketDatekey"].asInt(), 20270101);
    int64_t caught = 0;
    for (const auto& [key, value] : journey.saveFile("ZukanItem")) caught += value.asInt();
    // The seeded day: the 5 caught before, the hunt's sweeps and the secret ground's catch.
    EXPECT_EQ(caught, 623);
    // The screens the host was told of, in order (each encyclopedia page reports itself as it is
    // built, so one opening reports a run of views).
    std::vector<std::string> views;
    for (const nlohmann::json& entry : journey.hostLog("host-analytics.log"))
        if (entry.value("type", "") == "view" && (views.empty() || views.back() != entry["screen"]))
            views.push_back(entry["screen"]);
    EXPECT_EQ(views, (std::vector<std::string>{"タイトル画面", "漁画面", "秘密の漁場画面", "なまこ図鑑画面", "イケメン画面"}));
}

// The bar's other tabs, from the hunt: the voice list replays a voice and shares it, the shop shows
// the store's prices and sells a pack through the host, the settings switch the reminders, the
// music and the effects off and open the credits and the profile; the bar leads home.
TEST_P(DayOfPlayJourney, TheVoiceListTheShopAndTheSettings) {
    Journey journey("2b-tabs", GetParam());
    journey
        .with({"--set", "OpeningFlgKey=1", "--set", "TutorialFlgKey=1", "--set", "TicketDatekey=99991231", "--voice",
               "0=0", "--voice", "1=1", "--voice", "5=0"})
        .step("hunt", "wait 3.6\ntapnode Title_4{ch}.png\nwait 2")
        .step("voice-list", "tapnode navi_03_off\nwait 2", Journey::Shot::Take)
        .step("voice-replay", "tapnode voice_bg_voice_off\nwait 6", Journey::Shot::Take)
        .step("voice-shared", "tapnode ikemen_btn_Twitter_off\nwait 1", Journey::Shot::Take)
        .step("voice-closed", "tapnode btn_close\nwait 1")
        .step("shop", "tapnode navi_04_off\nwait 2\nhost onLoad ¥360$360@¥120$120@¥960$960@¥3,600$3600@¥1,800$1800\nwait 1.5",
              Journey::Shot::Take)
        .step("purchase-asked", "tap 250 377\nwait 1", Journey::Shot::Take)
        .step("purchased", "host onSuccess com.namakogame.app.Consumable000\nwait 1")
        .step("settings", "tapnode navi_05_off\nwait 2", Journey::Shot::Take)
        .step("switches-off", "tapnode setting_btn_on\nwait 0.3\ntapnode setting_btn_on\nwait 0.3\ntapnode setting_btn_on\nwait 0.3",
              Journey::Shot::Take)
        .step("credits", "tap 160 114\nwait 1", Journey::Shot::Take)
        .step("profile", "tapnode btn_close\nwait 1\ntap 160 391\nwait 1.5", Journey::Shot::Take)
        .step("home", "tapnode btn_close\nwait 1\ntapnode navi_01_off\nwait 2");
    const std::string failure = journey.play();
    ASSERT_EQ(failure, "");

    struct Screen {
        const char* step;
        std::vector<std::string> layers;
        std::string picture;
    };
    for (const Screen& screen : {Screen{"hunt", {"HuntLayer"}, "navi_02_on"},
                                 Screen{"voice-list", {"VoiceListLayer"}, "voice_bg_voice_off"},
                                 Screen{"voice-replay", {"VoiceListLayer", "VoiceEventLayer"}, "btn_close"},
                                 Screen{"voice-closed", {"VoiceListLayer"}, "navi_03_on"},
                                 Screen{"shop", {"ShopLayer"}, "¥120"},
                                 Screen{"purchased", {"ShopLayer"}, "shop_btn_buy_off"},
                                 Screen{"settings", {"SettingLayer"}, "setting_btn_on"},
                                 Screen{"switches-off", {"SettingLayer"}, "setting_btn_off"},
                                 Screen{"credits", {"SettingLayer"}, journey.text("page_staff_setting.png",
                                                                                  "page_staff_setting_ch.png")},
                                 Screen{"home", {"HomeLayer"}, "navi_01_on"}}) {
        SCOPED_TRACE(screen.step);
        const nlohmann::json dump = journey.dump(screen.step);
        EXPECT_EQ(layers(dump), screen.layers);
        EXPECT_TRUE(shows(dump, screen.picture)) << screen.picture;
    }
    EXPECT_FALSE(shows(journey.dump("switches-off"), "setting_btn_on"));
    EXPECT_TRUE(shows(journey.dump("profile"), "prof_bg_iPhone"));
    EXPECT_TRUE(asked(journey.dump("purchase-asked"), "purchaseForItemId com.namakogame.app.Consumable000"));

    // The replayed voice is marked as heard, the share went to the host with its picture, the pack's
    // five tickets are held, music and effects are off.
    EXPECT_EQ(journey.saveFile("VoiceZukanItem")["ZukanID_0"].asString(), "1");
    std::vector<nlohmann::json> shares = journey.hostLog("host-shares.log");
    ASSERT_EQ(shares.size(), 1u);
    EXPECT_FALSE(shares[0]["copy"].get<std::string>().empty());
    // The host's notice of the share shows at the top of the screenshot: its green title bar
    // over the screen's own picture.
    SDL_Surface* shared = journey.screenshot("voice-shared");
    ASSERT_NE(shared, nullptr);
    const MeanColour titleBar = meanColour(shared, 12, 451, 8, 16);
    SDL_FreeSurface(shared);
    EXPECT_NEAR(titleBar.r, 70, 8);
    EXPECT_NEAR(titleBar.g, 150, 8);
    EXPECT_NEAR(titleBar.b, 110, 8);
    eng::ValueMap gameData = journey.saveFile("GameData");
    EXPECT_EQ(gameData["Ticketkey"].asInt(), 5);
    EXPECT_EQ(gameData["BGMSoundKey"].asString(), "0");
    EXPECT_EQ(gameData["SESoundKey"].asString(), "0");
}

INSTANTIATE_TEST_SUITE_P(Languages, DayOfPlayJourney, testing::Values("ja", "zh"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
