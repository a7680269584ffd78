/*
 * Walks through the pairs of different main screens, taps the navigation bar of the first and
 * checks that the second is shown. The table of screens supplies the scene to start from, the tab
 * to tap and the layer type to expect, so a new main screen is covered by adding a row.
 */
#include <gtest/gtest.h>

#include <functional>
#include <typeinfo>

#include "TabsFixture.h"
#include "core/GameSettings.h"
#include "core/NavigationBar.h"
#include "core/WallClock.h"
#include "engine/scene/Director.h"
#include "hunt/HuntLayer.h"
#include "ikemen/HomeLayer.h"
#include "side/SettingLayer.h"
#include "side/ShopLayer.h"
#include "zukan/VoiceListLayer.h"

namespace {

using Tab = NavigationBar::Tab;

struct Screen {
    const char* name;
    eng::RefPtr<eng::Scene> (*make)();
    // A reference, because type_info cannot be copied. The object it names lives as long as the
    // program.
    const std::type_info& type;
    Tab tab;
};

const Screen kScreens[] = {
    {"home", &HomeLayer::scene, typeid(HomeLayer), Tab::Home},
    {"hunt", &HuntLayer::scene, typeid(HuntLayer), Tab::Hunt},
    {"voice list", &VoiceListLayer::scene, typeid(VoiceListLayer), Tab::Voice},
    {"shop", &ShopLayer::scene, typeid(ShopLayer), Tab::Shop},
    {"settings", &SettingLayer::scene, typeid(SettingLayer), Tab::Setting},
};

class NavigationTest : public TabsFixture {
protected:
    void SetUp() override {
        TabsFixture::SetUp();
        GameSettings* settings = GameSettings::sharedSettings();
        settings->setTutorialFlg(true);
        settings->setOpeningFlg(true);
        settings->setTicketDate(WallClock::today());
        settings->setShopDate(WallClock::today());
    }

    const std::type_info& shownLayer() const {
        eng::Scene* scene = eng::Director::getInstance().getRunningScene();
        // The main layer must be the scene's first child. Applied to a reference to a polymorphic
        // object, typeid gives the type of the actual layer rather than Node.
        const eng::Node& layer = *scene->getChildren().front();
        return typeid(layer);
    }
};

// Every tab of every main screen's bar taps and leads to its screen, which is then the only scene.
TEST_F(NavigationTest, EveryTabLeadsFromEveryMainScreenToItsScreen) {
    for (const Screen& from : kScreens) {
        for (const Screen& to : kScreens) {
            if (&from == &to) continue;
            SCOPED_TRACE(std::string(from.name) + " → " + to.name);
            show(from.make());
            harness.advance(0.6f);
            NavigationBar* bar = nullptr;
            for (eng::Node* node : harness.allNodes())
                if (auto* found = dynamic_cast<NavigationBar*>(node); found && found->isVisibleOnStage()) bar = found;
            ASSERT_NE(bar, nullptr);
            // Earlier sounds are dropped so that the check below sees just the tap.
            env.audio().clearCalls();
            harness.tap(centreOf(bar->getItem(to.tab)));
            harness.step();
            EXPECT_EQ(played("playEffect"), std::vector<std::string>{"Sound_Tap.ogg"});
            harness.advance(4.0f);
            EXPECT_TRUE(shownLayer() == to.type) << shownLayer().name();
            // A size of 1 shows that the new scene replaced the old one and was not pushed on top.
            EXPECT_EQ(eng::Director::getInstance().getSceneStackSize(), 1u);
        }
    }
}

}  // namespace
