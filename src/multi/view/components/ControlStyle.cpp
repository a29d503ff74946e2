/*
 * Turns layout entries into styles for the control kit, and builds a text input whose box, font
 * and prompt colour come from one key.
 */
#include "multi/view/components/ControlStyle.h"

#include "core/managers/LayoutManager.h"

namespace lunaveil {

LabelStyle controlStyle(std::string_view layoutKey)
{
    const TextStyle text = LayoutManager::askStyle(layoutKey);
    // An alignment other than "left", "right" included, comes out centred.
    LabelStyle style{.font = text.font,
                     .size = static_cast<float>(text.size),
                     .color = text.color,
                     .bold = text.bold,
                     .align = text.hAlign == "left" ? HAlign::left : HAlign::center};
    // At a strength of zero the filter list stays empty and no shadow filter is made.
    if (text.shadowStrength > 0) {
        style.filters = {make<DropShadowFilter>(DropShadow{.distance = static_cast<float>(text.shadowDistance),
                                                           .angle = static_cast<float>(text.shadowAngle),
                                                           .color = text.shadowColor,
                                                           .blur = static_cast<float>(text.shadowBlur),
                                                           .strength = static_cast<float>(text.shadowStrength)})};
    }
    return style;
}

Ref<TextInput> createTextInput(std::string_view layoutKey, std::string_view prompt)
{
    LabelStyle style = controlStyle(layoutKey);
    const auto input = make<TextInput>(LayoutManager::askRectangle(layoutKey).size(), style);
    // The input has been built with the upright style by now; from here the variable describes the
    // prompt.
    style.italic = true;
    // Where this entry tests false, the prompt keeps the colour of the typed text.
    if (const Value color = LayoutManager::require(layoutKey)["promptColor"])
        style.color = static_cast<Color>(color.toInt());
    input->setPrompt(prompt, style);
    LayoutManager::position(input, layoutKey);
    return input;
}

} // namespace lunaveil
