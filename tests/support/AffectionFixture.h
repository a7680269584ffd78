#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameTestEnvironment.h"
#include "engine/platform/headless/HeadlessHarness.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

// The real game pieces over a plain scene: the headless harness (1/60 s frames), a game
// environment on the generated asset pack (fresh stores, recording host and audio, seeded
// random numbers) and a running scene with one layer that stands for the screen below.
class AffectionFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Values as the save file holds them (texts, so that damaged values can be given too).
    void storeGameData(const std::string& key, const std::string& text);
    void step(int frames = 1) { harness.step(frames); }
    void advance(float seconds) { harness.advance(seconds); }
    // A tap at the centre of what the node shows.
    void tapNode(const eng::Node* node);
    eng::Node* shown(const std::string& name) const { return harness.findNodeByShownName(name); }
    // Effect files played since the last clear, in order.
    std::vector<std::string> effects();
    void clearAudio();
    size_t effectCount(const std::string& file);
    eng::Scene* running() const;
    // The first child of the running scene (a transition shows its incoming scene).
    eng::Node* runningLayer() const;
    std::string voiceCollection(int id) const;
    // Renders the running scene to a PNG in the screenshot folder; returns its path.
    std::string screenshot(const std::string& name) const;

    // The language of the texts, fonts and sheets (set before SetUp).
    bool chinese = false;
    eng::HeadlessHarness harness;
    GameTestEnvironment env{packOptions()};
    eng::RefPtr<eng::Scene> scene;
    eng::RefPtr<eng::Layer> layer;
    size_t _audioMark = 0;

private:
    static GameTestEnvironment::Options packOptions();
};
