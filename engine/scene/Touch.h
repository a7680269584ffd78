#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Object.h"

namespace eng {

// One finger. Locations are in design points: "view" coordinates have their origin at the top
// left of the design area, window (GL) coordinates at the bottom left.
class Touch : public Object {
public:
    Touch(int id, Vec2 viewLocation);

    int getId() const { return _id; }
    Vec2 getLocation() const;          // window coordinates, origin bottom left
    Vec2 getPreviousLocation() const;  // window coordinates
    Vec2 getStartLocation() const;     // window coordinates
    Vec2 getLocationInView() const { return _point; }
    Vec2 getPreviousLocationInView() const { return _previous; }
    Vec2 getStartLocationInView() const { return _start; }
    Vec2 getDelta() const { return getLocation() - getPreviousLocation(); }

    void moveTo(Vec2 viewLocation);

private:
    int _id;
    Vec2 _start, _previous, _point;
};

}  // namespace eng
