/*
 * Follows a player whose tutorial is done from the title straight into the hunt, without the first
 * meeting. One test checks that two touches make a single switch, the other that the switches to
 * the hunt and the secret ground ask for no picture files.
 */
#include <gtest/gtest.h>

#include "HuntFixture.h"
#include "NotedResources.h"
#include "core/GameSettings.h"
#include "engine/scene/Director.h"
#include "hunt/HuntLayer.h"
#include "hunt/HuntSecretLayer.h"
#include "start/SplashLayer.h"
#include "start/TitleLayer.h"

namespace {

using TitleToHuntTest = HuntFixture;

TEST_F(TitleToHuntTest, ATouchOnTheTitleOpensTheHuntOnceForAPlayerWhoseTutorialIsDone) {
    GameSettings::sharedSettings()->setTutorialFlg(true);
    start(TitleLayer::scene());
    tap({160, 240});
    // No step lies between the two taps, so the second comes before the fade has moved.
    tap({100, 100});
    step();
    advance(0.6f);
    EXPECT_EQ(effectCount("Vo_Title100"), 1u);
    ASSERT_NE(HuntLayer::sharedScene(), nullptr);
    EXPECT_EQ(eng::Director::getInstance().getRunningScene(), HuntLayer::sharedScene()->getParent());
    EXPECT_EQ(eng::Director::getInstance().getSceneStackSize(), 1u);
    EXPECT_EQ(TitleLayer::sharedScene(), nullptr);
}

TEST_F(TitleToHuntTest, ThePicturesOfTheHuntAndTheSecretGroundAreReadWhileTheSplashShows) {
    GameSettings* settings = GameSettings::sharedSettings();
    settings->setOpeningFlg(true);
    settings->setTutorialFlg(true);
    start(SplashLayer::scene());
    advance(3.6f);
    ASSERT_NE(TitleLayer::sharedScene(), nullptr);
    // Made only after the splash has gone, so the pictures read during the splash are not counted.
    NotedResources resources;
    tap({160, 240});
    advance(1.0f);
    ASSERT_NE(HuntLayer::sharedScene(), nullptr);
    eng::Director::getInstance().pushScene(HuntSecretLayer::scene());
    step(2);
    ASSERT_NE(HuntSecretLayer::sharedScene(), nullptr);
    EXPECT_EQ(resources.askedEndingWith(".png"), "") << "pictures read, and decoded, inside the switches' frames";
}

}  // namespace
