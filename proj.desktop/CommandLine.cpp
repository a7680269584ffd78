/*
 * Turns the program's arguments and environment into options, a request for help or an error
 * message. parse splits each argument into a name and a value, readOption checks and stores it,
 * checkCombination tests the options against each other, and applyDefaults then fills the folders
 * still empty. A failure goes through fail, which keeps the message and sets the outcome, and the
 * steps after it are skipped. The environment is passed in as a function, so parse itself never
 * asks the process for a variable.
 */
#include "CommandLine.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "DesktopPresets.h"

namespace {

// Both bounds are also written out in the usage text and in the error for --scale, which must
// change with them.
constexpr float kMinScale = 0.25f;
constexpr float kMaxScale = 8.0f;

// parse uses this list to decide whether the next argument is a value. A name added here also
// needs a branch in readOption; without one the option would be accepted and silently do nothing.
bool isValueOption(const std::string& name) {
    return name == "--data" || name == "--lang" || name == "--scale" || name == "--seed" ||
           name == "--resources" || name == "--script" || name == "--set" || name == "--zukan" ||
           name == "--voice" || name == "--clock" || name == "--open" || name == "--monkey" ||
           name == "--record" || name == "--frame-times";
}

// A flag added here needs its branch in readOption above the test for an empty value, because a
// flag arrives there with no value to look at.
bool isFlagOption(const std::string& name) {
    return name == "--amazon" || name == "--headless" || name == "--draw-frames" || name == "--help" || name == "-h";
}

std::optional<float> parseFloat(const std::string& text) {
    float value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be the number: "1.5x" stops before its end and is refused, as is an
    // empty text. from_chars also reads "inf" and "nan", which the last test turns away.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<uint32_t> parseUnsigned(const std::string& text) {
    uint32_t value = 0;
    // from_chars takes no minus sign for an unsigned type and reports overflow, so "-1" and
    // "4294967296" are both refused rather than wrapped.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

eng::LanguageType languageFromLocale(const CommandLine::Environment& environment) {
    std::optional<std::string> locale = environment("LC_ALL");
    // LANG counts only when LC_ALL gives nothing: with LC_ALL=C and LANG=zh_CN.UTF-8 the result is
    // Japanese.
    if (!locale) locale = environment("LANG");
    if (locale && locale->rfind("zh", 0) == 0) return eng::LanguageType::Chinese;
    return eng::LanguageType::Japanese;
}

// The pack of an installed program (PREFIX/games/namako or PREFIX/bin/namako with
// PREFIX/share/namako/Resources) when that folder exists, else the build tree's
// (build/proj.desktop/namako with build/Resources).
std::string packNextTo(const std::string& executablePath) {
    const std::filesystem::path binaryFolder = std::filesystem::path(executablePath).parent_path();
    // For /usr/games/namako this is /usr/share/namako/Resources. The ".." is resolved in the text
    // alone, without following links on disk.
    const std::filesystem::path installed = (binaryFolder / ".." / "share" / "namako" / "Resources").lexically_normal();
    std::error_code error;
    // With the error code a missing or unreachable folder answers false instead of throwing, and
    // the build tree's folder is used.
    if (std::filesystem::is_directory(installed, error)) return installed.string();
    return (binaryFolder / ".." / "Resources").lexically_normal().string();
}

}  // namespace

CommandLine::Environment CommandLine::processEnvironment() {
    return [](const std::string& name) -> std::optional<std::string> {
        const char* value = std::getenv(name.c_str());
        // An empty variable counts as unset, so an empty XDG_DATA_HOME falls through to HOME
        // instead of giving the folder "/namako".
        if (value == nullptr || *value == '\0') return std::nullopt;
        return std::string(value);
    };
}

std::string CommandLine::usage() {
    return "Usage: namako [options]\n"
           "  --data DIR        writable folder (default $XDG_DATA_HOME/namako or ~/.local/share/namako)\n"
           "  --lang ja|zh      language (default from LC_ALL or LANG: zh… is Chinese, else Japanese)\n"
           "  --scale S         window scale of the 320 x 480 design area, 0.25 to 8 (default 1.5)\n"
           "  --seed N          seed of the game's random numbers (0 to 4294967295)\n"
           "  --amazon          run as the Amazon build\n"
           "  --resources DIR   resource folder (default $NAMAKO_RESOURCES, else ../share/namako/Resources\n"
           "                    next to the program when installed, else ../Resources next to it)\n"
           "  --headless        run without a window; needs --script or --monkey\n"
           "  --script FILE     steps to run headless, one a line\n"
           "  --record FILE     window: write what the player does as a script that replays headless\n"
           "  --draw-frames     headless: draw every frame (as a window would) and print the drawing time\n"
           "  --frame-times FILE  headless: one line a frame with its update time and screens, frames\n"
           "                    1/60 s of real time apart as in a window\n"
           "  --monkey SECONDS  headless: a random player (seeded by --seed) for that much game time\n"
           "  --set KEY=VALUE   a settings value before launch (repeatable)\n"
           "  --zukan ID=COUNT  an encyclopedia count before launch (repeatable)\n"
           "  --voice ID=STATE  a voice before launch, 0 unlocked or 1 played (repeatable)\n"
           "  --clock YYYY-MM-DDTHH:MM:SS  start the simulated wall clock at that local time\n"
           "  --open help       show the help pages (which no screen links to) instead of the splash\n"
           "  --help            this text\n";
}

CommandLine CommandLine::parse(const std::vector<std::string>& args, const Environment& environment,
                               const std::string& executablePath) {
    CommandLine result;
    // Set before the arguments are read, so that --lang can replace it.
    result._options.language = languageFromLocale(environment);
    for (size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> value;
        // The split is at the first equals sign: "--set=volume=3" becomes the name --set and the
        // value "volume=3". Text without the leading dashes is left whole and is refused as
        // unknown.
        size_t equals = name.find('=');
        if (name.rfind("--", 0) == 0 && equals != std::string::npos) {
            value = name.substr(equals + 1);
            name = name.substr(0, equals);
        } else if (isValueOption(name)) {
            if (i + 1 == args.size()) {
                result.fail(name + " needs a value");
                return result;
            }
            // The next argument is taken whatever it looks like: in "--data --headless" the folder
            // is named "--headless".
            value = args[++i];
        }
        if (!result.readOption(name, value)) return result;
        // Help ends the reading at once, so mistakes after it go unnoticed, while a mistake before
        // it has already been returned as an error.
        if (result._outcome == Outcome::Help) return result;
    }
    // Done once all arguments are read, so the order in which options are given makes no
    // difference.
    if (!result.checkCombination()) return result;
    // The answer can be ignored because a failure has already set the outcome and the message in
    // result.
    result.applyDefaults(environment, executablePath);
    return result;
}

// Stores one option, or fails with a message that quotes the bad value. A repeated option replaces
// the earlier value, except --set, --zukan and --voice, which collect their entries in the order
// given.
bool CommandLine::readOption(const std::string& name, const std::optional<std::string>& value) {
    if (!isValueOption(name) && !isFlagOption(name)) return fail("unknown argument \"" + name + "\"");
    if (isFlagOption(name) && value) return fail(name + " takes no value");
    if (name == "--help" || name == "-h") {
        _outcome = Outcome::Help;
    } else if (name == "--amazon") {
        _options.amazon = true;
    } else if (name == "--headless") {
        _options.headless = true;
    } else if (name == "--draw-frames") {
        // The flags are all handled above, so from here on the name is a value option, and parse
        // has given it a value. The value can still be empty, as in "--data=".
        _options.drawEveryFrame = true;
    } else if (value->empty()) {
        return fail(name + " needs a value");
    } else if (name == "--data") {
        _options.dataDir = *value;
    } else if (name == "--resources") {
        _options.resourcesDir = *value;
    } else if (name == "--script") {
        _options.scriptPath = *value;
    } else if (name == "--record") {
        _options.recordPath = *value;
    } else if (name == "--frame-times") {
        _options.frameTimesPath = *value;
    } else if (name == "--set") {
        std::optional<std::pair<std::string, std::string>> setting = DesktopPresets::parseSetting(*value);
        if (!setting) return fail("--set needs KEY=VALUE, not \"" + *value + "\"");
        _options.settingValues.push_back(*setting);
    } else if (name == "--zukan") {
        std::optional<std::pair<int, int>> entry = DesktopPresets::parseZukan(*value);
        if (!entry) return fail("--zukan needs ID=COUNT (ID 0 to 999, COUNT at least 0), not \"" + *value + "\"");
        _options.zukanCounts.push_back(*entry);
    } else if (name == "--voice") {
        std::optional<std::pair<int, int>> entry = DesktopPresets::parseVoice(*value);
        if (!entry) return fail("--voice needs ID=STATE (ID 0 to 999, STATE 0 or 1), not \"" + *value + "\"");
        _options.voiceStates.push_back(*entry);
    } else if (name == "--monkey") {
        std::optional<float> seconds = parseFloat(*value);
        if (!seconds || *seconds <= 0) return fail("--monkey needs the seconds of game time to play, not \"" + *value + "\"");
        _options.monkeySeconds = seconds;
    } else if (name == "--clock") {
        std::optional<int64_t> start = DesktopPresets::parseClock(*value);
        if (!start) return fail("--clock needs a local time YYYY-MM-DDTHH:MM:SS, not \"" + *value + "\"");
        _options.clockStart = start;
    } else if (name == "--open") {
        if (*value != "help") return fail("--open must be help, not \"" + *value + "\"");
        _options.openHelp = true;
    } else if (name == "--lang") {
        // Tells a language chosen on the command line apart from one derived from the locale,
        // since both end up in the same field.
        _options.languageGiven = true;
        if (*value == "ja") {
            _options.language = eng::LanguageType::Japanese;
        } else if (*value == "zh") {
            _options.language = eng::LanguageType::Chinese;
        } else {
            return fail("--lang must be ja or zh, not \"" + *value + "\"");
        }
    } else if (name == "--scale") {
        std::optional<float> scale = parseFloat(*value);
        // The bounds themselves are allowed: 0.25 and 8 pass, 8.01 does not.
        if (!scale || *scale < kMinScale || *scale > kMaxScale) {
            return fail("--scale must be a number from 0.25 to 8, not \"" + *value + "\"");
        }
        _options.scale = *scale;
    } else if (name == "--seed") {
        std::optional<uint32_t> seed = parseUnsigned(*value);
        if (!seed) return fail("--seed must be a whole number from 0 to 4294967295, not \"" + *value + "\"");
        _options.seed = seed;
    }
    return true;
}

// What remains valid is a window run, optionally recorded, or a headless run driven by exactly one
// of a script and the monkey. The first rule broken decides the message.
bool CommandLine::checkCombination() {
    bool monkey = _options.monkeySeconds.has_value();
    if (_options.headless && _options.scriptPath.empty() && !monkey)
        return fail("--headless needs --script FILE or --monkey SECONDS");
    if (!_options.headless && !_options.scriptPath.empty()) return fail("--script needs --headless");
    if (_options.drawEveryFrame && !_options.headless) return fail("--draw-frames needs --headless");
    if (!_options.frameTimesPath.empty() && !_options.headless) return fail("--frame-times needs --headless");
    if (!_options.headless && monkey) return fail("--monkey needs --headless");
    if (_options.headless && !_options.recordPath.empty()) return fail("--record is for the window, not --headless");
    if (monkey && !_options.scriptPath.empty()) return fail("--monkey and --script exclude each other");
    return true;
}

// Fills only what the options left empty, so a folder given on the command line wins over the
// environment. With only HOME=/home/me set, the data folder becomes /home/me/.local/share/namako.
// A missing data folder is an error, while the resource folder always gets some path, which is not
// checked here to exist.
bool CommandLine::applyDefaults(const Environment& environment, const std::string& executablePath) {
    if (_options.dataDir.empty()) {
        if (std::optional<std::string> xdg = environment("XDG_DATA_HOME")) {
            _options.dataDir = *xdg + "/namako";
        } else if (std::optional<std::string> home = environment("HOME")) {
            _options.dataDir = *home + "/.local/share/namako";
        } else {
            return fail("no per-user data folder (neither XDG_DATA_HOME nor HOME is set); give --data DIR");
        }
    }
    if (_options.resourcesDir.empty()) {
        if (std::optional<std::string> resources = environment("NAMAKO_RESOURCES")) {
            _options.resourcesDir = *resources;
        } else {
            _options.resourcesDir = packNextTo(executablePath);
        }
    }
    return true;
}

// Returns false so that a check can report and leave in one statement.
bool CommandLine::fail(const std::string& message) {
    _outcome = Outcome::Error;
    _error = message;
    return false;
}
