#include "platform/display/text/Shaping.h"

#include "platform/base/Utf8.h"
#include "platform/display/Fonts.h"

#include <fribidi.h>
#include <numeric>

namespace lunaveil::shaping {

namespace {

std::vector<FriBidiLevel> levelsOf(const std::u32string& characters)
{
    // A player's name or chat line could turn what follows round with controls of direction, so that one name passes
    // for another, and the game's own texts have none: each counts as a zero-width space, which has no direction.
    std::vector<FriBidiChar> codes(characters.begin(), characters.end());
    std::ranges::replace_if(codes, utf8::turnsDirection, FriBidiChar{0x200B});
    std::vector<FriBidiLevel> levels(codes.size());
    // The game's own texts all run left to right, also those that begin with a player's name.
    FriBidiParType direction = FRIBIDI_PAR_LTR;
    const auto count = static_cast<FriBidiStrIndex>(codes.size());
    if (!fribidi_log2vis(codes.data(), count, &direction, nullptr, nullptr, nullptr, levels.data()))
        std::ranges::fill(levels, 0);
    return levels;
}

/// Joiners, variation selectors and direction marks: they have no picture and belong with what precedes them.
bool isInvisible(char32_t character)
{
    const FriBidiCharType type = fribidi_get_bidi_type(character);
    return FRIBIDI_IS_EXPLICIT_OR_BN(type) || FRIBIDI_IS_ISOLATE(type) || character == 0x200E || character == 0x200F ||
           (character >= 0xFE00 && character <= 0xFE0F);
}

/// A picture in one colour has no use for these, and fonts draw them as a patch beside it.
bool isSkinTone(char32_t character)
{
    return character >= 0x1F3FB && character <= 0x1F3FF;
}

const FontFace& faceFor(char32_t character, const FontFace& own, const FontFace& previous, bool bold)
{
    const bool isAccent = fribidi_get_bidi_type(character) == FRIBIDI_TYPE_NSM;
    if (isInvisible(character) || (isAccent && previous.has(character)))
        return previous;
    if (character < ' ' || own.has(character))
        return own;
    if (previous.has(character))
        return previous;
    const FontFace* substitute = fonts::substitute(character, bold);
    // Our own face would leave a gap for what no font has; others draw a box.
    if (!substitute)
        substitute = fonts::substitute(U'□', bold);
    return substitute ? *substitute : own;
}

} // namespace

std::vector<FontFace::Glyph> shape(std::string_view paragraph, const FontFace& face, bool bold, bool kerning)
{
    FontFace::Stretch stretch{0, paragraph.size()};
    if (std::ranges::all_of(paragraph, [](unsigned char byte) { return byte < 0x80; }))
        return face.shape(paragraph, stretch, kerning);

    std::vector<FontFace::Glyph> glyphs;
    const FontFace* current = &face;
    const auto endStretch = [&](size_t end, size_t next) {
        stretch.end = end;
        std::ranges::copy(current->shape(paragraph, stretch, kerning), std::back_inserter(glyphs));
        stretch.begin = next;
    };

    size_t position = 0;
    for (const int level : levelsOf(utf8::decode(paragraph))) {
        const size_t start = position;
        const char32_t character = utf8::next(paragraph, position);
        if (isSkinTone(character)) {
            endStretch(start, position);
        } else if (const FontFace* wanted = &faceFor(character, face, *current, bold);
                   wanted != current || level != stretch.level) {
            endStretch(start, start);
            current = wanted;
            stretch.level = level;
        }
    }
    endStretch(position, position);
    return glyphs;
}

std::vector<size_t> visualOrder(std::span<const FontFace::Glyph> line)
{
    std::vector<size_t> order(line.size());
    std::iota(order.begin(), order.end(), 0);

    // From the deepest level up, each row of glyphs that lie at least that deep is turned round.
    for (int level = line.empty() ? 0 : std::ranges::max(line, {}, &FontFace::Glyph::level).level; level > 0; --level) {
        const auto isDeep = [&](size_t glyph) { return line[glyph].level >= level; };
        for (auto end = order.begin(); end != order.end();) {
            const auto begin = std::find_if(end, order.end(), isDeep);
            end = std::find_if_not(begin, order.end(), isDeep);
            std::reverse(begin, end);
        }
    }
    return order;
}

} // namespace lunaveil::shaping
