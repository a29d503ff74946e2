#pragma once

#include "content/Sources.h"

namespace lunaveil::content {

/// The game data's `LOCALES`, from a folder for each language. Throws ContentError for a language whose keys or
/// arguments are not those of the first one.
Value compileTexts(const Path& folder, const std::vector<std::string>& languages);

} // namespace lunaveil::content
