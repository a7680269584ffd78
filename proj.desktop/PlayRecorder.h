#pragma once

#include <cstdio>
#include <string>

#include "RecordingHeader.h"
#include "engine/base/Geometry.h"
#include "engine/platform/sdl/SdlWindowRunner.h"

// Writes a play in the window as a headless script: the header, then every input that reached
// the game and every host answer, each after "frames N" for the steps that ran since the one
// before, and at the end the steps after the last. Points are written exactly (the window puts
// them on a grid a float holds). Each line is flushed as it is written, so a play that crashes
// still leaves its recording.
class PlayRecorder {
public:
    explicit PlayRecorder(const std::string& path);
    ~PlayRecorder();
    PlayRecorder(const PlayRecorder&) = delete;
    PlayRecorder& operator=(const PlayRecorder&) = delete;

    // false when the file could not be made (a log line says why).
    bool start(const RecordingHeader& header);
    void input(eng::SdlWindowRunner::Input input, eng::Vec2 windowPoint, unsigned stepsRun);
    void hostAnswer(const std::string& event, const std::string& argument, unsigned stepsRun);
    void finish(unsigned stepsRun);

private:
    void framesUntil(unsigned stepsRun);
    void writeLine(const std::string& line);

    std::string _path;
    std::FILE* _file = nullptr;
    unsigned _stepsWritten = 0;
};
