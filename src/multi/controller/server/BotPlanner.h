#pragma once

#include "multi/controller/server/BotBoard.h"

namespace lunaveil {

/// What playing a card is worth to a bot.
struct BotWeights {
    double regularCard = 0;
    /// For each card that the play uncovers.
    double cardUnderneath = 0;
    double goldCard = 0;
    /// For an ice pick or a candle; the other keys add nothing.
    double keyCard = 0;
};

/// A run of board cards to play, as slot indices with the next one first. Empty when nothing is worth playing.
struct BotPlan {
    double fitness = 0;
    std::vector<uint32_t> cards;

    bool operator==(const BotPlan&) const = default;
};

/// Finds the fittest run of cards by trying them all. It makes and takes back each move on one compact state,
/// whose memory it keeps from plan to plan.
class BotPlanner {
public:
    /// At most `depth` + 1 cards; of equal runs, the one that starts at the lowest slot. Cards that lie face
    /// down now take no part, even where the run would uncover them.
    BotPlan makePlan(const BotBoard& board, const BotWeights& weights, int depth);

private:
    struct Place {
        PlayingCard card;
        bool cobweb = false;
        bool gold = false;
        bool valuedKey = false;
        /// The cards that still lie on this one.
        int coveredBy = 0;
        std::vector<uint32_t> liesOn;
    };

    void load(const BotBoard& board);
    double search(size_t ply);
    double tryCard(Place& place, size_t ply);
    double tryCobweb(Place& place, size_t ply);
    double fitnessOf(const Place& place) const;

    BotWeights _weights;
    std::vector<Place> _places;
    /// The slots that are face up and unobstructed, which no simulated move changes.
    std::vector<uint32_t> _candidates;
    CardPile _pile;
    CardPile _deck;
    size_t _lastPly = 0;
    /// For each ply, the best run found from there on, backwards.
    std::vector<std::vector<uint32_t>> _bestRuns;
};

} // namespace lunaveil
