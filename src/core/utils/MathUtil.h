#pragma once

#include "platform/base/Geometry.h"
#include "platform/base/Value.h"

#include <optional>

namespace lunaveil {

/// Clamping, rounding, angles, and random numbers and places from the loop's generator.
class MathUtil {
public:
    static constexpr double TWO_PI = 6.283185307179586;
    static constexpr std::string_view ROUND_FLOOR = "floor";
    static constexpr std::string_view ROUND_CEIL = "ceil";
    static constexpr std::string_view ROUND_ROUND = "round";

    struct Polar {
        double r = 0;
        double q = 0;
    };

    static int signum(double n) { return (n > 0) - (n < 0); }

    template <class T>
    static double sum(const std::vector<T>& list)
    {
        double total = 0;
        for (const T& element : list)
            total += Value(element).toReal();
        return total;
    }

    template <class T>
    static double average(const std::vector<T>& list)
    {
        return list.empty() ? NAN : sum(list) / static_cast<double>(list.size());
    }

    /// Both give 0 for NaN.
    static double radiansToDegrees(double angle);
    static double degreesToRadians(double angle);
    /// Into half a turn either way.
    static double unwrapRadian(double r);
    static double unwrapDegrees(double d);

    static double clampNumber(double v, double min = 0, double max = 1) { return v < min ? min : v > max ? max : v; }
    /// "round" takes halves upward; an unknown type leaves the value as it is.
    static double roundNumber(double value, int decimals = 2, std::string_view roundType = ROUND_FLOOR);

    static double length(double x, double y) { return std::hypot(x, y); }
    /// The angle lies within a quarter turn either way: the point's quadrant is not kept.
    static Polar toPolar(Point point, bool angleInRadians = false);
    static Point toCartesian(Polar polar, bool angleInRadians = false);

    /// Both ends are included.
    static int randomInt(int min, int max);
    /// `max` is excluded.
    static double randomNumber(double min, double max);
    /// The padding moves in the left and top edges only.
    static Point randomPositionRectangle(const Rect& rectangle, double padding = 0);
    /// Points on a disc gather toward its centre. The interval is in degrees.
    static Point randomPositionCircle(Point centre, double radius, bool disc = false,
                                      std::pair<double, double> angleInterval = {0, 360});
    static Point randomPositionLine(Point p1, Point p2, std::optional<double> percent = {});
    static bool flipCoin(double trueChance = 0.5);

    static std::string toHex(uint32_t n, bool bigEndian = false);
};

} // namespace lunaveil
