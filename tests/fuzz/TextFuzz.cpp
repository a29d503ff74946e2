/*
 * Lays the input out as text in a small box and throws if a line ends past the input or its
 * glyphs' clusters run backwards.
 */
#include "Fuzz.h"

#include "platform/display/text/TextLayout.h"

void lunaveil::fuzz(ByteView input)
{
    const TextLayout layout(input, {.fontSize = 16, .autoScale = true}, {120, 60});
    for (const TextLayout::Line& line : layout.lines)
        if (line.end > input.size() || !std::ranges::is_sorted(line.glyphs, {}, &TextLayout::Glyph::cluster))
            throw std::logic_error("A caret could not find its place in the text");
}
