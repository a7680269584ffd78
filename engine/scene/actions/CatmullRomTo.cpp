/*
 * Builds cardinal splines of a fixed tension; the inherited update does the moving.
 */
#include "engine/scene/actions/CatmullRomTo.h"

#include "engine/base/Log.h"

namespace eng {

RefPtr<CatmullRomTo> CatmullRomTo::create(float duration, const std::vector<Vec2>& points) {
    // The inherited update needs at least one point to place the node.
    if (points.empty()) {
        log("CatmullRomTo::create: no control points");
        return nullptr;
    }
    return RefPtr<CatmullRomTo>(new CatmullRomTo(duration, points));
}

CatmullRomTo::CatmullRomTo(float duration, const std::vector<Vec2>& points) : CardinalSplineTo(duration, points, 0.5f) {}

// Overridden, like reverse(), because the inherited version would create a plain CardinalSplineTo.
RefPtr<Action> CatmullRomTo::clone() const { return create(_duration, _points); }

RefPtr<FiniteTimeAction> CatmullRomTo::reverse() const {
    return create(_duration, std::vector<Vec2>(_points.rbegin(), _points.rend()));
}

}  // namespace eng
