#pragma once

#include "multi/controller/server/BotPlanner.h"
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

/// What the table's own bot reads, which finds the next move for the tutorials: the saloon's section alone, or
/// the top level where there is no such section.
const Value& hintSetting(const Value& botsConfig, std::string_view section, std::string_view key);
/// How that bot weighs the cards.
BotWeights hintWeights(const Value& botsConfig, std::string_view section);

/// Draws from a setting of the form [min, max].
Seconds drawDelay(const Value& range);

} // namespace lunaveil::botTuning
