/*
 * Shows a list through a pool of rows that are reused as it scrolls, and turns taps into a
 * selection. Scrolling works out which indices are in view, frees the rows outside them, and gives
 * free rows to the indices that have none. A row whose index is NONE is free and hidden, and a
 * renderer is filled only when its row takes on an index.
 */
#include "platform/controls/ListBox.h"

namespace lunaveil {

ListBox::ListBox() : Scroller(Direction::vertical)
{
    // Added before the rows, so that both highlights lie beneath them.
    _selectedHighlight = content().addChild(make<Quad>(0, 0));
    _hoveredHighlight = content().addChild(make<Quad>(0, 0));
    setHighlights(0, 0);
    on<TouchEvent>(scope(), TouchEvent::TOUCH, [this](const TouchEvent& event) { onRowTouch(event); });
    // A drag may end on the row where it began; forgetting the pressed row keeps that from
    // counting as a tap.
    on(scope(), SCROLL, [this] { _pressed = NONE; });
}

void ListBox::useRenderer(std::function<Ref<DisplayObject>()> create, std::function<void(DisplayObject&, int)> fill,
                          float rowHeight)
{
    for (const Row& row : _rows)
        row.place->dispose();
    _create = std::move(create);
    _fill = std::move(fill);
    // One row is made right away, so that its renderer can be measured when no height is given. It
    // stays in the pool as a free row.
    _rows = {newRow()};
    _rowHeight = rowHeight > 0 ? rowHeight : _rows.front().renderer->height();
    updateExtent();
}

// The whole of a row answers a tap, as a button does, wherever its renderer leaves a gap.
ListBox::Row ListBox::newRow()
{
    Row row{.place = content().addChild(make<Sprite>())};
    row.place->setUseHandCursor(true);
    row.area = row.place->addChild(make<Quad>(0, 0));
    row.area->setAlpha(0);
    row.renderer = row.place->addChild(_create());
    return row;
}

void ListBox::setItemCount(size_t count)
{
    _count = static_cast<int>(count);
    _selected = _hovered = _pressed = NONE;
    // Freed before scrolling, because showRow does not refill a row that already has the wanted
    // index, and the item behind that index may be new.
    for (Row& row : _rows)
        row.index = NONE;
    setScrollPosition(0);
}

void ListBox::setSpacing(float gap, float paddingTop)
{
    _gap = gap;
    _paddingTop = paddingTop;
    updateExtent();
}

void ListBox::setHighlights(float selectedAlpha, float hoveredAlpha)
{
    _selectedHighlight->setAlpha(selectedAlpha);
    _hoveredHighlight->setAlpha(hoveredAlpha);
}

void ListBox::setSelectedIndex(int index)
{
    _selected = index >= 0 && index < _count ? index : NONE;
    placeHighlights();
}

void ListBox::scrollToIndex(int index)
{
    // With rows of 20, a gap of 5, no top padding and a window of 100, row 10 starts at 250 and
    // the position becomes 250 - 40 = 210.
    setScrollPosition(topOf(index) - (viewSize().height - _rowHeight) / 2);
}

float ListBox::contentLength() const
{
    // Takes off the gap after the last row: three rows of 20 with gaps of 5 make 75 - 5 = 70.
    return _count > 0 ? topOf(_count) - _gap : 0;
}

void ListBox::onScroll()
{
    // There is nothing to create rows with before a renderer is set, and the pitch is a divisor
    // below.
    if (pitch() <= 0 || !_create)
        return;
    const float top = scrollPosition() - _paddingTop;
    // With a pitch of 25, a top of 60 and a window of 100, `first` is 2 and `end` is 7, so rows 2
    // to 6 show, the outer ones in part. A top above the first row is negative and counts as row
    // 0.
    const int first = std::max(0, static_cast<int>(top / pitch()));
    const int end = std::min(_count, static_cast<int>(std::ceil((top + viewSize().height) / pitch())));

    // Rows are freed before others are shown, so that showRow can reuse them instead of making
    // more.
    for (Row& row : _rows)
        if (row.index < first || row.index >= end)
            row.index = NONE;
    for (int index = first; index < end; ++index)
        showRow(index);
    for (const Row& row : _rows)
        row.place->setVisible(row.index != NONE);
    placeHighlights();
}

void ListBox::showRow(int index)
{
    auto row = std::ranges::find(_rows, index, &Row::index);
    if (row == _rows.end()) {
        row = std::ranges::find(_rows, NONE, &Row::index);
        if (row == _rows.end())
            row = _rows.insert(row, newRow());
        row->index = index;
        _fill(*row->renderer, index);
    }
    row->area->setNaturalSize({viewSize().width, _rowHeight});
    row->place->setY(topOf(index));
}

void ListBox::placeHighlights()
{
    const auto place = [this](Quad& highlight, int index) {
        highlight.setVisible(index != NONE);
        highlight.setNaturalSize({viewSize().width, _rowHeight});
        highlight.setY(topOf(index));
    };
    place(*_selectedHighlight, _selected);
    // The selected row shows only its own highlight, or the two would lie over each other.
    place(*_hoveredHighlight, _hovered == _selected ? NONE : _hovered);
}

int ListBox::indexAt(const Touch& touch) const
{
    if (pitch() <= 0 || !Rect{0, 0, viewSize().width, viewSize().height}.contains(touch.locationIn(*this)))
        return NONE;
    // Rounds down rather than towards zero: a touch at the very top of a padding of 10 gives -10 /
    // 25 = -0.4, which must become -1 and not row 0. The gap below a row counts as part of it.
    const auto index = static_cast<int>(std::floor((touch.locationIn(content()).y - _paddingTop) / pitch()));
    return index >= 0 && index < _count ? index : NONE;
}

void ListBox::onRowTouch(const TouchEvent& event)
{
    const Touch* touch = event.getTouch(*this);
    const int index = touch ? indexAt(*touch) : NONE;
    _hovered = touch && touch->phase == TouchPhase::hover ? index : NONE;
    placeHighlights();

    if (touch && touch->phase == TouchPhase::began) {
        // A tap needs its start and its end on the same row. The exchange forgets the pressed row
        // at each end of a touch, whether or not that selects anything.
        _pressed = index;
    } else if (touch && touch->phase == TouchPhase::ended && std::exchange(_pressed, NONE) == index && index != NONE) {
        const bool changed = index != _selected;
        // Selected before the events go out, so that listeners already read the new index.
        setSelectedIndex(index);
        if (changed)
            dispatchEventWith(Event::CHANGE);
        dispatchEventWith(Event::TRIGGERED);
    }
}

} // namespace lunaveil
