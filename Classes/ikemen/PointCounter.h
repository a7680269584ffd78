#pragma once

#include <cstdint>

// A number that runs down to a target on screen, one step a frame: the step is a twentieth of
// the distance at the start (at least 1), the value never passes the target and reads 0 while it
// is not positive. Values are 64-bit so that no stored number can overflow the arithmetic.
class PointCounter {
public:
    // Starts running from `from` to `target`.
    void start(int64_t from, int64_t target);
    // One frame; true on the frame the target is reached.
    bool advance();
    bool isRunning() const { return _running; }
    // What the counter shows now.
    int64_t shown() const { return _shown > 0 ? _shown : 0; }

private:
    int64_t _shown = 0;
    int64_t _target = 0;
    int64_t _step = 1;
    bool _running = false;
};
