#pragma once

#include "platform/base/Geometry.h"

#include <string>
#include <string_view>
#include <vector>

namespace lunaveil::content {

/// A smooth line through given points, such as a road or a shore.
class Curve {
public:
    struct Station {
        Point position;
        /// Degrees, clockwise from the x axis.
        double heading;
    };

    /// Reads "x y, x y, ...", which a last "Z" closes. Throws Mistake.
    static Curve parse(std::string_view text);

    std::string pathData() const;
    /// How far the point is from the line; negative inside a closed one.
    double gap(Point point) const;
    /// Places at equal distances along the line, the first at its start.
    std::vector<Station> stations(double step) const;

private:
    /// The line as short straight pieces. A closed one ends on its first vertex.
    std::vector<Point> _vertices;
    bool _closed = false;
};

} // namespace lunaveil::content
