/*
 * Lays out a text field and then stretches a frame around it. `setParameters` resolves defaults
 * and stores the settings, `createChildren` makes the two children once, and `update` measures and
 * places them. The setters also go through `update`, which does nothing while there is no field or
 * no text.
 */
#include "core/ui/ToolTip.h"

#include "platform/display/TextField.h"

namespace lunaveil {

PlainStyle ToolTip::DEFAULT_STYLE =
    Value::object({{"font", "Times New Roman"}, {"size", 14}, {"color", 0}, {"autoScale", false}});

ToolTip::ToolTip(ToolTipText text, const PlainStyle& textStyle, int fixedWidth, int padding, NineSlice scale9Texture)
{
    setParameters(std::move(text), textStyle, fixedWidth, padding, std::move(scale9Texture));
    createChildren();
}

void ToolTip::dispose()
{
    // With the field gone, a setter called after disposal merely stores its value.
    support = nullptr;
    txtTip = nullptr;
    _slices = {};
    _text = {};
    Sprite::dispose();
}

void ToolTip::setParameters(ToolTipText text, const PlainStyle& textStyle, int fixedWidth, int padding,
                            NineSlice scale9Texture)
{
    _text = std::move(text);
    // Keys are resolved in two layers: the class default fills `base`, and `textStyle` overrides
    // only the keys it has.
    TextStyle base = PlainStyle().over(DEFAULT_STYLE);
    base.autoScale = false;
    _style = textStyle.over(base);
    _fixedWidth = fixedWidth;
    _padding = padding != 0 ? padding : DEFAULT_PADDING;
    _slices = scale9Texture.texture ? std::move(scale9Texture) : DEFAULT_SCALE9_TEXTURE;
}

void ToolTip::createChildren()
{
    setTouchable(false);
    if (!_slices.texture)
        return;
    // The frame is added first, so that the text is drawn over it.
    support = addChild(make<NineSliceImage>(_slices));
    txtTip = addChild(make<TextField>(DEFAULT_WIDTH, DEFAULT_HEIGHT));
    update();
}

void ToolTip::update()
{
    if (!_text || !txtTip)
        return;
    TextStyle::applyStyle(*txtTip, _style);
    // A box that follows its text has nothing to shrink it for.
    txtTip->setAutoScale(false);
    txtTip->setAutoSize(_fixedWidth != 0 ? AutoSize::vertical : AutoSize::both);
    if (_fixedWidth != 0)
        txtTip->setWidth(static_cast<float>(_fixedWidth));
    // The text goes in after the style and the sizing mode, and before the field is measured.
    txtTip->setText(_text.get());

    const auto padding = static_cast<float>(_padding);
    // With a padding of 6, a text of 80 by 20 gets a frame of 92 by 32.
    support->setSize(txtTip->width() + 2 * padding, txtTip->height() + 2 * padding);
    txtTip->setPosition(padding, padding);
}

} // namespace lunaveil
