#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/scene/Application.h"

// What the desktop runner was asked to do, after the command line and the environment were read.
struct DesktopOptions {
    std::string dataDir;
    eng::LanguageType language = eng::LanguageType::Japanese;
    float scale = 1.5f;
    std::optional<uint32_t> seed;
    bool amazon = false;
    std::string resourcesDir;
    bool headless = false;
    std::string scriptPath;
};
