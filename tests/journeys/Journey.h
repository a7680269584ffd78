#pragma once

#include <SDL.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "GameTestEnvironment.h"
#include "engine/base/Value.h"

// A player's journey through the real game: named steps of a headless script played in one run of
// the desktop program on a fresh data folder and the generated pack. Every step ends with a dump
// of the scene stack (read back with dump(step)) and, when asked, a screenshot that also goes to
// the gallery folder (build/gallery/<language>/<journey>/). In a step's script "{ch}" stands for the
// language's picture suffix ("_ch" in Chinese, nothing in Japanese).
class Journey {
public:
    enum class Shot { None, Take };

    Journey(std::string name, std::string language);

    // Options given to the program before launch (presets, clock, Amazon build …).
    Journey& with(std::vector<std::string> options);
    Journey& step(const std::string& name, const std::string& script, Shot shot = Shot::None);
    // A last step after which the game may have ended: nothing is dumped.
    Journey& last(const std::string& name, const std::string& script);

    // Plays every step; "" when all ran, else the step that failed and why (with the game's log).
    std::string play();

    const std::string& language() const { return _language; }
    bool chinese() const { return _language == "zh"; }
    // Japanese or Chinese, by the journey's language.
    std::string text(const std::string& japanese, const std::string& inChinese) const {
        return chinese() ? inChinese : japanese;
    }
    const std::string& output() const { return _output; }
    const std::string& dataFolder() const { return _data; }

    nlohmann::json dump(const std::string& step) const;
    // The screenshot of a step, as RGBA pixels (free with SDL_FreeSurface); none when missing.
    SDL_Surface* screenshot(const std::string& step) const;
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
    std::string fileOf(const std::string& step, const char* extension) const;

    GameTestEnvironment _environment;
    std::string _name, _language, _data, _shots, _resources, _script, _output;
    std::vector<std::string> _options;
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
