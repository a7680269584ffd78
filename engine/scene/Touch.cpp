/*
 * Stores touch points in view coordinates and converts them through the director on each read of a
 * window location.
 */
#include "engine/scene/Touch.h"

#include "engine/scene/Director.h"

namespace eng {

Touch::Touch(int id, Vec2 viewLocation) : _id(id), _start(viewLocation), _previous(viewLocation), _point(viewLocation) {}

Vec2 Touch::getLocation() const { return Director::getInstance().convertToGL(_point); }

Vec2 Touch::getPreviousLocation() const { return Director::getInstance().convertToGL(_previous); }

Vec2 Touch::getStartLocation() const { return Director::getInstance().convertToGL(_start); }

void Touch::moveTo(Vec2 viewLocation) {
    // Saved before the overwrite, or getDelta() would be zero after each move.
    _previous = _point;
    _point = viewLocation;
}

}  // namespace eng
