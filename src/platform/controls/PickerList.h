#pragma once

#include "platform/controls/Label.h"
#include "platform/controls/ListBox.h"
#include "platform/display/Image.h"

namespace lunaveil {

/// A button that shows the chosen entry and drops down a list of all of them, above everything else on the stage.
/// Sends "change" when the player picks another entry.
class PickerList : public Sprite {
public:
    struct Entry {
        std::string label;
        Ref<Texture> icon;
    };

    /// Where an entry's label and icon go, in the button or in a row.
    struct EntryLook {
        LabelStyle style;
        Rect labelBox;
        Point iconPosition;
        float iconScale = 1;
    };

    struct Look {
        NineSlice buttonSkin;
        Size buttonSize;
        EntryLook button;

        NineSlice listSkin;
        /// The list shrinks to its entries, and to the room on the stage.
        Size listSize;
        float listPadding = 8;
        float rowHeight = 56;
        float rowGap = 0;
        EntryLook row;
        float selectedAlpha = 0.6f;
        float hoveredAlpha = 0.3f;
        std::function<Ref<SliceImage>()> createThumb;
    };

    PickerList(Look look, std::vector<Entry> entries);
    ~PickerList() override;

    /// `ListBox::NONE` while nothing is chosen.
    int selectedIndex() const { return _selected; }
    /// Sends no event.
    void setSelectedIndex(int index);

    bool isOpen() const { return _popUp != nullptr; }
    void open();
    void close();

private:
    class EntryView;

    void onButtonTouch(const TouchEvent& event);
    Ref<ListBox> createList(Size size);
    void pick(int index);

    Look _look;
    std::vector<Entry> _entries;
    int _selected = ListBox::NONE;
    Ref<Sprite> _button;
    Ref<EntryView> _chosen;
    Ref<ColorMatrixFilter> _brighter;
    Ref<Sprite> _popUp;
};

} // namespace lunaveil
