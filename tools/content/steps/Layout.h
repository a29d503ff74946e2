#pragma once

#include "content/Sources.h"
#include "content/art/Term.h"

namespace lunaveil::content {

/// The game data's `LAYOUT`, merged from the YAML files of a folder. `grids` holds the nine-slice rectangles of
/// pictures by name, and `variables` serve the expressions. Throws ContentError.
Value compileLayout(const Path& folder, const Value& grids, const Variables& variables);

} // namespace lunaveil::content
