#pragma once

#include "platform/display/Bitmap.h"

#include <string>

namespace lunaveil {

enum class HAlign { left, center, right };
enum class VAlign { top, center, bottom };
/// The directions in which a field's box follows its text. A box that grows horizontally does not wrap.
enum class AutoSize { none, horizontal, vertical, both };

/// "left", "right", "top" and "bottom"; every other name is the centre.
HAlign parseHAlign(std::string_view name);
VAlign parseVAlign(std::string_view name);

/// All that decides where the glyphs of a text go.
struct TextFormat {
    std::string fontName;
    float fontSize = 12;
    bool bold = false;
    bool italic = false;
    bool kerning = true;
    bool wordWrap = true;
    /// Shrinks the text until it fits its box.
    bool autoScale = false;
    /// Wrapped lines are made as even as their count allows, so that no line is left with a lone word.
    bool balanced = false;
    HAlign hAlign = HAlign::center;
    VAlign vAlign = VAlign::center;
    AutoSize autoSize = AutoSize::none;
};

} // namespace lunaveil
