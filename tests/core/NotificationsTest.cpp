/*
 * Checks the reminders that GSUtil hands to the host when the game is left, and the ways of
 * leaving it. The recording host keeps its calls, and the tests compare their names and string
 * arguments. Fixing the random draw selects a known text from each group.
 */
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "GameCoreTest.h"
#include "SequenceRandomSource.h"
#include "core/GSUtil.h"
#include "core/GameSettings.h"
#include "engine/scene/Director.h"

namespace {

using Call = RecordingHost::Call;

class NotificationsTest : public GameCoreTest {
protected:
    GSUtil& util() { return *GSUtil::sharedGSUtil(); }
    GameSettings& settings() { return *GameSettings::sharedSettings(); }
    // The single raw value is reused for the four draws of one setNotification call. Raw 0 selects
    // the first text of each group and the largest value the last.
    void drawAlways(uint32_t raw) {
        GSUtil::setRandomSource(std::make_unique<SequenceRandomSource>(std::vector{raw}));
    }
    std::vector<Call> scheduled() { return env.host().callsNamed("showNotification"); }
};

TEST_F(NotificationsTest, FourRemindersAreScheduledWithTheirDelaysAndIds) {
    drawAlways(0);
    util().setNotification();
    EXPECT_EQ(scheduled(),
              (std::vector<Call>{
                  {"showNotification", {"「ナマコにぶつけろ！お前の本気」", "129600", "1", "0"}},
                  {"showNotification", {"「俺をいつまで待たせる気だ？」", "432000", "2", "0"}},
                  {"showNotification", {"「おい！ナマコのこと忘れてないか？」", "864000", "3", "0"}},
                  {"showNotification", {"「お前の思いってのは、その程度か？」", "1296000", "4", "0"}},
              }));
}

TEST_F(NotificationsTest, TheLastTextOfEachGroupIsReachable) {
    drawAlways(0xFFFFFFFFu);
    util().setNotification();
    std::vector<std::string> texts;
    for (const Call& call : scheduled()) texts.push_back(call.args.at(0));
    EXPECT_EQ(texts,
              (std::vector<std::string>{"いざ、ナマコとの闘いの場へ！", "ナマコとのバトルは終わらない",
                                        "ねぇねぇ。な・ま・こっ！", "ナマコナマコナマコナマコナマコナマコ"}));
}

TEST_F(NotificationsTest, ChineseDevicesGetTheChineseTexts) {
    env.setLanguage(eng::LanguageType::Chinese);
    env.restart();
    drawAlways(0);
    util().setNotification();
    std::vector<std::string> texts;
    for (const Call& call : scheduled()) texts.push_back(call.args.at(0));
    EXPECT_EQ(texts, (std::vector<std::string>{"「该撞海参！你是认真的」", "「感觉永远等待吗？」",
                                               "「嘿！不要忘记，海参？」", "有什么想法，或者程度吗？"}));
    // Without clearing, at(0) below would still return the first reminder of the earlier call.
    env.host().clear();
    // A text shared by both languages.
    drawAlways(SequenceRandomSource::rawFor(4, 0, 7));
    util().setNotification();
    EXPECT_EQ(scheduled().at(0).args.at(0), "「秘密の漁場」へ、お前をいざなわん！");
}

TEST_F(NotificationsTest, EachGroupDrawsOneTextFromItsWholeList) {
    util().setNotification();
    // Together with the call above this makes 301 rounds. Even in the group of eight, the chance
    // that a given text is missed is 7/8 to the 301st power, which is negligible.
    for (int i = 0; i < 300; ++i) util().setNotification();
    std::vector<std::set<std::string>> seen(4);
    // Argument 2 is the reminder id, 1 to 4, which becomes the index 0 to 3 of its group. An id
    // outside that range makes at throw.
    for (const Call& call : scheduled()) seen.at(std::stoi(call.args.at(2)) - 1).insert(call.args.at(0));
    EXPECT_EQ(seen[0].size(), 8u);
    EXPECT_EQ(seen[1].size(), 4u);
    EXPECT_EQ(seen[2].size(), 5u);
    EXPECT_EQ(seen[3].size(), 3u);
}

TEST_F(NotificationsTest, NothingIsScheduledWhenNotificationsAreOff) {
    settings().setNotificationFlg(false);
    util().setNotification();
    EXPECT_TRUE(scheduled().empty());
    util().dataInit();
    // With notifications off, dataInit cancels id 1, and that is the one cancel call expected from
    // both steps.
    EXPECT_EQ(env.host().callsNamed("cancelNotification"),
              (std::vector<Call>{{"cancelNotification", {"1"}}}));
}

TEST_F(NotificationsTest, ExitingSchedulesTheRemindersAndEndsTheDirector) {
    util().exitGame();
    EXPECT_EQ(scheduled().size(), 4u);
    EXPECT_TRUE(eng::Director::getInstance().isEnded());
}

TEST_F(NotificationsTest, TheExitDialogIsTheHostsExceptOnAmazon) {
    util().showExitAD();
    EXPECT_EQ(env.host().count("showExitAD"), 1u);
    // Showing the host's dialog does not leave the game yet, so nothing is scheduled and the
    // Director keeps running.
    EXPECT_TRUE(scheduled().empty());
    EXPECT_FALSE(eng::Director::getInstance().isEnded());

    env.host().amazon = true;
    util().showExitAD();
    // The count stays at 1 from the first call: on Amazon the dialog is skipped, and the same
    // steps as in exitGame follow at once.
    EXPECT_EQ(env.host().count("showExitAD"), 1u);
    EXPECT_EQ(scheduled().size(), 4u);
    EXPECT_TRUE(eng::Director::getInstance().isEnded());
}

}  // namespace
