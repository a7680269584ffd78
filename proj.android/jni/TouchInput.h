#pragma once

#include <map>

#include "engine/base/Geometry.h"
#include "engine/base/Object.h"
#include "engine/scene/Touch.h"

// Fingers on the Android surface. Positions arrive in surface pixels (origin top left) and are
// converted to design points: the design area is shown whole, scaled to fit and centred.
class TouchInput {
public:
    void setSurfaceSize(int widthInPixels, int heightInPixels);
    bool hasSurfaceSize() const { return _scale > 0; }

    // Surface pixel to design view point (origin top left of the design area).
    eng::Vec2 toViewPoint(float x, float y) const;

    // Each delivers one touch to the director's touch dispatcher. A finger is known by its id
    // from began until ended or cancelled; moves and ends of an unknown finger are ignored.
    void began(int id, float x, float y);
    void moved(int id, float x, float y);
    void ended(int id, float x, float y);
    void cancelled(int id, float x, float y);

private:
    eng::Touch* find(int id) const;

    std::map<int, eng::RefPtr<eng::Touch>> _touches;
    float _scale = 0;
    eng::Vec2 _offset;
};
