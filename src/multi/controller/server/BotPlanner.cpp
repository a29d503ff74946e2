/*
 * Searches depth first for the run of plays with the highest summed fitness. `makePlan` loads the
 * board into bit sets and counts, then `search` hands each playable slot to `tryCard` or
 * `tryCobweb`, which call `search` for the next ply. Each try must put back exactly what it
 * changed, since all plies share `_places`, `_groups`, `_pile` and `_deck`.
 */
#include "multi/controller/server/BotPlanner.h"

#include <algorithm>
#include <bit>

namespace lunaveil {

BotPlan BotPlanner::makePlan(const BotBoard& board, const BotWeights& weights, int depth)
{
    _weights = weights;
    load(board);

    // No run is longer than one tear and one play for each card.
    _lastPly = std::min(static_cast<size_t>(std::max(depth, 0)), 2 * _places.size());
    _pile.reserve(_pile.size() + _lastPly + 1);
    // One entry more than there are plies, as the last ply still uses the entry after its own.
    // `search` holds references into this vector, so it must not grow during the search.
    if (_bestRuns.size() < _lastPly + 2)
        _bestRuns.resize(_lastPly + 2);
    for (auto& run : _bestRuns)
        run.reserve(_lastPly + 1);

    const double fitness = search(0);
    return {fitness, {_bestRuns[0].rbegin(), _bestRuns[0].rend()}};
}

void BotPlanner::load(const BotBoard& board)
{
    _pile = board.foundation;
    _deck = board.deck;
    _places.resize(board.slots.size());
    _groups.assign(board.slots.size() / Group::SIZE + 1, {});
    // The loop below reads `coveredBy` and flips bits, so the counts must be complete and the sets
    // start at zero.
    loadCovering(board.slots);

    for (uint32_t index = 0; index < _places.size(); ++index) {
        const Slot& slot = board.slots[index];
        Place& place = _places[index];
        place.card = slot.card;
        place.cobweb = slot.obstacle == Obstacle::cobweb;
        place.gold = slot.gold;
        place.valuedKey = slot.key == ObstacleKey::icepick || slot.key == ObstacleKey::candle;
        toggleOpen(index, place.coveredBy == 0);
        if (!slot.card || slot.faceDown || slot.obstructed())
            continue;
        // Slot 70 is bit 6 of group 1. The slots skipped above get no such bit, so they stay
        // unplayable even when they become open.
        for (int8_t rank = PlayingCard::JOKER_RANK; rank <= PlayingCard::KING; ++rank)
            _groups[index / Group::SIZE].fittingOn(rank) |= uint64_t{slot.card.fits({rank})} << index % Group::SIZE;
    }
}

void BotPlanner::loadCovering(const std::vector<Slot>& slots)
{
    for (Place& place : _places) {
        place.liesOn.clear();
        place.coveredBy = 0;
    }
    // `below` only rises, so a repeated dependency finds itself as the last entry.
    for (uint32_t below = 0; below < slots.size(); ++below) {
        for (uint32_t above : slots[below].dependency) {
            if (above >= slots.size() || !slots[above].card)
                continue;
            // A level may list a dependency twice.
            if (auto& liesOn = _places[above].liesOn; liesOn.empty() || liesOn.back() != below) {
                liesOn.push_back(below);
                ++_places[below].coveredBy;
            }
        }
    }
}

void BotPlanner::toggleOpen(uint32_t index, bool toggle)
{
    // Flipping lets the same call make a change and take it back.
    _groups[index / Group::SIZE].open ^= uint64_t{toggle} << index % Group::SIZE;
}

double BotPlanner::search(size_t ply)
{
    auto& bestRun = _bestRuns[ply];
    bestRun.clear();

    const int topRank = topCard(_pile).rank;
    // Starting from 0 with a strict comparison drops runs worth nothing and keeps the lowest slot
    // among equals.
    double best = 0;
    for (uint32_t first = 0; Group & group : _groups) {
        // Each round clears the lowest bit: binary 101000 gives bit 3, then bit 5.
        for (uint64_t playable = group.open & group.fittingOn(topRank); playable; playable &= playable - 1) {
            const uint32_t index = first + static_cast<uint32_t>(std::countr_zero(playable));
            Place& place = _places[index];
            double total = fitnessOf(place);
            if (ply < _lastPly)
                total += place.cobweb ? tryCobweb(place, ply) : tryCard(index, ply);
            else
                _bestRuns[ply + 1].clear();

            if (total > best) {
                best = total;
                // Takes over the next ply's run and adds this card at its end, so playing 4, 7, 2
                // is kept as 2, 7, 4.
                bestRun.swap(_bestRuns[ply + 1]);
                bestRun.push_back(index);
            }
        }
        first += Group::SIZE;
    }
    return best;
}

double BotPlanner::tryCard(uint32_t index, size_t ply)
{
    const Place& place = _places[index];
    _pile.push_back(place.card);
    toggleOpen(index);
    // A count that falls to 0 opens the card below; the loop after the search closes it again.
    for (uint32_t below : place.liesOn)
        toggleOpen(below, --_places[below].coveredBy == 0);

    const double rest = search(ply + 1);

    for (uint32_t below : place.liesOn)
        toggleOpen(below, _places[below].coveredBy++ == 0);
    toggleOpen(index);
    _pile.pop_back();
    return rest;
}

// The slot stays open, so its card can come later in the run. The way back goes in reverse: a
// turned deck card returns before the lost card does.
double BotPlanner::tryCobweb(Place& place, size_t ply)
{
    place.cobweb = false;
    const PlayingCard lost = _pile.back();
    _pile.pop_back();
    const bool refilled = _pile.empty() && !_deck.empty();
    if (refilled)
        turnCard(_deck, _pile);

    const double rest = search(ply + 1);

    if (refilled)
        turnCard(_pile, _deck);
    _pile.push_back(lost);
    place.cobweb = true;
    return rest;
}

double BotPlanner::fitnessOf(const Place& place) const
{
    // A count of 1 means that only this card still lies there, so this must run before `tryCard`
    // lowers the counts.
    const auto uncovered =
        std::ranges::count_if(place.liesOn, [this](uint32_t below) { return _places[below].coveredBy == 1; });
    return _weights.regularCard + _weights.cardUnderneath * static_cast<double>(uncovered) +
           (place.gold ? _weights.goldCard : 0) + (place.valuedKey ? _weights.keyCard : 0);
}

} // namespace lunaveil
