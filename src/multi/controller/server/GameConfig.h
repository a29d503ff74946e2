#pragma once

#include "platform/base/Record.h"

namespace lunaveil {

/// The numbers that a game is played by.
struct GameConfig {
    int32_t BASE_CARD_SCORE = 0;
    int32_t STREAK_CARD_SCORE = 0;
    int32_t GOLD_CARD_SCORE = 0;
    int32_t STREAK_TASK_SCORE = 0;
    int32_t CARDS_LEFT_TASK_SCORE = 0;
    /// The seconds that the other player has left after a "done".
    double DONE_TIME = 0;
    int32_t EXTRA_CARDS = 0;
    int32_t EXTRA_CARDS_2 = 0;
    /// On a first run, the most cards in a row that one who follows the hints draws with nothing to play;
    /// 0 leaves the deck as it was dealt.
    int32_t NEWCOMER_DRAWS_IN_A_ROW = 0;

    /// Reads the game data's `GAME_CONFIG`, and the numbers of extra cards from its `HELPERS`.
    static GameConfig fromGameData(const Value& gameData);

    /// What a card scores as the given card of a streak.
    int32_t cardScore(int32_t streak, bool gold) const
    {
        return BASE_CARD_SCORE + STREAK_CARD_SCORE * streak + (gold ? GOLD_CARD_SCORE : 0);
    }

    static constexpr auto fields()
    {
        return std::tuple{field("BASE_CARD_SCORE", &GameConfig::BASE_CARD_SCORE),
                          field("STREAK_CARD_SCORE", &GameConfig::STREAK_CARD_SCORE),
                          field("GOLD_CARD_SCORE", &GameConfig::GOLD_CARD_SCORE),
                          field("STREAK_TASK_SCORE", &GameConfig::STREAK_TASK_SCORE),
                          field("CARDS_LEFT_TASK_SCORE", &GameConfig::CARDS_LEFT_TASK_SCORE),
                          field("DONE_TIME", &GameConfig::DONE_TIME),
                          field("EXTRA_CARDS", &GameConfig::EXTRA_CARDS),
                          field("EXTRA_CARDS_2", &GameConfig::EXTRA_CARDS_2),
                          field("NEWCOMER_DRAWS_IN_A_ROW", &GameConfig::NEWCOMER_DRAWS_IN_A_ROW)};
    }
};

} // namespace lunaveil
