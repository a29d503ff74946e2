#include "core/utils/MathUtil.h"

#include "platform/base/Loop.h"

#include <fmt/format.h>

namespace lunaveil {

namespace {

constexpr double PI = MathUtil::TWO_PI / 2;

double draw()
{
    return Loop::current().random().next();
}

double unwrap(double angle, double turn)
{
    angle = std::fmod(angle, turn);
    if (angle > turn / 2)
        return angle - turn;
    return angle < -turn / 2 ? angle + turn : angle;
}

Point pointAt(double x, double y)
{
    return {static_cast<float>(x), static_cast<float>(y)};
}

} // namespace

double MathUtil::radiansToDegrees(double angle)
{
    return std::isnan(angle) ? 0 : angle * 180 / PI;
}

double MathUtil::degreesToRadians(double angle)
{
    return std::isnan(angle) ? 0 : angle * PI / 180;
}

double MathUtil::unwrapRadian(double r)
{
    return unwrap(r, TWO_PI);
}

double MathUtil::unwrapDegrees(double d)
{
    return unwrap(d, 360);
}

double MathUtil::roundNumber(double value, int decimals, std::string_view roundType)
{
    const double factor = std::pow(10.0, decimals);
    if (roundType == ROUND_FLOOR)
        return std::floor(value * factor) / factor;
    if (roundType == ROUND_CEIL)
        return std::ceil(value * factor) / factor;
    if (roundType == ROUND_ROUND)
        return std::floor(value * factor + 0.5) / factor;
    return value;
}

MathUtil::Polar MathUtil::toPolar(Point point, bool angleInRadians)
{
    const double angle = std::atan(static_cast<double>(point.y) / point.x);
    return {length(point.x, point.y), angleInRadians ? angle : radiansToDegrees(angle)};
}

Point MathUtil::toCartesian(Polar polar, bool angleInRadians)
{
    const double angle = angleInRadians ? polar.q : degreesToRadians(polar.q);
    return pointAt(polar.r * std::cos(angle), polar.r * std::sin(angle));
}

int MathUtil::randomInt(int min, int max)
{
    return static_cast<int>(std::floor(randomNumber(min, max + 1.0)));
}

double MathUtil::randomNumber(double min, double max)
{
    return draw() * (max - min) + min;
}

Point MathUtil::randomPositionRectangle(const Rect& rectangle, double padding)
{
    const double x = rectangle.x + randomNumber(padding, rectangle.width);
    const double y = rectangle.y + randomNumber(padding, rectangle.height);
    return pointAt(x, y);
}

Point MathUtil::randomPositionCircle(Point centre, double radius, bool disc, std::pair<double, double> angleInterval)
{
    const double angle = randomNumber(angleInterval.first, angleInterval.second);
    const double distance = disc ? randomNumber(0, radius) : radius;
    return centre + toCartesian({distance, angle});
}

Point MathUtil::randomPositionLine(Point p1, Point p2, std::optional<double> percent)
{
    return p1 + (p2 - p1) * static_cast<float>(percent ? *percent : draw());
}

bool MathUtil::flipCoin(double trueChance)
{
    return draw() <= trueChance;
}

std::string MathUtil::toHex(uint32_t n, bool bigEndian)
{
    std::string digits;
    for (int byte = 0; byte < 4; ++byte)
        digits += fmt::format("{:02x}", n >> 8 * (bigEndian ? 3 - byte : byte) & 0xFF);
    return digits;
}

} // namespace lunaveil
