#pragma once

#include "platform/base/Ref.h"

#include <filesystem>
#include <string_view>

namespace lunaveil {

class FontFace;

/// Typefaces by name. A name that nobody added stands for the default face, Roboto Slab, which is read from
/// assets/fonts beside the program or else from where Debian installs it.
namespace fonts {

/// Throws DecodeError.
void add(std::string_view name, const std::filesystem::path& file, bool bold = false);
bool has(std::string_view name);
/// A family with one weight gives that for both, and so does an unknown one whose name ends in " Bold".
Ref<FontFace> find(std::string_view name, bool bold);
/// A font of the system for a character that a face lacks, or null. It lives as long as the thread.
const FontFace* substitute(char32_t character, bool bold);

} // namespace fonts

} // namespace lunaveil
