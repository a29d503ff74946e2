/*
 * Moves a display object's properties, or just reports a ratio, whenever the playhead calls
 * draw(). Tracks and curve have to be in place before the first draw(), which runs begin() once to
 * read the starting values and take properties from rivals on the same target. Later draws blend
 * between the stored ends. release() nulls the target, which turns move(), follow() and begin()
 * into no-ops.
 */
#include "platform/tween/PropertyAnimation.h"

#include "platform/display/DisplayObject.h"

namespace lunaveil {

namespace {

struct Accessor {
    float (DisplayObject::*get)() const;
    void (DisplayObject::*set)(float);
};

const Accessor& accessorOf(PropertyAnimation::Property property)
{
    using D = DisplayObject;
    // Indexed by the enum's value, so the rows must keep the order of TweenProperty.
    static constexpr Accessor ACCESSORS[] = {
        {&D::x, &D::setX},
        {&D::y, &D::setY},
        {&D::scaleX, &D::setScaleX},
        {&D::scaleY, &D::setScaleY},
        {&D::rotation, &D::setRotation},
        {&D::alpha, &D::setAlpha},
        {&D::width, &D::setWidth},
        {&D::height, &D::setHeight},
        {&D::skewX, &D::setSkewX},
        {&D::skewY, &D::setSkewY},
    };
    return ACCESSORS[static_cast<size_t>(property)];
}

/// A Catmull-Rom spline. The ends are continued as parabolas, so three points give exactly one parabola.
Point pointOnCurve(const std::vector<Point>& points, float ratio)
{
    const int last = static_cast<int>(points.size()) - 1;
    if (ratio == 1)
        return points[last];
    if (last == 1)
        return points[0] + (points[1] - points[0]) * ratio;

    // An overshooting ease gives ratios outside 0 to 1. The clamp then stays on the first or last
    // leg, and t runs past that leg's end.
    const int leg = std::clamp(static_cast<int>(ratio * last), 0, last - 1);
    const float t = ratio * last - leg;
    const Point from = points[leg];
    const Point to = points[leg + 1];
    // Coordinates 0, 1, 4 give (0 - 1) * 3 + 4 = 1 as the point before the first. points[2] exists
    // here, since two points were handled above.
    const Point before = leg > 0 ? points[leg - 1] : (from - to) * 3 + points[2];
    const Point after = leg + 2 <= last ? points[leg + 2] : (to - from) * 3 + before;

    const Point linear = to - before;
    const Point square = before * 2 - from * 5 + to * 4 - after;
    const Point cube = (from - to) * 3 + after - before;
    return from + (linear + (square + cube * t) * t) * (t / 2);
}

} // namespace

Ref<PropertyAnimation> PropertyAnimation::create(DisplayObject* target, Seconds duration, Direction direction)
{
    auto animation = make<PropertyAnimation>();
    animation->_target = target;
    animation->_duration = std::max<Seconds>(duration, 0s);
    animation->_direction = direction;
    if (target && target->isDisposed())
        animation->cancel();
    else if (target)
        target->scope().adopt(animation);
    return animation;
}

void PropertyAnimation::move(Property property, float value, bool relative)
{
    if (!_target)
        return;
    if (_direction == Direction::to) {
        _tracks.push_back({property, 0, value, relative});
        return;
    }
    // The present value becomes the destination, so it is read before the setter overwrites it. At
    // x = 100, a relative -20 gives a track from 80 to 100.
    const Accessor& accessor = accessorOf(property);
    const float rest = (_target->*accessor.get)();
    _tracks.push_back({property, relative ? rest + value : value, rest, false});
    (_target->*accessor.set)(_tracks.back().from);
}

void PropertyAnimation::follow(std::vector<Point> points)
{
    if (_target)
        _curve = std::move(points);
}

void PropertyAnimation::begin()
{
    if (!_target)
        return;
    // Rivals that are still waiting to begin keep their tracks; they will claim them in their own
    // begin(). Timelines fail the cast and are left alone.
    for (const auto& other : playingOn(*_target))
        if (auto* rival = dynamic_cast<PropertyAnimation*>(other.get()); rival && rival != this && rival->_begun)
            rival->yieldTo(*this);
    if (!active())
        return;

    if (!_curve.empty())
        _curve.insert(_curve.begin(), {_target->x(), _target->y()});
    if (_direction == Direction::from)
        return;
    for (Track& track : _tracks) {
        // Happens once per animation, so a relative distance is added a single time: from 40, a
        // distance of -10 ends at 30, in repeated runs too.
        track.from = (_target->*accessorOf(track.property).get)();
        if (track.relative)
            track.to += track.from;
    }
}

bool PropertyAnimation::drives(Property property) const
{
    if (!_curve.empty() && (property == Property::x || property == Property::y))
        return true;
    return std::ranges::find(_tracks, property, &Track::property) != _tracks.end();
}

void PropertyAnimation::yieldTo(const PropertyAnimation& newer)
{
    bool lost = std::erase_if(_tracks, [&](const Track& track) { return newer.drives(track.property); }) > 0;
    // A curve sets x and y together, so losing either one gives up the whole curve.
    if (!_curve.empty() && (newer.drives(Property::x) || newer.drives(Property::y))) {
        _curve.clear();
        lost = true;
    }
    // `lost` spares an animation that had nothing to move in the first place.
    if (lost && _tracks.empty() && _curve.empty())
        cancel();
}

void PropertyAnimation::draw(Seconds time, bool)
{
    if (!std::exchange(_begun, true))
        begin();
    if (!active())
        return;

    // Testing the end first keeps a zero duration from being divided by. The ends also bypass the
    // ease, so they are hit exactly.
    const double ratio = time >= _duration ? 1 : time <= 0s ? 0 : ease(time / _duration);
    for (const Track& track : _tracks)
        (_target->*accessorOf(track.property).set)(std::lerp(track.from, track.to, static_cast<float>(ratio)));
    if (!_curve.empty()) {
        const Point point = pointOnCurve(_curve, static_cast<float>(ratio));
        _target->setX(point.x);
        _target->setY(point.y);
    }
    if (onRatio)
        onRatio(ratio);
}

void PropertyAnimation::release()
{
    _target = nullptr;
    // The member is already empty when the old function and its captures are destroyed.
    std::exchange(onRatio, nullptr);
    Animation::release();
}

} // namespace lunaveil
