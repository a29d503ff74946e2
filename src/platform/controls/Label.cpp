/*
 * Makes text fields from a style and fits a label to its text. The order of measuring matters:
 * first the width without wrapping, then the height at the limited width, and last a fixed box
 * that the background surrounds.
 */
#include "platform/controls/Label.h"

namespace lunaveil {

Ref<TextField> LabelStyle::createField(Size box, std::string text) const
{
    auto field = make<TextField>(box.width, box.height, std::move(text), font, size, color, bold);
    field->setItalic(italic);
    field->setHAlign(align);
    field->setFilters(filters);
    field->setTouchable(false);
    return field;
}

Label::Label(Look look, std::string_view text) : _look(std::move(look))
{
    _background = addChild(make<NineSliceImage>(_look.background));
    _field = addChild(_look.style.createField({}));
    _field->setPosition(_look.padding, _look.padding);
    _field->setVAlign(VAlign::top);
    _field->setMayOverflow(true);
    setText(text);
}

void Label::setText(std::string_view text)
{
    const float rim = 2 * _look.padding;
    // With a maximum width of 200 and a padding of 10, text gets 180; a line of 250 wraps there
    // and the background becomes 200 wide.
    const Size room{_look.maxSize.width - rim, _look.maxSize.height - rim};
    _field->setText(text);

    _field->setAutoSize(AutoSize::both);
    // Rounded up, since a width below the measured one could make the text wrap.
    const float width = std::min(std::ceil(_field->width()), room.width);
    _field->setAutoSize(AutoSize::vertical);
    _field->setWidth(width);
    const float height = std::min(std::ceil(_field->height()), room.height);
    _field->setAutoSize(AutoSize::none);
    _field->setHeight(height);

    _background->setSize(width + rim, height + rim);
}

} // namespace lunaveil
