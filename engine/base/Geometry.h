/*
 * Gives small 2D value types for points, extents, rectangles, affine transforms and colours,
 * copied by value and sharing no state. A rectangle is a point plus an extent, and its edges are
 * worked out on demand. A transform maps points, combines with another transform, can be inverted,
 * and bounds a rectangle by mapping its corners. Equality compares the floats exactly, with no
 * tolerance.
 */
#pragma once

#include <cmath>
#include <cstdint>

namespace eng {

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    constexpr bool operator==(const Vec2&) const = default;

    float length() const { return std::sqrt(x * x + y * y); }
    float distance(Vec2 o) const { return (*this - o).length(); }
};

struct Size {
    float width = 0, height = 0;
    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr Size operator*(float s) const { return {width * s, height * s}; }
    constexpr Size operator/(float s) const { return {width / s, height / s}; }
    constexpr bool operator==(const Size&) const = default;
};

// The edges are derived from origin and size, so changing the origin moves the whole rectangle.
// The max edges lie beyond the min edges only while the size is not negative.
struct Rect {
    Vec2 origin;
    Size size;
    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(Vec2 o, Size s) : origin(o), size(s) {}

    constexpr float getMinX() const { return origin.x; }
    constexpr float getMaxX() const { return origin.x + size.width; }
    constexpr float getMidX() const { return origin.x + size.width * 0.5f; }
    constexpr float getMinY() const { return origin.y; }
    constexpr float getMaxY() const { return origin.y + size.height; }
    constexpr float getMidY() const { return origin.y + size.height * 0.5f; }

    // Edges included, as touch hit tests expect.
    constexpr bool containsPoint(Vec2 p) const {
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    // Tests for a gap on either axis and negates the result. Rectangles that merely touch do
    // intersect: x spans 0 to 10 and 10 to 15 give 10 < 10, which is false, so no gap is found.
    constexpr bool intersectsRect(const Rect& r) const {
        return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
                 r.getMaxY() < getMinY());
    }
    constexpr bool equals(const Rect& r) const { return origin == r.origin && size == r.size; }
    constexpr bool operator==(const Rect&) const = default;
};

// 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct AffineTransform {
    // The defaults form the identity, so an empty initializer leaves points where they are.
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static constexpr AffineTransform identity() { return {}; }

    constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // this ∘ inner: first inner, then this.
    constexpr AffineTransform concat(const AffineTransform& inner) const {
        // The values go in the member order a, b, c, d, tx, ty. With a move by (10, 0) as this and
        // a scale by 2 as inner, the result has a = d = 2 and tx = 10, so (1, 1) maps to (12, 2).
        return {a * inner.a + c * inner.b,   b * inner.a + d * inner.b,   a * inner.c + c * inner.d,
                b * inner.c + d * inner.d,   a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
    }
    AffineTransform inverse() const {
        float det = a * d - b * c;
        // A zero determinant means the plane is flattened and no inverse exists; the identity is
        // returned instead of dividing by zero.
        if (det == 0) return {};
        float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        // The translation is passed through the inverted linear part and negated. For scale 2 and
        // tx 10, ia is 0.5 and the new tx is -5, so 12 goes back to 1.
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    // Axis-aligned bounds of a transformed rectangle.
    Rect applyToRect(const Rect& r) const;
};

struct Color3B {
    uint8_t r = 255, g = 255, b = 255;
    constexpr bool operator==(const Color3B&) const = default;
    static constexpr Color3B white() { return {255, 255, 255}; }
    static constexpr Color3B black() { return {0, 0, 0}; }
};

struct Color4B {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr bool operator==(const Color4B&) const = default;
};

struct Color4F {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color4F&) const = default;
};

// All four corners are mapped because a rotation can make any of them the extreme one. A quarter
// turn (a = 0, b = 1, c = -1, d = 0) takes {0, 0, 4, 2} to {-2, 0, 2, 4}.
inline Rect AffineTransform::applyToRect(const Rect& r) const {
    Vec2 p[4] = {apply({r.getMinX(), r.getMinY()}), apply({r.getMaxX(), r.getMinY()}),
                 apply({r.getMinX(), r.getMaxY()}), apply({r.getMaxX(), r.getMaxY()})};
    // Starting from a real corner, not from zero, keeps the bounds from stretching to the
    // coordinate origin.
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const Vec2& q : p) {
        minX = std::fmin(minX, q.x);
        maxX = std::fmax(maxX, q.x);
        minY = std::fmin(minY, q.y);
        maxY = std::fmax(maxY, q.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace eng
