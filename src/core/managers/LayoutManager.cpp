/*
 * Finds entries in one static tree of layout data and writes their fields to display objects. The
 * methods that take a target resolve their source through entryFor, which accepts a key or a ready
 * entry; keys go on to require, which reports a miss, and to ask, which walks the tree.
 * LAYOUT_DATA has to be filled before any of this is useful.
 */
#include "core/managers/LayoutManager.h"

#include "platform/base/Diagnostics.h"
#include "platform/controls/SliceImage.h"

#include <charconv>
#include <fmt/format.h>

namespace lunaveil {

namespace {

// A list is indexed only if the whole component is a number: "2" selects the third item, while
// "2x" is looked up as a name.
const Value& stepInto(const Value& value, std::string_view component)
{
    size_t index = 0;
    if (value.isList() && std::from_chars(component.begin(), component.end(), index).ptr == component.end())
        return value[index];
    return value[component];
}

Value entryFor(ObjectArg target, const Value& source)
{
    if (!target)
        return {};
    // An entry passed directly leaves the target's name alone; only a key that leads to something
    // renames it.
    if (!source.isText())
        return source;
    const Value entry = LayoutManager::require(source.text());
    if (entry)
        target->setName(source.text());
    return entry;
}

// The optional keeps a missing field apart from a 0, so an entry can set a rotation or an opacity
// of 0.
std::optional<float> numberIn(const Value& entry, std::string_view key)
{
    return fromValue<std::optional<float>>(entry[key]);
}

} // namespace

Value LayoutManager::ask(std::string_view id)
{
    const Value* current = &LAYOUT_DATA;
    while (!id.empty() && !id.starts_with('.')) {
        const std::string_view component = id.substr(0, id.find('.'));
        current = &stepInto(*current, component);
        // The component goes together with its dot, and the minimum covers the last one, which has
        // none: "a.x" loses 2 characters, then "x" loses 1 and the walk ends.
        id.remove_prefix(std::min(component.size() + 1, id.size()));
    }
    return *current;
}

Value LayoutManager::require(std::string_view id)
{
    Value value = ask(id);
    if (value.isNull())
        problems::report(fmt::format("missing layout entry: {}", id));
    return value;
}

bool LayoutManager::has(std::string_view id)
{
    // Checked beforehand because ask stops at an empty component: for "a..b" it would return the
    // entry of "a".
    const bool hasEmptyComponent = id.empty() || id.starts_with('.') || id.ends_with('.') || id.find("..") != id.npos;
    return !hasEmptyComponent && ask(id).truthy();
}

void LayoutManager::apply(ObjectArg target, const Value& source)
{
    // Resolved once and handed on as an entry, so that position and scale don't look the key up,
    // or report it, again.
    const Value entry = entryFor(target, source);
    if (!entry.isObject())
        return;
    position(target, entry);
    scale(target, entry);
    if (const auto rotation = numberIn(entry, "rotation"))
        target->setRotation(*rotation);
    if (const auto alpha = numberIn(entry, "alpha"))
        target->setAlpha(*alpha);
}

void LayoutManager::position(ObjectArg target, const Value& source, Point offset)
{
    // The offset also moves a coordinate that the entry lacks: a target at x 40 with an offset of
    // 5 goes to 45, and to 50 on a second call.
    if (const Value entry = entryFor(target, source))
        target->setPosition(Point{entry["x"].toFloat(target->x()), entry["y"].toFloat(target->y())} + offset);
}

void LayoutManager::scale(ObjectArg target, const Value& source, Point)
{
    const Value entry = entryFor(target, source);
    if (!entry)
        return;
    const bool isScalable = !dynamic_cast<const SliceImage*>(target.get());

    // Each axis decides for itself. With scaleX 0.5 and width 200, an ordinary object with some
    // width is scaled by 0.5, while a slice image becomes 200 wide.
    if (const auto scaleX = numberIn(entry, "scaleX"); scaleX && isScalable && target->width() != 0)
        target->setScaleX(*scaleX);
    else if (const auto width = numberIn(entry, "width"))
        target->setWidth(*width);

    if (const auto scaleY = numberIn(entry, "scaleY"); scaleY && isScalable && target->height() != 0)
        target->setScaleY(*scaleY);
    else if (const auto height = numberIn(entry, "height"))
        target->setHeight(*height);
}

void LayoutManager::dimension(ObjectArg target, const Value& source, Point offset)
{
    const Value entry = entryFor(target, source);
    if (const auto width = numberIn(entry, "width"))
        target->setWidth(*width + offset.x);
    if (const auto height = numberIn(entry, "height"))
        target->setHeight(*height + offset.y);
}

Point LayoutManager::askPoint(std::string_view id)
{
    return askRectangle(id).topLeft();
}

Rect LayoutManager::askRectangle(std::string_view id)
{
    const Value entry = require(id);
    if (!entry)
        return {};
    return {entry["x"].toFloat(NAN), entry["y"].toFloat(NAN), entry["width"].toFloat(NAN),
            entry["height"].toFloat(NAN)};
}

TextStyle LayoutManager::askStyle(std::string_view id, const Value& base)
{
    TextStyle style(require(id), base);
    style.layoutKey = id;
    return style;
}

Point LayoutManager::getDefaultLayoutSize(bool isLandscape)
{
    const Value size = require(LAYOUT_SIZE_TAG);
    const Point landscape{size[0].toFloat(), size[1].toFloat()};
    // The entry holds the landscape size, so [1024, 768] gives 768 by 1024 for portrait.
    return isLandscape ? landscape : Point{landscape.y, landscape.x};
}

void LayoutManager::roundParameters(ObjectArg target)
{
    if (!target)
        return;
    // Halves go up on both sides of zero: 2.5 becomes 3 and -2.5 becomes -2, where std::round
    // would give -3.
    const auto round = [](float value) { return std::floor(value + 0.5f); };
    target->setWidth(round(target->width()));
    target->setHeight(round(target->height()));
    target->setPosition(round(target->x()), round(target->y()));
}

} // namespace lunaveil
