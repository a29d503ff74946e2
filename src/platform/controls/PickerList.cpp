/*
 * Shows the chosen entry on a button and, after a tap on it, a list of the entries in a pop-up
 * that lies on the stage. `_popUp` holds that pop-up while it is open, and its scope carries the
 * listeners that serve it. A pick, a touch that ends outside, a resized stage and the picker's own
 * removal or destruction lead to close. A pick closes the list before it changes the selection and
 * sends the event.
 */
#include "platform/controls/PickerList.h"

#include "platform/display/Stage.h"

namespace lunaveil {
namespace {

constexpr float HOVER_BRIGHTNESS = 0.1f;
constexpr float STAGE_MARGIN = 8;

} // namespace

// An icon with a label, used for the button as well as for the rows, each with its own look. It
// keeps no entry, so a row can be reused by showing another one in it.
class PickerList::EntryView : public Sprite {
public:
    explicit EntryView(const EntryLook& look)
    {
        _icon = addChild(make<Image>());
        _icon->setPosition(look.iconPosition);
        _icon->setScale(look.iconScale);
        _label = addChild(look.style.createField(look.labelBox.size()));
        _label->setAutoScale(true);
        _label->setPosition(look.labelBox.topLeft());
        _label->setAutoScale(true);
    }

    void show(const Entry& entry)
    {
        _label->setText(entry.label);
        _icon->setTexture(entry.icon);
        // Icons may differ in size, so the image must not keep the size of the one before.
        _icon->readjustSize();
    }

private:
    Ref<Image> _icon;
    Ref<TextField> _label;
};

PickerList::PickerList(Look look, std::vector<Entry> entries) : _look(std::move(look)), _entries(std::move(entries))
{
    _brighter = make<ColorMatrixFilter>();
    _brighter->adjustBrightness(HOVER_BRIGHTNESS);

    _button = addChild(make<Sprite>());
    _button->setTouchGroup(true);
    _button->setUseHandCursor(true);
    _button->addChild(make<NineSliceImage>(_look.buttonSkin))->setSize(_look.buttonSize.width, _look.buttonSize.height);
    _chosen = _button->addChild(make<EntryView>(_look.button));

    on<TouchEvent>(scope(), TouchEvent::TOUCH, [this](const TouchEvent& event) { onButtonTouch(event); });
    // The pop-up is a child of the stage and would not leave along with the picker.
    on(scope(), Event::REMOVED_FROM_STAGE, [this] { close(); });
}

PickerList::~PickerList()
{
    // The pop-up's listeners hold a bare pointer to this picker, so they must not outlive it.
    close();
}

void PickerList::setSelectedIndex(int index)
{
    const bool exists = index >= 0 && index < std::ssize(_entries);
    _selected = exists ? index : ListBox::NONE;
    // An index that does not exist shows a blank entry, which clears the button.
    _chosen->show(exists ? _entries[index] : Entry{});
}

void PickerList::open()
{
    Stage* stage = this->stage();
    if (!stage || isOpen())
        return;

    _popUp = stage->addChild(make<Sprite>());
    // An invisible sheet over the whole stage catches touches beside the list, which is added
    // later and so lies above it.
    const auto outside = _popUp->addChild(make<Quad>(stage->stageWidth(), stage->stageHeight()));
    outside->setAlpha(0);
    outside->on<TouchEvent>(_popUp->scope(), TouchEvent::TOUCH, [this, &outside = *outside](const TouchEvent& event) {
        if (event.getTouch(outside, TouchPhase::ended))
            close();
    });
    // The position is worked out only once, for the present size of the stage.
    stage->on(_popUp->scope(), Event::RESIZE, [this] { close(); });

    const Rect button = boundsIn(stage);
    const float rim = 2 * _look.listPadding;
    const float wanted =
        std::min(_look.listSize.height, static_cast<float>(_entries.size()) * (_look.rowHeight + _look.rowGap) + rim);
    const float roomBelow = stage->stageHeight() - button.bottom() - STAGE_MARGIN;
    const float roomAbove = button.y - STAGE_MARGIN;
    // Opens below if the whole list fits there, or if there is at least as much room as above. On
    // a stage 600 high with the button from 500 to 530, there is room for 62 below and 492 above:
    // a list of 50 opens below, one of 200 above.
    const bool below = roomBelow >= std::min(wanted, roomAbove);
    const Size size{_look.listSize.width, std::min(wanted, below ? roomBelow : roomAbove)};

    const auto sheet = _popUp->addChild(make<Sprite>());
    sheet->setPosition(button.center().x - size.width / 2, below ? button.bottom() : button.y - size.height);
    sheet->addChild(make<NineSliceImage>(_look.listSkin))->setSize(size.width, size.height);
    sheet->addChild(createList({size.width - rim, size.height - rim}));
}

void PickerList::close()
{
    // The member is emptied before disposing, so that a call to close in the meantime finds
    // nothing to do.
    if (const auto popUp = std::exchange(_popUp, {}))
        popUp->dispose();
}

void PickerList::onButtonTouch(const TouchEvent& event)
{
    const Touch* touch = event.getTouch(*this);
    const bool inside = touch && _button->bounds().contains(touch->locationIn(*this));
    const bool ended = inside && touch->phase == TouchPhase::ended;
    _button->setFilter(inside && !ended ? _brighter : nullptr);
    // A hovering pointer only brightens the button, while a pressed one also moves it down by 1.
    // Lifting the touch or leaving the button undoes both.
    _button->setY(inside && !ended && touch->phase != TouchPhase::hover ? 1 : 0);
    if (ended)
        open();
}

// Needs `_popUp` to be set, since the listener for picks is tied to its scope.
Ref<ListBox> PickerList::createList(Size size)
{
    auto list = make<ListBox>();
    list->setPosition(_look.listPadding, _look.listPadding);
    list->setSize(size.width, size.height);
    list->setSpacing(_look.rowGap);
    list->setHighlights(_look.selectedAlpha, _look.hoveredAlpha);
    list->setRenderer([this] { return make<EntryView>(_look.row); },
                      [this](EntryView& row, int index) { row.show(_entries[index]); }, _look.rowHeight);
    if (_look.createThumb)
        list->setThumb(_look.createThumb());
    // Setting the count clears the selection and scrolls to the top, so the selected row is set
    // and brought into view afterwards.
    list->setItemCount(_entries.size());
    list->setSelectedIndex(_selected);
    list->scrollToIndex(_selected);
    // Listens for TRIGGERED rather than CHANGE, so that a tap on the row already selected closes
    // the list too. The listener holds a plain reference, as a Ref to the list in its own listener
    // could keep it alive in a circle.
    list->on(_popUp->scope(), Event::TRIGGERED, [this, &list = *list] { pick(list.selectedIndex()); });
    return list;
}

void PickerList::pick(int index)
{
    close();
    if (index != _selected) {
        setSelectedIndex(index);
        dispatchEventWith(Event::CHANGE);
    }
}

} // namespace lunaveil
