/*
 * Checks the ticket dialog that opens over another screen, in Japanese and in Chinese. Each
 * parameterised test calls open with a ticket count, which stores the settings, builds the dialog
 * above a layer that counts touches and runs the scene. The tests then tap buttons or bare places
 * and compare the label, the stored count, the sounds and the touches that got through.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "GameTestEnvironment.h"
#include "core/GSUtil.h"
#include "core/GameSettings.h"
#include "core/Popup.h"
#include "engine/platform/headless/HeadlessHarness.h"
#include "engine/platform/sdl/RenderTexture.h"
#include "engine/scene/Director.h"
#include "hunt/DialogLayer.h"

namespace {

// A screen below the dialog that counts every touch that reaches it.
class CountingLayer : public eng::Layer {
public:
    CountingLayer() { setTouchEnabled(true); }
    bool onTouchBegan(eng::Touch*) override {
        ++touches;
        return true;
    }
    int touches = 0;
};

class DialogTest : public ::testing::TestWithParam<bool> {
protected:
    static GameTestEnvironment::Options packOptions() {
        GameTestEnvironment::Options options;
        options.useGeneratedResources = true;
        return options;
    }

    DialogTest() : env(packOptions()) {}

    void open(int tickets) {
        // The language and the ticket count are stored before the dialog is made, so that it is
        // built from them.
        GameSettings::sharedSettings()->setChinaFlg(GetParam());
        GameSettings::sharedSettings()->setTicketCnt(tickets);
        GSUtil::sharedGSUtil()->dataInit();
        scene = eng::Scene::create();
        below = eng::makeRef<CountingLayer>();
        scene->addChild(below);
        const int type = DialogLayer::kTicketDialog;
        dialog = DialogLayer::create(&type);
        ASSERT_NE(dialog, nullptr);
        // The wrapped dialog goes in at order 200, in front of the counting layer, so a touch it
        // does not swallow would reach that layer.
        scene->addChild(Popup::wrap(dialog.get()), 200);
        harness.runWithScene(scene.get());
        harness.advance(0.2f);
    }

    // The members are destroyed only after TearDown, so the environment and the harness still
    // exist while the director is reset.
    void TearDown() override { eng::Director::reset(); }

    eng::Vec2 centreOf(eng::Node* node) const {
        const eng::Size size = node->getContentSize();
        return node->convertToWorldSpace({size.width * 0.5f, size.height * 0.5f});
    }

    void tapNode(const std::string& name) {
        eng::Node* node = harness.findNodeByShownName(name);
        // A failed ASSERT leaves only this helper. Callers wrap it in ASSERT_NO_FATAL_FAILURE so
        // that the test stops as well.
        ASSERT_NE(node, nullptr) << name;
        harness.tap(centreOf(node));
        harness.step();
    }

    // The fixture holds its own reference, so the dialog can still be asked for its parent after
    // it has left the scene.
    bool isOpen() const { return dialog->getParent() != nullptr; }

    void screenshot(const std::string& name) const {
        std::filesystem::create_directories(HUNT_SCREENSHOT_DIR);
        eng::RefPtr<eng::RenderTexture> target = eng::RenderTexture::create();
        target->drawRunningScene();
        EXPECT_TRUE(target->saveToFileAtPath(
            std::string(HUNT_SCREENSHOT_DIR) + "/" + name + (GetParam() ? "_zh.png" : "_ja.png"), eng::ImageFormat::PNG));
    }

    // The environment comes first: it makes a fresh director, which the harness then sets up.
    GameTestEnvironment env;
    eng::HeadlessHarness harness;
    eng::RefPtr<eng::Scene> scene;
    eng::RefPtr<CountingLayer> below;
    eng::RefPtr<DialogLayer> dialog;
};

TEST_P(DialogTest, WithoutATicketTheGoButtonIsGreyAndInertAndCancelCloses) {
    open(0);
    ASSERT_NO_FATAL_FAILURE(screenshot("dialog_no_ticket"));
    EXPECT_EQ(dialog->getTicketLbl()->getString(), "0");
    EXPECT_EQ(dialog->getGoButton()->getOpacity(), 127);
    EXPECT_FALSE(dialog->getGoButton()->isEnabled());
    // The tap must leave the dialog open, which shows that the button is inert and not merely
    // grey.
    ASSERT_NO_FATAL_FAILURE(tapNode("ryo_btn_go_off"));
    EXPECT_TRUE(isOpen());
    ASSERT_NO_FATAL_FAILURE(tapNode("ryo_btn_cancel_off"));
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(below->touches, 0);
}

TEST_P(DialogTest, GoShowsOneTicketLessWhileClosingAndKeepsTheStoredCount) {
    open(5);
    ASSERT_NO_FATAL_FAILURE(screenshot("dialog_tickets"));
    EXPECT_EQ(dialog->getTicketLbl()->getString(), "5");
    env.audio().clearCalls();
    // The point is taken once, while the dialog is open, so both taps land on the same place even
    // though the dialog is closing by the second.
    const eng::Vec2 go = centreOf(harness.findNodeByShownName("ryo_btn_go_off"));
    harness.tap(go);
    EXPECT_EQ(dialog->getTicketLbl()->getString(), "4");
    harness.tap(go);
    harness.step();
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(env.audio().callsOf("playEffect").size(), 1u) << "the second tap during the closing does nothing";
    // The label went from 5 to 4 for show only; the dialog leaves the stored count at 5.
    EXPECT_EQ(GameSettings::sharedSettings()->getTicketCnt(), 5);
}

TEST_P(DialogTest, TouchesOutsideTheButtonsReachNothingBelow) {
    open(3);
    harness.tap({20, 20});
    harness.tap({300, 460});
    harness.step();
    EXPECT_EQ(below->touches, 0);
    EXPECT_TRUE(isOpen());
}

TEST(DialogTypeTest, OnlyTheTicketDialogIsMade) {
    GameTestEnvironment env;
    const int other = 2;
    EXPECT_EQ(DialogLayer::create(&other), nullptr);
    EXPECT_EQ(DialogLayer::create(nullptr), nullptr);
}

// Bool runs each test with false, then true. The value is the China flag, and it also picks the
// screenshot's suffix.
INSTANTIATE_TEST_SUITE_P(Languages, DialogTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Chinese" : "Japanese"; });

}  // namespace
