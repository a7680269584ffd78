/*
 * Turns a list of named steps into one script file and one command line, runs the desktop program
 * with them in this process, and reads back what the run left on disk. step() and last() grow the
 * script and note each step's lines; play() captures the output around launch() and traces a
 * failing script line back to its step. The readers of dumps, pictures, saves and logs look in the
 * journey's writable folder, so call them after a run. SceneQuery and meanColour() then examine a
 * dump or a picture.
 */
#include "Journey.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "DesktopLauncher.h"
#include "engine/base/PropertyList.h"
#include "start/AppDelegate.h"

namespace fs = std::filesystem;

namespace {

// The search goes on behind the inserted text, so a `to` that contains `from` is not replaced
// again. `from` must not be empty.
std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

int countLines(const std::string& text) {
    int lines = 0;
    for (char c : text) lines += c == '\n';
    return lines;
}

}  // namespace

Journey::Journey(std::string name, std::string language)
    : _name(std::move(name)), _language(std::move(language)),
      _game([] { return std::make_unique<AppDelegate>(); }), _expectedExit(DesktopLauncher::kExitOk) {
    // getenv() answers null for an unset variable, which a std::string must not be built from;
    // play() looks for the pack before it launches.
    const char* pack = std::getenv("NAMAKO_RESOURCES");
    _resources = pack ? pack : "";
    _data = _environment.writableDir() + "data/";
    _shots = _environment.writableDir() + "shots/";
    _scriptPath = _environment.writableDir() + _name + ".txt";
}

Journey& Journey::with(std::vector<std::string> options) {
    _options.insert(_options.end(), options.begin(), options.end());
    return *this;
}

Journey& Journey::inWindow() {
    _window = true;
    return *this;
}

Journey& Journey::playing(Game game) {
    _game = std::move(game);
    return *this;
}

Journey& Journey::replaying(std::string recording) {
    _recording = std::move(recording);
    return *this;
}

Journey& Journey::endsWith(int exitCode) {
    _expectedExit = exitCode;
    return *this;
}

// The dump and the screenshot follow the script's own lines, so both show the state the step ends
// in. The name becomes part of the file names: two steps of one journey with the same name would
// share their files.
Journey& Journey::step(const std::string& name, const std::string& script, Shot shot) {
    std::string body = script + "\ndump " + fileOf(name, ".json") + "\n";
    if (shot == Shot::Take) {
        body += "screenshot " + fileOf(name, ".png") + "\n";
        _galleryShots.push_back(name);
    }
    add(name, body);
    return *this;
}

Journey& Journey::last(const std::string& name, const std::string& script) {
    add(name, script + "\n");
    return *this;
}

void Journey::add(const std::string& name, std::string body) {
    body = replaceAll(body, "{ch}", chinese() ? "_ch" : "");
    Step entry{name, _lines + 1, _lines + countLines(body)};
    _lines = entry.lastLine;
    _script += body;
    _steps.push_back(entry);
    // Written as it grows, so that a run in a child process that may not write finds it.
    std::ofstream(_scriptPath) << _script;
}

std::vector<std::string> Journey::arguments() const {
    std::vector<std::string> args;
    if (!_window) args.push_back("--headless");
    // A recording wins over steps, and with neither the program gets no script at all.
    if (!_recording.empty()) {
        args.insert(args.end(), {"--script", _recording});
    } else if (!_steps.empty()) {
        args.insert(args.end(), {"--script", _scriptPath});
    }
    args.insert(args.end(), {"--data", _data, "--resources", _resources});
    if (_recording.empty())
        args.insert(args.end(), {"--seed", "7", "--lang", _language, "--clock", "2027-01-01T10:00:00"});
    args.insert(args.end(), _options.begin(), _options.end());
    // For measuring the screen switches a player meets: each headless run's frame times in that folder.
    const char* frameTimes = std::getenv("NAMAKO_FRAME_TIMES_DIR");
    if (frameTimes && !_window) {
        args.push_back("--frame-times");
        args.push_back(std::string(frameTimes) + "/" + _name + "-" + _language + ".tsv");
    }
    return args;
}

int Journey::launch() {
    _exitCode = DesktopLauncher::run(arguments(), "/nowhere/bin/namako", _game);
    return _exitCode;
}

