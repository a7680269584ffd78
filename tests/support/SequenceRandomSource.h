#pragma once

#include <vector>

#include "core/RandomSource.h"

// Replays the given raw values in order, from the start again after the last (exact thresholds).
class SequenceRandomSource : public RandomSource {
public:
    explicit SequenceRandomSource(std::vector<uint32_t> values) : _values(std::move(values)) {}
    uint32_t next() override {
        uint32_t value = _values[_position];
        _position = (_position + 1) % _values.size();
        ++_draws;
        return value;
    }
    size_t draws() const { return _draws; }

    // A raw value that GSUtil::getRandInt(low, high) turns into value (the middle of its bucket).
    static uint32_t rawFor(int value, int low, int high) {
        double span = static_cast<double>(high) - low + 1;
        return static_cast<uint32_t>((value - low + 0.5) / span * 4294967296.0);
    }

private:
    std::vector<uint32_t> _values;
    size_t _position = 0;
    size_t _draws = 0;
};
