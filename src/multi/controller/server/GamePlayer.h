#pragma once

#include "multi/controller/server/GameConfig.h"
#include "multi/model/vos/GameRecords.h"

namespace lunaveil {

/// Keeps one seat's tally, and what an undo needs to take a score and a streak back.
class GamePlayer {
public:
    GamePlayer(int pos, std::string userId, const GameConfig& config);

    const PlayerTally& tally() const { return _tally; }

    int multiplier() const { return _tally.multiplier; }
    /// Each call is one step for `revertMultiplier`.
    void setMultiplier(int streak);
    /// The longest streak stays.
    void revertMultiplier();

    /// Scores a card at the current streak.
    void addCardScore(bool goldCardCollected);
    void revertScore(bool goldCardReverted);

    /// Awards each task that is met, for good, and tells whether all are.
    bool checkTasks(int goldCardsNo, int streakTask, int cardsLeftTask);

    void updateProgress(double progress) { _tally.progress = progress; }
    void setCardsLeft(int cards) { _tally.cardsLeft = cards; }
    void setDeckCardsLeft(int cards) { _tally.deckCardsLeft = cards; }
    void setLastCard(PlayingCard card) { _tally.lastCard = card; }

    void dispose();

private:
    void sumScore() { _tally.score = _cardScore + _streakTaskScore + _cardsLeftTaskScore; }

    GameConfig _config;
    PlayerTally _tally;
    int32_t _cardScore = 0;
    int32_t _streakTaskScore = 0;
    int32_t _cardsLeftTaskScore = 0;
    std::vector<int32_t> _scoreStack;
    std::vector<int32_t> _streakStack;
};

} // namespace lunaveil
