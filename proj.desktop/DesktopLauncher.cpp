/*
 * Turns a command line into one finished run of the game and an exit code. The arguments become
 * options, which lead either to a headless run, driven by a script or the random player, or to a
 * window session that can record the play. Both paths build up in the same order: folders and
 * random source, then the host, then the presets, then the clock and the application. The host and
 * the random source are installed for the whole process, so a path that has installed the host
 * goes through finish() before its locals are destroyed.
 */
#include "DesktopLauncher.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <random>
#include <system_error>

#include "CommandLine.h"
#include "DesktopClock.h"
#include "DesktopHost.h"
#include "DesktopPresets.h"
#include "FrameTimeLog.h"
#include "HostOverlay.h"
#include "Monkey.h"
#include "PlayRecorder.h"
#include "Script.h"
#include "ScriptRunner.h"
#include "WindowSession.h"
#include "core/GSUtil.h"
#include "core/SeededRandomSource.h"
#include "core/UtilCom.h"
#include "core/WallClock.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/platform/headless/HeadlessHarness.h"
#include "engine/platform/headless/HeadlessRunner.h"
#include "engine/platform/sdl/SdlMixerAudioEngine.h"
#include "engine/scene/Application.h"
#include "engine/scene/Director.h"
#include "story/HelpLayer.h"

namespace {

// Asks the system for the running program through the /proc link. Where that link cannot be read,
// the name the program was started by is used, which may be relative or have no folder at all.
std::string executablePathOf(const char* argv0) {
    std::error_code error;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string(argv0) : self.string();
}

// Folders, random source and language as the options say; false (and a message) when the data
// folder cannot be made.
bool prepare(const DesktopOptions& options) {
    eng::FileUtils& files = eng::FileUtils::getInstance();
    std::error_code error;
    // A folder that already exists is no error here, and missing parent folders are made as well.
    std::filesystem::create_directories(options.dataDir, error);
    if (error) {
        std::fprintf(stderr, "namako: cannot make the data folder %s: %s\n", options.dataDir.c_str(),
                     error.message().c_str());
        return false;
    }
    // This must come before the host is built, because the run functions hand the host the
    // writable path read back from FileUtils.
    files.setWritablePath(options.dataDir);
    files.setResourceRoot(options.resourcesDir);
    // Set last, after the only step that can fail, so a false answer leaves no random source
    // behind to take down. Without a seed the source in place stays.
    if (options.seed) GSUtil::setRandomSource(std::make_unique<SeededRandomSource>(*options.seed));
    return true;
}

// The application of the options; with --open help the first frame shows the help pages (the
// splash has loaded the interface sheet by then and its timers end with it, so the help pages
// start the later screens' pictures the splash would have started).
std::unique_ptr<eng::Application> makeApplicationFor(const DesktopOptions& options,
                                                     const DesktopLauncher::ApplicationFactory& makeApplication) {
    std::unique_ptr<eng::Application> application = makeApplication();
    application->setCurrentLanguage(options.language);
    // The application has not launched yet at this point, so the change of scene is queued for the
    // director instead of being made at once.
    if (options.openHelp) {
        eng::Director::getInstance().queueForNextFrame(
            [] {
                eng::Director::getInstance().replaceRootScene(HelpLayer::scene());
                GSUtil::sharedGSUtil()->preloadScreenPictures();
            });
    }
    return application;
}

// The presets of the options, written once the host names the save files; false (and a message)
// when one cannot be written.
bool applyPresets(const DesktopOptions& options) {
    std::string failure = DesktopPresets::apply(options);
    if (failure.empty()) return true;
    std::fprintf(stderr, "namako: %s\n", failure.c_str());
    return false;
}

// The random player's run, reported on stdout: its actions and the screens it reached.
int playMonkey(eng::HeadlessRunner& runner, eng::HeadlessHarness& harness, const DesktopOptions& options) {
    // Without a seed the random player gets 1, while prepare() then leaves the game's own random
    // source alone, so only the player's seed is fixed in that case.
    Monkey monkey(runner, harness, options.seed.value_or(1));
    std::string failure = monkey.play(*options.monkeySeconds);
    std::string screens;
    for (const std::string& screen : monkey.screensReached()) screens += (screens.empty() ? "" : ", ") + screen;
    // The report is printed before the failure is looked at, so a failed run still tells how far
    // it came.
    if (monkey.gameEnded())
        std::printf("monkey: the game ended after %u actions in %.1f s of game time, of %.0f s asked; screens reached: %s\n",
                    monkey.actionCount(), double(monkey.secondsPlayed()), double(*options.monkeySeconds),
                    screens.c_str());
    else
        std::printf("monkey: %u actions in %.0f s of game time; screens reached: %s\n", monkey.actionCount(),
                    double(monkey.secondsPlayed()), screens.c_str());
    if (failure.empty()) return DesktopLauncher::kExitOk;
    std::fprintf(stderr, "namako: monkey: %s\n", failure.c_str());
    return DesktopLauncher::kExitFailed;
}

// Everything the run installed is taken down again, the scenes first.
void finish() {
    // The host, the clock and the application are locals of the calling run function and outlive
    // this call. Resetting the director first means that scenes being destroyed can still reach
    // the host and the random source; the host pointer is then cleared before the host itself
    // goes.
    eng::Director::reset();
    UtilCom::setHost(nullptr);
    GSUtil::setRandomSource(nullptr);
}

}  // namespace

