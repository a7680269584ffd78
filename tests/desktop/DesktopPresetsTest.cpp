/*
 * Launches the probe application headless through DesktopLauncher::run with preset options and a
 * one-off script, then judges the run from outside by its exit code, its captured stderr and the
 * files left in the data folder. The fixture's runScript does the launching and saveFile reads a
 * save back from disk. The clock test also hooks into the launch to sample WallClock while frames
 * run. The launch hook is process-wide, so the fixture clears it around a test.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>

#include "CommandLine.h"
#include "DesktopLauncher.h"
#include "DesktopPresets.h"
#include "GameTestEnvironment.h"
#include "ProbeApplication.h"
#include "core/WallClock.h"
#include "engine/base/PropertyList.h"
#include "engine/base/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"

namespace {

// Runs the probe application headless with presets on a fresh data folder.
class DesktopPresetsTest : public testing::Test {
protected:
    // The hook outlives a test because it is a static, so a leftover would run in the next test's
    // launch.
    void SetUp() override { ProbeApplication::onLaunched() = nullptr; }
    void TearDown() override { ProbeApplication::onLaunched() = nullptr; }

    // Returns the launcher's exit code and overwrites errors with this run's stderr. The script
    // lies in the same folder that is passed as --data, and calling twice in one test reuses that
    // folder.
    int runScript(const std::string& text, std::vector<std::string> extra) {
        std::string script = environment.writableDir() + "run.txt";
        std::ofstream(script) << text;
        std::vector<std::string> args = {"--headless", "--script", script, "--data", environment.writableDir(),
                                         "--resources", environment.resourceDir()};
        args.insert(args.end(), extra.begin(), extra.end());
        // Capture has to end straight after the run, so that errors is filled before an assertion
        // prints it.
        testing::internal::CaptureStderr();
        int code = DesktopLauncher::run(args, "/nowhere/bin/namako", [] { return std::make_unique<ProbeApplication>(); });
        errors = testing::internal::GetCapturedStderr();
        return code;
    }

    eng::ValueMap saveFile(const std::string& baseName) const {
        return eng::PropertyList::readDictionary(environment.writableDir() + "com.namakogame.app." + baseName + ".svd");
    }

    GameTestEnvironment environment;
    std::string errors;
};

// Gives the local-time second count. std::tm counts years from 1900 and months from 0, so
// 2026-12-31 becomes tm_year 126 and tm_mon 11; tm_isdst -1 leaves daylight saving for mktime to
// decide.
int64_t localSeconds(int year, int month, int day, int hour, int minute, int second) {
    std::tm parts{};
    parts.tm_year = year - 1900;
    parts.tm_mon = month - 1;
    parts.tm_mday = day;
    parts.tm_hour = hour;
    parts.tm_min = minute;
    parts.tm_sec = second;
    parts.tm_isdst = -1;
    return static_cast<int64_t>(std::mktime(&parts));
}

}  // namespace

TEST_F(DesktopPresetsTest, SettingsAndCollectionsAreInTheDataFolderBeforeTheGameStarts) {
    ASSERT_EQ(runScript("frames 1\n", {"--set", "TutorialFlgKey=1", "--set", "Stonekey=3", "--set=PopupKey=4",
                                        "--set", "NamakoTypeKey_0=12", "--set", "STTimeKey=1700000000",
                                        "--zukan", "7=12", "--zukan", "0=9999", "--voice", "3=1", "--voice", "4=0"}),
              DesktopLauncher::kExitOk)
        << errors;
    // Dropping the instance the run used makes the checks below work on a newly made store.
    eng::UserDefault::destroyInstance();
    eng::UserDefault& store = eng::UserDefault::getInstance();
    EXPECT_TRUE(store.getBoolForKey("TutorialFlgKey"));
    EXPECT_EQ(store.getIntegerForKey("PopupKey"), 4);
    EXPECT_EQ(store.getStringForKey("STTimeKey"), "1700000000");
    // Presets are split between two places: Stonekey belongs to the GameData save and must not
    // appear here, while TutorialFlgKey is the reverse.
    EXPECT_FALSE(store.hasKey("Stonekey"));

    eng::ValueMap gameData = saveFile("GameData");
    EXPECT_EQ(gameData["Stonekey"].asString(), "3");
    EXPECT_EQ(gameData["NamakoTypeKey_0"].asString(), "12");
    EXPECT_EQ(gameData.count("TutorialFlgKey"), 0u);
    eng::ValueMap zukan = saveFile("ZukanItem");
    EXPECT_EQ(zukan["ZukanID_7"].asString(), "12");
    EXPECT_EQ(zukan["ZukanID_0"].asString(), "9999");
    eng::ValueMap voices = saveFile("VoiceZukanItem");
    EXPECT_EQ(voices["ZukanID_3"].asString(), "1");
    EXPECT_EQ(voices["ZukanID_4"].asString(), "0");

    // A second run adds to what the folder holds.
    ASSERT_EQ(runScript("frames 1\n", {"--zukan", "8=1"}), DesktopLauncher::kExitOk) << errors;
    // The second run named only 8, so 12 under ZukanID_7 can only come from the first run.
    EXPECT_EQ(saveFile("ZukanItem")["ZukanID_7"].asString(), "12");
    EXPECT_EQ(saveFile("ZukanItem")["ZukanID_8"].asString(), "1");
}

TEST_F(DesktopPresetsTest, MalformedPresetsAreRefusedBeforeAnythingRuns) {
    // The pairs break different rules: a missing equals sign, an empty key, an id that is no
    // number or is too large (1000), a negative count, a voice value besides 0 and 1, a day or
    // hour that does not exist, and a space where the T belongs.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--set", "NoEquals"}, {"--set", "=3"}, {"--zukan", "7"}, {"--zukan", "x=1"}, {"--zukan", "1000=1"},
             {"--zukan", "3=-1"}, {"--voice", "3=2"}, {"--clock", "2026-02-30T10:00:00"},
             {"--clock", "2026-01-01 10:00:00"}, {"--clock", "2026-01-01T25:00:00"}, {"--clock", "tomorrow"}}) {
        EXPECT_EQ(runScript("frames 1\n", args), DesktopLauncher::kExitBadArguments) << args[0] << " " << args[1];
        EXPECT_NE(errors.find(args[0]), std::string::npos) << errors;
    }
    // These are well formed as KEY=VALUE, so they end with kExitFailed instead of
    // kExitBadArguments: the value does not suit the key's type.
    EXPECT_EQ(runScript("frames 1\n", {"--set", "TutorialFlgKey=yes"}), DesktopLauncher::kExitFailed);
    EXPECT_NE(errors.find("TutorialFlgKey takes 0 or 1"), std::string::npos) << errors;
    EXPECT_EQ(runScript("frames 1\n", {"--set", "PopupKey=many"}), DesktopLauncher::kExitFailed);
}

TEST_F(DesktopPresetsTest, TheSimulatedClockStartsWhereAskedAndMovesWithFramesAndScriptSteps) {
    // Statics can be used by the lambdas without a capture, and seen keeps its last value after
    // the run has ended.
    static int64_t seen = 0;
    static eng::RefPtr<eng::Object> recorder = eng::makeRef<eng::Object>();
    ProbeApplication::onLaunched() = [] {
        eng::Director::getInstance().getScheduler().schedule(
            eng::SchedulerKey::named("probe clock"), recorder, [](float) { seen = WallClock::now().tv_sec; }, 0,
            eng::kSchedulerRepeatForever, 0, false);
    };
    const int64_t start = localSeconds(2026, 12, 31, 23, 59, 0);
    ASSERT_EQ(runScript("frames 60\nclock +30\nframes 1\nclock +86400\nframes 1\n",
                        {"--clock", "2026-12-31T23:59:00"}),
              DesktopLauncher::kExitOk)
        << errors;
    // 60 frames make 1 second, and the two steps add 30 and 86400, so 86431 in all. The two single
    // frames add only 2/60 second, which tv_sec drops. The sum also carries the clock over the end
    // of the year.
    EXPECT_EQ(seen, start + 1 + 30 + 86400);
    // Simulation must end with the run, since the next line needs the system's time.
    EXPECT_FALSE(WallClock::isSimulated());

    // Headless runs without --clock simulate from the system's time, so the step works there too.
    const int64_t before = WallClock::now().tv_sec;
    ASSERT_EQ(runScript("clock +3600\nframes 1\n", {}), DesktopLauncher::kExitOk) << errors;
    EXPECT_GE(seen, before + 3600);
    // The minute of slack allows for the real time that passes between reading before and the
    // run's start.
    EXPECT_LT(seen, before + 3600 + 60);

    EXPECT_EQ(runScript("clock 30\n", {}), DesktopLauncher::kExitFailed);
    EXPECT_NE(errors.find("clock needs +SECONDS"), std::string::npos) << errors;
}
