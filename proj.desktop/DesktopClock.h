#pragma once

#include <cstdint>

#include "engine/base/Object.h"

// The simulated wall clock of a desktop run, while this object lives: it starts at the given
// moment and moves on 1/60 s with every frame the game runs (not while the game is in the
// background, when no frame runs); a script's "clock +SECONDS" moves it further. Afterwards the
// game reads the system clock again.
class DesktopClock {
public:
    static constexpr double kFrameSeconds = 1.0 / 60;

    explicit DesktopClock(int64_t startEpochSeconds);
    ~DesktopClock();
    DesktopClock(const DesktopClock&) = delete;
    DesktopClock& operator=(const DesktopClock&) = delete;

private:
    eng::RefPtr<eng::Object> _ticker;
};
