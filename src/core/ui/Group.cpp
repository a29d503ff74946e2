/*
 * Places children in a column, a row or a grid, driven mainly by the added and removed events that
 * reach the group. Its own methods lay out directly only where no such event is expected, as when
 * a child changes its index or a setting changes. `invalidate` gathers many requests into one
 * layout at the next frame.
 */
#include "core/ui/Group.h"

#include "platform/display/FrameClock.h"

namespace lunaveil {

// A column gets only a vertical gap and a row only a horizontal one: a column with gap 10 starts
// with 0 and 10. `setLayout` keeps these values.
Group::Group(std::string_view layout, float gap, std::string_view align)
    : _layout(layout), _align(align), _gap{layout == VERTICAL_LAYOUT ? 0 : gap, layout == HORIZONTAL_LAYOUT ? 0 : gap}
{
    // Children also come and go by ways that pass this class by, such as their own `removeFromParent`.
    for (const auto type : {Event::ADDED, Event::REMOVED})
        on(scope(), type, [this](Event& event) { onChildEvent(event); });
}

void Group::dispose()
{
    // First, so that the children don't close ranks after each one that goes.
    scope().clear();
    Sprite::dispose();
}

void Group::onChildEvent(const Event& event)
{
    // Events from deeper descendants arrive here too, and so do the group's own; neither changes
    // the set of children.
    if (static_cast<DisplayObject*>(event.target())->parent() != this)
        return;
    // A child being removed is still listed and still has its parent at this point, so it is left
    // out of a copy to let the others close up.
    Children items = children();
    if (event.type() == Event::REMOVED)
        std::erase_if(items, [&](const auto& child) { return child.get() == event.target(); });
    layOut(items);
}

Ref<DisplayObject> Group::addChildAt(Ref<DisplayObject> child, int index)
{
    // Must be read before the call below changes the parent. The event handler lays out for a
    // child that joins, so doing it here as well would repeat the work.
    const bool joins = child && child->parent() != this;
    Sprite::addChildAt(child, index);
    if (!joins)
        layOut();
    return child;
}

Ref<DisplayObject> Group::removeChild(Ref<DisplayObject> child, bool dispose)
{
    if (child && child->parent() == this)
        Sprite::removeChild(child, dispose);
    else
        layOut();
    return child;
}

Ref<DisplayObject> Group::removeChildAt(int index, bool dispose)
{
    return removeChild(getChildAt(index), dispose);
}

void Group::invalidate()
{
    if (_nextFrame.active())
        return;
    // Cancelled after one run, or it would lay out at every frame.
    _nextFrame = FrameClock::current().onFrame(scope(), [this](Seconds) {
        layOut();
        _nextFrame.cancel();
    });
}

void Group::setLayout(std::string_view layout)
{
    // A column keeps each x and a row each y, so offsets from the old layout would otherwise
    // remain.
    for (const auto& child : children())
        child->setPosition(0, 0);
    _layout = layout;
    layOut();
}

void Group::setRequestedRows(int rows)
{
    _requestedRows = rows;
    _orientation = ROWS_ORIENTATION;
    layOut();
}

void Group::setRequestedColumns(int columns)
{
    _requestedColumns = columns;
    _orientation = COLUMNS_ORIENTATION;
    layOut();
}

void Group::change(float& setting, float value)
{
    setting = value;
    layOut();
}

void Group::layOut(const Children& items)
{
    if (_layout == TILE_LAYOUT)
        return layOutTiles(items);
    const bool vertical = _layout == VERTICAL_LAYOUT;
    if (!vertical && _layout != HORIZONTAL_LAYOUT)
        return;

    // With gap 10, children 20 and 30 high in a column land at y 0 and 30.
    Point next;
    for (const auto& child : items) {
        child->setPosition(vertical ? child->x() : next.x, vertical ? next.y : child->y());
        const Size size = sizeOf(*child);
        next = next + Point{size.width, size.height} + _gap;
    }
    AlignUtil::multiAlign(items, _align);
}

void Group::layOutTiles(const Children& items)
{
    Point cell;
    for (const auto& child : items) {
        const Size size = sizeOf(*child);
        cell = {std::max(cell.x, size.width), std::max(cell.y, size.height)};
    }
    const Point pitch = cell + _gap;
    const bool rowByRow = _orientation == COLUMNS_ORIENTATION;
    const int perLine = rowByRow ? _requestedColumns : _requestedRows;

    int index = 0;
    for (const auto& child : items) {
        // With 3 per line filled row by row, index 4 gives column 1 and row 1; a cell of 50 by 30
        // and gaps of 10 put it at 60, 40. A count of 0 keeps one line and avoids dividing by
        // zero.
        const auto along = static_cast<float>(perLine > 0 ? index % perLine : index);
        const auto line = static_cast<float>(perLine > 0 ? index / perLine : 0);
        child->setPosition(pitch.x * (rowByRow ? along : line), pitch.y * (rowByRow ? line : along));
        ++index;
    }
}

// Affects spacing only, and the two axes separately; the child itself isn't resized.
Size Group::sizeOf(const DisplayObject& child) const
{
    return {_standardSize.width != 0 ? _standardSize.width : child.width(),
            _standardSize.height != 0 ? _standardSize.height : child.height()};
}

} // namespace lunaveil
