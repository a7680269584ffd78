#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Application.h"

// What the desktop runner was asked to do, after the command line and the environment were read.
struct DesktopOptions {
    std::string dataDir;
    eng::LanguageType language = eng::LanguageType::Japanese;
    // --lang was given (else the language came from the locale).
    bool languageGiven = false;
    float scale = 1.5f;
    std::optional<uint32_t> seed;
    bool amazon = false;
    std::string resourcesDir;
    bool headless = false;
    // Headless: draw every frame through the software backend (--draw-frames).
    bool drawEveryFrame = false;
    // Headless: one line a frame with its update time and screens goes here (FrameTimeLog).
    std::string frameTimesPath;
    std::string scriptPath;
    // Window: what the player does is written here as a script (PlayRecorder).
    std::string recordPath;
    // Headless: the random player plays this much game time instead of a script (Monkey).
    std::optional<float> monkeySeconds;
    // Put into the data folder before launch, in order (DesktopPresets).
    std::vector<std::pair<std::string, std::string>> settingValues;
    std::vector<std::pair<int, int>> zukanCounts;
    std::vector<std::pair<int, int>> voiceStates;
    // Start of the simulated wall clock (seconds since the epoch); headless runs without one
    // start it at the system's time.
    std::optional<int64_t> clockStart;
    // The first frame replaces the splash by the help pages (--open help).
    bool openHelp = false;
};
