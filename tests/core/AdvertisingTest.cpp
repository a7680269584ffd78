/*
 * Drives the pop-up, tab-switch, wrapper, banner and icon calls of GSUtil and checks what comes
 * out of them. Results are observed in three places: the returned code, the counters and flags
 * held by GameSettings, and the calls recorded by the test host in env. Counters carry over from
 * one call to the next within a test, so the number and order of earlier calls decide what a later
 * call shows.
 */
#include <string>
#include <vector>

#include "GameCoreTest.h"
#include "core/GSUtil.h"
#include "core/GameSettings.h"

namespace {

class AdvertisingTest : public GameCoreTest {
protected:
    GSUtil& util() { return *GSUtil::sharedGSUtil(); }
    GameSettings& settings() { return *GameSettings::sharedSettings(); }

    // The answers by their codes: 0 nothing, 1 review prompt, 2 advertisement pop-up.
    std::vector<int> popResults(int calls) {
        std::vector<int> results;
        // Counting goes on from wherever earlier calls left it; nothing is reset here.
        for (int i = 0; i < calls; ++i) results.push_back(static_cast<int>(util().showAdPop()));
        return results;
    }
    // What the host was asked after each of the tab switches that showed something.
    std::vector<std::string> tabAnswers(int switches) {
        std::vector<std::string> answers;
        for (int i = 0; i < switches; ++i) {
            // Clearing before each switch leaves only that switch's calls in the host, so the
            // prefix i + 1 names the switch that caused them.
            env.host().clear();
            util().showAdTabPop();
            for (const std::string& name : env.host().names()) {
                if (name == "showAdPop" || name == "showReview")
                    answers.push_back(std::to_string(i + 1) + ":" + name);
            }
        }
        return answers;
    }
};

TEST_F(AdvertisingTest, EveryFifthPopUpShowsAndEveryThirdOfThoseAsksForAReview) {
    // Calls 5, 10 and 15 show something; the third of these is the review prompt, after which both
    // counters are back at 0.
    EXPECT_EQ(popResults(15), (std::vector<int>{0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1}));
    EXPECT_EQ(settings().getDispPopCnt(), 0);
    EXPECT_EQ(settings().getDispReviewCnt(), 0);
    EXPECT_FALSE(settings().getDialogDoneFlg());
}

TEST_F(AdvertisingTest, APlayerWhoReviewedOnlyGetsAdvertisements) {
    settings().setReviewFlg(true);
    EXPECT_EQ(popResults(15), (std::vector<int>{0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2}));
    EXPECT_EQ(settings().getDispReviewCnt(), 0);
}

TEST_F(AdvertisingTest, PopUpCountingTouchesNothingInReview) {
    settings().setInReviewFlg(true);
    // From 4, the very next counted call would be the fifth and show something, so a missed
    // in-review check appears at once.
    settings().setDispPopCnt(4);
    EXPECT_EQ(popResults(10), std::vector<int>(10, 0));
    EXPECT_EQ(settings().getDispPopCnt(), 4);
    EXPECT_TRUE(settings().getDialogDoneFlg());
}

TEST_F(AdvertisingTest, TheCountersContinueAcrossARestart) {
    popResults(3);
    env.restart();
    // Three calls before the restart and two after it make five.
    EXPECT_EQ(popResults(2), (std::vector<int>{0, 2}));
}

TEST_F(AdvertisingTest, EveryTenthTabSwitchAsksTheHost) {
    EXPECT_EQ(tabAnswers(30), (std::vector<std::string>{"10:showAdPop", "20:showAdPop", "30:showReview"}));
    EXPECT_EQ(settings().getDispTabPopCnt(), 0);
    EXPECT_FALSE(settings().getDialogDoneFlg());
}

TEST_F(AdvertisingTest, TabSwitchesOfAReviewerOnlyShowAdvertisements) {
    settings().setReviewFlg(true);
    EXPECT_EQ(tabAnswers(30), (std::vector<std::string>{"10:showAdPop", "20:showAdPop", "30:showAdPop"}));
}

TEST_F(AdvertisingTest, TabSwitchesInReviewShowNothing) {
    settings().setInReviewFlg(true);
    EXPECT_TRUE(tabAnswers(30).empty());
    EXPECT_EQ(settings().getDispTabPopCnt(), 0);
}

TEST_F(AdvertisingTest, PopUpsAndTabsShareTheReviewCounter) {
    popResults(5);                                     // review counter 1
    // Tab switches have a counter of their own: the five pop-ups above do not shorten the ten
    // switches needed here.
    EXPECT_EQ(tabAnswers(10).back(), "10:showAdPop");  // review counter 2
    EXPECT_EQ(popResults(5).back(), 1);                // the third is the review prompt
}

TEST_F(AdvertisingTest, WrappersFollowTheReviewAndAmazonRules) {
    // Makes the settings before the host is cleared, so that host calls from their construction
    // stay out of the list below.
    settings();
    env.host().clear();
    util().showReview();
    util().showForceAdPop();
    util().showAdInter();
    util().initAst();
    util().showAst();
    EXPECT_EQ(env.host().namesExcept("getPackageName"),
              (std::vector<std::string>{"showReview", "showAdPop", "showAdInter", "isAmazon", "initAst",
                                        "isAmazon", "showAst"}));

    env.host().clear();
    settings().setReviewFlg(true);
    settings().setInReviewFlg(true);
    env.host().amazon = true;
    util().showReview();
    util().showForceAdPop();
    util().showAdInter();
    util().initAst();
    util().showAst();
    util().showForceReview();
    util().hideAst();
    util().hideAdInter();
    // With every block in force only the two Amazon questions, the forced review and the hide
    // calls reach the host.
    EXPECT_EQ(env.host().namesExcept("getPackageName"),
              (std::vector<std::string>{"isAmazon", "isAmazon", "showReview", "hideAst", "hideAdInter"}));
}

TEST_F(AdvertisingTest, TheBannerStaysHiddenWhileTheGameIsPaused) {
    util().dispAdFooter(true);
    util().dispAdFooter(false);
    settings().setGamePauseFlg(true);
    util().dispAdFooter(true);
    std::vector<std::string> shown;
    for (const auto& call : env.host().callsNamed("dispAdFooter")) shown.push_back(call.args.at(0));
    // The third call asks for true, but the pause turns it into false.
    EXPECT_EQ(shown, (std::vector<std::string>{"true", "false", "false"}));
}

TEST_F(AdvertisingTest, ShowingAnIconRecordsItsNumber) {
    util().showIcon(3, true);
    util().showIcon(4, false);
    // Icon 4 reaches the host as well, but passing false leaves the recorded number at 3.
    EXPECT_EQ(settings().geticonAdNo(), 3);
    EXPECT_EQ(env.host().callsNamed("showIcon").size(), 2u);
}

}  // namespace
