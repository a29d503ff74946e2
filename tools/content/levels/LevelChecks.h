#pragma once

#include "content/levels/LevelPlan.h"

namespace lunaveil::content {

/// Throws Mistake for a level that leaves the board, looks other than it plays, or can't be finished.
void checkLevel(const LevelPlan& level);

} // namespace lunaveil::content
