/*
 * Sweeps a node's two orbit angles evenly from given start values by given deltas, keeping no
 * state of its own between updates.
 */
#include "engine/scene/actions/OrbitCamera.h"

#include "engine/scene/Node.h"

namespace eng {

RefPtr<OrbitCamera> OrbitCamera::create(float duration, float radius, float deltaRadius, float angleZ,
                                        float deltaAngleZ, float angleX, float deltaAngleX) {
    return RefPtr<OrbitCamera>(
        new OrbitCamera(duration, radius, deltaRadius, angleZ, deltaAngleZ, angleX, deltaAngleX));
}

OrbitCamera::OrbitCamera(float duration, float radius, float deltaRadius, float angleZ, float deltaAngleZ,
                         float angleX, float deltaAngleX)
    : ActionInterval(duration),
      _radius(radius),
      _deltaRadius(deltaRadius),
      _angleZ(angleZ),
      _deltaAngleZ(deltaAngleZ),
      _angleX(angleX),
      _deltaAngleX(deltaAngleX) {}

RefPtr<Action> OrbitCamera::clone() const {
    return create(_duration, _radius, _deltaRadius, _angleZ, _deltaAngleZ, _angleX, _deltaAngleX);
}

// Starts where the forward run ends and goes back: a z angle of 30 with a delta of 60 becomes 90
// with a delta of -60.
RefPtr<FiniteTimeAction> OrbitCamera::reverse() const {
    return create(_duration, _radius + _deltaRadius, -_deltaRadius, _angleZ + _deltaAngleZ, -_deltaAngleZ,
                  _angleX + _deltaAngleX, -_deltaAngleX);
}

// The angles start from the stored values, not from the node's present ones, so a node turned
// otherwise jumps to them at t = 0.
void OrbitCamera::update(float t) {
    if (_target) _target->setOrbitAngles(_angleZ + _deltaAngleZ * t, _angleX + _deltaAngleX * t);
}

}  // namespace eng
