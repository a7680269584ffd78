#pragma once

#include <string>
#include <vector>

#include "ScriptStep.h"

// A headless script: one step a line; blank lines and lines starting with '#' are skipped.
//   wait SECONDS | frames N | tap X Y | drag X1 Y1 X2 Y2 SECONDS | tapnode NAME | back | background |
//   foreground | host EVENT [ARGUMENT] | screenshot FILE.png | dump FILE.json | clock +SECONDS
// File paths are relative to the script's folder unless absolute.
class Script {
public:
    static Script parse(const std::string& text, const std::string& baseFolder);
    static Script load(const std::string& path);

    bool ok() const { return _error.empty(); }
    // "line N: …" for the first bad line, or why the file could not be read.
    const std::string& error() const { return _error; }
    const std::vector<ScriptStep>& steps() const { return _steps; }

private:
    bool parseLine(const std::string& line, int number, const std::string& baseFolder);

    std::vector<ScriptStep> _steps;
    std::string _error;
};
