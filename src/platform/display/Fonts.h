#pragma once

#include "platform/base/Ref.h"

#include <string_view>

namespace lunaveil {

class FontFace;

/// The game has one typeface, Roboto Slab, which is read from assets/fonts beside the program or else from where
/// Debian installs it.
namespace fonts {

/// Every name stands for that face; one that ends in " Bold" for its bold weight.
Ref<FontFace> find(std::string_view name, bool bold);
/// A font of the system for a character that a face lacks, or null. It lives as long as the thread.
const FontFace* substitute(char32_t character, bool bold);

} // namespace fonts

} // namespace lunaveil
