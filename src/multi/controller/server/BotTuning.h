#pragma once

#include "platform/base/Time.h"
#include "platform/base/Value.h"

/// Reads the game data's `BOTS`, whose settings come in sections ("s1" for the first saloon) and rounds.
/// Saloons count from 1; a stage is a tourney's round from 0, and 0 outside tourneys.
namespace lunaveil::botTuning {

/// Draws the section for a player who has opened `highestSaloon` and plays in `roomSaloon`; empty for none.
std::string selectSection(const Value& selectionChances, int highestSaloon, int roomSaloon, int stage);

/// The section's value for that round, else the section's own; null when it has neither.
const Value& sectionSetting(const Value& botsConfig, std::string_view section, int stage, std::string_view key);
/// As `sectionSetting`, but what is missing, 0, false or empty there comes from the top level.
const Value& setting(const Value& botsConfig, std::string_view section, int stage, std::string_view key);

/// Draws from a setting of the form [min, max].
Seconds drawDelay(const Value& range);

} // namespace lunaveil::botTuning
