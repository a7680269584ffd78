#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameTestEnvironment.h"
#include "engine/platform/headless/HeadlessHarness.h"
#include "engine/scene/Scene.h"

// A tab screen on the generated asset pack: the interface sheet loaded as at the splash, the
// screen run as the first scene, touches and time driven through the harness.
class TabsFixture : public ::testing::Test {
protected:
    static GameTestEnvironment::Options packOptions();

    TabsFixture();
    void SetUp() override;
    void TearDown() override;

    void show(eng::RefPtr<eng::Scene> scene);
    // Taps the centre of the first visible node showing that picture, frame or text.
    void tapNode(const std::string& shownName);
    eng::Vec2 centreOf(eng::Node* node) const;
    eng::Node* find(const std::string& shownName) const;
    std::vector<std::string> played(const std::string& operation);
    // Writes a PNG of the running scene into the screenshot folder; returns its path.
    std::string screenshot(const std::string& name) const;
    void writeVoiceCollection(const std::vector<std::pair<int, int>>& entries) const;

    // The environment comes first: it makes a fresh director, which the harness then sets up.
    GameTestEnvironment env;
    eng::HeadlessHarness harness;
};
