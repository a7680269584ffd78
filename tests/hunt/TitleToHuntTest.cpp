/*
 * Taps the title twice before a frame passes, with the tutorial done. The title voice must play
 * once, and within 0.6 seconds the hunt must be the only scene on the stack, with the title gone.
 */
#include <gtest/gtest.h>

#include "GameSettings.h"
#include "HuntFixture.h"
#include "HuntLayer.h"
#include "TitleLayer.h"
#include "engine/scene/Director.h"

namespace {

using TitleToHuntTest = HuntFixture;

TEST_F(TitleToHuntTest, ATouchOnTheTitleOpensTheHuntOnceForAPlayerWhoseTutorialIsDone) {
    GameSettings::sharedSettings()->setTutorialFlg(true);
    start(TitleLayer::scene());
    tap({160, 240});
    tap({100, 100});
    step();
    advance(0.6f);
    EXPECT_EQ(effectCount("Vo_Title100"), 1u);
    ASSERT_NE(HuntLayer::sharedScene(), nullptr);
    EXPECT_EQ(eng::Director::getInstance().getRunningScene(), HuntLayer::sharedScene()->getParent());
    EXPECT_EQ(eng::Director::getInstance().getSceneStackSize(), 1u);
    EXPECT_EQ(TitleLayer::sharedScene(), nullptr);
}

}  // namespace
