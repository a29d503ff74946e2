#pragma once

#include "platform/base/Geometry.h"
#include "platform/base/Ref.h"
#include "platform/display/TextFormat.h"

namespace lunaveil {

class FontFace;

/// A text broken into lines and placed in its box, in the field's units and regardless of any screen.
struct TextLayout {
    struct Glyph {
        const FontFace* face;
        uint32_t id;
        /// The first byte of the text that it stands for.
        size_t cluster;
        /// On the baseline.
        Point pen;
        /// Where a caret before it stands.
        float caret;
    };

    struct Line {
        /// Without the blanks at which the line was wrapped.
        Rect box;
        float baseline;
        /// In the order in which they are read.
        std::vector<Glyph> glyphs;
        /// The byte after the last glyph's.
        size_t end;
        float caretAtEnd;
    };

    TextLayout(std::string_view text, const TextFormat& format, Size requestedBox);

    Ref<FontFace> face;
    bool italic;
    float fontSize;
    Size box;
    Rect bounds;
    bool clipped = false;
    /// At least one.
    std::vector<Line> lines;
};

} // namespace lunaveil
