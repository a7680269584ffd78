/*
 * Opens the affection panel with chosen or damaged values, taps its buttons through the harness
 * and checks the settings, labels, sounds and scenes that result. The shared GameSettings object
 * links test and panel: values are put there or in the stored data before the panel is created,
 * and read back after a tap. One step after a tap the settings already hold the result, while the
 * labels are still counting towards it, so a test calls settle() before it compares final texts.
 */
#include <climits>
#include <filesystem>

#include "AffectionFixture.h"
#include "core/GSUtil.h"
#include "core/GameSettings.h"
#include "core/Popup.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Director.h"
#include "ikemen/PanelLayer.h"
#include "zukan/VoiceEventLayer.h"

// The affection panel over a plain screen, driven by taps on its buttons.
namespace {

// The fixture keeps its own reference to the panel, so a closed panel stays alive and can still be
// asked for its parent. A test that opens several panels in a row removes each from its parent,
// resets the reference and steps before opening the next.
class PanelTest : public AffectionFixture {
protected:
    // The settings have to be written before openStored() creates the panel, which starts from
    // them.
    void open(int love, int points, int requirement) {
        GameSettings* settings = GameSettings::sharedSettings();
        settings->setLoveValue(love);
        settings->setHoubiPoint(points);
        settings->setExpPoint(requirement);
        openStored();
    }
    // Opens the panel on whatever is stored at that moment and writes nothing itself, which is
    // what lets the test of damaged values put raw texts in first.
    void openStored() {
        panel = PanelLayer::create();
        layer->addChild(panel, 60);
        step();
    }
    // Searches again on every call, so it gives null as soon as the button is hidden. Tests at the
    // maximum level compare it with nullptr; elsewhere it must be visible before it is
    // dereferenced.
    eng::MenuItem* yes() const { return item("ikemen_btn_yes_off"); }
    // The visible menu item showing that frame.
    eng::MenuItem* item(const std::string& frame) const {
        // The frame name is compared with that of the item's first child. Items without children
        // are passed over first, because front() needs an element.
        for (eng::Node* node : harness.allNodes())
            if (node->isVisibleOnStage())
                if (auto* menuItem = dynamic_cast<eng::MenuItem*>(node))
                    if (!menuItem->getChildren().empty() && menuItem->getChildren().front()->getShownName() == frame)
                        return menuItem;
        return nullptr;
    }
    static GameSettings& settings() { return *GameSettings::sharedSettings(); }
    // Lets the counters run out.
    void settle() { advance(1.0f); }
    // Closing is recognised by the panel having lost its parent, so the reference must still be
    // held when this is asked.
    bool panelOpen() const { return panel->getParent() != nullptr; }

