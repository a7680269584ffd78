#pragma once

#include <SDL.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "GameTestEnvironment.h"
#include "engine/base/Value.h"
#include "engine/scene/Application.h"

// A player's journey through the real game: one run of the desktop program on a fresh data folder
// and the generated pack, headless on named steps of a script unless it plays in the window or
// replays a recording. Every step ends with a dump of the scene stack (read back with dump(step))
// and, when asked, a screenshot that also goes to the gallery folder
// (build/gallery/<language>/<journey>/). In a step's script "{ch}" stands for the language's
// picture suffix ("_ch" in Chinese, nothing in Japanese). Every test that runs the desktop
// program on the game runs it through a Journey.
class Journey {
public:
    enum class Shot { None, Take };
    using Game = std::function<std::unique_ptr<eng::Application>()>;

    Journey(std::string name, std::string language);

    // Options given to the program (presets, Amazon build …). They come after the journey's own
    // (seed 7, the language, the clock from 2027-01-01 10:00), so a seed, language or clock given
    // here wins.
    Journey& with(std::vector<std::string> options);
    // Plays in the window (SDL's dummy video driver under the tests) instead of headless; such a
    // journey has no steps: its game drives the play (see playing()).
    Journey& inWindow();
    // The application run in place of the game alone, e.g. one that wraps the game and pushes a
    // player's input.
    Journey& playing(Game game);
    // Replays a recording headless: its header gives the seed, language, clock and presets.
    Journey& replaying(std::string recording);
    // The exit code the program must end with (by default DesktopLauncher::kExitOk).
    Journey& endsWith(int exitCode);
    Journey& step(const std::string& name, const std::string& script, Shot shot = Shot::None);
    // A last step after which the game may have ended: nothing is dumped.
    Journey& last(const std::string& name, const std::string& script);

    // Plays the journey with its output captured; "" when it ended with the expected code, else
    // the step that failed and why, or the code it ended with (with the game's log).
    std::string play();
    // Runs the program once, its output not captured, and answers its exit code: for a test that
    // runs the journey in a child process of its own.
    int launch();

    int exitCode() const { return _exitCode; }
    const std::string& language() const { return _language; }
    bool chinese() const { return _language == "zh"; }
    // Japanese or Chinese, by the journey's language.
    std::string text(const std::string& japanese, const std::string& inChinese) const {
        return chinese() ? inChinese : japanese;
    }
    // What the program wrote to the error stream (its log) and to the standard output (reports).
    const std::string& output() const { return _output; }
    const std::string& report() const { return _report; }
    const std::string& dataFolder() const { return _data; }
    GameTestEnvironment& environment() { return _environment; }

    nlohmann::json dump(const std::string& step) const;
    // The screenshot of a step, as RGBA pixels (free with SDL_FreeSurface); none when missing.
    SDL_Surface* screenshot(const std::string& step) const;
    // Where a step's dump (".json") or screenshot (".png") is written.
    std::string fileOf(const std::string& step, const char* extension) const;
    eng::ValueMap saveFile(const std::string& baseName) const;
    eng::ValueMap userDefaults() const;
    // The JSON lines of a host log in the data folder.
    std::vector<nlohmann::json> hostLog(const std::string& file) const;

private:
    struct Step {
        std::string name;
        int firstLine = 0;
        int lastLine = 0;
    };
    void add(const std::string& name, std::string body);
    std::string stepOfLine(int line) const;
    std::vector<std::string> arguments() const;

    GameTestEnvironment _environment;
    std::string _name, _language, _data, _shots, _resources, _script, _scriptPath, _recording, _output, _report;
    std::vector<std::string> _options;
    Game _game;
    bool _window = false;
    int _expectedExit = 0;
    int _exitCode = -1;
    std::vector<Step> _steps;
    std::vector<std::string> _galleryShots;
    int _lines = 0;
};

// Queries on a dump of the scene stack.
namespace SceneQuery {

// The layer class of every scene on the stack, bottom first.
std::vector<std::string> layers(const nlohmann::json& dump);
// The nodes of the top scene that are shown (they and their parents visible), show a picture, frame
// or text beginning with `prefix` and have their centre inside the window.
std::vector<nlohmann::json> shown(const nlohmann::json& dump, const std::string& prefix);
bool shows(const nlohmann::json& dump, const std::string& prefix);
// The texts shown by the top scene's labels (their "shown" value), in drawing order.
std::vector<std::string> labels(const nlohmann::json& dump);
bool hasClass(const nlohmann::json& dump, const std::string& className);

}  // namespace SceneQuery

// The mean colour of a window rectangle (design points, origin bottom left) of a screenshot.
struct MeanColour {
    double r = 0, g = 0, b = 0;
};
MeanColour meanColour(SDL_Surface* shot, float x, float y, float width, float height);
