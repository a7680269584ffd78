#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "GameTestEnvironment.h"
#include "engine/platform/headless/HeadlessHarness.h"
#include "ikemen/HomeLayer.h"

// The game on the generated asset pack with the interface sheet loaded, the headless harness
// stepping 1/60 s frames, the recording host and audio. Tests set the stores up, then open the
// room (or the help pages) as the running scene.
class HomeFixture : public ::testing::Test {
protected:
    // A point of the room that no button covers (the ikemen's chest).
    static constexpr float kRoomX = 160, kRoomY = 300;

    explicit HomeFixture(eng::LanguageType language = eng::LanguageType::Japanese);
    void SetUp() override;
    void TearDown() override;
    // A fresh director with the game's design area and content scale (pictures are made at 2x).
    static void restartDirector();

    // The settings a returning player has: tutorial done, the given love and points.
    static void returningPlayer(int love, int points = 0);
    // Caught counts "ZukanID_<id>" written to the encyclopedia save file as these texts.
    static void writeCaught(const std::map<int, std::string>& counts);
    // Every draw of the random numbers gives the raw values in order, again and again.
    static void useDraws(const std::vector<uint32_t>& raws);

    HomeLayer* openHome();
    HomeLayer* home() const { return HomeLayer::sharedScene(); }
    void tapRoom() { harness.tap({kRoomX, kRoomY}); }
    // Taps the centre of a node in window coordinates.
    void tapNode(const eng::Node* node);
    // Steps frames until the predicate holds; false when it still does not after the time.
    bool stepUntil(const std::function<bool()>& done, float seconds);
    // Taps the closed door and waits until the first line is written out.
    void openDoorAndReadFirstLine();
    // From the first line to the buttons: the next tap and the second line written out.
    void readSecondLine();

    // Files the game played as effects, in order.
    std::vector<std::string> playedEffects();
    // The scene the director shows (the incoming one during a fade), or nullptr.
    static eng::Scene* shownScene();

    eng::HeadlessHarness harness;
    GameTestEnvironment env;
};
