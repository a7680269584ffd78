#pragma once

#include <cstdio>
#include <string>

#include "engine/platform/headless/HeadlessRunner.h"

// Writes one line a frame of a headless run (--frame-times FILE): the frame's number, its update
// time in milliseconds (the input given before it and the main loop's step), the part of it the
// main thread ran on a processor, and the screens on the scene stack, bottom first, with the
// transition that is running, if any:
//   120	0.412	0.398	TitleLayer
//   121	24.870	3.120	HuntLayer | eng::TransitionFade
// The screens are read after the time was taken, so writing the line costs the frame nothing.
// While it is written, frames run 1/60 s of real time apart, as in a window, so that what the
// loader threads decode between frames is as far along as it would be for a player.
class FrameTimeLog {
public:
    explicit FrameTimeLog(const std::string& path);
    ~FrameTimeLog();
    FrameTimeLog(const FrameTimeLog&) = delete;
    FrameTimeLog& operator=(const FrameTimeLog&) = delete;

    // false when the file could not be opened (the caller says so).
    bool isOpen() const { return _file != nullptr; }
    void record(const eng::HeadlessRunner::FrameTime& update);

    // The layer classes of the scene stack, bottom first, and " | " the running transition.
    static std::string screens();

private:
    std::FILE* _file = nullptr;
    unsigned _frame = 0;
};
