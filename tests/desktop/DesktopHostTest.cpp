/*
 * Checks the desktop host that the game reaches through UtilCom and InAppManager: what it writes
 * to its log files, which prompts and notices it shows, and which answers come back. The fixture
 * installs a DesktopHost over the environment's recording host and collects store answers in a
 * delegate. Time moves in two separate ways: passTime() advances the host's own timers, while
 * frame() runs the Director, on which delayed store answers arrive. An interactive host opens
 * prompts that answerPrompt() settles; a headless one leaves requests unanswered.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "DesktopHost.h"
#include "GameTestEnvironment.h"
#include "core/GameSettings.h"
#include "core/InAppManager.h"
#include "core/InAppManagerDelegate.h"
#include "core/UtilCom.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"

namespace {

// Each line must be a complete JSON document. A broken or empty line makes parse throw, which
// fails the calling test.
std::vector<nlohmann::json> jsonLines(const std::string& path) {
    std::vector<nlohmann::json> entries;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) entries.push_back(nlohmann::json::parse(line));
    return entries;
}

// Writes the store's callbacks down as text in order of arrival, so a test can compare a whole
// sequence, or see that nothing has come yet.
class StoreAnswers : public InAppManagerDelegate {
public:
    void onSuccess(const std::string& productId) override { answers.push_back("success " + productId); }
    void onCancel() override { answers.push_back("cancel"); }
    void onLoad(const std::string& priceList) override { answers.push_back("load " + priceList); }
    std::vector<std::string> answers;
};

// The game environment with the desktop host installed in place of the recording host.
class DesktopHostTest : public testing::Test {
protected:
    void SetUp() override { InAppManager::setDelegate(&store); }
    // Both global pointers are reset while the fixture's members still exist; otherwise the game
    // would keep pointers to a destroyed store and host.
    void TearDown() override {
        InAppManager::setDelegate(nullptr);
        UtilCom::setHost(&environment.host());
    }
    // May be called again within a test: the new host replaces the old one and starts without
    // prompts or notices, but works on the same data folder.
    DesktopHost& install(bool interactive) {
        host = std::make_unique<DesktopHost>(environment.writableDir(), false, interactive);
        UtilCom::setHost(host.get());
        return *host;
    }
    void frame() { eng::Director::getInstance().mainLoop(1.0f / 60); }
    // Advances the host in steps of a sixtieth of a second until at least about the given time has
    // passed, so it can overshoot by a step. The tests therefore keep a margin of 0.1 seconds or
    // more around a limit. The Director does not run here.
    void passTime(DesktopHost& h, float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 60) h.update(1.0f / 60);
    }
    std::string logPath(const std::string& name) const { return environment.writableDir() + name; }

    GameTestEnvironment environment;
    StoreAnswers store;
    std::unique_ptr<DesktopHost> host;
};

}  // namespace

TEST_F(DesktopHostTest, LogsNotificationsAndAnalyticsAsJsonLines) {
    DesktopHost& h = install(false);
    UtilCom::showNotification("「ナマコにぶつけろ！お前の本気」", 129600, 1, 0);
    UtilCom::cancelNotification(1);
    UtilCom::sendGAIView("漁画面");
    UtilCom::sendGAIEvent("ボイスリスト画面", "コンプ率", "50%");

    std::vector<nlohmann::json> notifications = jsonLines(logPath("host-notifications.log"));
    ASSERT_EQ(notifications.size(), 2u);
    EXPECT_EQ(notifications[0]["action"], "schedule");
    EXPECT_EQ(notifications[0]["text"], "「ナマコにぶつけろ！お前の本気」");
    EXPECT_EQ(notifications[0]["delay"], 129600);
    EXPECT_EQ(notifications[0]["id"], 1);
    EXPECT_TRUE(notifications[0].contains("time"));
    EXPECT_EQ(notifications[1]["action"], "cancel");
    EXPECT_EQ(notifications[1]["id"], 1);

    std::ifstream raw(logPath("host-analytics.log"));
    std::stringstream text;
    text << raw.rdbuf();
    EXPECT_NE(text.str().find("\"漁画面\""), std::string::npos) << "Japanese stays unescaped";
    std::vector<nlohmann::json> analytics = jsonLines(logPath("host-analytics.log"));
    ASSERT_EQ(analytics.size(), 2u);
    EXPECT_EQ(analytics[0]["type"], "view");
    EXPECT_EQ(analytics[0]["screen"], "漁画面");
    EXPECT_EQ(analytics[1]["type"], "event");
    EXPECT_EQ(analytics[1]["category"], "ボイスリスト画面");
    EXPECT_EQ(analytics[1]["action"], "コンプ率");
    EXPECT_EQ(analytics[1]["label"], "50%");

    // The request list keeps the order of the calls across both logs, with the arguments joined by
    // spaces.
    EXPECT_EQ(h.requests(), (std::vector<std::string>{"showNotification 1", "cancelNotification 1",
                                                       "sendGAIView 漁画面",
                                                       "sendGAIEvent ボイスリスト画面 コンプ率 50%"}));
}

TEST_F(DesktopHostTest, SharesKeepACopyOfThePicture) {
    install(false);
    std::string picture = environment.writableDir() + "screenshot.jpg";
    std::ofstream(picture, std::ios::binary) << "JPEG bytes";
    UtilCom::twitterPostFile("なまこ #ikemen", picture);
    // Sharing the same picture again must create a second copy under another name, so that the
    // first share keeps its own.
    UtilCom::twitterPostFile("second", picture);
    eng::LogCapture capture;
    UtilCom::twitterPostFile("missing", environment.writableDir() + "absent.jpg");

    std::vector<nlohmann::json> shares = jsonLines(logPath("host-shares.log"));
    ASSERT_EQ(shares.size(), 3u);
    EXPECT_EQ(shares[0]["text"], "なまこ #ikemen");
    EXPECT_EQ(shares[0]["picture"], picture);
    std::string first = shares[0]["copy"], second = shares[1]["copy"];
    EXPECT_NE(first, second);
    std::ifstream copy(first, std::ios::binary);
    std::string copied((std::istreambuf_iterator<char>(copy)), std::istreambuf_iterator<char>());
    EXPECT_EQ(copied, "JPEG bytes");
    // A picture that cannot be copied does not lose the share: the entry is still logged, with
    // null in place of the copy, and a warning goes to the log.
    EXPECT_TRUE(shares[2]["copy"].is_null());
    EXPECT_TRUE(capture.contains("cannot keep the shared picture"));
}

TEST_F(DesktopHostTest, AnswersQueriesLikeThePhonesHost) {
    DesktopHost& h = install(false);
    EXPECT_EQ(UtilCom::getVersion(), "1.0.0");
    EXPECT_EQ(UtilCom::getPackageName(), "com.namakogame.app");
    EXPECT_FALSE(UtilCom::isAmazon());
    // This second host is not installed in UtilCom, so it has to be asked directly.
    DesktopHost amazon(environment.writableDir(), true, false);
    EXPECT_TRUE(amazon.isAmazon());

    EXPECT_FALSE(UtilCom::isMovieAdPrepared());
    // A video counts as prepared once its loading time has passed; the extra 0.1 seconds covers
    // rounding in the steps. Playing it uses it up and the loading begins anew.
    passTime(h, DesktopHost::kMovieLoadSeconds + 0.1f);
    EXPECT_TRUE(UtilCom::isMovieAdPrepared());
    UtilCom::movieAdPlay();
    EXPECT_FALSE(UtilCom::isMovieAdPrepared()) << "a played video must load again";

    UtilCom::dispAdFooter(true);
    EXPECT_TRUE(h.isBannerShown());
    UtilCom::dispAdFooter(false);
    EXPECT_FALSE(h.isBannerShown());
}

TEST_F(DesktopHostTest, HeadlessOnlyRecordsWhatItWasAsked) {
    DesktopHost& h = install(false);
    UtilCom::showExitAD();
    UtilCom::requestItemList(InAppManager::productId(0));
    UtilCom::purchaseForItemId(InAppManager::productId(0));
    // Store answers may come a frame late, so two frames pass before the test concludes that none
    // will come.
    frame();
    frame();
    EXPECT_EQ(h.currentPrompt(), nullptr);
    EXPECT_TRUE(store.answers.empty());
    EXPECT_EQ(h.requests().front(), "showExitAD");
    EXPECT_EQ(h.requests().back(), "purchaseForItemId com.namakogame.app.Consumable000");
}

TEST_F(DesktopHostTest, PriceListArrivesOnTheNextFrame) {
    install(true);
    InAppManager::requestItemList();
    EXPECT_TRUE(store.answers.empty()) << "never inside the game's own call";
    frame();
    ASSERT_EQ(store.answers.size(), 1u);
    // Entries are separated by @, and within an entry $ separates the price as shown from the bare
    // number. The fourth product is thus "¥1,400" and 1400: the grouping comma is in the shown
    // price alone.
    EXPECT_EQ(store.answers[0], "load ¥120$120@¥250$250@¥600$600@¥1,400$1400@¥3,600$3600");
}

TEST_F(DesktopHostTest, PurchaseConfirmationAnswersSuccessOrCancel) {
    DesktopHost& h = install(true);
    // Product ids count from 0, so index 2 is the third entry of the price list, ¥600, and its id
    // ends in 002.
    InAppManager::purchaseForItemId(InAppManager::productId(2));
    ASSERT_NE(h.currentPrompt(), nullptr);
    EXPECT_EQ(h.currentPrompt()->kind, HostPrompt::Kind::Purchase);
    EXPECT_EQ(h.currentPrompt()->priceText, "¥600");
    h.answerPrompt(true);
    EXPECT_EQ(h.currentPrompt(), nullptr);

    InAppManager::purchaseForItemId(InAppManager::productId(4));
    h.answerPrompt(false);

    eng::LogCapture capture;
    // An id the store does not know opens no prompt, yet the game still gets an answer. It is a
    // cancel, the second one in the list below, and the frame is run before the answers are read.
    UtilCom::purchaseForItemId("com.elsewhere.Consumable000");
    EXPECT_EQ(h.currentPrompt(), nullptr);
    frame();
    EXPECT_TRUE(capture.contains("the store has no product"));
    EXPECT_EQ(store.answers,
              (std::vector<std::string>{"success com.namakogame.app.Consumable002", "cancel", "cancel"}));
}

// What the host does by itself leaves a notice for the window (and headless screenshots): what
// was shared and where its picture went, the page that would open, the purchase made. A newer
// notice replaces the older; each goes after a few seconds.
TEST_F(DesktopHostTest, WhatTheHostDidLeavesANoticeForAFewSeconds) {
    // Notices do not depend on the mode, so the same steps run for a headless and an interactive
    // host.
    for (bool interactive : {false, true}) {
        DesktopHost& h = install(interactive);
        EXPECT_EQ(h.currentNotice(), nullptr);
        std::string picture = environment.writableDir() + "screenshot.jpg";
        std::ofstream(picture, std::ios::binary) << "JPEG bytes";
        UtilCom::twitterPostFile("なまこ #ikemen", picture);
        ASSERT_NE(h.currentNotice(), nullptr);
        EXPECT_EQ(h.currentNotice()->kind, HostNotice::Kind::Share);
        EXPECT_EQ(h.currentNotice()->text, "なまこ #ikemen");
        // Both rounds share one data folder, so the last line is taken as the entry of the share
        // just made.
        const std::string kept = jsonLines(logPath("host-shares.log")).back()["copy"];
        EXPECT_EQ(environment.writableDir() + h.currentNotice()->picture, kept) << "the copy, inside the data folder";
        // A result of 0 from rfind with start 0 means that the text begins with this prefix.
        EXPECT_EQ(h.currentNotice()->picture.rfind("shares/share-", 0), 0u) << h.currentNotice()->picture;

        UtilCom::twitterPostFile("lost", environment.writableDir() + "absent.jpg");
        EXPECT_EQ(h.currentNotice()->text, "lost");
        EXPECT_EQ(h.currentNotice()->picture, "") << "no picture went anywhere";

        UtilCom::showHomepage();
        EXPECT_EQ(h.currentNotice()->kind, HostNotice::Kind::Homepage);
        EXPECT_EQ(h.currentNotice()->page, DesktopHost::kHomepageUrl);
        UtilCom::showMyApp();
        EXPECT_EQ(h.currentNotice()->kind, HostNotice::Kind::MyApps);
        EXPECT_EQ(h.currentNotice()->page, DesktopHost::kMyAppsUrl);
        // Neither share notice nor homepage notice is left at this point, since the newer one took
        // their place. The remaining notice must last until just before kNoticeSeconds; 0.2
        // seconds more carry it about 0.1 past the end.
        passTime(h, DesktopHost::kNoticeSeconds - 0.1f);
        EXPECT_NE(h.currentNotice(), nullptr);
        passTime(h, 0.2f);
        EXPECT_EQ(h.currentNotice(), nullptr);
    }

    DesktopHost& h = install(true);
    // Index 1 is the second product, which is why the notice further down names ¥250.
    InAppManager::purchaseForItemId(InAppManager::productId(1));
    EXPECT_EQ(h.currentNotice(), nullptr) << "nothing is bought while the prompt asks";
    h.answerPrompt(false);
    EXPECT_EQ(h.currentNotice(), nullptr) << "nor when it is cancelled";
    InAppManager::purchaseForItemId(InAppManager::productId(1));
    h.answerPrompt(true);
    ASSERT_NE(h.currentNotice(), nullptr);
    EXPECT_EQ(h.currentNotice()->kind, HostNotice::Kind::Purchase);
    EXPECT_EQ(h.currentNotice()->price, "¥250");
    EXPECT_EQ(h.currentNotice()->productId, InAppManager::productId(1));
}

TEST_F(DesktopHostTest, DialogAnswersReachTheSettings) {
    DesktopHost& h = install(true);
    GameSettings* settings = GameSettings::sharedSettings();

    UtilCom::showAdPop();
    UtilCom::showReview();
    EXPECT_EQ(h.currentPrompt()->kind, HostPrompt::Kind::AdPop) << "prompts queue up";
    h.answerPrompt(false);
    EXPECT_TRUE(settings->getDialogDoneFlg());
    // The flag is cleared between the two answers; left at true, it could not show that the review
    // prompt sets it as well.
    settings->setDialogDoneFlg(false);

    EXPECT_EQ(h.currentPrompt()->kind, HostPrompt::Kind::Review);
    h.answerPrompt(false);
    EXPECT_TRUE(settings->getDialogDoneFlg());
    EXPECT_FALSE(settings->getReviewFlg()) << "later is not a review";

    UtilCom::showReview();
    h.answerPrompt(true);
    EXPECT_TRUE(settings->getReviewFlg());

    UtilCom::showExitAD();
    // Refusing the exit prompt leaves the Director running; accepting it ends the game.
    h.answerPrompt(false);
    EXPECT_FALSE(eng::Director::getInstance().isEnded());
    UtilCom::showExitAD();
    h.answerPrompt(true);
    EXPECT_TRUE(eng::Director::getInstance().isEnded());
}

TEST_F(DesktopHostTest, TheStandInVideoEndsOrIsCancelled) {
    DesktopHost& h = install(true);
    UtilCom::movieAdPlay();
    ASSERT_NE(h.currentPrompt(), nullptr);
    EXPECT_EQ(h.currentPrompt()->kind, HostPrompt::Kind::MovieAd);
    // The first step stops half a second before the end of the video and the next crosses it by
    // about 0.1 seconds, so the prompt must close by time alone, without an answer.
    passTime(h, DesktopHost::kMovieSeconds - 0.5f);
    EXPECT_NE(h.currentPrompt(), nullptr);
    passTime(h, 0.6f);
    EXPECT_EQ(h.currentPrompt(), nullptr) << "the video closes itself after its length";
    EXPECT_FALSE(h.isMovieAdPrepared());
    passTime(h, DesktopHost::kMovieLoadSeconds + 0.1f);
    EXPECT_TRUE(h.isMovieAdPrepared());

    UtilCom::movieAdPlay();
    // One second in, the player breaks the video off. The prompt has to go at once and not wait
    // for the full length.
    passTime(h, 1);
    h.answerPrompt(false);
    EXPECT_EQ(h.currentPrompt(), nullptr);
}
