#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Journey.h"
#include "NodeGeometry.h"
#include "SteppedGame.h"
#include "WindowInput.h"
#include "core/ZukanDM.h"
#include "engine/base/PropertyList.h"
#include "engine/scene/Director.h"
#include "hunt/HuntLayer.h"

namespace fs = std::filesystem;

// A visit played in the window (SDL's dummy video driver) that ends by leaving the window: closing
// it, a quit event, or SIGTERM. Each way must save as going to the background does: the catches
// and the namako left on the field are in the save files, and the reminders are scheduled.
namespace {

// The test's actions, by the step after which they run: in the window they push the player's
// input as SDL events, read before the next step.
using Plan = std::map<unsigned, std::vector<std::function<void()>>>;

SteppedGame::AfterStep following(const Plan& plan) {
    return [&plan](unsigned step) {
        auto found = plan.find(step);
        if (found == plan.end()) return;
        for (const auto& action : found->second) action();
    };
}

// A drag along a row of the field: down, a move on each of 12 steps, up.
void addSweep(Plan& plan, unsigned step, float y) {
    plan[step].push_back([y] { WindowInput::mouse(SDL_MOUSEBUTTONDOWN, {5, y}); });
    for (unsigned i = 1; i <= 12; ++i) {
        float x = 5 + 310.f * float(i) / 12;
        plan[step + i].push_back([x, y] { WindowInput::mouse(SDL_MOUSEMOTION, {x, y}); });
    }
    plan[step + 13].push_back([y] { WindowInput::mouse(SDL_MOUSEBUTTONUP, {315, y}); });
}

eng::Node* findShown(eng::Node* node, const std::string& name) {
    if (node->isVisibleOnStage() && node->getShownName() == name) return node;
    for (eng::Node* child : node->getChildren())
        if (eng::Node* found = findShown(child, name)) return found;
    return nullptr;
}

struct Leaving {
    const char* name;
    const char* language;
    std::function<void()> leave;
};

// What the game held when the window was left.
struct HeldAtTheEnd {
    int catches = -1;
    int fieldNamako = -1;
};

int catchesIn(const eng::ValueMap& zukan) {
    int total = 0;
    for (const auto& [key, value] : zukan)
        if (key.rfind("ZukanID_", 0) == 0) total += value.asInt();
    return total;
}

std::vector<nlohmann::json> logLines(const fs::path& path) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

TEST(WindowCloseJourneyTest, LeavingTheWindowInAnyWaySavesTheVisit) {
    const Leaving ways[] = {
        {"window closed", "ja",
         [] {
             SDL_Event event{};
             event.type = SDL_WINDOWEVENT;
             event.window.event = SDL_WINDOWEVENT_CLOSE;
             SDL_PushEvent(&event);
         }},
        {"quit event", "zh",
         [] {
             SDL_Event event{};
             event.type = SDL_QUIT;
             SDL_PushEvent(&event);
         }},
        {"SIGTERM", "ja", [] { std::raise(SIGTERM); }},
    };
    int wayNumber = 0;
    for (const Leaving& way : ways) {
        SCOPED_TRACE(way.name);
        Journey journey("window-close-" + std::to_string(++wayNumber), way.language);
        const fs::path data = journey.dataFolder();
        HeldAtTheEnd held;
        Plan plan;
        const std::string titlePicture = std::string("Title_4") + (way.language == std::string("zh") ? "_ch" : "") + ".png";
        plan[220].push_back([titlePicture] {
            eng::Node* title = findShown(eng::Director::getInstance().getRunningScene(), titlePicture);
            ASSERT_NE(title, nullptr);
            WindowInput::tap(NodeGeometry::windowCenter(title));
        });
        // On the field: every stone broken, sweeps over the rows catch what came out, and the
        // stones grown since are broken again, their namako left on the field.
        auto breakStones = [] {
            HuntLayer* hunt = HuntLayer::sharedScene();
            ASSERT_NE(hunt, nullptr) << "the title led to the field";
            for (const auto& stone : hunt->getStoneBatch()->getChildren())
                WindowInput::tap(NodeGeometry::windowCenter(stone.get()));
        };
        plan[400].push_back(breakStones);
        unsigned step = 520;
        for (int y = 200; y <= 420; y += 20, step += 14) addSweep(plan, step, float(y));
        plan[step + 20].push_back(breakStones);
        plan[step + 60].push_back([&held, &way] {
            HuntLayer* hunt = HuntLayer::sharedScene();
            ASSERT_NE(hunt, nullptr);
            held.catches = catchesIn(hunt->getZukanDM()->getDicItem());
            held.fieldNamako = static_cast<int>(hunt->getNamakoBatch()->getChildrenCount());
            way.leave();
        });

        journey.inWindow()
            .playing([&plan] { return std::make_unique<SteppedGame>(following(plan)); })
            .with({"--scale", "1", "--set", "OpeningFlgKey=1", "--set", "TutorialFlgKey=1",
                   "--set", "TicketDatekey=20270101", "--set", "Stonekey=6"});
        ASSERT_EQ(journey.play(), "");

        ASSERT_GT(held.catches, 0) << "the sweeps caught namako";
        ASSERT_GT(held.fieldNamako, 0) << "some namako were left on the field";
        const std::string prefix = (data / "com.namakogame.app.").string();
        EXPECT_EQ(catchesIn(eng::PropertyList::readDictionary(prefix + "ZukanItem.svd")), held.catches);
        eng::ValueMap game = eng::PropertyList::readDictionary(prefix + "GameData.svd");
        EXPECT_EQ(game["Namakokey"].asInt(), held.fieldNamako);
        int reminders = 0;
        for (const nlohmann::json& line : logLines(data / "host-notifications.log"))
            if (line["action"] == "schedule") ++reminders;
        EXPECT_GT(reminders, 0) << "the reminders were scheduled on the way out";
    }
}

}  // namespace