int DesktopLauncher::main(int argc, char** argv, const ApplicationFactory& makeApplication) {
    // Needs argc to be at least 1, since the range starts after the program name and argv[0] is
    // read below.
    std::vector<std::string> args(argv + 1, argv + argc);
    return run(args, executablePathOf(argv[0]), makeApplication);
}

int DesktopLauncher::run(const std::vector<std::string>& args, const std::string& executablePath,
                         const ApplicationFactory& makeApplication) {
    CommandLine line = CommandLine::parse(args, CommandLine::processEnvironment(), executablePath);
    switch (line.outcome()) {
        // Usage that was asked for goes to stdout with code 0; after an error it follows the
        // message on stderr with code 2.
        case CommandLine::Outcome::Help:
            std::fputs(CommandLine::usage().c_str(), stdout);
            return kExitOk;
        case CommandLine::Outcome::Error:
            std::fprintf(stderr, "namako: %s\n%s", line.error().c_str(), CommandLine::usage().c_str());
            return kExitBadArguments;
        case CommandLine::Outcome::Run:
            break;
    }
    return run(line.options(), makeApplication);
}

int DesktopLauncher::run(const DesktopOptions& options, const ApplicationFactory& makeApplication) {
    return options.headless ? runHeadless(options, makeApplication) : runWindow(options, makeApplication);
}

