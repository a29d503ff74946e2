#pragma once

#include "platform/controls/Scroller.h"

namespace lunaveil {

/// A vertical list of equally high rows, of which only those in view exist: a renderer that scrolls out is given
/// another row. The items stay with the owner, who fills a renderer by index.
///
/// A tap on a row selects it and sends "change" if that is news, then "triggered"; the rows show the hand cursor.
class ListBox : public Scroller {
public:
    static constexpr int NONE = -1;

    ListBox();

    /// `create` gives a `Ref` to a new renderer, and `fill(renderer, index)` shows an item in it.
    /// Without a `rowHeight`, rows are as high as a fresh renderer.
    template <class Create, class Fill>
    void setRenderer(Create create, Fill fill, float rowHeight = 0)
    {
        using Renderer = typename std::invoke_result_t<Create>::element_type;
        useRenderer(
            std::move(create), [fill](DisplayObject& row, int index) { fill(static_cast<Renderer&>(row), index); },
            rowHeight);
    }

    int itemCount() const { return _count; }
    /// Says that the items are new: fills the rows afresh, scrolls to the top and selects nothing.
    void setItemCount(size_t count);
    void setSpacing(float gap, float paddingTop = 0);
    /// Puts a white highlight of these opacities under the selected and the hovered row.
    void setHighlights(float selectedAlpha, float hoveredAlpha);

    int selectedIndex() const { return _selected; }
    /// Sends no event.
    void setSelectedIndex(int index);
    /// Brings the row to the middle of the window, as far as the ends allow.
    void scrollToIndex(int index);

private:
    struct Row {
        Ref<Sprite> place;
        Ref<Quad> area;
        Ref<DisplayObject> renderer;
        int index = NONE;
    };

    float contentLength() const override;
    void onScroll() override;

    void useRenderer(std::function<Ref<DisplayObject>()> create, std::function<void(DisplayObject&, int)> fill,
                     float rowHeight);
    Row newRow();
    float pitch() const { return _rowHeight + _gap; }
    float topOf(int index) const { return _paddingTop + static_cast<float>(index) * pitch(); }
    int indexAt(const Touch& touch) const;
    void showRow(int index);
    void placeHighlights();
    void onRowTouch(const TouchEvent& event);

    std::function<Ref<DisplayObject>()> _create;
    std::function<void(DisplayObject&, int)> _fill;
    std::vector<Row> _rows;
    Ref<Quad> _selectedHighlight;
    Ref<Quad> _hoveredHighlight;
    float _rowHeight = 0;
    float _gap = 0;
    float _paddingTop = 0;
    int _count = 0;
    int _selected = NONE;
    int _hovered = NONE;
    int _pressed = NONE;
};

} // namespace lunaveil
