#pragma once

#include <vector>

#include "HuntFixture.h"
#include "hunt/HuntLayer.h"
#include "hunt/Namako.h"

// The hunt screen built from the settings a test prepares, on a simulated wall clock that the
// test moves (the harness's frames do not move it).
class HuntScreen : public HuntFixture {
protected:
    static constexpr int64_t kStart = 1798761600;  // a day of the game's calendar, at midnight

    void SetUp() override;
    void TearDown() override;

    // A player whose tutorial is done, whose field was left `secondsAway` ago with `stones` stones.
    void returningPlayer(int stones, double secondsAway);
    // Builds the screen (its scene as the first scene) and lets the entrance finish.
    void enter();

    HuntLayer* hunt() const { return HuntLayer::sharedScene(); }
    std::vector<eng::Node*> stones() const;
    std::vector<eng::Node*> fieldNamako() const;
    std::vector<eng::Node*> flying() const;
    static Namako* recordOf(eng::Node* sprite);
    bool onAStone(const eng::Vec2& point) const;
    // Taps the namako that stand off the stones (a tap on a stone breaks it), one tap a frame,
    // until none is left there or `frames` have run. Answers the taps made.
    int catchAll(int frames = 600);
    // Taps the first stone and waits until its namako have landed.
    void breakFirstStone();
};
