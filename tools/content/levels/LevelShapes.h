#pragma once

#include "content/levels/LevelPlan.h"

namespace lunaveil::content {

/// The cards of a level's `grid`, in drawing order. Throws Mistake.
std::vector<PlacedCard> cardsOfGrid(std::string_view grid);
/// The cards of one of a level's `figures`, such as "arc 5 radius 300 sweep -40 40 mirror". Throws Mistake.
std::vector<PlacedCard> cardsOfFigure(std::string_view figure);

} // namespace lunaveil::content
