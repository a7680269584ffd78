/*
 * Answers with the system time or with a count of microseconds that simulate() sets and advance()
 * moves; localNow() and today() build on now() and so follow the same source.
 */
#include "WallClock.h"

#include <cmath>

namespace {

bool simulated = false;
int64_t simulatedMicros = 0;

constexpr int64_t kMicrosPerSecond = 1000000;

}  // namespace

timeval WallClock::now() {
    timeval time{};
    if (!simulated) {
        gettimeofday(&time, nullptr);
        return time;
    }
    // 1500000 microseconds split into 1 second and 500000 microseconds.
    time.tv_sec = static_cast<time_t>(simulatedMicros / kMicrosPerSecond);
    time.tv_usec = static_cast<suseconds_t>(simulatedMicros % kMicrosPerSecond);
    return time;
}

std::tm WallClock::localNow() {
    const time_t seconds = now().tv_sec;
    std::tm parts{};
    localtime_r(&seconds, &parts);
    return parts;
}

int WallClock::today() {
    const std::tm parts = localNow();
    // tm_year counts from 1900 and tm_mon from 0, so 124, 2 and 7 give 20240307.
    return (parts.tm_year + 1900) * 10000 + (parts.tm_mon + 1) * 100 + parts.tm_mday;
}

void WallClock::simulate(int64_t epochSeconds) {
    simulated = true;
    simulatedMicros = epochSeconds * kMicrosPerSecond;
}

void WallClock::advance(double seconds) {
    // Written as !(seconds > 0) so that NaN is turned away too.
    if (!simulated || !(seconds > 0) || !std::isfinite(seconds)) return;
    simulatedMicros += static_cast<int64_t>(std::llround(seconds * kMicrosPerSecond));
}

void WallClock::useSystemClock() { simulated = false; }

bool WallClock::isSimulated() { return simulated; }
