/*
 * Turns inputs and host answers into script lines. Both event paths call framesUntil first, which
 * writes the steps gone by since the last written count, so an event lands at the same step on
 * replay. start must come before the events: until the file is open, writeLine drops its lines
 * while the step count still advances.
 */
#include "PlayRecorder.h"

#include <cerrno>
#include <cstring>

#include "engine/base/Log.h"

namespace {

// Shortest text that reads back as the same float.
std::string exact(float value) {
    char text[32];
    // Nine significant digits bring a float back unchanged: 0.1f is written as 0.100000001.
    std::snprintf(text, sizeof text, "%.9g", double(value));
    return text;
}

std::string pointStep(const char* keyword, eng::Vec2 point) {
    return std::string(keyword) + " " + exact(point.x) + " " + exact(point.y);
}

std::string stepOf(eng::SdlWindowRunner::Input input, eng::Vec2 point) {
    using Input = eng::SdlWindowRunner::Input;
    switch (input) {
        case Input::Press:
            return pointStep("press", point);
        case Input::Move:
            return pointStep("move", point);
        case Input::Release:
            return pointStep("release", point);
        case Input::Cancel:
            return pointStep("cancel", point);
        case Input::Back:
            return "back";
        case Input::Background:
            return "background";
        case Input::Foreground:
            return "foreground";
    }
    // Reached for a value with no case above; it ends up as a blank line, which Script skips.
    return "";
}

}  // namespace

PlayRecorder::PlayRecorder(const std::string& path) : _path(path) {}

PlayRecorder::~PlayRecorder() {
    if (_file) std::fclose(_file);
}

bool PlayRecorder::start(const RecordingHeader& header) {
    _file = std::fopen(_path.c_str(), "w");
    if (!_file) {
        eng::log("PlayRecorder: cannot write the recording %s: %s", _path.c_str(), std::strerror(errno));
        return false;
    }
    for (const std::string& line : header.lines()) writeLine(line);
    return true;
}

void PlayRecorder::input(eng::SdlWindowRunner::Input input, eng::Vec2 windowPoint, unsigned stepsRun) {
    framesUntil(stepsRun);
    writeLine(stepOf(input, windowPoint));
}

void PlayRecorder::hostAnswer(const std::string& event, const std::string& argument, unsigned stepsRun) {
    framesUntil(stepsRun);
    writeLine("host " + event + (argument.empty() ? "" : " " + argument));
}

void PlayRecorder::finish(unsigned stepsRun) { framesUntil(stepsRun); }

void PlayRecorder::framesUntil(unsigned stepsRun) {
    // Events in the same frame share one count and follow each other directly: counts 10, 10, 25
    // write "frames 10", two events, then "frames 15". The test also keeps the unsigned
    // subtraction from wrapping.
    if (stepsRun <= _stepsWritten) return;
    writeLine("frames " + std::to_string(stepsRun - _stepsWritten));
    _stepsWritten = stepsRun;
}

void PlayRecorder::writeLine(const std::string& line) {
    if (!_file) return;
    std::fputs((line + "\n").c_str(), _file);
    std::fflush(_file);
}
