#pragma once

#include <sys/time.h>

#include <cstdint>
#include <ctime>

// The game's one reading of the wall clock (dates, time away, once-a-day rules). It is the
// system's clock unless a simulated one is started: the desktop program and the tests start it
// at a chosen moment and move it forward (with the frames and by script steps), so that "30 s
// away" or "the next day" can be played.
class WallClock {
public:
    static timeval now();
    // Local calendar time of now().
    static std::tm localNow();
    // Today in local time as year × 10000 + month × 100 + day.
    static int today();

    // Starts the simulated clock at the given seconds since the epoch.
    static void simulate(int64_t epochSeconds);
    // Moves the simulated clock forward (ignored for the system clock and for negative spans).
    static void advance(double seconds);
    static void useSystemClock();
    static bool isSimulated();
};