int DesktopLauncher::runHeadless(const DesktopOptions& givenOptions, const ApplicationFactory& makeApplication) {
    // With the random player no script is loaded and scriptPath is not read; an empty script
    // stands in for it.
    Script script = givenOptions.monkeySeconds ? Script() : Script::load(givenOptions.scriptPath);
    if (!script.ok()) {
        std::fprintf(stderr, "namako: %s: %s\n", givenOptions.scriptPath.c_str(), script.error().c_str());
        return kExitFailed;
    }
    DesktopOptions options = givenOptions;
    // The script's header is applied to a copy before prepare() and the host read the options, so
    // its values count for the whole run. The caller's options stay unchanged.
    if (script.header()) script.header()->applyTo(options);
    eng::HeadlessHarness harness;
    if (!prepare(options)) return kExitFailed;
    // The last argument makes the host non-interactive: it queues no prompts, and the script has
    // to deliver the answers.
    DesktopHost host(eng::FileUtils::getInstance().getWritablePath(), options.amazon, false);
    UtilCom::setHost(&host);
    if (!applyPresets(options)) {
        finish();
        return kExitFailed;
    }
    host.startClock();
    // A headless run always gets a simulated clock, starting at the current whole second when no
    // start was given.
    DesktopClock clock(options.clockStart.value_or(WallClock::now().tv_sec));
    std::unique_ptr<eng::Application> application = makeApplicationFor(options, makeApplication);
    eng::HeadlessRunner runner(*application);
    runner.setDrawEveryFrame(options.drawEveryFrame);
    // Screenshots show what the host did (its notices) as the window would; no prompt opens here.
    HostOverlay overlay(host, options.language);
    runner.setScreenshotOverlay([&overlay](eng::Renderer& renderer) { overlay.drawNotice(renderer); });
    std::optional<FrameTimeLog> frameTimes;
    if (!options.frameTimesPath.empty()) {
        frameTimes.emplace(options.frameTimesPath);
        // Checked before the launch, so a path that cannot be written ends the run before a frame
        // is played.
        if (!frameTimes->isOpen()) {
            std::fprintf(stderr, "namako: cannot write the frame times %s\n", options.frameTimesPath.c_str());
            finish();
            return kExitFailed;
        }
        // The observer refers to the local log, which therefore has to live as long as frames are
        // run. Real-time pacing is switched on only together with this log.
        runner.setFrameObserver([&frameTimes](const eng::HeadlessRunner::FrameTime& update) { frameTimes->record(update); });
        runner.setRealTimePacing(true);
    }

    int result = kExitOk;
    // Exactly one branch is taken: a failed launch plays nothing, the random player comes before
    // the script, and the script runs only when neither applies. An empty failure text means that
    // every step passed.
    if (!runner.start()) {
        std::fprintf(stderr, "namako: the application did not launch\n");
        result = kExitFailed;
    } else if (options.monkeySeconds) {
        result = playMonkey(runner, harness, options);
    } else if (std::string failure = ScriptRunner(runner, harness, host).run(script); !failure.empty()) {
        std::fprintf(stderr, "namako: %s: %s\n", options.scriptPath.c_str(), failure.c_str());
        result = kExitFailed;
    }
    // The count is tested first because it is the divisor. For example, 0.5 s spent drawing 200
    // frames prints 2.500 ms a frame.
    if (options.drawEveryFrame && runner.getFramesDrawn() > 0)
        std::printf("namako: drew %u frames, %.3f ms a frame\n", runner.getFramesDrawn(),
                    runner.getDrawSeconds() * 1000 / runner.getFramesDrawn());
    finish();
    return result;
}

int DesktopLauncher::runWindow(const DesktopOptions& givenOptions, const ApplicationFactory& makeApplication) {
    DesktopOptions options = givenOptions;
    std::optional<PlayRecorder> recorder;
    if (!options.recordPath.empty()) {
        // A replay needs the random numbers and the wall clock the play had: both are fixed.
        if (!options.seed) options.seed = std::random_device()();
        if (!options.clockStart) options.clockStart = WallClock::now().tv_sec;
        recorder.emplace(options.recordPath);
        // The header is made only now, after the seed and the clock start were filled in; made
        // earlier, the recording would lack the values the play really uses.
        if (!recorder->start(RecordingHeader::of(options))) {
            std::fprintf(stderr, "namako: cannot write the recording %s\n", options.recordPath.c_str());
            return kExitFailed;
        }
    }
    if (!prepare(options)) return kExitFailed;
    // Installed before the host and the application exist, and only for the window; the headless
    // path installs no audio engine.
    eng::AudioEngine::install(std::make_unique<eng::SdlMixerAudioEngine>());
    DesktopHost host(eng::FileUtils::getInstance().getWritablePath(), options.amazon, true);
    UtilCom::setHost(&host);
    if (!applyPresets(options)) {
        finish();
        eng::AudioEngine::install(nullptr);
        return kExitFailed;
    }
    host.startClock();
    std::optional<DesktopClock> clock;
    // Without a start time the window keeps the ordinary clock. A recorded play always has one,
    // filled in above.
    if (options.clockStart) clock.emplace(*options.clockStart);
    std::unique_ptr<eng::Application> application = makeApplicationFor(options, makeApplication);
    int result = WindowSession(*application, host, options.scale, recorder ? &*recorder : nullptr).run();
    finish();
    // The audio engine is removed after the scenes, so that sounds they stop while being destroyed
    // still find an engine.
    eng::AudioEngine::install(nullptr);
    return result;
}
