/*
 * Moves a node through a list of points, giving each segment between neighbours an equal share of
 * the time, however long it is.
 */
#include "engine/scene/actions/CardinalSplineTo.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace eng {

RefPtr<CardinalSplineTo> CardinalSplineTo::create(float duration, const std::vector<Vec2>& points, float tension) {
    if (points.empty()) {
        log("CardinalSplineTo::create: no control points");
        return nullptr;
    }
    return RefPtr<CardinalSplineTo>(new CardinalSplineTo(duration, points, tension));
}

CardinalSplineTo::CardinalSplineTo(float duration, const std::vector<Vec2>& points, float tension)
    : ActionInterval(duration), _points(points), _tension(tension) {}

RefPtr<Action> CardinalSplineTo::clone() const { return create(_duration, _points, _tension); }

RefPtr<FiniteTimeAction> CardinalSplineTo::reverse() const {
    return create(_duration, std::vector<Vec2>(_points.rbegin(), _points.rend()), _tension);
}

// The four weights add up to 1. At t = 0 only p1 counts and at t = 1 only p2, so segments join
// without a gap. With tension 0 and t = 0.5 they are -0.0625, 0.5625, 0.5625 and -0.0625.
Vec2 CardinalSplineTo::splineAt(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, float tension, float t) {
    float t2 = t * t;
    float t3 = t2 * t;
    float s = (1 - tension) / 2;
    float b1 = s * (-t3 + 2 * t2 - t);
    float b2 = s * (-t3 + t2) + (2 * t3 - 3 * t2 + 1);
    float b3 = s * (t3 - 2 * t2 + t) + (-2 * t3 + 3 * t2);
    float b4 = s * (t3 - t2);
    return p0 * b1 + p1 * b2 + p2 * b3 + p3 * b4;
}

void CardinalSplineTo::update(float t) {
    if (!_target) return;
    int last = static_cast<int>(_points.size()) - 1;
    // A single point has no segment, and the division below would be by zero.
    if (last == 0) {
        _target->setPosition(_points[0]);
        return;
    }
    // Segment p runs from point p to point p + 1; the ends repeat the first and last points.
    float segmentLength = 1.0f / last;
    // With five points and t = 0.6, segments last 0.25, so p is 2 and local is 0.4. At t = 1 the
    // last segment is kept, with local 1.
    int p = t >= 1 ? last - 1 : std::min(last - 1, static_cast<int>(t / segmentLength));
    float local = std::clamp((t - segmentLength * p) / segmentLength, 0.0f, 1.0f);
    auto at = [&](int i) { return _points[std::clamp(i, 0, last)]; };
    _target->setPosition(splineAt(at(p - 1), at(p), at(p + 1), at(p + 2), _tension, local));
}

}  // namespace eng
