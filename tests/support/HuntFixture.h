#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameTestEnvironment.h"
#include "engine/base/Geometry.h"
#include "engine/platform/headless/HeadlessHarness.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

// A game on the generated asset pack with the headless harness stepping 1/60 s frames: fresh
// stores and singletons, the seeded random source, the silent recording audio engine, the
// interface sheet and particle textures loaded as the splash screen loads them.
class HuntFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    static GameTestEnvironment::Options options(eng::LanguageType language = eng::LanguageType::Japanese);

    // Ends every scene and starts the director afresh as the harness set it up (design area
    // 320 × 480, content scale 2), for a test that builds one screen after another.
    static void resetDirector();
    // Runs `scene` as the first scene and lets its entrance finish.
    void start(eng::Scene* scene);
    void step(int frames = 1) { harness.step(frames); }
    void advance(float seconds) { harness.advance(seconds); }
    void tap(eng::Vec2 point) { harness.tap(point); }
    // Taps the centre of the first visible node showing `name`; fails the test when there is none.
    void tapShown(const std::string& name);

    // Every node on stage showing `name` (visible or not).
    std::vector<eng::Node*> nodesShowing(const std::string& name) const;
    eng::Node* visibleShowing(const std::string& name) const { return harness.findNodeByShownName(name); }
    // Effects played so far, by name without ".ogg".
    std::vector<std::string> effectsPlayed() const;
    size_t effectCount(const std::string& name) const;

    static eng::Vec2 windowCenter(const eng::Node* node);
    static eng::Rect windowRect(const eng::Node* node);
    // Draws the running scene into build/screenshots/<name>.png.
    void screenshot(const std::string& name) const;

    GameTestEnvironment env{options()};
    eng::HeadlessHarness harness;
};
