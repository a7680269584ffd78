#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameTestEnvironment.h"
#include "engine/base/Geometry.h"
#include "engine/platform/headless/HeadlessHarness.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "story/StoryLayer.h"

// A screen below the ending: clears a flag when it is destroyed, as a screen clears its shared
// pointer.
class WatchedLayer : public eng::Layer {
public:
    explicit WatchedLayer(bool* alive) : _alive(alive) { *_alive = true; }
    ~WatchedLayer() override { *_alive = false; }

private:
    bool* _alive;
};

// The game on the generated asset pack with the headless harness stepping 1/60 s frames: fresh
// stores and singletons, the seeded random source, the silent recording audio engine, the
// shared sheets loaded as the splash loads them.
class StoryFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    static GameTestEnvironment::Options options();

    // A story as the first scene; its entrance has finished.
    StoryLayer* startStory(int type);
    // A plain scene with a second one pushed over it (the opener of the ending), then the
    // ending pushed through a 0.5 s fade, as the voice event pushes it; its entrance finished.
    StoryLayer* pushEndingOverTwoScenes();

    void step(int frames = 1) { harness.step(frames); }
    void advance(float seconds) { harness.advance(seconds); }
    void tap(eng::Vec2 point) { harness.tap(point); }
    // Presses and releases the skip control's picture.
    void tapSkip();

    // The first node on stage showing `name`, visible or not.
    eng::Node* showing(const std::string& name) const;
    eng::Node* visibleShowing(const std::string& name) const { return harness.findNodeByShownName(name); }
    // Effects played so far, by name without ".ogg"; the calls of an audio operation by file.
    std::vector<std::string> effectsPlayed() const;
    size_t effectCount(const std::string& name) const;
    std::vector<std::string> audioFiles(const std::string& operation) const;
    // The layer of the running scene (or of the scene a transition leads to).
    eng::Node* runningLayer() const;

    static eng::Rect windowRect(const eng::Node* node);
    static eng::Vec2 windowCenter(const eng::Node* node);
    // Draws the running scene into build/screenshots/story/<name>.png.
    void screenshot(const std::string& name) const;

    GameTestEnvironment env{options()};
    eng::HeadlessHarness harness;
    bool baseAlive = false, openerAlive = false;
};
