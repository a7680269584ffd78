#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "Journey.h"
#include "engine/base/PropertyList.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kGameSeconds = "180";

// One seeded random player's run: its seed and what the data folder held before; whether the
// game ends on the way (the Amazon build leaves at the back key on the hunt).
struct MonkeyRun {
    const char* name;
    uint32_t seed;
    const char* language;
    std::vector<std::string> presets;
    bool gameEnds = false;
    // Drawing every frame takes about 15 ms a frame under the sanitizers: that run is shorter.
    const char* gameSeconds = kGameSeconds;
};
// A fixed start of the simulated clock, so that a seed replays the same play on any day.
constexpr const char* kClockStart = "2026-06-01T10:00:00";

}  // namespace

// The random player plays the real game headless from a few starting points: nothing may crash
// or be reported by the sanitizers, the collection never loses a catch or a voice (the player
// checks after every action), and every save file is readable at the end.
TEST(MonkeyTest, RandomPlayersLoseNothingAndLeaveEverySaveFileReadable) {
    const std::vector<MonkeyRun> runs = {
        {"first start", 1, "ja", {}},
        {"a player with a collection", 2, "ja",
         {"--set", "TutorialFlgKey=1", "--set", "OpeningFlgKey=1", "--set", "Tutorialkey=1", "--set", "HoubiPointKey=5000",
          "--set", "LoveValueKey=20", "--set", "Ticketkey=3", "--zukan", "0=5", "--zukan", "3=9999", "--zukan", "7=1",
          "--voice", "0=1", "--voice", "4=0"}},
        // Drawn every frame, as a window draws: the drawing code meets every screen too.
        {"in Chinese, late in the game, every frame drawn", 3, "zh",
         {"--set", "TutorialFlgKey=1", "--set", "OpeningFlgKey=1", "--set", "Tutorialkey=1",
          "--set", "LoveValueKey=110", "--set", "HoubiPointKey=99999", "--zukan", "1=2", "--voice", "10=1",
          "--draw-frames"},
         false, "60"},
        {"the Amazon build, left by the back key", 4, "ja",
         {"--amazon", "--set", "TutorialFlgKey=1", "--set", "OpeningFlgKey=1"}, true},
    };
    for (const MonkeyRun& run : runs) {
        SCOPED_TRACE(run.name);
        Journey journey("monkey-" + std::to_string(run.seed), run.language);
        journey.with({"--monkey", run.gameSeconds, "--seed", std::to_string(run.seed), "--clock", kClockStart})
            .with(run.presets);
        const bool endedWell = journey.play().empty();
        const std::string& report = journey.report();
        const std::string& log = journey.output();
        const std::string& data = journey.dataFolder();
        EXPECT_TRUE(endedWell) << log.substr(log.size() > 4000 ? log.size() - 4000 : 0);
        std::printf("%s (seed %u): %s", run.name, run.seed, report.c_str());
        EXPECT_NE(report.find("screens reached: "), std::string::npos) << report;
        // A run reports the time it played: all of it, or what there was before the game ended.
        EXPECT_EQ(report.find("the game ended after ") != std::string::npos, run.gameEnds) << report;
        EXPECT_EQ(report.find(std::string("in ") + run.gameSeconds + " s of game time;") != std::string::npos, !run.gameEnds)
            << report;
        bool drawn = std::find(run.presets.begin(), run.presets.end(), "--draw-frames") != run.presets.end();
        EXPECT_EQ(report.find("namako: drew ") != std::string::npos, drawn) << report;

        for (const auto& entry : fs::directory_iterator(data)) {
            std::string name = entry.path().filename().string();
            EXPECT_EQ(name.find(".broken-"), std::string::npos) << "a store became unreadable: " << name;
            EXPECT_EQ(name.find(".tmp-"), std::string::npos) << "a temporary file was left: " << name;
            if (entry.path().extension() != ".svd" && name != "UserDefault.plist") continue;
            eng::PropertyList::ReadStatus status;
            eng::PropertyList::readDictionary(entry.path().string(), status);
            EXPECT_EQ(status, eng::PropertyList::ReadStatus::Ok) << name << " is not readable after the play";
        }
    }
}
