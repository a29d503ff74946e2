#pragma once

#include "platform/controls/Label.h"
#include "platform/controls/TextInput.h"

namespace lunaveil {

/// A text style of the layout as the control kit takes it: font, size, colour, alignment and drop shadow.
LabelStyle controlStyle(std::string_view layoutKey);

/// An input in the style and the box at `layoutKey`, with its prompt in italics.
Ref<TextInput> createTextInput(std::string_view layoutKey, std::string_view prompt);

} // namespace lunaveil
