/*
 * Turns script text into a list of steps, or into an error for the first bad line. load reads the
 * file and passes its folder to parse, which trims each line, gives header lines to
 * RecordingHeader::read and the others to parseLine. parseLine appends at most one step. A failed
 * parse clears the steps, so a script that is not ok holds none to play. Names, numbers and file
 * extensions are checked here, before the first step runs.
 */
#include "Script.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <sstream>

#include "HostEvents.h"
#include "engine/base/FileUtils.h"

namespace {

std::string trim(const std::string& text) {
    // The carriage return is listed because getline leaves it on lines of a CRLF file.
    const char* blanks = " \t\r\n";
    size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) return "";
    size_t last = text.find_last_not_of(blanks);
    // last is the index of the final kept character, hence the + 1: " ab " has first 1 and last 2,
    // so two characters are kept.
    return text.substr(first, last - first + 1);
}

std::vector<std::string> words(const std::string& text) {
    std::vector<std::string> result;
    std::istringstream in(text);
    for (std::string word; in >> word;) result.push_back(word);
    return result;
}

bool parseNumber(const std::string& text, float& value) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it can't use, so "3x" yields 3 with end short of the
    // text. It also accepts "inf" and "nan", which isfinite turns away.
    return error == std::errc() && end == text.data() + text.size() && std::isfinite(value);
}

bool parseCount(const std::string& text, int& value) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // "1.5" fails because parsing stops at the dot, and a number too large for int fails with a
    // range error.
    return error == std::errc() && end == text.data() + text.size() && value >= 0;
}

bool endsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::string resolve(const std::string& path, const std::string& baseFolder) {
    std::filesystem::path p(path);
    // Normalising is done on the text alone, so the file need not exist yet: "../c.png" under
    // "/a/b" becomes "/a/c.png".
    if (p.is_absolute()) return p.lexically_normal().string();
    return (std::filesystem::path(baseFolder) / p).lexically_normal().string();
}

}  // namespace

Script Script::load(const std::string& path) {
    Script script;
    // Made absolute first, so that a bare file name still has a parent folder to resolve the
    // script's own paths against.
    std::filesystem::path absolute = std::filesystem::absolute(path);
    std::optional<std::string> text = eng::FileUtils::getInstance().getStringFromFile(absolute.string());
    if (!text) {
        script._error = "cannot read the script " + absolute.string();
        return script;
    }
    return parse(*text, absolute.parent_path().string());
}

Script Script::parse(const std::string& text, const std::string& baseFolder) {
    Script script;
    std::istringstream in(text);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        std::string trimmed = trim(line);
        // The marker counts on the first line alone; further down it is an ordinary comment.
        if (number == 1 && trimmed == RecordingHeader::kMarker) {
            script._header.emplace();
            continue;
        }
        // The header ends once a step has been stored. Blank lines don't end it, and '#' lines
        // after the first step are skipped as comments by parseLine.
        bool inHeader = script._header && script._steps.empty() && !trimmed.empty() && trimmed[0] == '#';
        if (inHeader) {
            std::string failure = script._header->read(trimmed);
            if (failure.empty()) continue;
            script._error = "line " + std::to_string(number) + ": " + failure;
            script._steps.clear();
            return script;
        }
        if (!script.parseLine(trimmed, number, baseFolder)) {
            script._steps.clear();
            return script;
        }
    }
    return script;
}

