/*
 * Places and sizes display objects against a source, which is another object or a rectangle. The
 * one-name helpers lead to align, which looks the name up in a table of shares per axis and moves
 * the target along the axes that have one. The fitting methods work out a scale first and then
 * centre by the same rules. Aligned coordinates pass through settle, which obeys the shared
 * ROUND_COORDINATES, and the stage size is read from shared statics at each call.
 */
#include "core/utils/AlignUtil.h"

#include "core/utils/MathUtil.h"
#include "platform/display/DisplayObject.h"

namespace lunaveil {

namespace {

/// Where the target stands in the room that the source leaves, as a share of that room.
constexpr float START = 0;
constexpr float HALFWAY = 0.5f;
constexpr float END = 1;

// An axis without a share is left alone, which is not the same as START, a share of 0.
struct Rules {
    std::string_view name;
    std::optional<float> horizontal;
    std::optional<float> vertical;
};

Rules rulesOf(std::string_view alignType)
{
    using A = AlignUtil;
    static constexpr Rules ALL[] = {
        {A::ALIGN_LEFT, START, {}},
        {A::ALIGN_CENTER, HALFWAY, {}},
        {A::ALIGN_RIGHT, END, {}},
        {A::ALIGN_TOP, {}, START},
        {A::ALIGN_MIDDLE, {}, HALFWAY},
        {A::ALIGN_BOTTOM, {}, END},
        {A::ALIGN_CENTER_TOP, HALFWAY, START},
        {A::ALIGN_CENTER_MIDDLE, HALFWAY, HALFWAY},
        {A::ALIGN_CENTER_BOTTOM, HALFWAY, END},
        {A::ALIGN_LEFT_TOP, START, START},
        {A::ALIGN_LEFT_MIDDLE, START, HALFWAY},
        {A::ALIGN_LEFT_BOTTOM, START, END},
        {A::ALIGN_RIGHT_TOP, END, START},
        {A::ALIGN_RIGHT_MIDDLE, END, HALFWAY},
        {A::ALIGN_RIGHT_BOTTOM, END, END},
    };
    const auto found = std::ranges::find(ALL, alignType, &Rules::name);
    // A name that isn't in the table, ALIGN_NONE among them, gets no share on either axis and so
    // moves nothing.
    return found == std::end(ALL) ? Rules{} : *found;
}

float settle(float coordinate)
{
    return AlignUtil::ROUND_COORDINATES ? AlignUtil::round(coordinate) : coordinate;
}

/// The position of a target whose bounds are `own` while it stands at 0.
float alignedX(const Rect& source, const Rect& own, float share, float offset)
{
    // Subtracting own.x makes up for a pivot or other inner offset. With a source at 100 and 200
    // wide, own at -10 and 50 wide and a share of 0.5, the result is 100 + 75 + 10 = 185, and the
    // bounds run from 175 to 225, centred on 200.
    return settle(source.x + (source.width - own.width) * share - own.x + offset);
}

float alignedY(const Rect& source, const Rect& own, float share, float offset)
{
    return settle(source.y + (source.height - own.height) * share - own.y + offset);
}

/// An empty target keeps its size rather than take an infinite scale.
float ratioOf(float room, float size)
{
    return size > 0 ? room / size : 1;
}

// Brings the target to its natural size and angle, so that what is measured next doesn't depend on
// an earlier fit.
void unscale(DisplayObject& target)
{
    target.setScale(1);
    target.setRotation(0);
}

DisplayObject& moveFirstToMean(std::span<const Ref<DisplayObject>> objects, bool horizontally)
{
    Point sum;
    for (const auto& object : objects)
        sum = sum + AlignSource(object).box().center();
    // The caller has ruled out an empty span, so the divisor isn't 0. Centres at 10, 20 and 60
    // have their mean at 30.
    const Point mean = sum * (1.f / static_cast<float>(objects.size()));

    DisplayObject& first = *objects.front();
    if (horizontally)
        first.setX(mean.x - first.width() / 2);
    else
        first.setY(mean.y - first.height() / 2);
    return first;
}

DisplayObject& outermost(std::span<const Ref<DisplayObject>> objects, bool horizontally, bool atEnd)
{
    return **std::ranges::min_element(objects, {}, [=](const Ref<DisplayObject>& object) {
        const Rect box = AlignSource(object).box();
        // Negating the far edge lets the same minimum search find the largest one: 50 and 80
        // become -50 and -80, and the second wins.
        if (atEnd)
            return horizontally ? -box.right() : -box.bottom();
        return horizontally ? box.x : box.y;
    });
}

// Tries left, right, top and bottom in that order. A side is chosen if the target and its gap fit
// the stage on that axis alone; the other axis is left to keepOnScreen in placeAround.
std::string_view placeBeside(const AlignSource& source, DisplayObject& target, Point distance)
{
    const Rect box = source.box();
    const Rect own = target.bounds();
    const Rect stage = AlignUtil::stageRect();
    const auto across = [&](float x, std::string_view side) {
        target.setX(x - own.x);
        AlignUtil::middle(source, target, distance.y);
        return side;
    };
    const auto along = [&](float y, std::string_view side) {
        target.setY(y - own.y);
        AlignUtil::center(source, target, distance.x);
        return side;
    };

    if (const float x = box.x - own.width - distance.x; x >= 0)
        return across(x, AlignUtil::ALIGN_LEFT);
    if (const float x = box.right() + distance.x; x + own.width <= stage.width)
        return across(x, AlignUtil::ALIGN_RIGHT);
    if (const float y = box.y - own.height - distance.y; y >= 0)
        return along(y, AlignUtil::ALIGN_TOP);
    if (const float y = box.bottom() + distance.y; y + own.height <= stage.height)
        return along(y, AlignUtil::ALIGN_BOTTOM);
    // No side has room, so the target covers the source, and the distance serves as a plain
    // offset.
    AlignUtil::centerMiddle(source, target, distance);
    return AlignUtil::ALIGN_CENTER_MIDDLE;
}

float shiftInside(float start, float end, float limit, float padding)
{
    // The far edge is tested first and decides alone if both are crossed. Padding counts just for
    // a crossed edge: with a limit of 760 and a padding of 10, an end of 790 gives -40, while an
    // end of 755 passes this test unmoved.
    if (end > limit)
        return settle(limit - end - padding);
    return start < 0 ? settle(padding - start) : 0;
}

} // namespace

Rect AlignSource::bounds() const
{
    // Needs a source that tests true, as do box and rotation: without a rectangle the object is
    // dereferenced.
    return _rect ? *_rect : _object->bounds();
}

Rect AlignSource::box() const
{
    return _rect ? *_rect : Rect{_object->x(), _object->y(), _object->width(), _object->height()};
}

float AlignSource::rotation() const
{
    return _rect ? 0 : _object->rotation();
}

Rect AlignUtil::stageRect()
{
    return Rect::between({}, screenSize());
}

Point AlignUtil::screenCenter()
{
    return screenSize() * 0.5f;
}

Point AlignUtil::screenSize()
{
    return {static_cast<float>(STAGE_WIDTH), static_cast<float>(STAGE_HEIGHT)};
}

void AlignUtil::left(AlignSource source, ObjectArg target, float offset)
{
    align(source, target, ALIGN_LEFT, {offset, 0});
}

void AlignUtil::center(AlignSource source, ObjectArg target, float offset)
{
    align(source, target, ALIGN_CENTER, {offset, 0});
}

void AlignUtil::right(AlignSource source, ObjectArg target, float offset)
{
    align(source, target, ALIGN_RIGHT, {offset, 0});
}

void AlignUtil::top(AlignSource source, ObjectArg target, float offset)
{
    align(source, target, ALIGN_TOP, {0, offset});
}

void AlignUtil::middle(AlignSource source, ObjectArg target, float offset)
{
    align(source, target, ALIGN_MIDDLE, {0, offset});
}

void AlignUtil::bottom(AlignSource source, ObjectArg target, float offset)
{
    align(source, target, ALIGN_BOTTOM, {0, offset});
}

void AlignUtil::centerTop(AlignSource source, ObjectArg target, Point offsets)
{
    align(source, target, ALIGN_CENTER_TOP, offsets);
}

void AlignUtil::centerMiddle(AlignSource source, ObjectArg target, Point offsets)
{
    align(source, target, ALIGN_CENTER_MIDDLE, offsets);
}

void AlignUtil::centerBottom(AlignSource source, ObjectArg target, Point offsets)
{
    align(source, target, ALIGN_CENTER_BOTTOM, offsets);
}

void AlignUtil::leftTop(AlignSource source, ObjectArg target, Point offsets)
{
    align(source, target, ALIGN_LEFT_TOP, offsets);
}

void AlignUtil::leftMiddle(AlignSource source, ObjectArg target, Point offsets)
{
    align(source, target, ALIGN_LEFT_MIDDLE, offsets);
}

void AlignUtil::leftBottom(AlignSource source, ObjectArg target, Point offsets)
{
    align(source, target, ALIGN_LEFT_BOTTOM, offsets);
}

void AlignUtil::rightTop(AlignSource source, ObjectArg target, Point offsets)
{
    align(source, target, ALIGN_RIGHT_TOP, offsets);
}

void AlignUtil::rightMiddle(AlignSource source, ObjectArg target, Point offsets)
{
    align(source, target, ALIGN_RIGHT_MIDDLE, offsets);
}

void AlignUtil::rightBottom(AlignSource source, ObjectArg target, Point offsets)
{
    align(source, target, ALIGN_RIGHT_BOTTOM, offsets);
}

void AlignUtil::align(AlignSource source, ObjectArg target, std::string_view alignType, Point offsets)
{
    if (!source || !target)
        return;
    const Rules rules = rulesOf(alignType);
    if (rules.horizontal) {
        // The formula expects bounds measured at 0, where they show just the inner offset.
        // Otherwise the old x would be part of own.x and be subtracted from the result.
        target->setX(0);
        target->setX(alignedX(source.bounds(), target->bounds(), *rules.horizontal, offsets.x));
    }
    if (rules.vertical) {
        target->setY(0);
        target->setY(alignedY(source.bounds(), target->bounds(), *rules.vertical, offsets.y));
    }
}

void AlignUtil::align(AlignSource source, Rect& target, std::string_view alignType, Point offsets)
{
    if (!source)
        return;
    const Rules rules = rulesOf(alignType);
    // A rectangle has no pivot, so its own corner is taken as 0 and its old position plays no part
    // on an aligned axis.
    const Rect own{0, 0, target.width, target.height};
    if (rules.horizontal)
        target.x = alignedX(source.bounds(), own, *rules.horizontal, offsets.x);
    if (rules.vertical)
        target.y = alignedY(source.bounds(), own, *rules.vertical, offsets.y);
}

void AlignUtil::multiAlign(std::span<const Ref<DisplayObject>> objects, std::string_view alignType)
{
    const Rules rules = rulesOf(alignType);
    const bool horizontally = rules.horizontal.has_value();
    // The comparison is true for a name with two shares and for one with none, so exactly one axis
    // must have a share to go on. The objects must not be null, since they are dereferenced below.
    if (objects.empty() || horizontally == rules.vertical.has_value())
        return;

    const float share = horizontally ? *rules.horizontal : *rules.vertical;
    // For a centre line the first object is moved to the mean of all centres; for an edge the
    // outermost object stays where it is. The rest then align with that one.
    DisplayObject& reference =
        share == HALFWAY ? moveFirstToMean(objects, horizontally) : outermost(objects, horizontally, share == END);
    for (const auto& object : objects)
        if (object.get() != &reference)
            align(reference, object, alignType);
}

void AlignUtil::matchWidth(AlignSource source, ObjectArg target, float difference)
{
    if (source && target)
        target->setWidth(source.box().width + difference);
}

void AlignUtil::matchHeight(AlignSource source, ObjectArg target, float difference)
{
    if (source && target)
        target->setHeight(source.box().height + difference);
}

void AlignUtil::matchSize(AlignSource source, ObjectArg target, Point difference)
{
    matchWidth(source, target, difference.x);
    matchHeight(source, target, difference.y);
}

void AlignUtil::samePosition(AlignSource source, ObjectArg target, Point offset)
{
    if (source && target)
        target->setPosition(source.box().topLeft() + offset);
}

void AlignUtil::position(ObjectArg target, float x, float y, bool roundCoordinates)
{
    if (target)
        target->setPosition(roundCoordinates ? Point{round(x), round(y)} : Point{x, y});
}

void AlignUtil::scale(ObjectArg target, float scaleX, float scaleY)
{
    if (!target)
        return;
    target->setScaleX(scaleX);
    // NaN counts as not given, like 0; it needs its own test because it never equals 0.
    target->setScaleY(scaleY == 0 || std::isnan(scaleY) ? scaleX : scaleY);
}

void AlignUtil::pivotCenter(ObjectArg target, bool keepLocation)
{
    if (!target)
        return;
    const Point before{std::trunc(target->pivotX()), std::trunc(target->pivotY())};
    const Point pivot{settle(target->width() / 2), settle(target->height() / 2)};
    target->setPivot(pivot.x, pivot.y);
    // Moving by the change of the pivot keeps the picture still: an unscaled target at x 30, 100
    // wide with its pivot at 0, gets pivot 50 and x 80, so its left edge stays at 30.
    if (keepLocation)
        target->setPosition(target->position() + pivot - before);
}

void AlignUtil::flip(ObjectArg target, std::string_view orientation)
{
    if (target && orientation == FLIP_HORIZONTAL) {
        // A negative scale draws to the left of x, so x first moves to the far edge. An unflipped
        // target at 20, 100 wide with its pivot at 0, goes to 120 and again covers 20 to 120.
        target->setX(target->x() + target->width());
        target->setScaleX(-target->scaleX());
    } else if (target && orientation == FLIP_VERTICAL) {
        target->setY(target->y() + target->height());
        target->setScaleY(-target->scaleY());
    }
}

void AlignUtil::fit(AlignSource source, ObjectArg target, bool shrinkOnly, float differencePercentage, bool invertFit,
                    Point offsets)
{
    if (!source || !target)
        return;
    unscale(*target);
    const Rect box = source.box();
    const float byWidth = ratioOf(box.width * differencePercentage, target->width());
    const float byHeight = ratioOf(box.height * differencePercentage, target->height());
    // A source of 200 by 100 and a target of 400 by 100 give 0.5 and 1. The smaller keeps the
    // whole target inside, the larger leaves no part of the source bare.
    const float ratio = invertFit ? std::max(byWidth, byHeight) : std::min(byWidth, byHeight);
    // With shrinkOnly a target that would have to grow stays at scale 1, in the covering mode too.
    if (!shrinkOnly || ratio < 1)
        target->setScale(ratio);
    // Turned before it is centred, because the rotation changes the bounds that centring uses.
    target->setRotation(source.rotation());
    centerMiddle(source, target, offsets);
}

void AlignUtil::fitRect(AlignSource source, ObjectArg target, Rect& rect, float differencePercentage)
{
    if (!source || !target)
        return;
    unscale(*target);
    const Rect box = source.box();
    const float ratio = std::min(ratioOf(box.width * differencePercentage, rect.width),
                                 ratioOf(box.height * differencePercentage, rect.height));
    target->setScale(ratio);
    target->setRotation(source.rotation());

    rect = Matrix::scaling(ratio, ratio).apply(rect);
    align(source, rect, ALIGN_CENTER_MIDDLE);
    // Makes up for local bounds that don't start at 0: with rect at 40, bounds from -20 and a
    // ratio of 0.5, x is 50.
    const Point position = rect.topLeft() - target->localBounds().topLeft() * ratio;
    target->setPosition(settle(position.x), settle(position.y));
}

std::string_view AlignUtil::placeAround(AlignSource source, ObjectArg target, Point distance, Point screenPadding)
{
    if (!source || !target)
        return ALIGN_NONE;
    const std::string_view side = placeBeside(source, *target, distance);
    // This may pull the target over the source again; the side returned is still the one chosen.
    keepOnScreen(target, screenPadding);
    return side;
}

Point AlignUtil::keepOnScreen(ObjectArg target, Point padding)
{
    if (!target)
        return {};
    const Rect bounds = target->stage() ? target->boundsIn(nullptr) : target->bounds();
    const Point size = screenSize();
    const Point shift{shiftInside(bounds.x, bounds.right(), size.x, padding.x),
                      shiftInside(bounds.y, bounds.bottom(), size.y, padding.y)};
    target->setPosition(settle(target->x() + shift.x), settle(target->y() + shift.y));
    return shift;
}

std::array<Point, 2> AlignUtil::getFlightPath(Point origin, Point destination, bool ballistic, float curvatureFactor)
{
    const Point way = destination - origin;
    // As long as the way itself, and pointing right and up. From (0, 0) to (100, 0) it is (0,
    // -100), and a factor of 0.3 puts the curve point at (50, -30).
    Point bulge{std::abs(way.y), -std::abs(way.x)};
    if (!ballistic) {
        const auto radians = static_cast<float>(MathUtil::randomInt(0, 6));
        bulge = Point{std::cos(radians), std::sin(radians)} * way.length();
    }
    return {origin + way * 0.5f + bulge * curvatureFactor, destination};
}

Point AlignUtil::localToLocal(ObjectArg source, ObjectArg target, Point point)
{
    // Converts by way of global space; a null on either side gives (0, 0).
    return source && target ? target->globalToLocal(source->localToGlobal(point)) : Point{};
}

std::optional<Rect> AlignUtil::getBounds(AlignSource object)
{
    return object ? std::optional(object.bounds()) : std::nullopt;
}

} // namespace lunaveil
