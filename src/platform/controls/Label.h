#pragma once

#include "platform/controls/SliceImage.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"

namespace lunaveil {

/// How a control draws its text.
struct LabelStyle {
    std::string font;
    float size = 20;
    Color color = 0xFFFFFF;
    bool bold = false;
    bool italic = false;
    HAlign align = HAlign::left;
    Filters filters;

    /// A field in this style that takes no touches.
    Ref<TextField> createField(Size box, std::string text = {}) const;
};

/// A text that is as large as it needs to be, wrapping at a limit, over a background that follows its size.
class Label : public Sprite {
public:
    struct Look {
        LabelStyle style;
        /// Padding included. What is higher is cut off.
        Size maxSize{10000, 10000};
        float padding = 0;
        NineSlice background;
    };

    explicit Label(Look look, std::string_view text = {});

    const std::string& text() const { return _field->text(); }
    void setText(std::string_view text);

private:
    Look _look;
    Ref<NineSliceImage> _background;
    Ref<TextField> _field;
};

} // namespace lunaveil
