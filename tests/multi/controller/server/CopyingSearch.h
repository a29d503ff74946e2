/*
 * Searches card moves exhaustively to a fixed depth. makePlan tries each open slot that fits the
 * foundation's top card, lets after build the board that follows, and calls itself on that board.
 * fitness rates a move on the board before it is made, and a plan's fitness is the sum over its
 * moves. The caller's board is left as it was.
 */
#pragma once

#include "multi/controller/server/BotPlanner.h"
#include "platform/base/Random.h"

#include <algorithm>

/// The bot's search in its plainest form, which copies the board for every move: the measure of `BotPlanner`,
/// for its results and for its speed.
namespace lunaveil::copying {

inline double fitness(const BotBoard& board, uint32_t index, const BotWeights& weights)
{
    // Counts the slots that this move alone would free: one with dependencies {3, 5} counts for
    // index 3 only once slot 5 holds no card. A dependency listed twice still counts once.
    const auto uncovered = std::ranges::count_if(board.slots, [&](const Slot& below) {
        return std::ranges::count(below.dependency, index) > 0 &&
               std::ranges::none_of(below.dependency,
                                    [&](uint32_t above) { return above != index && board.slots[above].card; });
    });
    const Slot& slot = board.slots[index];
    return weights.regularCard + weights.cardUnderneath * static_cast<double>(uncovered) +
           (slot.gold ? weights.goldCard : 0) +
           (slot.key == ObstacleKey::icepick || slot.key == ObstacleKey::candle ? weights.keyCard : 0);
}

inline BotBoard after(BotBoard board, uint32_t index)
{
    Slot& slot = board.slots[index];
    // A cobweb move clears the web at the cost of the foundation's top card, and the slot keeps
    // its own card for a later move.
    if (slot.obstacle == Obstacle::cobweb) {
        slot.obstacle = Obstacle::none;
        board.foundation.pop_back();
        if (board.foundation.empty())
            turnCard(board.deck, board.foundation);
    } else {
        board.foundation.push_back(std::exchange(slot.card, {}));
    }
    return board;
}

// `depth` counts the moves after the first, so 2 looks up to three moves ahead.
inline BotPlan makePlan(const BotBoard& board, const BotWeights& weights, int depth)
{
    BotPlan best;
    for (uint32_t index = 0; index < board.slots.size(); ++index) {
        const Slot& slot = board.slots[index];
        if (slot.faceDown || slot.obstructed() || !slot.selectableIn(board.slots) ||
            !slot.card.fits(topCard(board.foundation)))
            continue;
        BotPlan plan = depth > 0 ? makePlan(after(board, index), weights, depth - 1) : BotPlan{};
        plan.fitness = fitness(board, index, weights) + plan.fitness;
        plan.cards.insert(plan.cards.begin(), index);
        // Being strict, this keeps the plan with the lowest first index among equals.
        if (plan.fitness > best.fitness)
            best = plan;
    }
    return best;
}

/// A board in mid-game, with every kind of obstacle and key, and enough open cards for long runs.
inline BotBoard randomBoard(Random& random, size_t slots)
{
    const auto chance = [&](double p) { return random.next() < p; };
    const auto card = [&] { return PlayingCard{static_cast<int8_t>(1 + random.index(13)), 'S'}; };

    BotBoard board;
    for (size_t index = 0; index < slots; ++index) {
        Slot& slot = board.slots.emplace_back();
        slot.card = chance(0.9) ? card() : PlayingCard{};
        // Dependencies point only to higher indices, so no circle can form: of ten slots, slot 7
        // may depend on 8 or 9, and the last on none.
        while (index + 1 < slots && chance(0.45))
            slot.dependency.push_back(static_cast<uint32_t>(index + 1 + random.index(slots - index - 1)));
        slot.allDependencies = slot.dependency;
        slot.faceDown = chance(0.1);
        slot.gold = chance(0.15);
        slot.obstacle = chance(0.12) ? Obstacle::cobweb : chance(0.1) ? Obstacle(2 + random.index(4)) : Obstacle::none;
        slot.key = chance(0.2) ? ObstacleKey(1 + random.index(4)) : ObstacleKey::none;
    }
    // At least one card, since `after` may have to pop one for a cobweb.
    for (size_t cards = 1 + random.index(2); cards > 0; --cards)
        board.foundation.push_back(chance(0.1) ? PlayingCard::joker() : card());
    for (size_t cards = random.index(4); cards > 0; --cards)
        board.deck.push_back(card());
    return board;
}

} // namespace lunaveil::copying
