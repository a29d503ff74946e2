#pragma once

#include "multi/controller/server/BotBoard.h"

#include <array>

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

    /// Sets of 64 places, a bit each, so that finding the playable ones takes one `&`.
    struct Group {
        static constexpr uint32_t SIZE = 64;

        /// No card lies on them, and the search has not played them.
        uint64_t open = 0;
        /// Their card is face up, unobstructed and fits a top card; by that card's rank, the joker's first.
        std::array<uint64_t, PlayingCard::KING + 2> fitting{};

        uint64_t& fittingOn(int rank) { return fitting[static_cast<size_t>(rank - PlayingCard::JOKER_RANK)]; }
    };

    void load(const BotBoard& board);
    void loadCovering(const std::vector<Slot>& slots);
    double search(size_t ply);
    double tryCard(uint32_t index, size_t ply);
    double tryCobweb(Place& place, size_t ply);
    double fitnessOf(const Place& place) const;
    void toggleOpen(uint32_t index, bool toggle = true);

    BotWeights _weights;
    std::vector<Place> _places;
    std::vector<Group> _groups;
    CardPile _pile;
    CardPile _deck;
    size_t _lastPly = 0;
    /// For each ply, the best run found from there on, backwards.
    std::vector<std::vector<uint32_t>> _bestRuns;
};

} // namespace lunaveil