bool Script::parseLine(const std::string& line, int number, const std::string& baseFolder) {
    if (line.empty() || line[0] == '#') return true;
    size_t keywordEnd = line.find_first_of(" \t");
    std::string keyword = line.substr(0, keywordEnd);
    // Without a blank, keywordEnd is npos and substr from there would throw. "tapnode New Game"
    // gives the keyword "tapnode", the rest "New Game" and two args.
    std::string rest = keywordEnd == std::string::npos ? "" : trim(line.substr(keywordEnd));
    std::vector<std::string> args = words(rest);
    // Returns false so that a branch can set the error and leave in one statement.
    auto fail = [&](const std::string& message) {
        _error = "line " + std::to_string(number) + ": " + message;
        return false;
    };

    ScriptStep step;
    step.line = number;
    if (keyword == "wait") {
        step.kind = ScriptStep::Kind::Wait;
        // The size test comes first and short-circuits, so args[0] is not touched when there is no
        // argument. The other branches rely on the same order.
        if (args.size() != 1 || !parseNumber(args[0], step.seconds) || step.seconds < 0) {
            return fail("wait needs SECONDS (a number of at least 0)");
        }
    } else if (keyword == "frames") {
        step.kind = ScriptStep::Kind::Frames;
        if (args.size() != 1 || !parseCount(args[0], step.frames)) {
            return fail("frames needs N (a whole number of at least 0)");
        }
    } else if (keyword == "tap") {
        step.kind = ScriptStep::Kind::Tap;
        if (args.size() != 2 || !parseNumber(args[0], step.from.x) || !parseNumber(args[1], step.from.y)) {
            return fail("tap needs X Y");
        }
    } else if (keyword == "drag") {
        step.kind = ScriptStep::Kind::Drag;
        if (args.size() != 5 || !parseNumber(args[0], step.from.x) || !parseNumber(args[1], step.from.y) ||
            !parseNumber(args[2], step.to.x) || !parseNumber(args[3], step.to.y) ||
            !parseNumber(args[4], step.seconds) || step.seconds < 0) {
            return fail("drag needs X1 Y1 X2 Y2 SECONDS");
        }
    } else if (keyword == "press" || keyword == "move" || keyword == "release" || keyword == "cancel") {
        step.kind = keyword == "press"     ? ScriptStep::Kind::Press
                    : keyword == "move"    ? ScriptStep::Kind::Move
                    : keyword == "release" ? ScriptStep::Kind::Release
                                           : ScriptStep::Kind::Cancel;
        if (args.size() != 2 || !parseNumber(args[0], step.from.x) || !parseNumber(args[1], step.from.y)) {
            return fail(keyword + " needs X Y");
        }
    } else if (keyword == "tapnode") {
        step.kind = ScriptStep::Kind::TapNode;
        if (rest.empty()) return fail("tapnode needs NAME");
        // Takes the whole rest, not args[0], so a shown name may contain spaces.
        step.text = rest;
    } else if (keyword == "back" || keyword == "background" || keyword == "foreground") {
        step.kind = keyword == "back"         ? ScriptStep::Kind::Back
                    : keyword == "background" ? ScriptStep::Kind::Background
                                              : ScriptStep::Kind::Foreground;
        if (!rest.empty()) return fail(keyword + " takes no argument");
    } else if (keyword == "host") {
        step.kind = ScriptStep::Kind::Host;
        if (args.empty()) return fail("host needs EVENT");
        step.text = args[0];
        // rest starts with the event name, so cutting its length leaves the argument with its
        // inner spacing intact.
        step.argument = trim(rest.substr(args[0].size()));
        // Checked while parsing, so a misspelt event is reported before the game has moved at all.
        if (!HostEvents::exists(step.text)) return fail("unknown host event \"" + step.text + "\"");
        if (HostEvents::takesArgument(step.text) && step.argument.empty()) {
            return fail("host " + step.text + " needs an argument");
        }
        if (!HostEvents::takesArgument(step.text) && !step.argument.empty()) {
            return fail("host " + step.text + " takes no argument");
        }
    } else if (keyword == "clock") {
        step.kind = ScriptStep::Kind::Clock;
        // The plus sign is required and then cut off, since from_chars takes no leading plus. "+"
        // alone fails the size test, and "+-5" parses as -5 and fails the range test.
        if (args.size() != 1 || args[0].size() < 2 || args[0][0] != '+' ||
            !parseNumber(args[0].substr(1), step.seconds) || step.seconds < 0) {
            return fail("clock needs +SECONDS (a number of at least 0)");
        }
    } else if (keyword == "screenshot" || keyword == "dump") {
        bool screenshot = keyword == "screenshot";
        step.kind = screenshot ? ScriptStep::Kind::Screenshot : ScriptStep::Kind::Dump;
        const std::string extension = screenshot ? ".png" : ".json";
        // The whole rest is the path, so it may contain spaces. The extension must match in case:
        // "a.PNG" is refused.
        if (rest.empty() || !endsWith(rest, extension)) return fail(keyword + " needs a FILE" + extension);
        step.text = resolve(rest, baseFolder);
    } else {
        return fail("unknown step \"" + keyword + "\"");
    }
    _steps.push_back(step);
    return true;
}
