#pragma once

#include <optional>
#include <string>
#include <vector>

#include "RecordingHeader.h"
#include "ScriptStep.h"

// A headless script: one step a line; blank lines and lines starting with '#' are skipped.
//   wait SECONDS | frames N | tap X Y | drag X1 Y1 X2 Y2 SECONDS | press X Y | move X Y |
//   release X Y | cancel X Y | tapnode NAME | back | background | foreground |
//   host EVENT [ARGUMENT] | screenshot FILE.png | dump FILE.json | clock +SECONDS
// File paths are relative to the script's folder unless absolute. A script whose first line is
// the recording marker starts with a RecordingHeader (its comment lines up to the first step).
class Script {
public:
    static Script parse(const std::string& text, const std::string& baseFolder);
    static Script load(const std::string& path);

    bool ok() const { return _error.empty(); }
    // "line N: …" for the first bad line, or why the file could not be read.
    const std::string& error() const { return _error; }
    const std::vector<ScriptStep>& steps() const { return _steps; }
    // The header of a recorded play; nothing for other scripts.
    const std::optional<RecordingHeader>& header() const { return _header; }

private:
    bool parseLine(const std::string& line, int number, const std::string& baseFolder);

    std::vector<ScriptStep> _steps;
    std::optional<RecordingHeader> _header;
    std::string _error;
};
