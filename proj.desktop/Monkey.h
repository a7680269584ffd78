#pragma once

#include <cstdint>
#include <random>
#include <set>
#include <string>

#include "CollectionWatch.h"
#include "engine/base/Geometry.h"

namespace eng {
class HeadlessHarness;
class HeadlessRunner;
}  // namespace eng

// A seeded random player for headless runs: it taps what the stage shows (menu items first),
// taps and drags anywhere, presses back, sends the game to the background and back and delivers
// host callbacks at random, finding what to touch through the scene graph, so that it reaches
// every screen the game has. After each action the collection is checked from its save files.
class Monkey {
public:
    Monkey(eng::HeadlessRunner& runner, eng::HeadlessHarness& harness, uint32_t seed);

    // Plays for the given game time, or until the game ends; "" or what went wrong.
    std::string play(float seconds);

    unsigned actionCount() const { return _actions; }
    // Whether the game ended before the time was up, and the game time played.
    bool gameEnded() const { return _gameEnded; }
    float secondsPlayed() const { return _secondsPlayed; }
    // Class names of the layers seen on stage.
    const std::set<std::string>& screensReached() const { return _screens; }

private:
    void act();
    void tapShownNode();
    void tapAnywhere();
    void dragAnywhere();
    void pressBack();
    void visitBackground();
    void deliverHostCallback();
    void noteScreens();
    eng::Vec2 randomPoint();
    int between(int low, int high);

    eng::HeadlessRunner& _runner;
    eng::HeadlessHarness& _harness;
    std::mt19937 _random;
    CollectionWatch _watch;
    unsigned _actions = 0;
    bool _gameEnded = false;
    float _secondsPlayed = 0;
    std::set<std::string> _screens;
};
