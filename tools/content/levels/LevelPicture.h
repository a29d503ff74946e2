#pragma once

#include "content/art/Canvas.h"
#include "content/levels/LevelPlan.h"

namespace lunaveil::content {

/// A diagram of the whole board for contact sheets: open cards white, gold cards gold, obstacles and keys by name.
Canvas drawLevel(const LevelPlan& level, double scale);

} // namespace lunaveil::content
