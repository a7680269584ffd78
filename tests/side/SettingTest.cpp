/*
 * Drives the settings screen by taps and checks what it stores, plays and opens. Most tests show
 * the screen, tap a switch or a row found by its text, and then read GameSettings, the recorded
 * audio and host calls, or the scene stack. The switches are addressed by their place among the
 * menu's toggles, so an added or moved toggle shifts the indices used here. Recorded calls are
 * cleared just before the tap under test, so that those made while the screen was built do not
 * count.
 */
#include <gtest/gtest.h>

#include "TabsFixture.h"
#include "core/GSUtil.h"
#include "core/GameSettings.h"
#include "core/NavigationBar.h"
#include "engine/scene/Director.h"
#include "engine/ui/MenuItemToggle.h"
#include "side/CreditLayer.h"
#include "side/ProfLayer.h"
#include "side/SettingLayer.h"

namespace {

class SettingTest : public TabsFixture {
protected:
    // The switches in list order: notification, music, effects.
    std::vector<eng::MenuItemToggle*> switches() const {
        std::vector<eng::MenuItemToggle*> found;
        // Plain menu items are skipped by the cast. The pointers are borrowed from the shown
        // scene's menu, so they are fetched anew after each show instead of being kept.
        for (const auto& child : SettingLayer::sharedScene()->getListMenu()->getChildren())
            if (auto* toggle = dynamic_cast<eng::MenuItemToggle*>(child.get())) found.push_back(toggle);
        return found;
    }

    // Converts two opposite corners to world space, so the scale of the node and its parents is
    // included in the size. The result is a true box only for a node that is not rotated.
    static eng::Rect worldBox(eng::Node* node) {
        const eng::Size size = node->getContentSize();
        const eng::Vec2 low = node->convertToWorldSpace({0, 0});
        const eng::Vec2 high = node->convertToWorldSpace({size.width, size.height});
        return {low.x, low.y, high.x - low.x, high.y - low.y};
    }

