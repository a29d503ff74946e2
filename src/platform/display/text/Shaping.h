#pragma once

#include "platform/display/text/FontFace.h"

#include <span>

namespace lunaveil {

/// Turns a text in any mix of scripts into glyphs.
namespace shaping {

/// The glyphs in the order in which they are read, each from `face` or else from a font of the system.
std::vector<FontFace::Glyph> shape(std::string_view paragraph, const FontFace& face, bool bold, bool kerning);

/// The indices of one line's glyphs, from left to right.
std::vector<size_t> visualOrder(std::span<const FontFace::Glyph> line);

} // namespace shaping

} // namespace lunaveil
