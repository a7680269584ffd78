/*
 * Fixes the tension of a cardinal spline and redefines just the functions that create new actions.
 */
#pragma once

#include "engine/scene/actions/CardinalSplineTo.h"

namespace eng {

// The cardinal spline with tension 0.5.
class CatmullRomTo : public CardinalSplineTo {
public:
    // Returns nullptr when points is empty.
    static RefPtr<CatmullRomTo> create(float duration, const std::vector<Vec2>& points);
    RefPtr<Action> clone() const override;
    RefPtr<FiniteTimeAction> reverse() const override;

protected:
    CatmullRomTo(float duration, const std::vector<Vec2>& points);
};

}  // namespace eng
