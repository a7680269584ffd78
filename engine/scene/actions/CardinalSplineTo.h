#pragma once

#include <vector>

#include "engine/base/Geometry.h"
#include "engine/scene/actions/Action.h"

namespace eng {

// Moves the node along a cardinal spline through the control points (parent coordinates); the
// path passes through every point. Tension 0 gives the roundest curve, 1 straight segments
// (CatmullRomTo uses 0.5).
class CardinalSplineTo : public ActionInterval {
public:
    static RefPtr<CardinalSplineTo> create(float duration, const std::vector<Vec2>& points, float tension);
    RefPtr<Action> clone() const override;
    RefPtr<FiniteTimeAction> reverse() const override;
    void update(float t) override;

    const std::vector<Vec2>& getPoints() const { return _points; }
    float getTension() const { return _tension; }
    // The point of the spline segment from p1 to p2 at local progress t (0 … 1).
    static Vec2 splineAt(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, float tension, float t);

protected:
    CardinalSplineTo(float duration, const std::vector<Vec2>& points, float tension);
    std::vector<Vec2> _points;
    float _tension;
};

}  // namespace eng
