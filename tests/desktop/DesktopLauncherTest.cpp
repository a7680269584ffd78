/*
 * Runs the whole desktop launcher, from arguments to exit code, on a small probe application in
 * place of the game. The fixture writes a script, calls DesktopLauncher::run with fresh data and
 * resource folders, and captures stderr. Results are then read from four places: the exit code,
 * the files the script asked for, the probe's journal of events, and the saved settings. The
 * journal and the launch hook are static and outlive a test, so the fixture resets them.
 */
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "DesktopHost.h"
#include "DesktopLauncher.h"
#include "GameTestEnvironment.h"
#include "ProbeApplication.h"
#include "core/GameSettings.h"
#include "core/UtilCom.h"
#include "engine/base/FileUtils.h"
#include "engine/base/PropertyList.h"

namespace fs = std::filesystem;

namespace {

// RGBA32 means the bytes lie in memory as red, green, blue, alpha. On a little-endian machine the
// number therefore reads alpha first: 0xff0000ff is opaque red and 0xff00ff00 opaque green.
void writePicture(const std::string& path, int width, int height, Uint32 rgba) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(surface, nullptr, rgba);
    IMG_SavePNG(surface, path.c_str());
    SDL_FreeSurface(surface);
}

// Searches depth first, the node itself before its children, and returns the first match or null.
// The pointer leads into the given document, so that must outlive it. Nodes without a "shown"
// entry count as showing an empty text.
const nlohmann::json* findShown(const nlohmann::json& node, const std::string& shown) {
    if (node.value("shown", "") == shown) return &node;
    if (!node.contains("children")) return nullptr;
    for (const nlohmann::json& child : node["children"]) {
        if (const nlohmann::json* found = findShown(child, shown)) return found;
    }
    return nullptr;
}

// Runs the launcher on the probe application with a fresh game environment; the data folder
// is the environment's writable folder.
class DesktopLauncherTest : public testing::Test {
protected:
    void SetUp() override {
        // The picture names are what scripts and dumps use to refer to nodes, as in "tapnode
        // ProbeButton.png".
        writePicture(environment.resourceDir() + "ProbeButton.png", 80, 40, 0xff0000ffu);
        writePicture(environment.resourceDir() + "ProbeMark.png", 40, 40, 0xff00ff00u);
        scriptFolder = environment.writableDir() + "scripts/";
        fs::create_directories(scriptFolder);
        ProbeApplication::journal().clear();
        ProbeApplication::onLaunched() = nullptr;
    }
    void TearDown() override { ProbeApplication::onLaunched() = nullptr; }

    // Overwrites the same run.txt on each call. Its folder matters too, because relative paths in
    // screenshot and dump commands are resolved against the folder of the script.
    std::string writeScript(const std::string& text) const {
        std::string path = scriptFolder + "run.txt";
        std::ofstream(path) << text;
        return path;
    }
    // The environment's folders come first and the caller's arguments after them, so a test can
    // pass --data or --resources again and the later value counts. errors holds the stderr text of
    // the latest launch alone.
    int launch(std::vector<std::string> args) {
        std::vector<std::string> all = {"--data", environment.writableDir(), "--resources", environment.resourceDir()};
        all.insert(all.end(), args.begin(), args.end());
        testing::internal::CaptureStderr();
        int code = DesktopLauncher::run(all, "/nowhere/bin/namako",
                                        [] { return std::make_unique<ProbeApplication>(); });
        errors = testing::internal::GetCapturedStderr();
        return code;
    }
    int runScript(const std::string& text, std::vector<std::string> extra = {}) {
        std::vector<std::string> args = {"--headless", "--script", writeScript(text)};
        args.insert(args.end(), extra.begin(), extra.end());
        return launch(args);
    }

    GameTestEnvironment environment;
    std::string scriptFolder;
    std::string errors;
};

}  // namespace

