/*
 * Plays the game at random for a stretch of game time. Each round of play() notes the visible
 * layers, does one action, runs some frames and checks the collection, ending at the first loss.
 * Every choice draws from one seeded generator, so adding, removing or reordering a draw changes
 * all that follows for the same seed.
 */
#include "Monkey.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "HostEvents.h"
#include "NodeGeometry.h"
#include "SceneDump.h"
#include "core/InAppManager.h"
#include "engine/platform/headless/HeadlessHarness.h"
#include "engine/platform/headless/HeadlessRunner.h"
#include "engine/scene/Application.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/ui/MenuItem.h"

namespace {

constexpr float kDesignWidth = 320;
constexpr float kDesignHeight = 480;

bool endsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Price lists the store might send: well formed, short, odd.
const std::array<const char*, 3> kPriceLists = {
    "¥120$120@¥360$360@¥960$960@¥1,800$1800@¥3,600$3600", "¥120$120", "$@@x$nan@"};

}  // namespace

Monkey::Monkey(eng::HeadlessRunner& runner, eng::HeadlessHarness& harness, uint32_t seed)
    : _runner(runner), _harness(harness), _random(seed) {}

// Both ends are included, which is why picks from a list pass its size minus one.
int Monkey::between(int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(_random);
}

eng::Vec2 Monkey::randomPoint() {
    std::uniform_real_distribution<float> x(0, kDesignWidth), y(0, kDesignHeight);
    return eng::Vec2(x(_random), y(_random));
}

std::string Monkey::play(float seconds) {
    const unsigned startFrame = _runner.getFramesRun();
    // Counts 60 frames to a second and drops the fraction: 2.5 seconds are 150 frames.
    const unsigned endFrame = startFrame + static_cast<unsigned>(seconds * 60);
    // A loss already there before the first action is reported without an action number.
    if (std::string loss = _watch.check(); !loss.empty()) return loss;
    eng::Director& director = eng::Director::getInstance();
    while (_runner.getFramesRun() < endFrame && !director.isEnded()) {
        noteScreens();
        act();
        ++_actions;
        _runner.stepFrames(static_cast<unsigned>(between(1, 40)));
        if (std::string loss = _watch.check(); !loss.empty())
            return "after action " + std::to_string(_actions) + ": " + loss;
    }
    // The game may have ended (its exit, the back key of a build without an exit dialog): the
    // play stops there, and says how long it lasted.
    _gameEnded = director.isEnded();
    // The last round can run past the end, and those frames are not counted: with 600 wanted and
    // 612 run, the result is 10 seconds.
    _secondsPlayed = float(std::min(_runner.getFramesRun(), endFrame) - startFrame) / 60;
    if (!_gameEnded) noteScreens();
    return "";
}

void Monkey::act() {
    // The limits are cumulative, out of 100: 45 taps on a shown node, 15 taps and 15 drags
    // anywhere, 10 waits, 4 back keys, 3 trips to the background and 8 host callbacks.
    int choice = between(0, 99);
    if (choice < 45) tapShownNode();
    else if (choice < 60) tapAnywhere();
    else if (choice < 75) dragAnywhere();
    else if (choice < 85) _runner.stepFrames(static_cast<unsigned>(between(30, 240)));
    else if (choice < 89) pressBack();
    else if (choice < 92) visitBackground();
    else deliverHostCallback();
}

// A visible node that shows something, an enabled menu item three times in four.
void Monkey::tapShownNode() {
    std::vector<eng::Node*> items, shown;
    for (eng::Node* node : _harness.allNodes()) {
        if (!node->isVisibleOnStage()) continue;
        if (auto* item = dynamic_cast<eng::MenuItem*>(node)) {
            if (item->isEnabled()) items.push_back(node);
        } else if (!node->getShownName().empty()) {
            shown.push_back(node);
        }
    }
    // The draw is made only when both lists have entries; 1, 2 or 3 out of 0 to 3 picks the menu
    // items. If one list is empty the other is used, and if both are, the tap goes anywhere.
    std::vector<eng::Node*>& pool = !items.empty() && (shown.empty() || between(0, 3) > 0) ? items : shown;
    if (pool.empty()) return tapAnywhere();
    _harness.tap(NodeGeometry::windowCenter(pool[static_cast<size_t>(between(0, int(pool.size()) - 1))]));
}

void Monkey::tapAnywhere() { _harness.tap(randomPoint()); }

void Monkey::dragAnywhere() {
    eng::Vec2 from = randomPoint(), to = randomPoint();
    _harness.drag(from, to, static_cast<float>(between(3, 40)) / 60);
}

void Monkey::pressBack() { _harness.backKey(); }

void Monkey::visitBackground() {
    eng::Application& application = _runner.getApplication();
    application.applicationDidEnterBackground();
    // Runs frames between the two calls, so the game is also stepped while it believes itself in
    // the background.
    _runner.stepFrames(static_cast<unsigned>(between(1, 30)));
    application.applicationWillEnterForeground();
}

// Any host callback but exitGame (which ends the run), with the arguments a store would send.
void Monkey::deliverHostCallback() {
    // The spelling must match the table in HostEvents: the result of deliver() is not looked at,
    // so an unknown name would pass unnoticed.
    static const std::array<const char*, 12> events = {"dialogDone", "reviewDone",    "addTicket",  "pauseBGM",
                                                       "resumeBGM",  "movieAdDone",   "movieAdCancel", "postTicketDate",
                                                       "onSuccess",  "onCancel",      "onLoad",     "tweetWaitFlg"};
    std::string event = events[static_cast<size_t>(between(0, int(events.size()) - 1))];
    std::string argument;
    // The range takes in -1 and the product count itself, so indices just outside the list are
    // tried too.
    if (event == "onSuccess") argument = InAppManager::productId(between(-1, InAppManager::kProductCount));
    if (event == "onLoad") argument = kPriceLists[static_cast<size_t>(between(0, int(kPriceLists.size()) - 1))];
    HostEvents::deliver(event, argument);
}

void Monkey::noteScreens() {
    for (eng::Node* node : _harness.allNodes()) {
        if (!node->isVisibleOnStage()) continue;
        std::string name = SceneDump::className(node);
        // Keeps the game's own layers and leaves out the engine's. The set holds a name once
        // however often it is seen.
        if (endsWith(name, "Layer") && name.rfind("eng::", 0) != 0) _screens.insert(name);
    }
}