std::string Journey::play() {
    if (!fs::exists(_resources + "/Title_4.png")) return "no generated pack in \"" + _resources + "\"";
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int code = launch();
    // Fetching the text also ends the capture, so both streams are fetched before anything below
    // can return.
    _output = testing::internal::GetCapturedStderr();
    _report = testing::internal::GetCapturedStdout();

    // Kept for looking at: the gallery folder holds each journey's pictures by language, in order.
    const fs::path gallery = fs::path(JOURNEY_GALLERY_DIR) / _language / _name;
    // Emptied first, so that no picture of an earlier run stays behind. This happens before the
    // exit code is judged: a failed journey still leaves the pictures it took.
    fs::remove_all(gallery);
    if (!_galleryShots.empty()) fs::create_directories(gallery);
    for (size_t i = 0; i < _galleryShots.size(); ++i) {
        const std::string shot = fileOf(_galleryShots[i], ".png");
        // Two digits keep the files in playing order when sorted by name: 01 to 09, then 10. A
        // picture that was not taken leaves a gap in the numbers, so the others keep theirs.
        const std::string number = (i < 9 ? "0" : "") + std::to_string(i + 1);
        if (fs::exists(shot))
            fs::copy_file(shot, gallery / (number + "-" + _galleryShots[i] + ".png"), fs::copy_options::overwrite_existing);
    }
    if (code == _expectedExit) return "";

    std::smatch match;
    static const std::regex failedLine("line ([0-9]+): ([^\n]*)");
    // The first "line N: reason" in the log names the failing step. A run that ended with kExitOk
    // where another code was expected has no failed line to look for and gets the plain message
    // below.
    if (code != DesktopLauncher::kExitOk && std::regex_search(_output, match, failedLine))
        return "journey " + _name + " (" + _language + ") failed in step \"" + stepOfLine(std::stoi(match[1])) +
               "\": " + match[2].str() + "\n" + _output;
    return "journey " + _name + " (" + _language + ") ended with code " + std::to_string(code) + ", not " +
           std::to_string(_expectedExit) + "\n" + _output;
}

std::string Journey::stepOfLine(int line) const {
    for (const Step& step : _steps)
        if (line >= step.firstLine && line <= step.lastLine) return step.name;
    // Reached when no step holds the line, as in a replayed recording, which may have no steps.
    return "?";
}

std::string Journey::fileOf(const std::string& step, const char* extension) const { return _shots + step + extension; }

nlohmann::json Journey::dump(const std::string& step) const {
    std::ifstream in(fileOf(step, ".json"));
    // A step that never dumped reads as an empty stack, so the scene queries find nothing in it
    // instead of throwing; "missing" shows the step's name when a test prints the dump. A dump
    // that is not valid JSON does throw.
    if (!in) return nlohmann::json{{"scenes", nlohmann::json::array()}, {"missing", step}};
    return nlohmann::json::parse(in);
}

SDL_Surface* Journey::screenshot(const std::string& step) const {
    SDL_Surface* loaded = IMG_Load(fileOf(step, ".png").c_str());
    if (!loaded) return nullptr;
    // RGBA32 puts the bytes in the order R, G, B, A on every platform, which meanColour() relies
    // on when it reads four bytes a pixel.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    return rgba;
}

eng::ValueMap Journey::saveFile(const std::string& baseName) const {
    return eng::PropertyList::readDictionary(_data + "com.namakogame.app." + baseName + ".svd");
}

eng::ValueMap Journey::userDefaults() const { return eng::PropertyList::readDictionary(_data + "UserDefault.plist"); }

std::vector<nlohmann::json> Journey::hostLog(const std::string& file) const {
    std::vector<nlohmann::json> entries;
    // A log that does not exist gives no lines and so an empty list, the same as a log without
    // entries.
    std::ifstream in(_data + file);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) entries.push_back(nlohmann::json::parse(line));
    return entries;
}

