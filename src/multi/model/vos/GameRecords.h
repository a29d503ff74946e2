#pragma once

#include "multi/model/vos/PlayingCard.h"

namespace lunaveil {

/// What ends a game early; a task of 0 is not set. The room variable "tasks".
struct GameTasks {
    int32_t goldCardsTask = 0;
    int32_t streakTask = 0;
    int32_t cardsLeftTask = 0;

    bool operator==(const GameTasks&) const = default;

    static constexpr auto fields()
    {
        return std::tuple{field("goldCardsTask", &GameTasks::goldCardsTask),
                          field("streakTask", &GameTasks::streakTask),
                          field("cardsLeftTask", &GameTasks::cardsLeftTask)};
    }
};

/// How one seat stands. The room variable "players" lists these by seat.
struct PlayerTally {
    /// The seat, from 0.
    int32_t pos = 0;
    std::string userId;
    int32_t score = 0;
    /// The current streak.
    int32_t multiplier = 0;
    int32_t maxStreak = 0;
    int32_t collectedGoldCards = 0;
    int32_t cardsLeft = 0;
    int32_t deckCardsLeft = 0;
    /// The top card of the main pile.
    PlayingCard lastCard;
    /// The share of the board cleared.
    double progress = 0;

    bool operator==(const PlayerTally&) const = default;

    static constexpr auto fields()
    {
        return std::tuple{field("pos", &PlayerTally::pos),
                          field("userId", &PlayerTally::userId),
                          field("score", &PlayerTally::score),
                          field("multiplier", &PlayerTally::multiplier),
                          field("maxStreak", &PlayerTally::maxStreak),
                          field("collectedGoldCards", &PlayerTally::collectedGoldCards),
                          field("cardsLeft", &PlayerTally::cardsLeft),
                          field("deckCardsLeft", &PlayerTally::deckCardsLeft),
                          field("lastCard", &PlayerTally::lastCard),
                          field("progress", &PlayerTally::progress)};
    }
};

} // namespace lunaveil
