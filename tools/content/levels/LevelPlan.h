#pragma once

#include "platform/base/Geometry.h"
#include "platform/base/Value.h"

#include <array>

namespace lunaveil::content {

/// The table as levels know it, in stage units. The layout entry "GameScreen.board" is the centre of `BOARD_AREA`.
inline constexpr Size CARD_SIZE{87, 129};
inline constexpr Rect BOARD_AREA{40, 112, 944, 418};
/// Players must be able to see where the gold lies.
inline constexpr double LEAST_VISIBLE_GOLD = 0.25;
inline constexpr double STAGE_UNITS_PER_LEVEL_UNIT = 1.1;

/// What clears an obstacle, and how much of it.
struct Cure {
    std::string_view obstacle;
    /// Empty for an obstacle that needs none.
    std::string_view key;
    /// The keys that together clear every such obstacle; 0 where each needs a key of its own.
    size_t keysForAll;

    size_t keysFor(size_t obstacles) const
    {
        return key.empty() || obstacles == 0 ? 0 : keysForAll > 0 ? keysForAll : obstacles;
    }
};

inline constexpr std::array<Cure, 5> CURES{{
    {"frozen", "icepick", 3},
    {"sand", "tool", 1},
    {"locked", "key", 0},
    {"waxed", "candle", 0},
    {"cobweb", "", 0},
}};

/// A card of a level, placed by its centre in stage units from the middle of the board.
struct PlacedCard {
    double x = 0;
    double y = 0;
    /// In degrees.
    double rotation = 0;
    bool faceDown = false;
    bool gold = false;
    std::string_view obstacle;
    std::string_view key;
    /// The cards that lie directly on this one.
    std::vector<size_t> dependency;

    /// The place on the board of a point of the card, given from -1 to 1 across and down it.
    Point pointAt(double across, double down) const;
    bool contains(Point point) const;
    /// Cards that only graze each other with their rounded corners or rims do not.
    bool overlaps(const PlacedCard& other) const;
    bool needsKey() const { return !obstacle.empty() && obstacle != "cobweb"; }
};

/// A level as the compiler works on it.
struct LevelPlan {
    std::string id;
    /// In drawing order.
    std::vector<PlacedCard> cards;
    int cardsInDeck = 0;
    int streakTask = 0;
    int cardsLeftTask = 0;

    /// Works out the dependencies from what overlaps, and orders the cards layer by layer.
    void stack();
    /// For each card, every card above it, directly or through others.
    std::vector<std::vector<size_t>> cardsAbove() const;
    /// How much of a card, from 0 to 1, the cards drawn after it leave to be seen.
    double visibleShare(size_t card) const;
    /// The box around all cards.
    Rect bounds() const;

    /// Its entry in the game data's `LEVELS`. The cards must be stacked.
    Value toGameData() const;
};

} // namespace lunaveil::content
