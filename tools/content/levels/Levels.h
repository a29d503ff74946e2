#pragma once

#include "content/Sources.h"
#include "content/levels/LevelPlan.h"

namespace lunaveil::content {

/// Builds and checks one level from its entry in a source file. Throws Mistake.
LevelPlan buildLevel(std::string id, const Value& source);
/// The levels of one source file, in its order. Throws ContentError.
std::vector<LevelPlan> readLevels(const Path& file);
/// The game data's `LEVELS`, from every source file in a folder. Throws ContentError.
Value compileLevels(const Path& folder);

} // namespace lunaveil::content