TEST_F(DesktopLauncherTest, AScriptTapsANodeByNameAndRecordsWhatIsShown) {
    int code = runScript(
        "# open the second screen\n"
        "frames 2\n"
        "tapnode ProbeButton.png\n"
        "wait 0.1\n"
        "screenshot shots/second.png\n"
        "dump shots/second.json\n"
        "back\n"
        "background\n"
        "foreground\n");
    ASSERT_EQ(code, 0) << errors;

    SDL_Surface* shot = IMG_Load((scriptFolder + "shots/second.png").c_str());
    ASSERT_NE(shot, nullptr) << IMG_GetError();
    EXPECT_EQ(shot->w, 640);
    EXPECT_EQ(shot->h, 960);
    SDL_FreeSurface(shot);

    std::ifstream in(scriptFolder + "shots/second.json");
    nlohmann::json dump = nlohmann::json::parse(in);
    ASSERT_EQ(dump["scenes"].size(), 1u);
    EXPECT_EQ(dump["scenes"][0]["layer"], "(anonymous namespace)::ProbeSecondLayer");
    const nlohmann::json* mark = findShown(dump["scenes"][0]["nodes"], "ProbeMark.png");
    ASSERT_NE(mark, nullptr) << dump.dump(2);
    EXPECT_EQ((*mark)["position"], nlohmann::json({160.0, 240.0}));
    // The mark's picture is 40 by 40 pixels but is dumped as 20 by 20, so sizes in the dump are
    // half the picture's pixels here.
    EXPECT_EQ((*mark)["size"], nlohmann::json({20.0, 20.0}));
    EXPECT_EQ(dump["host"]["banner"], false);

    const std::vector<std::string>& journal = ProbeApplication::journal();
    // The first of the four entries is the launch itself; the other three follow the last three
    // script commands in order. "back on second" also shows that the tap had opened the second
    // screen.
    ASSERT_EQ(journal.size(), 4u);
    EXPECT_EQ(journal[1], "back on second");
    EXPECT_EQ(journal[2], "background");
    EXPECT_EQ(journal[3], "foreground");
}

TEST_F(DesktopLauncherTest, LanguageAmazonAndSeedReachTheGame) {
    ASSERT_EQ(runScript("frames 1\n", {"--lang", "zh", "--amazon", "--seed", "7"}), 0) << errors;
    ASSERT_EQ(runScript("frames 1\n", {"--lang", "ja", "--seed", "7"}), 0) << errors;
    ASSERT_EQ(runScript("frames 1\n", {"--seed", "8"}), 0) << errors;
    const std::vector<std::string>& journal = ProbeApplication::journal();
    ASSERT_EQ(journal.size(), 3u);
    std::string first = journal[0], second = journal[1], third = journal[2];
    // The first 30 characters end just after the start of "random=", so language and amazon are
    // compared without the number, which depends on the seed.
    EXPECT_EQ(first.substr(0, 30), "launch language=zh amazon=1 ra");
    EXPECT_EQ(second.substr(0, 30), "launch language=ja amazon=0 ra");
    // The first two runs differ in language and amazon but share seed 7, so neither setting may
    // influence the random numbers. The third run changes the seed to 8.
    EXPECT_EQ(first.substr(first.find("random=")), second.substr(second.find("random="))) << "same seed";
    EXPECT_NE(second.substr(second.find("random=")), third.substr(third.find("random="))) << "other seed";
}

TEST_F(DesktopLauncherTest, HostEventsReachTheGame) {
    ASSERT_EQ(runScript("host addTicket\nhost addTicket\nhost reviewDone\nhost onCancel\nhost tweetWaitFlg\n"), 0)
        << errors;
    // Read back as a new process would, through a host of the same package.
    DesktopHost reader(environment.writableDir(), false, false);
    UtilCom::setHost(&reader);
    // The restart drops the settings held in memory, so the values checked below have to come from
    // the save file.
    environment.restart();
    EXPECT_EQ(GameSettings::sharedSettings()->getTicketCnt(), 2);
    EXPECT_TRUE(GameSettings::sharedSettings()->getReviewFlg());
    // The reader is a local object, so UtilCom must let go of it before the test ends.
    UtilCom::setHost(nullptr);
}

// Folders given relative to where the program starts: what one run saved is what the next run
// finds, and the tables load from a relative resource folder.
TEST_F(DesktopLauncherTest, RelativeFoldersKeepTheProgressAndFindTheTables) {
    environment.writeResource(
        "ProbeTable.plist",
        "<plist version=\"1.0\"><dict><key>answer</key><string>42</string></dict></plist>");
    // The hook runs inside the launched application, where the launcher has already set the
    // folders. It notes whether the table was found, since a missing one gives an empty map and
    // not a failure.
    ProbeApplication::onLaunched() = [] {
        eng::ValueMap table = eng::PropertyList::readDictionary(
            eng::FileUtils::getInstance().fullPathForFilename("ProbeTable.plist"));
        ProbeApplication::journal().push_back(
            "table " + (table.count("answer") ? table["answer"].asString() : "missing"));
    };
    const fs::path started = fs::current_path();
    // The writable folder's path ends with a slash, so the first parent_path drops just that slash
    // and the second goes up one level. From there "writable/player" and "./resources/" are valid
    // relative paths.
    fs::current_path(fs::path(environment.writableDir()).parent_path().parent_path());
    const std::vector<std::string> relative = {"--data", "writable/player", "--resources", "./resources/"};
    int first = runScript("host addTicket\n", relative);
    // Without this restart the second run could count on from the ticket still in memory, and the
    // test would not show that it was saved.
    environment.restart();
    int second = runScript("host addTicket\n", relative);
    // The working folder belongs to the whole process, so it is restored before the assertions; a
    // failed one would leave the test and strand later tests in the wrong folder.
    fs::current_path(started);
    ASSERT_EQ(first, 0) << errors;
    ASSERT_EQ(second, 0) << errors;

    const std::vector<std::string>& journal = ProbeApplication::journal();
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "table 42"), 2) << testing::PrintToString(journal);
    DesktopHost reader(environment.writableDir() + "player/", false, false);
    UtilCom::setHost(&reader);
    eng::FileUtils::getInstance().setWritablePath(environment.writableDir() + "player");
    environment.restart();
    EXPECT_EQ(GameSettings::sharedSettings()->getTicketCnt(), 2) << "the second run went on from the first";
    UtilCom::setHost(nullptr);
}

