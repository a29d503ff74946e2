/*
 * Keeps a score and a streak that can be stepped back: each change pushes the old value on a
 * stack, and a revert pops it. Task awards stand outside the stacks, so an undo leaves them in
 * place.
 */
#include "multi/controller/server/GamePlayer.h"

#include <algorithm>

namespace lunaveil {

namespace {

void restore(int32_t& value, std::vector<int32_t>& stack)
{
    // With nothing left to take back, the value stays as it is.
    if (!stack.empty()) {
        value = stack.back();
        stack.pop_back();
    }
}

} // namespace

GamePlayer::GamePlayer(int pos, std::string userId, const GameConfig& config)
    : _config(config), _tally{.pos = pos, .userId = std::move(userId)}
{
}

void GamePlayer::setMultiplier(int streak)
{
    _streakStack.push_back(std::exchange(_tally.multiplier, streak));
    _tally.maxStreak = std::max(_tally.maxStreak, streak);
}

void GamePlayer::revertMultiplier()
{
    restore(_tally.multiplier, _streakStack);
}

void GamePlayer::addCardScore(bool goldCardCollected)
{
    _scoreStack.push_back(_cardScore);
    // The streak must be raised before this call: at streak 3, a card earns the base score plus
    // three streak scores.
    _cardScore += _config.cardScore(_tally.multiplier, goldCardCollected);
    _tally.collectedGoldCards += goldCardCollected;
    sumScore();
}

void GamePlayer::revertScore(bool goldCardReverted)
{
    restore(_cardScore, _scoreStack);
    _tally.collectedGoldCards -= goldCardReverted;
    sumScore();
}

bool GamePlayer::checkTasks(int goldCardsNo, int streakTask, int cardsLeftTask)
{
    // A task of 0 counts as met but earns nothing.
    const bool streakMet = _tally.maxStreak >= streakTask;
    const bool cardsLeftMet = cardsLeftTask <= 0 || _tally.cardsLeft <= cardsLeftTask;
    if (streakTask > 0 && streakMet)
        _streakTaskScore = _config.STREAK_TASK_SCORE;
    if (cardsLeftTask > 0 && cardsLeftMet)
        _cardsLeftTaskScore = _config.CARDS_LEFT_TASK_SCORE;
    sumScore();
    return _tally.collectedGoldCards >= goldCardsNo && streakMet && cardsLeftMet;
}

void GamePlayer::dispose()
{
    _scoreStack.clear();
    _streakStack.clear();
}

} // namespace lunaveil
