/*
 * Counts down by a step fixed in start: 139 to 0 takes 23 frames of 6 and one of 1.
 */
#include "PointCounter.h"

#include <algorithm>

void PointCounter::start(int64_t from, int64_t target) {
    _shown = from;
    _target = target;
    _step = std::max<int64_t>((from - target) / 20, 1);
    _running = true;
}

bool PointCounter::advance() {
    if (!_running) return false;
    _shown = std::max(_shown - _step, _target);
    if (_shown > _target) return false;
    _running = false;
    return true;
}
