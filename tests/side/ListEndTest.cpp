/*
 * Checks where the shop's and the settings' scroll lists come to rest. Each case sets the
 * language, loads the data and shows its screen, then hands a row test to expectStopsAtLastRow,
 * which drags the list up and measures the lowest matching node against the view's lower edge. The
 * bool parameter is the Chinese flag, so each test runs once per language.
 */
#include <gtest/gtest.h>

#include <functional>

#include "Ex/ScrollViewEx.h"
#include "TabsFixture.h"
#include "core/GSUtil.h"
#include "core/GameSettings.h"
#include "core/WallClock.h"
#include "side/SettingLayer.h"
#include "side/ShopLayer.h"

namespace {

// The shop's and the settings' lists, pushed up as far as a finger can, stop with their last
// row just above the view's lower edge, in both languages.
class ListEndTest : public TabsFixture, public ::testing::WithParamInterface<bool> {
protected:
    ScrollViewEx* list() const {
        // The lambda has already tested the type, so the static cast is exact; a null result
        // passes through and the caller asserts on it.
        return static_cast<ScrollViewEx*>(
            harness.findNode([](eng::Node* node) { return dynamic_cast<ScrollViewEx*>(node) != nullptr; }));
    }

    // The lowest node of the list that `isRow` accepts.
    eng::Node* lastRow(const std::function<bool(eng::Node*)>& isRow) const {
        eng::Node* lowest = nullptr;
        for (eng::Node* node : harness.allNodes()) {
            if (!isRow(node)) continue;
            if (!lowest || bottomOf(node) < bottomOf(lowest)) lowest = node;
        }
        return lowest;
    }

    static float bottomOf(eng::Node* node) { return node->convertToWorldSpace({0, 0}).y; }

    void expectStopsAtLastRow(const std::function<bool(eng::Node*)>& isRow) {
        ScrollViewEx* scroll = list();
        ASSERT_NE(scroll, nullptr);
        // Four pushes of 300 points ask for 1200 points of travel in all.
        for (int push = 0; push < 4; ++push) {
            harness.drag({160, 160}, {160, 460}, 0.15f);
            harness.advance(0.2f);
        }
        // Measured after two idle seconds, so that movement left over from the last push does not
        // count.
        harness.advance(2.0f);
        eng::Node* row = lastRow(isRow);
        ASSERT_NE(row, nullptr);
        const float viewBottom = scroll->getViewRect().getMinY();
        EXPECT_GE(bottomOf(row), viewBottom) << "the last row stays in view";
        EXPECT_LE(bottomOf(row), viewBottom + 12) << "no empty area below the last row";
    }
};

TEST_P(ListEndTest, TheShopStopsAtItsLastPack) {
    GameSettings::sharedSettings()->setChinaFlg(GetParam());
    GSUtil::sharedGSUtil()->dataInit();
    // With today as the stored date the shop does not ask the store for prices.
    GameSettings::sharedSettings()->setShopDate(WallClock::today());
    show(ShopLayer::scene());
    expectStopsAtLastRow([](eng::Node* node) { return node->getShownName() == "shop_bg_ticket"; });
}

TEST_P(ListEndTest, TheSettingsStopAtTheCredits) {
    GameSettings::sharedSettings()->setChinaFlg(GetParam());
    GSUtil::sharedGSUtil()->dataInit();
    show(SettingLayer::scene());
    const std::string credits = GetParam() ? "制作成员" : "スタッフクレジット";
    expectStopsAtLastRow([&](eng::Node* node) {
        const auto& children = node->getChildren();
        // back() needs at least one child, hence the test for empty first.
        return !children.empty() && children.back()->getShownName() == credits;
    });
}

INSTANTIATE_TEST_SUITE_P(Languages, ListEndTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Chinese" : "Japanese"; });

}  // namespace
