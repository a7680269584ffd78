/*
 * Exercises the boundary between the game and its platform host in both directions: static calls
 * going out, and HostCallbacks coming in. Outgoing calls are compared with the log of the
 * environment's recording host, so a test clears or reads that log around the calls it makes.
 * Incoming callbacks are judged by the settings, director state or delegate answers they leave
 * behind. One table of calls and expected records serves both the forwarding test and the test
 * that runs without a recording host.
 */
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "GameCoreTest.h"
#include "core/GSUtil.h"
#include "core/GameSettings.h"
#include "core/Host.h"
#include "core/HostCallbacks.h"
#include "core/InAppManager.h"
#include "core/InAppManagerDelegate.h"
#include "core/UtilCom.h"
#include "engine/scene/Director.h"

namespace {

using Call = RecordingHost::Call;

// Pairs one outgoing call with the single record it must leave in the host's log. Arguments are
// compared as text, so the number 60 is expected as "60" and a bool as "true" or "false".
struct Forwarding {
    std::function<void()> call;
    Call expected;
};

// The lambdas capture nothing, so the same rows can be run again with whichever host is set at
// that moment. Overloads such as sendRanking share a host name and are told apart by their
// argument lists. linePostFile and facebookPostFile are both expected to arrive as
// twitterPostFile, the former with an empty text.
const std::vector<Forwarding>& forwardings() {
    static const std::vector<Forwarding> table = {
        {[] { UtilCom::isAmazon(); }, {"isAmazon", {}}},
        {[] { UtilCom::isMovieAdPrepared(); }, {"isMovieAdPrepared", {}}},
        {[] { UtilCom::movieAdPlay(); }, {"movieAdPlay", {}}},
        {[] { UtilCom::showAdPop(); }, {"showAdPop", {}}},
        {[] { UtilCom::showReview(); }, {"showReview", {}}},
        {[] { UtilCom::showNotification("text", 60, 2, 0); }, {"showNotification", {"text", "60", "2", "0"}}},
        {[] { UtilCom::cancelNotification(3); }, {"cancelNotification", {"3"}}},
        {[] { UtilCom::sendGAIView("漁画面"); }, {"sendGAIView", {"漁画面"}}},
        {[] { UtilCom::sendGAIEvent("c", "a", "l"); }, {"sendGAIEvent", {"c", "a", "l"}}},
        {[] { UtilCom::purchaseForItemId("p.Consumable001"); }, {"purchaseForItemId", {"p.Consumable001"}}},
        {[] { UtilCom::requestItemList("a,b"); }, {"requestItemList", {"a,b"}}},
        {[] { UtilCom::restoreItem(); }, {"restoreItem", {}}},
        {[] { UtilCom::showAdWall(); }, {"showAdWall", {}}},
        {[] { UtilCom::hideAdWall(); }, {"hideAdWall", {}}},
        {[] { UtilCom::getVersion(); }, {"getVersion", {}}},
        {[] { UtilCom::getPackageName(); }, {"getPackageName", {}}},
        {[] { UtilCom::dispAdFooter(true); }, {"dispAdFooter", {"true"}}},
        {[] { UtilCom::twitterPostFile("t", "/p.jpg"); }, {"twitterPostFile", {"t", "/p.jpg"}}},
        {[] { UtilCom::linePostFile("/p.jpg"); }, {"twitterPostFile", {"", "/p.jpg"}}},
        {[] { UtilCom::facebookPostFile("f", "/p.jpg"); }, {"twitterPostFile", {"f", "/p.jpg"}}},
        {[] { UtilCom::showMyApp(); }, {"showMyApp", {}}},
        {[] { UtilCom::showHomepage(); }, {"showHomepage", {}}},
        {[] { UtilCom::showExitAD(); }, {"showExitAD", {}}},
        {[] { UtilCom::hideAst(); }, {"hideAst", {}}},
        {[] { UtilCom::saveSprite("/s.png"); }, {"saveSprite", {"/s.png"}}},
        {[] { UtilCom::showRanking(); }, {"showRanking", {}}},
        {[] { UtilCom::showTweetBonus(); }, {"showTweetBonus", {}}},
        {[] { UtilCom::initAst(); }, {"initAst", {}}},
        {[] { UtilCom::showAst(); }, {"showAst", {}}},
        {[] { UtilCom::showAdInter(); }, {"showAdInter", {}}},
        {[] { UtilCom::hideAdInter(); }, {"hideAdInter", {}}},
        {[] { UtilCom::sendRanking(100); }, {"sendRanking", {"100"}}},
        {[] { UtilCom::sendRanking(1, 2); }, {"sendRanking", {"1", "2"}}},
        {[] { UtilCom::showIcon(false); }, {"showIcon", {"false"}}},
        {[] { UtilCom::showIcon(7, true); }, {"showIcon", {"7", "true"}}},
    };
    return table;
}

class HostBridgeTest : public GameCoreTest {
protected:
    // Looks the singleton up at each use, so no test keeps a reference to it across env.restart().
    GameSettings& settings() { return *GameSettings::sharedSettings(); }
};

TEST_F(HostBridgeTest, EveryCallReachesTheHostWithItsArguments) {
    for (const Forwarding& f : forwardings()) {
        // Emptying the log first lets the whole log be compared with a one-element vector, so a
        // second or unrelated host call fails the row as well as a missing one.
        env.host().clear();
        f.call();
        EXPECT_EQ(env.host().calls(), std::vector<Call>{f.expected}) << f.expected.name;
    }
}

TEST_F(HostBridgeTest, QueriesReturnTheHostsAnswers) {
    env.host().amazon = true;
    env.host().movieAdPrepared = true;
    env.host().version = "1.2.3";
    EXPECT_TRUE(UtilCom::isAmazon());
    EXPECT_TRUE(UtilCom::isMovieAdPrepared());
    EXPECT_EQ(UtilCom::getVersion(), "1.2.3");
    // GSUtil has its own version getter, which must give the same answer as UtilCom.
    EXPECT_EQ(GSUtil::sharedGSUtil()->getVersion(), "1.2.3");
    EXPECT_EQ(UtilCom::getPackageName(), "jp.test.game");
}

TEST_F(HostBridgeTest, WithoutAHostOrWithMissingMethodsQueriesAnswerFalseOrEmpty) {
    Host bare;
    // The cast gives both list elements the type Host*; a bare nullptr beside &bare would leave
    // the list without one deducible type. The two rounds cover no host at all and a plain Host
    // that overrides nothing.
    for (Host* host : {static_cast<Host*>(nullptr), &bare}) {
        UtilCom::setHost(host);
        EXPECT_FALSE(UtilCom::isAmazon());
        EXPECT_FALSE(UtilCom::isMovieAdPrepared());
        EXPECT_EQ(UtilCom::getVersion(), "");
        EXPECT_EQ(UtilCom::getPackageName(), "");
        // Nothing is compared here: the rows run only to show that the calls return under either
        // host.
        for (const Forwarding& f : forwardings()) f.call();
    }
    // The recording host goes back in because bare is a local that ends with this test and must
    // not stay set. Its empty log then shows that no call reached it while it was replaced.
    UtilCom::setHost(&env.host());
    EXPECT_TRUE(env.host().calls().empty());
}

TEST_F(HostBridgeTest, RecordingAndRankingStandInsCallNoHostMethod) {
    EXPECT_FALSE(UtilCom::isLobiSupport());
    EXPECT_FALSE(UtilCom::isiPad());
    UtilCom::showMovie();
    UtilCom::movieRecStart();
    UtilCom::movieRecStop();
    UtilCom::movieRecPause();
    UtilCom::movieRecResume();
    UtilCom::sendMovie(1);
    UtilCom::twitterPost("text");
    // The same operations are repeated through the GSUtil object, since it is a second way in for
    // callers. twitterPost with text alone makes no host call, unlike twitterPostFile in the
    // table.
    GSUtil& util = *GSUtil::sharedGSUtil();
    util.twitterPost("text");
    util.showMovie();
    util.movieRecStart();
    util.movieRecStop();
    util.movieRecPause();
    util.movieRecResume();
    util.sendMovie(1);
    EXPECT_FALSE(util.isLobiSupport());
    EXPECT_TRUE(env.host().calls().empty());
}

TEST_F(HostBridgeTest, CallbacksChangeTheGameState) {
    // Lowering the flag first means that the true read below can only come from the callback.
    settings().setDialogDoneFlg(false);
    HostCallbacks::dialogDone();
    EXPECT_TRUE(settings().getDialogDoneFlg());

    HostCallbacks::reviewDone();
    EXPECT_TRUE(settings().getReviewFlg());
    // The restart between the two reads checks that the review flag outlives the running game, not
    // just the settings object in memory.
    env.restart();
    EXPECT_TRUE(settings().getReviewFlg());

    // Starts one below the limit: the first ticket takes 9998 to 9999 and the second leaves it at
    // 9999.
    settings().setTicketCnt(9998);
    HostCallbacks::addTicket();
    EXPECT_EQ(settings().getTicketCnt(), 9999);
    HostCallbacks::addTicket();
    EXPECT_EQ(settings().getTicketCnt(), 9999);

    HostCallbacks::postTicketDate();
    HostCallbacks::tweetWaitFlg();
    HostCallbacks::movieAdDone();
    HostCallbacks::movieAdCancel();
    EXPECT_EQ(settings().getTicketCnt(), 9999);
    // The director must still be running here, so that its end below can be put down to exitGame
    // alone.
    EXPECT_FALSE(eng::Director::getInstance().isEnded());

    HostCallbacks::exitGame();
    // Leaving the game is expected to request four notifications from the host as well as end the
    // director.
    EXPECT_EQ(env.host().count("showNotification"), 4u);
    EXPECT_TRUE(eng::Director::getInstance().isEnded());
}

TEST_F(HostBridgeTest, ACallbackFromAnotherThreadRunsAtTheNextFrame) {
    settings().setTicketCnt(3);
    std::thread host([] {
        HostCallbacks::addTicket();
        HostCallbacks::dialogDone();
    });
    // Joining before any check means both callbacks have already been made, and the settings are
    // read without a race.
    host.join();
    // Cleared after the join, so a callback that had run at once on the other thread would be
    // wiped out here. The flag can be true below only if the work waited for the frame.
    settings().setDialogDoneFlg(false);
    EXPECT_EQ(settings().getTicketCnt(), 3);
    // One frame must run both waiting callbacks, taking the count from 3 to 4 and raising the
    // flag.
    eng::Director::getInstance().mainLoop(1.0f / 60);
    EXPECT_EQ(settings().getTicketCnt(), 4);
    EXPECT_TRUE(settings().getDialogDoneFlg());
}

// Turns each answer into one string of kind and payload, so a single vector comparison checks
// order, kind and content together.
class RecordingDelegate : public InAppManagerDelegate {
public:
    std::vector<std::string> answers;
    void onSuccess(const std::string& productId) override { answers.push_back("success " + productId); }
    void onCancel() override { answers.push_back("cancel"); }
    void onLoad(const std::string& priceList) override { answers.push_back("load " + priceList); }
};

TEST_F(HostBridgeTest, StoreAnswersReachTheDelegateOrAreDropped) {
    RecordingDelegate delegate;
    // No delegate is set yet, so this answer must vanish instead of being kept for the one set
    // next.
    HostCallbacks::onSuccess("dropped");
    InAppManager::setDelegate(&delegate);
    EXPECT_EQ(InAppManager::getDelegate(), &delegate);
    HostCallbacks::onSuccess("jp.test.game.Consumable002");
    HostCallbacks::onCancel();
    HostCallbacks::onLoad("¥120$120@¥250$250");
    // The delegate is a local of this test, so it is unset before it goes out of scope. The cancel
    // that follows must not be added to its answers.
    InAppManager::setDelegate(nullptr);
    EXPECT_EQ(InAppManager::getDelegate(), nullptr);
    HostCallbacks::onCancel();
    EXPECT_EQ(delegate.answers, (std::vector<std::string>{"success jp.test.game.Consumable002", "cancel",
                                                          "load ¥120$120@¥250$250"}));
}

TEST_F(HostBridgeTest, TheStoreIsAskedForTheFiveProducts) {
    InAppManager::requestItemList();
    InAppManager::purchaseForItemId(InAppManager::productId(4));
    InAppManager::restoreItem();
    // Package name queries are left out because the product ids start with that name; only the
    // order of the store requests matters here.
    EXPECT_EQ(env.host().namesExcept("getPackageName"),
              (std::vector<std::string>{"requestItemList", "purchaseForItemId", "restoreItem"}));
    // The ids travel as one comma-separated argument, numbered 000 to 004 with three digits and no
    // trailing comma.
    EXPECT_EQ(env.host().callsNamed("requestItemList").at(0).args.at(0),
              "jp.test.game.Consumable000,jp.test.game.Consumable001,jp.test.game.Consumable002,"
              "jp.test.game.Consumable003,jp.test.game.Consumable004");
    EXPECT_EQ(env.host().callsNamed("purchaseForItemId").at(0).args.at(0), "jp.test.game.Consumable004");
    // Valid indexes run from 0 to 4; one past either end gives an empty id.
    EXPECT_EQ(InAppManager::productId(5), "");
    EXPECT_EQ(InAppManager::productId(-1), "");
}

}  // namespace
