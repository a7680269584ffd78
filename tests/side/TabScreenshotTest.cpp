/*
 * Shows the voice list, the shop and the settings in turn, takes a screenshot of each and checks
 * that no visible text sticks out sideways. The shop is also checked for pack names that run into
 * the buy buttons. The bool parameter chooses the language and the suffix of the picture names.
 */
#include <gtest/gtest.h>

#include "TabsFixture.h"
#include "core/GSUtil.h"
#include "core/GameSettings.h"
#include "core/WallClock.h"
#include "engine/render/LabelBMFont.h"
#include "engine/render/Sprite.h"
#include "side/SettingLayer.h"
#include "side/ShopLayer.h"
#include "zukan/VoiceListLayer.h"

namespace {

// Every text of the tabs lies inside the window, in both languages; the pictures go to
// build/screenshots/tabs for a look.
class TabScreenshotTest : public TabsFixture, public ::testing::WithParamInterface<bool> {
protected:
    std::string shot(const std::string& name) { return screenshot(name + (GetParam() ? "_zh" : "_ja")); }

    void expectTextsInsideTheWindow() {
        for (eng::Node* node : harness.allNodes()) {
            auto* label = dynamic_cast<eng::LabelBMFont*>(node);
            // Hidden and empty labels are left out, since nothing of them can be seen.
            if (!label || !label->isVisibleOnStage() || label->getString().empty()) continue;
            const eng::Size size = label->getContentSize();
            const eng::Vec2 low = label->convertToWorldSpace({0, 0});
            const eng::Vec2 high = label->convertToWorldSpace({size.width, size.height});
            // The window is 320 points wide; one point of slack on each side allows for rounding.
            // Height is not checked, because lists scroll past the edge.
            EXPECT_GE(low.x, -1) << label->getString();
            EXPECT_LE(high.x, 321) << label->getString();
        }
    }
};

TEST_P(TabScreenshotTest, TheTabsInEitherLanguage) {
    GameSettings::sharedSettings()->setChinaFlg(GetParam());
    GSUtil::sharedGSUtil()->dataInit();
    ASSERT_NO_FATAL_FAILURE(writeVoiceCollection({{0, 0}, {1, 1}, {5, 0}}));
    show(VoiceListLayer::scene());
    expectTextsInsideTheWindow();
    shot("voicelist");

    GameSettings::sharedSettings()->setShopDate(WallClock::today());
    GameSettings::sharedSettings()->setTicketCnt(9900);
    show(ShopLayer::scene());
    // Given straight to the scene, since today's date means that no request is open to be
    // answered.
    ShopLayer::sharedScene()->onLoad("¥120$120@¥250$250@¥600$600@¥1,500$1500@¥3,600$3600");
    harness.step();
    expectTextsInsideTheWindow();
    // Each pack's name ends before its buy button.
    const float buttonLeft = 255 - harness.findNodeByShownName("shop_btn_buy_off")->getContentSize().width * 0.5f;
    for (eng::Node* node : harness.allNodes()) {
        auto* label = dynamic_cast<eng::LabelBMFont*>(node);
        // rfind with position 0 can match only at the start, so this keeps just the labels that
        // begin with the pack name.
        if (!label || label->getString().rfind("秘密", 0) != 0) continue;
        EXPECT_LT(label->convertToWorldSpace({label->getContentSize().width, 0}).x, buttonLeft) << label->getString();
    }
    shot("shop_sold_out");

    show(SettingLayer::scene());
    expectTextsInsideTheWindow();
    shot("settings");
}

INSTANTIATE_TEST_SUITE_P(Languages, TabScreenshotTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Chinese" : "Japanese"; });

}  // namespace
