/*
 * Builds an alert out of its fields: background, icon, title, message, close button and a row of
 * buttons, in that order. The fields are set by a subclass or taken from a `GenericAlertInput` in
 * `initObj`. The background comes first because the icon, close button and row are aligned to it.
 */
#include "core/ui/Alert.h"

#include "core/ui/Button.h"
#include "core/ui/Group.h"
#include "core/utils/ViewUtil.h"
#include "platform/controls/SliceImage.h"
#include "platform/display/Image.h"
#include "platform/display/TextField.h"

namespace lunaveil {

void Alert::createChildren()
{
    // With any other input the cast gives null, and the fields that a subclass has set stay as
    // they are.
    if (const auto* look = std::any_cast<GenericAlertInput>(&initObj))
        takeLook(*look);
    // A part that a subclass has already made is kept, here and in the checks that follow.
    if (!support && supportTexture)
        createSupport();
    if (!iconImage && icon)
        createIcon();
    if (!txtTitle)
        txtTitle = createText(title, titleStyle);
    if (!txtBody)
        txtBody = createText(message, messageStyle);
    if (closeButton && closeButtonOffset) {
        AlignUtil::rightTop(support, closeButton, *closeButtonOffset);
        addChild(closeButton);
    }
    setButtons(buttons, buttonsGap, buttonsOffset, buttonsLayout, buttonsAlign);
    announceContentReady();
}

void Alert::takeLook(GenericAlertInput look)
{
    supportTexture = std::move(look.supportTexture);
    supportGrid = look.supportGrid;
    supportLayout = std::move(look.supportLayout);
    title = std::move(look.title);
    titleStyle = std::move(look.titleStyle);
    message = std::move(look.message);
    messageStyle = std::move(look.messageStyle);
    buttons = std::move(look.buttons);
    buttonsGap = look.buttonsGap;
    buttonsOffset = look.buttonsOffset;
}

void Alert::createSupport()
{
    if (supportGrid)
        support = make<NineSliceImage>(supportTexture, *supportGrid);
    else
        support = make<Image>(supportTexture);
    if (!supportLayout.empty())
        place(support, supportLayout);
    addChild(support);
}

void Alert::createIcon()
{
    iconImage = addChild(make<Image>(icon));
    if (iconPosition)
        iconImage->setPosition(*iconPosition);
    else
        AlignUtil::leftTop(support, iconImage);
}

Ref<TextField> Alert::createText(std::string_view text, const std::optional<TextStyle>& style)
{
    // Without text or style no field is made, and the caller's pointer stays null.
    if (text.empty() || !style)
        return nullptr;
    auto field = ViewUtil::createTextFieldFromStyle(*style);
    field->setText(text);
    return addChild(std::move(field));
}

void Alert::setButtons(const std::vector<Ref<Button>>& row, int gap, Point offset, std::string_view layout,
                       std::string_view align)
{
    if (row.empty())
        return;
    buttonsContainer = addChild(make<Group>(layout.empty() ? Group::HORIZONTAL_LAYOUT : layout, gap,
                                            align.empty() ? AlignUtil::ALIGN_NONE : align));
    // The row is filled before `alignButtons`, which needs its full size to centre it.
    for (const auto& button : row)
        buttonsContainer->addChild(button);
    alignButtons(offset);
}

void Alert::alignButtons(Point offset)
{
    AlignUtil::centerBottom(support, buttonsContainer, offset);
}

Rect Alert::contentRect() const
{
    Rect all;
    // The first box with an area is taken as it is and later ones widen it: 20 by 20 at (10, 10)
    // and 10 by 10 at (40, 10) give 40 by 20 at (10, 10).
    for (const auto& child : children())
        if (const Rect bounds = child->bounds(); child != support && !bounds.isEmpty())
            all = all.isEmpty() ? bounds : all.united(bounds);
    return all;
}

void Alert::dispose()
{
    // Keeps the alert alive if `Panel::dispose` drops the last other reference, as members are
    // still touched below. Unlike `shared_from_this`, `lock` does not throw when no shared pointer
    // owns it.
    const auto hold = weak_from_this().lock();
    Panel::dispose();
    // An empty input resets the fields it covers, which lets go of the background texture and the
    // buttons.
    takeLook({});
    icon = nullptr;
    iconPosition = closeButtonOffset = std::nullopt;
    txtBody = nullptr;
    buttonsContainer = nullptr;
    iconImage = nullptr;
}

} // namespace lunaveil
