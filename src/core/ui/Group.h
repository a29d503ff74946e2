#pragma once

#include "core/utils/AlignUtil.h"
#include "platform/display/Sprite.h"

namespace lunaveil {

/// A sprite that lays its children out as a column, a row or a grid whenever one comes or goes or a setting
/// changes. It doesn't watch their sizes: call `invalidate` when they change.
class Group : public Sprite {
public:
    static constexpr std::string_view VERTICAL_LAYOUT = "verticalLayout";
    static constexpr std::string_view HORIZONTAL_LAYOUT = "horizontalLayout";
    static constexpr std::string_view TILE_LAYOUT = "tileLayout";
    static constexpr std::string_view ROWS_ORIENTATION = "rowsOrientation";
    static constexpr std::string_view COLUMNS_ORIENTATION = "columnsOrientation";

    /// `align` lines the children of a row or a column up across it.
    explicit Group(std::string_view layout, float gap = 0, std::string_view align = AlignUtil::ALIGN_NONE);
    void dispose() override;

    template <std::derived_from<DisplayObject> T>
    Ref<T> addChild(Ref<T> child)
    {
        addChildAt(child, numChildren());
        return child;
    }
    Ref<DisplayObject> addChildAt(Ref<DisplayObject> child, int index);
    Ref<DisplayObject> removeChild(Ref<DisplayObject> child, bool dispose = false);
    Ref<DisplayObject> removeChildAt(int index, bool dispose = false);

    /// To the nearest whole units.
    void move(float xpos, float ypos) { AlignUtil::position(this, xpos, ypos); }
    /// Lays out once, at the next frame.
    void invalidate();

    const std::string& layout() const { return _layout; }
    void setLayout(std::string_view layout);
    /// Whether a grid fills row by row (`COLUMNS_ORIENTATION`) or column by column; the count last set decides.
    std::string_view orientation() const { return _orientation; }
    /// A count of 0 never wraps.
    int requestedRows() const { return _requestedRows; }
    void setRequestedRows(int rows);
    int requestedColumns() const { return _requestedColumns; }
    void setRequestedColumns(int columns);

    float horizontalGap() const { return _gap.x; }
    void setHorizontalGap(float gap) { change(_gap.x, gap); }
    float verticalGap() const { return _gap.y; }
    void setVerticalGap(float gap) { change(_gap.y, gap); }
    /// Unless 0, every child counts as this wide.
    float standardWidth() const { return _standardSize.width; }
    void setStandardWidth(float width) { change(_standardSize.width, width); }
    float standardHeight() const { return _standardSize.height; }
    void setStandardHeight(float height) { change(_standardSize.height, height); }

private:
    using Children = std::vector<Ref<DisplayObject>>;

    void change(float& setting, float value);
    void onChildEvent(const Event& event);
    void layOut() { layOut(children()); }
    void layOut(const Children& items);
    void layOutTiles(const Children& items);
    Size sizeOf(const DisplayObject& child) const;

    std::string _layout;
    std::string _align;
    std::string_view _orientation = COLUMNS_ORIENTATION;
    int _requestedRows = 0;
    int _requestedColumns = 3;
    Point _gap;
    Size _standardSize;
    Handle _nextFrame;
};

} // namespace lunaveil