    eng::RefPtr<PanelLayer> panel;
};

TEST_F(PanelTest, WithoutPointsYesIsDimmedAndATouchOutsideTheButtonsCloses) {
    open(5, 0, 0);
    // A stored requirement of 0 is the full requirement of the level.
    EXPECT_EQ(settings().getExpPoint(), 28);
    EXPECT_EQ(panel->getNextLabel()->getString(), "28");
    ASSERT_NE(yes(), nullptr);
    EXPECT_FALSE(yes()->isEnabled());
    EXPECT_EQ(yes()->getOpacity(), 120);

    tapNode(yes());  // a dimmed button is still a button: nothing happens
    step();
    EXPECT_TRUE(panelOpen());
    clearAudio();
    // This point lies outside the buttons. The audio was cleared just before, so the single sound
    // compared below belongs to this tap and not to the one on the dimmed button.
    harness.tap({20, 460});
    step();
    EXPECT_FALSE(panelOpen());
    EXPECT_EQ(effects(), (std::vector<std::string>{"Sound_Tap.ogg"}));
    EXPECT_EQ(PanelLayer::sharedScene(), panel.get());  // still alive while the test holds it
    // Dropping the last reference destroys the panel, and the shared pointer must be null from
    // then on.
    panel.reset();
    EXPECT_EQ(PanelLayer::sharedScene(), nullptr);
}

TEST_F(PanelTest, YesSpendsAtMostOneLevelsRequirement) {
    struct Case {
        int love, points, requirement;
        int loveAfter, pointsAfter, requirementAfter;
        bool shortage;
    };
    // In the first row 300 points go against 500, which leaves 500 - 300 = 200 to pay at the same
    // level. In the second 500 - 200 = 300 points remain and the requirement becomes 522, the full
    // one of level 54. The third shows that spending down to exactly 0 still gains the level.
    const Case cases[] = {
        {53, 300, 500, 53, 0, 200, true},    // not enough: everything goes, the requirement shrinks
        {53, 500, 200, 54, 300, 522, false},  // enough: exactly the requirement goes, one level up
        {53, 506, 506, 54, 0, 522, false},    // exactly enough
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "P " << c.points << ", R " << c.requirement);
        open(c.love, c.points, c.requirement);
        // Cleared after opening, so that the exact lists and counts below hold only what the tap
        // on yes caused.
        env.host().clear();
        clearAudio();
        ASSERT_NO_FATAL_FAILURE(tapNode(yes()));
        step();
        EXPECT_EQ(settings().getLoveValue(), c.loveAfter);
        EXPECT_EQ(settings().getHoubiPoint(), c.pointsAfter);
        EXPECT_EQ(settings().getExpPoint(), c.requirementAfter);
        EXPECT_EQ(panel->getLvUpFlg(), !c.shortage);
        EXPECT_EQ(env.host().callsNamed("sendGAIEvent"),
                  (std::vector<RecordingHost::Call>{{"sendGAIEvent", {"イケメン画面", "親密度アップ", ""}}}));
        EXPECT_EQ(effectCount("Sound_LoveGauge.ogg"), c.shortage ? 0u : 1u);
        // The button is off right after the tap in every case. After settle() the shortage
        // decides, not the points left: in the third row it is enabled again with 0 points.
        EXPECT_FALSE(yes()->isEnabled());
        settle();
        EXPECT_EQ(panel->getPointLabel()->getString(), std::to_string(c.pointsAfter));
        EXPECT_EQ(panel->getNextLabel()->getString(), std::to_string(c.requirementAfter));
        EXPECT_EQ(panel->getLoveLabel()->getString(), std::to_string(c.loveAfter));
        EXPECT_EQ(yes()->isEnabled(), !c.shortage);
        EXPECT_EQ(yes()->getOpacity(), c.shortage ? 120 : 255);
        panel->removeFromParent();
        panel.reset();
        step();
    }
}

TEST_F(PanelTest, YesWorksAgainAfterAFifthOfASecondAndTheCountersRunDown) {
    open(53, 1000, 200);
    ASSERT_NO_FATAL_FAILURE(tapNode(yes()));
    step();
    // The counters start from the old values and step by a twentieth of the distance.
    EXPECT_EQ(panel->getPointLabel()->getString(), "990");
    // The points go from 1000 to 800, so a twentieth of the distance is 10. The requirement also
    // loses 10, because it runs from 200 down to 0 and not towards 522; the new level's value
    // shows once the run is over.
    EXPECT_EQ(panel->getNextLabel()->getString(), "190");
    // One step and 0.15 s are still short of the fifth of a second; another 0.1 s goes past it.
    advance(0.15f);
    EXPECT_FALSE(yes()->isEnabled());
    advance(0.1f);
    EXPECT_TRUE(yes()->isEnabled());
    settle();
    EXPECT_EQ(panel->getPointLabel()->getString(), "800");
    EXPECT_EQ(panel->getNextLabel()->getString(), "522");

    ASSERT_NO_FATAL_FAILURE(tapNode(yes()));
    step();
    EXPECT_EQ(settings().getLoveValue(), 55);
    EXPECT_EQ(settings().getHoubiPoint(), 800 - 522);
}

