#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <tuple>
#include <vector>

#include "Journey.h"

using SceneQuery::layers;
using SceneQuery::shows;

namespace {

// (Amazon build, language)
class AmazonJourney : public testing::TestWithParam<std::tuple<bool, const char*>> {};

// The same visit on both builds: the room, a present whose voice is new, its share, the hunt tab
// when the tab advertisement is due, the shop, the back key. The Amazon build shares with its own
// store's label and link, shows no advertisement, sorts the store's prices and leaves without an
// exit dialog.
TEST_P(AmazonJourney, SharesWithItsStoreAndLeavesWithoutADialog) {
    const bool amazon = std::get<0>(GetParam());
    Journey journey(amazon ? "4-amazon" : "4-android", std::get<1>(GetParam()));
    // Nine tab switches made already: the next one is due for the tab advertisement.
    journey.with({"--open", "help", "--set", "OpeningFlgKey=1", "--set", "TutorialFlgKey=1", "--set", "TabPopupKey=9",
                  "--zukan", "0=5"});
    if (amazon) journey.with({"--amazon"});
    journey
        .step("room", "wait 1\ntapnode btn_close_howto\nwait 2\ntap 160 300\nwait 4\ntap 160 300\nwait 0.5\n"
                      "tap 160 300\nwait 4")
        .step("voice", "tapnode BtnPresent\nwait 1\ntap 160 107.2\nwait 4\ntap 160 300\nwait 8")
        .step("shared", "tapnode ikemen_btn_Twitter_off\nwait 1", Journey::Shot::Take)
        .step("back-home", "tap 160 300\nwait 1\ntap 264.6 396.8\nwait 1")
        .step("hunt", "tapnode navi_02_off\nwait 10\ntapnode ikemen_btn_close_off\nwait 0.5")
        .step("shop", "tapnode navi_04_off\nwait 2\nhost onLoad ¥360$360@¥120$120@¥960$960@¥3,600$3600@¥1,800$1800\nwait 1.5",
              Journey::Shot::Take);
    if (amazon) {
        journey.last("exit", "back");
    } else {
        journey.step("exit-dialog", "back\nframes 1").last("exit", "host exitGame");
    }
    const std::string failure = journey.play();
    ASSERT_EQ(failure, "");

    EXPECT_EQ(layers(journey.dump("voice")), (std::vector<std::string>{"HomeLayer", "VoiceEventLayer"}));
    EXPECT_TRUE(shows(journey.dump("voice"), "ikemen_btn_Twitter_off"));
    EXPECT_EQ(layers(journey.dump("back-home")), std::vector<std::string>{"HomeLayer"});
    const nlohmann::json hunt = journey.dump("hunt");
    EXPECT_EQ(layers(hunt), std::vector<std::string>{"HuntLayer"});
    const nlohmann::json& requests = hunt["host"]["requests"];
    EXPECT_EQ(std::find(requests.begin(), requests.end(), "showAdPop") != requests.end(), !amazon) << requests;

    // The store's prices in the order received, or sorted by price on the Amazon build.
    std::vector<std::string> prices;
    for (const std::string& label : SceneQuery::labels(journey.dump("shop")))
        if (label.rfind("¥", 0) == 0) prices.push_back(label);
    const std::vector<std::string> sorted = {"¥120", "¥360", "¥960", "¥1,800", "¥3,600"};
    const std::vector<std::string> received = {"¥360", "¥120", "¥960", "¥3,600", "¥1,800"};
    EXPECT_EQ(prices, amazon ? sorted : received);

    // One share, with the picture kept and the store of this build in the text.
    std::vector<nlohmann::json> shares = journey.hostLog("host-shares.log");
    ASSERT_EQ(shares.size(), 1u);
    const std::string text = shares[0]["text"];
    const char* const store = amazon ? "【Amazon版 https://namakogame.app/get/amazon?id=com.namakogame.app】"
                                     : "【Android版 https://namakogame.app/get/android?id=com.namakogame.app】";
    EXPECT_NE(text.find(store), std::string::npos) << text;
    EXPECT_NE(text.find(journey.text("#なまこ #イケメン #なまこ漁", "#海参 #帅哥 #捕海参")), std::string::npos) << text;

    // Leaving: the back key saved and scheduled the reminders either way; only the other build asks
    // the host for its exit dialog (and ends when the host answers).
    EXPECT_EQ(journey.output().find("host: showExitAD") != std::string::npos, !amazon) << journey.output();
    int reminders = 0;
    for (const nlohmann::json& entry : journey.hostLog("host-notifications.log"))
        reminders += entry.value("action", "") == "schedule";
    EXPECT_EQ(reminders, 4);
    EXPECT_EQ(journey.saveFile("ZukanItem")["ZukanID_0"].asInt(), 0);
}

INSTANTIATE_TEST_SUITE_P(Builds, AmazonJourney,
                         testing::Combine(testing::Bool(), testing::Values("ja", "zh")),
                         [](const testing::TestParamInfo<std::tuple<bool, const char*>>& info) {
                             return std::string(std::get<0>(info.param) ? "Amazon_" : "Android_") +
                                    std::get<1>(info.param);
                         });

}  // namespace
