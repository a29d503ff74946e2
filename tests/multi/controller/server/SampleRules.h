#pragma once

#include "multi/controller/server/GameConfig.h"
#include "multi/model/vos/Level.h"
#include "platform/base/Json.h"

/// Small rules and levels for tests and benchmarks, which stay the same when the game's own are tuned.
namespace lunaveil::sample {

inline constexpr GameConfig CONFIG{.BASE_CARD_SCORE = 10,
                                   .STREAK_CARD_SCORE = 5,
                                   .GOLD_CARD_SCORE = 100,
                                   .STREAK_TASK_SCORE = 1000,
                                   .CARDS_LEFT_TASK_SCORE = 10000,
                                   .DONE_TIME = 20,
                                   .EXTRA_CARDS = 3,
                                   .EXTRA_CARDS_2 = 5};

/// Cards that lie side by side, of which the last is gold.
inline Level openRow(size_t cards, int deck = 5)
{
    Level level{"row", std::vector<Slot>(cards), deck};
    level.slots.back().gold = true;
    return level;
}

/// The 28 cards of three peaks with gold at their tips, every obstacle, and the keys in the bottom row.
inline Level threePeaks()
{
    Level level{"peaks", std::vector<Slot>(28), 28};
    for (uint32_t index = 0; index < 18; ++index) {
        const uint32_t left = index < 3   ? 3 + 2 * index
                              : index < 9 ? 9 + (index - 3) / 2 * 3 + (index - 3) % 2
                                          : index + 9;
        level.slots[index].dependency = {left, left + 1};
        level.slots[index].faceDown = true;
        level.slots[index].gold = index < 3;
    }
    using enum Obstacle;
    for (size_t index = 9; Obstacle obstacle : {frozen, frozen, sand, locked, waxed, cobweb, cobweb})
        level.slots[index++].obstacle = obstacle;
    for (size_t index = 18; Obstacle cured : {frozen, frozen, frozen, sand, locked, waxed})
        level.slots[index++].key = keyFor(cured);
    return level;
}

/// A bot that uses everything it has.
inline Value botSettings()
{
    return json::parse(R"({
        "MAX_PLANNING_DEPTH": 3, "REGULAR_CARD_FITNESS": 10, "CARD_UNDERNEATH_FITNESS": 3, "GOLD_CARD_FITNESS": 4,
        "KEY_CARD_FITNESS": 5, "RETHINK_PLAN_PROBABILITY": 0.25, "SCAN_ACTION_DELAY": [1.4, 2.6],
        "PLAY_ACTION_DELAY": [0.8, 1.4], "DRAW_ACTION_DELAY": [1, 1.8], "ALLOWED_JOKERS": 2,
        "JOKER_BY_STREAK_PROBABILITY": [0, 0, 0.2], "JOKER_BY_DRAW_PROBABILITY": [0, 0, 0, 0.2],
        "ALLOWED_EXTRA_CARDS": 2, "BUY_EXTRA_CARDS_PROBABILITY": 0.5, "RESIGN_PROBABILITY": 0.02,
        "RESIGN_DELAY": [20, 60]})");
}

} // namespace lunaveil::sample