TEST_F(PanelTest, TheLastLevelSwitchesToTheMaximumLook) {
    open(119, 5000, 2066);
    ASSERT_NO_FATAL_FAILURE(tapNode(yes()));
    step();
    EXPECT_EQ(settings().getLoveValue(), 120);
    EXPECT_EQ(settings().getHoubiPoint(), 5000 - 2066);
    EXPECT_EQ(yes(), nullptr);  // hidden
    EXPECT_NE(shown("ikemen_bg01"), nullptr);
    EXPECT_EQ(shown("ikemen_bg02"), nullptr);
    EXPECT_NE(item("ikemen_btn_close_off"), nullptr);
    EXPECT_EQ(item("ikemen_btn_no_off"), nullptr);
    EXPECT_FALSE(panel->getPointLabel()->isVisible());
    EXPECT_FALSE(panel->getNextLabel()->isVisible());
    EXPECT_FALSE(panel->getLoveLabel()->isVisible());
    EXPECT_NE(shown("120"), nullptr);
    // The wait covers the moment at which yes is normally enabled again, which must not bring the
    // button back at the maximum.
    settle();
    EXPECT_EQ(yes(), nullptr);
}

TEST_F(PanelTest, AtLoveOneHundredTwentyOnlyTheCloseButtonRemains) {
    open(120, 300, 0);
    EXPECT_EQ(yes(), nullptr);
    EXPECT_FALSE(panel->getPointLabel()->isVisible());
    EXPECT_FALSE(panel->getNextLabel()->isVisible());
    EXPECT_EQ(panel->getLoveLabel()->getString(), "120");
    EXPECT_NE(shown("ikemen_bg01"), nullptr);
    ASSERT_NO_FATAL_FAILURE(tapNode(item("ikemen_btn_close_off")));
    step();
    EXPECT_FALSE(panelOpen());
}

TEST_F(PanelTest, ALevelWithAVoiceUnlocksItAndPushesTheVoiceEvent) {
    open(0, 100, 10);
    ASSERT_NO_FATAL_FAILURE(tapNode(yes()));
    // Unlocked before the event shows.
    EXPECT_EQ(voiceCollection(0), "0");
    step();
    EXPECT_EQ(eng::Director::getInstance().getSceneStackSize(), 2u);
    // The event's scene is on the stack after one step, but its layer is only looked at after this
    // wait.
    advance(0.6f);
    ASSERT_NE(VoiceEventLayer::sharedScene(), nullptr);
    EXPECT_EQ(runningLayer(), VoiceEventLayer::sharedScene());
    EXPECT_EQ(VoiceEventLayer::sharedScene()->getNewWordNo(), 0);
    EXPECT_TRUE(panel->getParent());  // left beneath
}

TEST_F(PanelTest, ALevelWithoutAVoiceShowsTheHeartsOnly) {
    open(1, 100, 13);
    ASSERT_NO_FATAL_FAILURE(tapNode(yes()));
    step();
    EXPECT_EQ(settings().getLoveValue(), 2);
    EXPECT_EQ(eng::Director::getInstance().getSceneStackSize(), 1u);
    // The hearts are found by type, as the only particle system expected in the tree. The same
    // search must find nothing after five seconds, so the panel may not keep a finished effect.
    eng::Node* hearts = harness.findNode([](eng::Node* node) { return dynamic_cast<eng::ParticleSystem*>(node); });
    ASSERT_NE(hearts, nullptr);
    EXPECT_EQ(hearts->getParent(), panel.get());
    screenshot(GameSettings::sharedSettings()->getChinaFlg() ? "panel_hearts_zh" : "panel_hearts_ja");
    advance(5.0f);
    EXPECT_EQ(harness.findNode([](eng::Node* node) { return dynamic_cast<eng::ParticleSystem*>(node); }), nullptr);
}