namespace SceneQuery {

namespace {

// The last scene is the top one. The answer refers into `dump`, which must outlive it; the static
// empty object serves an empty stack, as a reference to a local would dangle.
const nlohmann::json& topNodes(const nlohmann::json& dump) {
    static const nlohmann::json none = nlohmann::json::object();
    return dump["scenes"].empty() ? none : dump["scenes"].back()["nodes"];
}

// Walks parents before children, and a hidden node hides everything below it. `item` is the
// nearest node on the way down, the node itself included, that has an "enabled" value: a picture
// inside a button is thus reported with the button's state.
void collect(const nlohmann::json& node, const std::string& prefix, const nlohmann::json* item,
             std::vector<nlohmann::json>& out) {
    if (!node.value("visible", true)) return;
    if (node.contains("enabled")) item = &node;
    const std::string shown = node.value("shown", "");
    if (!shown.empty() && shown.rfind(prefix, 0) == 0) {
        const nlohmann::json& bounds = node["bounds"];
        const float x = bounds[0].get<float>() + bounds[2].get<float>() * 0.5f;
        const float y = bounds[1].get<float>() + bounds[3].get<float>() * 0.5f;
        // Only the centre counts: bounds of x 300 and width 60 have their centre at 330, beyond
        // the 320 points, and are left out although part of them is in the window. The children
        // are still visited.
        if (x >= 0 && x <= 320 && y >= 0 && y <= 480) {
            nlohmann::json found = node;
            found.erase("children");
            found["center"] = {x, y};
            if (item) found["enabled"] = (*item)["enabled"];
            out.push_back(std::move(found));
        }
    }
    if (node.contains("children"))
        for (const nlohmann::json& child : node["children"]) collect(child, prefix, item, out);
}

// Looks at hidden nodes and those outside the window too, unlike collect(), and wants the whole
// class name.
bool containsClass(const nlohmann::json& node, const std::string& name) {
    if (node.value("class", "") == name) return true;
    if (node.contains("children"))
        for (const nlohmann::json& child : node["children"])
            if (containsClass(child, name)) return true;
    return false;
}

}  // namespace

std::vector<std::string> layers(const nlohmann::json& dump) {
    std::vector<std::string> names;
    for (const nlohmann::json& scene : dump["scenes"]) names.push_back(scene.value("layer", ""));
    return names;
}

std::vector<nlohmann::json> shown(const nlohmann::json& dump, const std::string& prefix) {
    std::vector<nlohmann::json> nodes;
    collect(topNodes(dump), prefix, nullptr, nodes);
    return nodes;
}

bool shows(const nlohmann::json& dump, const std::string& prefix) { return !shown(dump, prefix).empty(); }

std::vector<std::string> labels(const nlohmann::json& dump) {
    std::vector<std::string> texts;
    for (const nlohmann::json& node : shown(dump, ""))
        if (node.value("class", "").find("Label") != std::string::npos) texts.push_back(node["shown"]);
    return texts;
}

bool hasClass(const nlohmann::json& dump, const std::string& className) {
    return containsClass(topNodes(dump), className);
}

}  // namespace SceneQuery

MeanColour meanColour(SDL_Surface* shot, float x, float y, float width, float height) {
    MeanColour mean;
    if (!shot) return mean;
    const float scale = static_cast<float>(shot->w) / 320.0f;
    const int left = static_cast<int>(x * scale), right = static_cast<int>((x + width) * scale);
    // Design points count up from the bottom, pixel rows down from the top. In a 640 by 960 shot
    // the scale is 2, so y 10 with height 20 covers rows 900 up to but not including 940.
    const int top = static_cast<int>(shot->h - (y + height) * scale), bottom = static_cast<int>(shot->h - y * scale);
    long count = 0;
    for (int row = std::max(top, 0); row < std::min(bottom, shot->h); ++row) {
        const auto* pixels = static_cast<const Uint8*>(shot->pixels) + row * shot->pitch;
        for (int column = std::max(left, 0); column < std::min(right, shot->w); ++column) {
            mean.r += pixels[column * 4];
            mean.g += pixels[column * 4 + 1];
            mean.b += pixels[column * 4 + 2];
            ++count;
        }
    }
    // A rectangle wholly outside the picture has no pixels to divide by and stays 0, 0, 0, as does
    // a null shot; a test cannot tell either from black.
    if (count > 0) {
        mean.r /= count;
        mean.g /= count;
        mean.b /= count;
    }
    return mean;
}