    void tapSwitch(size_t index) {
        // at() throws when the list holds too few switches, where [] would read past the end.
        harness.tap(centreOf(switches().at(index)));
        harness.step();
    }
};

TEST_F(SettingTest, AFreshInstallShowsEverySwitchOnAndTheSwitchesStoreWhatTheyShow) {
    show(SettingLayer::scene());
    ASSERT_EQ(switches().size(), 3u);
    // Index 1 is the on state and 0 the off state.
    for (eng::MenuItemToggle* toggle : switches()) EXPECT_EQ(toggle->getSelectedIndex(), 1u);
    screenshot(GameSettings::sharedSettings()->getChinaFlg() ? "settings_zh" : "settings_ja");

    tapSwitch(0);
    EXPECT_FALSE(GameSettings::sharedSettings()->getNotificationFlg());
    // The restart means that the state shown next has to come from storage. The music switch is
    // checked too, to prove that only the tapped one changed.
    env.restart();
    GSUtil::sharedGSUtil()->dataInit();
    show(SettingLayer::scene());
    EXPECT_EQ(switches()[0]->getSelectedIndex(), 0u);
    EXPECT_EQ(switches()[1]->getSelectedIndex(), 1u);
}

// The sound card: each switch lies inside the card's border, in its own half of the card, level
// with its label, in both languages.
TEST_F(SettingTest, TheSoundCardHoldsEachSwitchLevelWithItsLabel) {
    for (bool china : {false, true}) {
        // The language is set before the data is loaded and the screen built, because the labels
        // looked up below differ between the two.
        GameSettings::sharedSettings()->setChinaFlg(china);
        GSUtil::sharedGSUtil()->dataInit();
        show(SettingLayer::scene());
        const eng::Rect card = worldBox(find("bg_sound_setting"));
        struct Line {
            const char* label;
            size_t switchIndex;
            bool upperHalf;
        } lines[] = {{"BGM", 1, true}, {china ? "效果音" : "効果音", 2, false}};
        for (const Line& line : lines) {
            SCOPED_TRACE(std::string(china ? "zh " : "ja ") + line.label);
            const eng::Rect toggle = worldBox(switches().at(line.switchIndex));
            const eng::Rect label = worldBox(find(line.label));
            const float border = 2;
            EXPECT_GE(toggle.getMinY(), card.getMinY() + border);
            EXPECT_LE(toggle.getMaxY(), card.getMaxY() - border);
            // World y grows upwards, so a middle above the card's middle means the upper half.
            // Comparing with the flag checks both halves: music must be above, effects must not
            // be.
            EXPECT_EQ(toggle.getMidY() > card.getMidY(), line.upperHalf);
            EXPECT_EQ(label.getMidY() > card.getMidY(), line.upperHalf);
            EXPECT_NEAR(label.getMidY(), toggle.getMidY(), 2);
        }
    }
}

TEST_F(SettingTest, TheMusicSwitchPlaysTheMusicOfTheScreenThePlayerCameFrom) {
    struct Case {
        int befLayerNo;
        // Layer 0 brings the room's music; 1 and -1 both bring BGM_100.ogg, so -1 covers a number
        // outside the usual ones.
        const char* music;
    } cases[] = {{0, "BGMRoom.ogg"}, {1, "BGM_100.ogg"}, {-1, "BGM_100.ogg"}};
    for (const Case& c : cases) {
        // Music is switched off before the screen is built, so the first tap turns it on and the
        // second turns it off again.
        GameSettings::sharedSettings()->setBGMSound(false);
        GameSettings::sharedSettings()->setBefLayerNo(c.befLayerNo);
        show(SettingLayer::scene());
        env.audio().clearCalls();
        tapSwitch(1);
        EXPECT_TRUE(GameSettings::sharedSettings()->getBGMSound());
        ASSERT_EQ(played("playBackgroundMusic").size(), 1u) << c.befLayerNo;
        EXPECT_EQ(played("playBackgroundMusic")[0], c.music);

        tapSwitch(1);
        EXPECT_FALSE(GameSettings::sharedSettings()->getBGMSound());
        EXPECT_TRUE(env.audio().isBackgroundMusicPaused());
    }
}

TEST_F(SettingTest, EffectsOffAreSilentAndOnPlayTheTap) {
    show(SettingLayer::scene());
    env.audio().clearCalls();
    // Effects start on, so this tap turns them off and must already be silent itself; the next one
    // turns them on and must already be heard.
    tapSwitch(2);
    EXPECT_FALSE(GameSettings::sharedSettings()->getSESound());
    EXPECT_TRUE(played("playEffect").empty());
    tapSwitch(2);
    EXPECT_EQ(played("playEffect"), std::vector<std::string>{"Sound_Tap.ogg"});
}

TEST_F(SettingTest, WhileTheCreditsAreOpenNothingBelowReacts) {
    const bool china = GameSettings::sharedSettings()->getChinaFlg();
    show(SettingLayer::scene());
    ASSERT_NO_FATAL_FAILURE(tapNode(china ? "制作成员" : "スタッフクレジット"));
    harness.advance(0.2f);
    ASSERT_NE(find(china ? "page_staff_setting_ch.png" : "page_staff_setting.png"), nullptr);
    screenshot(china ? "credits_zh" : "credits_ja");

    // Kept to show that a tap on the covered switch changes nothing; the same tap is repeated once
    // the credits are closed, which proves that it does hit the switch.
    const unsigned before = switches()[2]->getSelectedIndex();
    tapSwitch(2);
    EXPECT_EQ(switches()[2]->getSelectedIndex(), before);
    harness.tap(centreOf(SettingLayer::sharedScene()->getNaviMenu()->getItem(NavigationBar::Tab::Shop)));
    harness.step();
    EXPECT_FALSE(SettingLayer::sharedScene()->getNaviMenu()->isSwitching());

    env.host().clear();
    ASSERT_NO_FATAL_FAILURE(tapNode("btn_arbolt_setting"));
    EXPECT_EQ(env.host().count("showHomepage"), 1u);
    ASSERT_NO_FATAL_FAILURE(tapNode("btn_close"));
    EXPECT_EQ(find("btn_arbolt_setting"), nullptr);
    tapSwitch(2);
    EXPECT_NE(switches()[2]->getSelectedIndex(), before);
}

TEST_F(SettingTest, TheProfileSaysTheNameAtMostOnceASecondAndLeavesOneSceneOnTheStack) {
    show(SettingLayer::scene());
    ASSERT_NO_FATAL_FAILURE(tapNode(GameSettings::sharedSettings()->getChinaFlg() ? "帅哥档案" : "イケメンプロフィール"));
    harness.advance(1.2f);
    ASSERT_NE(ProfLayer::sharedScene(), nullptr);
    // The profile is pushed on top of the settings, which stay alive beneath it; closing it must
    // bring the count back to 1.
    EXPECT_EQ(eng::Director::getInstance().getSceneStackSize(), 2u);
    screenshot(GameSettings::sharedSettings()->getChinaFlg() ? "profile_zh" : "profile_ja");

    env.audio().clearCalls();
    harness.tap({160, 240});
    harness.step();
    // Half a second after the first tap the second one stays silent. The third comes 0.6 s later,
    // about 1.1 s after the first, and sounds, so the ignored tap did not restart the one-second
    // wait.
    harness.advance(0.5f);
    harness.tap({100, 300});
    harness.step();
    EXPECT_EQ(played("playEffect"), std::vector<std::string>{"Vo_Name.ogg"});
    harness.advance(0.6f);
    harness.tap({100, 300});
    harness.step();
    EXPECT_EQ(played("playEffect").size(), 2u);

    ASSERT_NO_FATAL_FAILURE(tapNode("btn_close"));
    // The close takes effect over the following frames, after which the profile scene must be gone
    // and not merely hidden.
    harness.step(2);
    EXPECT_EQ(ProfLayer::sharedScene(), nullptr);
    ASSERT_NE(SettingLayer::sharedScene(), nullptr);
    EXPECT_EQ(eng::Director::getInstance().getSceneStackSize(), 1u);
}

TEST_F(SettingTest, EveryRowAndPictureHasItsChineseVariant) {
    GameSettings::sharedSettings()->setChinaFlg(true);
    show(SettingLayer::scene());
    for (const char* text : {"帅哥档案", "弹出通知", "效果音", "推荐软件", "制作成员", "BGM"})
        EXPECT_NE(find(text), nullptr) << text;
    ASSERT_NO_FATAL_FAILURE(tapNode("帅哥档案"));
    harness.advance(1.2f);
    EXPECT_NE(find("prof_bg_iPhone4_ch.png"), nullptr);
}

}  // namespace
