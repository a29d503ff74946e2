#pragma once

#include "content/levels/LevelPlan.h"

namespace lunaveil::content {

/// Lays the gold, obstacles and keys that a level's source asks for on its stacked cards, as symmetrically as it
/// can: gold where it takes most of the board to reach, obstacles on the way there, and keys where no obstacle
/// bars them. Throws Mistake when the shape has no room for them.
void layMarks(LevelPlan& level, const Value& source);

} // namespace lunaveil::content
