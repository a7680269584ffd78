#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "HostOverlay.h"
#include "Journey.h"
#include "NodeGeometry.h"
#include "WindowInput.h"
#include "SceneDump.h"
#include "SteppedGame.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace fs = std::filesystem;

namespace {

// What the test's player does on a step of the play (pushed as SDL events in the window), and
// where the play's scene dump is written.
struct PlayPlan {
    std::map<unsigned, std::vector<std::function<void()>>> actions;
    unsigned dumpStep = 0;
    std::string dumpPath;
};

// After each step of the real game the plan's actions for that step: in the window they push the
// player's input; in the replay there are none, and only the dump is written, on the same step.
SteppedGame::AfterStep following(const PlayPlan& plan, bool pushInput) {
    return [&plan, pushInput](unsigned step) {
        if (step == plan.dumpStep) SceneDump::write(SceneDump::sceneStack(), plan.dumpPath);
        if (!pushInput) return;
        auto found = plan.actions.find(step);
        if (found == plan.actions.end()) return;
        for (const auto& action : found->second) action();
    };
}

void pushWindowEvent(Uint8 what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    SDL_PushEvent(&event);
}

eng::Node* findShown(eng::Node* node, const std::string& name) {
    if (node->isVisibleOnStage() && node->getShownName() == name) return node;
    for (eng::Node* child : node->getChildren())
        if (eng::Node* found = findShown(child, name)) return found;
    return nullptr;
}

// Taps the centre of the visible node showing that picture; a missing node fails the test.
std::function<void()> tapNode(const std::string& name) {
    return [name] {
        eng::Scene* scene = eng::Director::getInstance().getRunningScene();
        eng::Node* node = scene ? findShown(scene, name) : nullptr;
        if (!node) {
            ADD_FAILURE() << "no visible node shows " << name;
            return;
        }
        WindowInput::tap(NodeGeometry::windowCenter(node));
    };
}

// A drag along a row of the field: down, a move on each of 12 steps, up.
void addSweep(PlayPlan& plan, unsigned step, float y) {
    plan.actions[step].push_back([y] { WindowInput::mouse(SDL_MOUSEBUTTONDOWN, {5, y}); });
    for (unsigned i = 1; i <= 12; ++i) {
        float x = 5 + 310.f * float(i) / 12;
        plan.actions[step + i].push_back([x, y] { WindowInput::mouse(SDL_MOUSEMOTION, {x, y}); });
    }
    plan.actions[step + 13].push_back([y] { WindowInput::mouse(SDL_MOUSEBUTTONUP, {315, y}); });
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every file of a data folder by its relative path; the host's logs without their wall-clock
// times (the one thing a replay does not reproduce).
std::map<std::string, std::string> folderContents(const fs::path& folder) {
    std::map<std::string, std::string> contents;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        std::string name = fs::relative(entry.path(), folder).string();
        std::string text = readFile(entry.path());
        if (entry.path().extension() == ".log") {
            std::istringstream lines(text);
            text.clear();
            for (std::string line; std::getline(lines, line);) {
                nlohmann::json record = nlohmann::json::parse(line);
                record.erase("time");
                text += record.dump() + "\n";
            }
        }
        contents[name] = text;
    }
    return contents;
}

nlohmann::json readJson(const fs::path& path) { return nlohmann::json::parse(readFile(path)); }

}  // namespace

// A short play in the window (title, the day's ticket dialog, sweeps over the field, a minute in
// the background, the back key's exit prompt answered with "exit"), recorded; the recording
// replayed headless on a fresh data folder gives the same scene stack on the same step and the
// same save files and host logs.
TEST(RoundTripTest, AWindowPlayReplaysHeadlessToTheSameScreensAndSaveFiles) {
    Journey window("round-trip-window", "ja");
    const fs::path root = window.environment().writableDir();
    const std::string recording = (root / "play.txt").string();

    PlayPlan plan;
    plan.actions[220].push_back(tapNode("Title_4.png"));
    plan.actions[340].push_back(tapNode("ikemen_btn_close_off"));
    unsigned step = 400;
    for (int pass = 0; pass < 2; ++pass)
        for (int y = 200; y <= 460; y += 20, step += 14) addSweep(plan, step, float(y));
    step += 60;
    plan.actions[step].push_back([] {
        pushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
        pushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    });
    plan.actions[step + 30].push_back([] { WindowInput::key(SDLK_ESCAPE); });
    plan.dumpStep = step + 60;
    plan.actions[step + 60].push_back([] {
        const eng::Rect exit = HostOverlay::rightButton();
        WindowInput::tap({exit.getMidX(), exit.getMidY()});
    });

    plan.dumpPath = (root / "window.json").string();
    window.inWindow()
        .playing([&plan] { return std::make_unique<SteppedGame>(following(plan, true)); })
        .with({"--record", recording, "--scale", "1", "--set", "OpeningFlgKey=1", "--set", "TutorialFlgKey=1",
               "--set", "Stonekey=3"});
    ASSERT_EQ(window.play(), "");

    const std::string script = readFile(recording);
    for (const char* expected : {"# namako recording\n# seed 7\n# lang ja\n# amazon 0\n# clock 2027-01-01T10:00:00\n"
                                 "# set OpeningFlgKey=1\n# set TutorialFlgKey=1\n# set Stonekey=3\n",
                                 "\npress ", "\nmove ", "\nrelease ", "\nbackground\nforeground\n", "\nback\n",
                                 "\nhost exitGame\n"})
        EXPECT_NE(script.find(expected), std::string::npos) << expected << " in\n" << script;

    // Like a new process, on a fresh data folder. Nothing but the recording: its header gives the
    // seed, language, clock and presets.
    Journey replay("round-trip-replay", "ja");
    plan.dumpPath = (root / "replay.json").string();
    replay.replaying(recording).playing([&plan] { return std::make_unique<SteppedGame>(following(plan, false)); });
    ASSERT_EQ(replay.play(), "") << script.substr(script.size() - 300);

    nlohmann::json played = readJson(root / "window.json");
    EXPECT_EQ(played["scenes"].size(), 1u);
    EXPECT_NE(played.dump().find("HuntLayer"), std::string::npos) << "the play reached the field";
    EXPECT_EQ(readJson(root / "replay.json"), played);
    std::map<std::string, std::string> saved = folderContents(window.dataFolder());
    EXPECT_NE(saved.count("com.namakogame.app.ZukanItem.svd"), 0u) << "the sweeps caught namako";
    EXPECT_EQ(folderContents(replay.dataFolder()), saved);
}