TEST_F(PanelTest, DamagedStoredValuesAreClamped) {
    struct Case {
        const char *love, *points, *requirement;
        const char *shownLove, *shownPoints, *shownNext;
        bool shortage;
    };
    const Case cases[] = {
        {"5", "-50", "10", "5", "0", "10", true},          // negative points are none
        {"5", "100", "99999999", "5", "100", "28", false},  // a requirement above the level's full one
        {"5", "100", "-7", "5", "100", "28", false},       // a negative requirement is none: the full one
        {"-3", "100", "0", "0", "100", "10", false},       // love below 0
        {"500", "100", "0", "120", "100", "0", false},     // love above 120: the maximum look
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "L " << c.love << ", P " << c.points << ", R " << c.requirement);
        // The texts go straight into the stored data, past the setters, so the correction has to
        // happen when the values are read.
        storeGameData("LoveValueKey", c.love);
        storeGameData("HoubiPointKey", c.points);
        storeGameData("ExpPointKey", c.requirement);
        openStored();
        EXPECT_EQ(panel->getLoveLabel()->getString(), c.shownLove);
        // At love 120 the two labels and the yes button are hidden. Without this check yes() would
        // be null for the last row and the test would crash.
        if (panel->getPointLabel()->isVisible()) {
            EXPECT_EQ(panel->getPointLabel()->getString(), c.shownPoints);
            EXPECT_EQ(panel->getNextLabel()->getString(), c.shownNext);
            EXPECT_EQ(yes()->isEnabled(), !c.shortage);
        }
        panel->removeFromParent();
        panel.reset();
        step();
    }
}

// Points stored beyond the most a player holds (a damaged file) count as 9 999 999, shown and
// spent without overflow.
TEST_F(PanelTest, PointsBeyondTheMostHeldAreSpentFromTheMost) {
    for (int stored : {INT_MAX, 50000000}) {
        open(53, stored, 200);
        EXPECT_EQ(panel->getPointLabel()->getString(), "9,999,999") << stored;
        ASSERT_NO_FATAL_FAILURE(tapNode(yes()));
        step();
        // The sum starts from the limit and not from the stored number: 9,999,999 - 200 =
        // 9,999,799.
        EXPECT_EQ(settings().getHoubiPoint(), GameSettings::kMaxHoubiPoint - 200) << stored;
        settle();
        EXPECT_EQ(panel->getPointLabel()->getString(), "9,999,799") << stored;
        panel->removeFromParent();
        panel.reset();
        step();
    }
}

// As the home screen opens it: inside a pop-up container, which closing takes away too.
TEST_F(PanelTest, ClosingTwiceInOneFrameClosesOnceAndTakesItsContainer) {
    GameSettings::sharedSettings()->setLoveValue(5);
    GameSettings::sharedSettings()->setHoubiPoint(0);
    panel = PanelLayer::create();
    eng::RefPtr<eng::Scene> container = Popup::wrap(panel);
    layer->addChild(container, 60);
    advance(0.2f);
    clearAudio();
    ASSERT_NO_FATAL_FAILURE(tapNode(item("ikemen_btn_no_off")));
    // There is no step between the two taps, so both reach the panel within one frame. The second
    // must neither play another sound nor remove anything again.
    harness.tap({20, 460});
    step();
    EXPECT_EQ(container->getParent(), nullptr);
    EXPECT_EQ(layer->getChildrenCount(), 0u);
    EXPECT_EQ(effects(), (std::vector<std::string>{"Sound_Tap.ogg"}));
}

TEST_F(PanelTest, SavingOnLeavingWritesThePanelsVoiceCollection) {
    open(0, 100, 10);
    panel->setVoiceZukanNoCnt(7, 1);
    // With the file gone, the "1" read below can only come from this save, which has to fetch the
    // collection from the open panel.
    std::filesystem::remove(env.savePath("VoiceZukanItem"));
    GSUtil::sharedGSUtil()->saveGameData();
    EXPECT_EQ(voiceCollection(7), "1");
}

}  // namespace