TEST_F(DesktopLauncherTest, HeadlessHostRecordsRequestsForTheDump) {
    ProbeApplication::onLaunched() = [] {
        UtilCom::dispAdFooter(true);
        UtilCom::showExitAD();
        UtilCom::sendGAIView("タイトル画面");
    };
    ASSERT_EQ(runScript("frames 1\ndump host.json\n"), 0) << errors;
    std::ifstream in(scriptFolder + "host.json");
    nlohmann::json dump = nlohmann::json::parse(in);
    EXPECT_EQ(dump["host"]["banner"], true);
    // Requests appear in call order, and the banner's true is written as 1.
    EXPECT_EQ(dump["host"]["requests"],
              nlohmann::json({"dispAdFooter 1", "showExitAD", "sendGAIView タイトル画面"}));
    std::ifstream analytics(environment.writableDir() + "host-analytics.log");
    std::string line;
    std::getline(analytics, line);
    EXPECT_EQ(nlohmann::json::parse(line)["screen"], "タイトル画面");
}

TEST_F(DesktopLauncherTest, FailuresNameTheLineAndExitWithOne) {
    struct Case {
        std::string script;
        std::string message;
    };
    const Case cases[] = {
        {"frames 1\ntapnode Nowhere.png\n", "line 2: no visible node shows \"Nowhere.png\""},
        {"frames 1\n\nwait x\n", "line 3: wait needs SECONDS"},
        {"foreground\n", "line 1: the game is not in the background"},
        {"background\nbackground\n", "line 2: the game is already in the background"},
        {"host exitGame\nframes 1\n", "line 2: the game has already ended"},
        {"screenshot /proc/forbidden/shot.png\n", "line 1: cannot make the folder of /proc/forbidden/shot.png"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(runScript(c.script), 1) << c.script;
        EXPECT_NE(errors.find(c.message), std::string::npos) << errors;
    }
}

TEST_F(DesktopLauncherTest, EndingTheGameOnTheLastStepSucceeds) {
    // No step follows the exit, so nothing is left that could fail and the run ends with 0.
    EXPECT_EQ(runScript("frames 1\nhost exitGame\n"), 0) << errors;
}

TEST_F(DesktopLauncherTest, BadArgumentsExitWithTwoAndHelpWithZero) {
    // The exit code tells the kinds of end apart: 2 for arguments that cannot be used, 1 for a run
    // that failed, 0 for success or help. With bad arguments the usage goes to stderr; requested
    // help goes to stdout.
    EXPECT_EQ(launch({"--lang", "fr"}), 2);
    EXPECT_NE(errors.find("--lang must be ja or zh"), std::string::npos) << errors;
    EXPECT_NE(errors.find("Usage: namako"), std::string::npos);
    EXPECT_EQ(launch({"--headless"}), 2);
    testing::internal::CaptureStdout();
    EXPECT_EQ(launch({"--help"}), 0);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("--headless"), std::string::npos);
    // These arguments are valid, so the code is 1 and not 2. The script is read before the
    // application starts, which is why the journal stays empty.
    EXPECT_EQ(launch({"--headless", "--script", "/nowhere/run.txt"}), 1);
    EXPECT_NE(errors.find("cannot read the script /nowhere/run.txt"), std::string::npos) << errors;
    EXPECT_TRUE(ProbeApplication::journal().empty()) << "nothing launched";
}

TEST_F(DesktopLauncherTest, DrawingEveryFrameReportsTheDrawingTime) {
    testing::internal::CaptureStdout();
    EXPECT_EQ(runScript("frames 12\n", {"--draw-frames"}), 0) << errors;
    std::string out = testing::internal::GetCapturedStdout();
    // Just the frame count and the wording are checked, because the measured time differs from
    // machine to machine.
    EXPECT_NE(out.find("namako: drew 12 frames, "), std::string::npos) << out;
    EXPECT_NE(out.find(" ms a frame"), std::string::npos) << out;
}
