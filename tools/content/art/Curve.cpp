/*
 * Turns a list of points into a smooth line, kept as short straight pieces, and measures along and
 * around it. parse() does the spline work once; pathData(), gap() and stations() then walk the
 * same vertices, so what is drawn and what is measured agree. gap() relies on parse() having
 * stored at least one vertex.
 */
#include "content/art/Curve.h"

#include "content/Sources.h"
#include "content/art/Angles.h"
#include "content/art/Term.h"

#include <algorithm>
#include <fmt/format.h>

namespace lunaveil::content {

namespace {

constexpr int PIECES_PER_SPAN = 16;

/// The Catmull-Rom spline from `from` to `to`.
Point between(Point before, Point from, Point to, Point after, float share)
{
    const float rest = 1 - share;
    // Control points of the equivalent cubic Bezier. Taking a sixth of the chord between the
    // neighbours gives the two spans that meet at a point the same direction there, so no corner
    // shows.
    const Point leaving = from + (to - before) * (1 / 6.f);
    const Point arriving = to - (after - from) * (1 / 6.f);
    return from * (rest * rest * rest) + leaving * (3 * rest * rest * share) + arriving * (3 * rest * share * share) +
           to * (share * share * share);
}

float distanceToPiece(Point point, Point from, Point to)
{
    const Point piece = to - from;
    const Point offset = point - from;
    const float square = piece.x * piece.x + piece.y * piece.y;
    // Repeated points make a piece of no length; share 0 then measures to its start instead of
    // dividing by zero.
    const float share = square > 0 ? (offset.x * piece.x + offset.y * piece.y) / square : 0;
    return (offset - piece * std::clamp(share, 0.f, 1.f)).length();
}

} // namespace

Curve Curve::parse(std::string_view text)
{
    Curve curve;
    std::vector<std::string> words = split(text, " ,\r\n");
    curve._closed = !words.empty() && words.back() == "Z";
    if (curve._closed)
        words.pop_back();
    if (words.size() < 4 || words.size() % 2 != 0)
        throw Mistake("a curve takes the x and y of two or more points");

    std::vector<Point> points;
    for (size_t index = 0; index < words.size(); index += 2)
        points.push_back({float(Term::parse(words[index]).number()), float(Term::parse(words[index + 1]).number())});

    const ptrdiff_t count = std::ssize(points);
    // Beyond its ends a closed curve wraps round and an open one repeats its end point. With 4
    // points, index -1 means 3 when closed and 0 when open, hence the signed type.
    const auto point = [&](ptrdiff_t index) {
        return points[curve._closed ? (index + count) % count : std::clamp<ptrdiff_t>(index, 0, count - 1)];
    };
    curve._vertices.push_back(points[0]);
    for (ptrdiff_t span = 0; span < (curve._closed ? count : count - 1); ++span) {
        // Starts at 1 because the span before has already stored this span's first point. A closed
        // curve has one more span, from the last point back to the first.
        for (int piece = 1; piece <= PIECES_PER_SPAN; ++piece) {
            curve._vertices.push_back(between(point(span - 1), point(span), point(span + 1), point(span + 2),
                                              float(piece) / PIECES_PER_SPAN));
        }
    }
    return curve;
}

std::string Curve::pathData() const
{
    std::string path = "M";
    for (const Point vertex : _vertices)
        path += fmt::format("{:.1f} {:.1f} ", vertex.x, vertex.y);
    return _closed ? path + "Z" : path;
}

double Curve::gap(Point point) const
{
    float nearest = (point - _vertices[0]).length();
    bool inside = false;
    for (size_t index = 1; index < _vertices.size(); ++index) {
        const Point from = _vertices[index - 1];
        const Point to = _vertices[index];
        nearest = std::min(nearest, distanceToPiece(point, from, to));
        // A ray from inside crosses the outline an odd number of times.
        if ((from.y > point.y) != (to.y > point.y))
            inside ^= point.x < std::lerp(from.x, to.x, (point.y - from.y) / (to.y - from.y));
    }
    return _closed && inside ? -nearest : nearest;
}

std::vector<Curve::Station> Curve::stations(double step) const
{
    if (step < 1)
        throw Mistake("a step along a curve must be 1 or more");
    std::vector<Station> stations;
    // Distance from the start of the current piece to the next station, carried over so that
    // joints do not disturb the spacing. With step 10 and pieces 4 long it goes from 10 to 6 to 2,
    // so the second station lies 2 into the third piece.
    double ahead = 0;
    for (size_t index = 1; index < _vertices.size(); ++index) {
        const Point from = _vertices[index - 1];
        const Point piece = _vertices[index] - from;
        // A piece of no length never enters the loop, so the division by its length is not
        // reached.
        for (; ahead < piece.length(); ahead += step)
            stations.push_back({from + piece * float(ahead / piece.length()), std::atan2(piece.y, piece.x) / DEGREE});
        ahead -= piece.length();
    }
    return stations;
}

} // namespace lunaveil::content
