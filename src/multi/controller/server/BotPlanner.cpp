#include "multi/controller/server/BotPlanner.h"

namespace lunaveil {

BotPlan BotPlanner::makePlan(const BotBoard& board, const BotWeights& weights, int depth)
{
    _weights = weights;
    load(board);

    // No run is longer than one tear and one play for each card.
    _lastPly = std::min(static_cast<size_t>(std::max(depth, 0)), 2 * _candidates.size());
    _pile.reserve(_pile.size() + _lastPly + 1);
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
    _candidates.clear();
    _places.resize(board.slots.size());
    for (Place& place : _places)
        place.liesOn.clear();

    for (uint32_t index = 0; index < _places.size(); ++index) {
        const Slot& slot = board.slots[index];
        Place& place = _places[index];
        place.card = slot.card;
        place.cobweb = slot.obstacle == Obstacle::cobweb;
        place.gold = slot.gold;
        place.valuedKey = slot.key == ObstacleKey::icepick || slot.key == ObstacleKey::candle;
        place.coveredBy = 0;
        for (uint32_t above : slot.dependency) {
            if (above >= _places.size() || !board.slots[above].card)
                continue;
            auto& liesOn = _places[above].liesOn;
            if (liesOn.empty() || liesOn.back() != index) {
                liesOn.push_back(index);
                ++place.coveredBy;
            }
        }
        if (slot.card && !slot.faceDown && !slot.obstructed())
            _candidates.push_back(index);
    }
}

double BotPlanner::search(size_t ply)
{
    auto& bestRun = _bestRuns[ply];
    bestRun.clear();
    if (ply > _lastPly)
        return 0;

    const PlayingCard top = topCard(_pile);
    double best = 0;
    for (uint32_t index : _candidates) {
        Place& place = _places[index];
        if (place.coveredBy > 0 || !place.card.fits(top))
            continue;
        const double fitness = fitnessOf(place);
        const double total = fitness + (place.cobweb ? tryCobweb(place, ply) : tryCard(place, ply));
        if (total > best) {
            best = total;
            bestRun.swap(_bestRuns[ply + 1]);
            bestRun.push_back(index);
        }
    }
    return best;
}

double BotPlanner::tryCard(Place& place, size_t ply)
{
    _pile.push_back(std::exchange(place.card, {}));
    for (uint32_t below : place.liesOn)
        --_places[below].coveredBy;

    const double rest = search(ply + 1);

    for (uint32_t below : place.liesOn)
        ++_places[below].coveredBy;
    place.card = _pile.back();
    _pile.pop_back();
    return rest;
}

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
    const auto uncovered =
        std::ranges::count_if(place.liesOn, [this](uint32_t below) { return _places[below].coveredBy == 1; });
    return _weights.regularCard + _weights.cardUnderneath * static_cast<double>(uncovered) +
           (place.gold ? _weights.goldCard : 0) + (place.valuedKey ? _weights.keyCard : 0);
}

} // namespace lunaveil
