#pragma once

#include "engine/scene/actions/Action.h"

namespace eng {

// Turns the node as an orbiting camera sees it: the z angle (about the vertical axis) and the
// x angle (about the horizontal axis) go from their start by their deltas, in degrees
// (Node::setOrbitAngles). The radius only sets the camera's distance, which a flat drawing
// does not show.
class OrbitCamera : public ActionInterval {
public:
    static RefPtr<OrbitCamera> create(float duration, float radius, float deltaRadius, float angleZ, float deltaAngleZ,
                                      float angleX, float deltaAngleX);
    RefPtr<Action> clone() const override;
    RefPtr<FiniteTimeAction> reverse() const override;
    void update(float t) override;

    float getRadius() const { return _radius; }
    float getDeltaRadius() const { return _deltaRadius; }

protected:
    OrbitCamera(float duration, float radius, float deltaRadius, float angleZ, float deltaAngleZ, float angleX,
                float deltaAngleX);
    float _radius, _deltaRadius;
    float _angleZ, _deltaAngleZ;
    float _angleX, _deltaAngleX;
};

}  // namespace eng
