/*
 * Models 2D geometry as small float values that are passed around by copy and share no state. A
 * rectangle is a corner plus a size, and its overlap tests come down to `intersection`, which
 * turns every empty result into the zero rectangle. Matrices move points and boxes, and combine
 * right to left, so the right operand acts first.
 */
#pragma once

#include <algorithm>
#include <cmath>

namespace lunaveil {

struct Point {
    float x = 0;
    float y = 0;

    float length() const { return std::hypot(x, y); }

    friend Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
    friend Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
    friend Point operator*(Point a, float factor) { return {a.x * factor, a.y * factor}; }
    friend bool operator==(Point, Point) = default;
};

struct Size {
    float width = 0;
    float height = 0;

    friend bool operator==(Size, Size) = default;
};

struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    static Rect of(Size size) { return {0, 0, size.width, size.height}; }
    static Rect between(Point min, Point max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }

    float right() const { return x + width; }
    float bottom() const { return y + height; }
    Point topLeft() const { return {x, y}; }
    Point center() const { return {x + width / 2, y + height / 2}; }
    Size size() const { return {width, height}; }
    bool isEmpty() const { return width <= 0 || height <= 0; }

    // The left and top edges belong to the rectangle, the right and bottom ones don't, so a point
    // on the border between two neighbours lies in one of them: {0, 0, 10, 10} contains (0, 0) but
    // not (10, 5).
    bool contains(Point p) const { return p.x >= x && p.y >= y && p.x < right() && p.y < bottom(); }
    // Rectangles that merely touch share no area and do not intersect.
    bool intersects(const Rect& other) const { return !intersection(other).isEmpty(); }
    // Negative amounts shrink the rectangle, and may leave it with a negative size, which
    // `isEmpty` reports.
    Rect inflated(float dx, float dy) const { return {x - dx, y - dy, width + 2 * dx, height + 2 * dy}; }

    Rect intersection(const Rect& other) const
    {
        // Disjoint rectangles give a negative size here: spans 0 to 2 and 5 to 9 have a common
        // width of 2 - 5 = -3.
        const Rect common = between({std::max(x, other.x), std::max(y, other.y)},
                                    {std::min(right(), other.right()), std::min(bottom(), other.bottom())});
        return common.isEmpty() ? Rect{} : common;
    }

    Rect united(const Rect& other) const
    {
        // An empty rectangle still counts with its position: `Rect{}` united with {10, 10, 5, 5}
        // gives {0, 0, 15, 15}.
        return between({std::min(x, other.x), std::min(y, other.y)},
                       {std::max(right(), other.right()), std::max(bottom(), other.bottom())});
    }

    friend bool operator==(const Rect&, const Rect&) = default;
};

/// An affine transform: x' = a x + c y + tx, y' = b x + d y + ty.
struct Matrix {
    float a = 1;
    float b = 0;
    float c = 0;
    float d = 1;
    float tx = 0;
    float ty = 0;

    static Matrix translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static Matrix scaling(float x, float y) { return {x, 0, 0, y, 0, 0}; }

    /// Lays `from`, which must have an area, onto `to`.
    static Matrix mapping(const Rect& from, const Rect& to)
    {
        const float x = to.width / from.width;
        const float y = to.height / from.height;
        // The shift makes up for scaling about the origin. Mapping x from 10..30 onto 0..40 scales
        // by 2 and shifts by 0 - 10 * 2 = -20, so 10 lands on 0 and 30 on 40.
        return {x, 0, 0, y, to.x - from.x * x, to.y - from.y * y};
    }

    Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }

    /// The upright box around the transformed rectangle.
    Rect apply(const Rect& r) const
    {
        // `u` and `v` are the transformed edges leaving the moved corner. Their negative parts
        // pull the box's corner back: mirroring x on {2, 0, 3, 1} moves the corner to -2, `u.x` is
        // -3, and the box starts at -5 with width 3.
        const Point origin = apply(r.topLeft());
        const Point u{a * r.width, b * r.width};
        const Point v{c * r.height, d * r.height};
        return {origin.x + std::min(u.x, 0.f) + std::min(v.x, 0.f), origin.y + std::min(u.y, 0.f) + std::min(v.y, 0.f),
                std::abs(u.x) + std::abs(v.x), std::abs(u.y) + std::abs(v.y)};
    }

    /// A transform that flattens the plane has no inverse; it gives one that maps everything to the origin.
    Matrix inverted() const
    {
        const float det = a * d - b * c;
        if (det == 0)
            return {0, 0, 0, 0, 0, 0};
        return {d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
    }

    /// Applies `inner` first, then `outer`.
    friend Matrix operator*(const Matrix& outer, const Matrix& inner)
    {
        // The inner shift passes through the whole outer transform: scaling by 2 after moving by 3
        // shifts by 6, while the opposite order shifts by 3.
        const Point origin = outer.apply(Point{inner.tx, inner.ty});
        return {outer.a * inner.a + outer.c * inner.b,
                outer.b * inner.a + outer.d * inner.b,
                outer.a * inner.c + outer.c * inner.d,
                outer.b * inner.c + outer.d * inner.d,
                origin.x,
                origin.y};
    }

    friend bool operator==(const Matrix&, const Matrix&) = default;
};

} // namespace lunaveil
