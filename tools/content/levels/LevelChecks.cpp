/*
 * Rejects a level by throwing at the first rule it breaks. The marks are checked first, so a level
 * without cards fails there and the fit check has a real box to measure. The covering check makes
 * sure that dependencies point only to later cards, which the key check relies on when it follows
 * them through cardsAbove().
 */
#include "content/levels/LevelChecks.h"

#include "content/Sources.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace lunaveil::content {

namespace {

/// In degrees. On its side a six can't be told from a nine at a glance, and the game is a race.
constexpr double MOST_TILT = 45.5;

void checkFit(const LevelPlan& level)
{
    const Rect bounds = level.bounds();
    // The origin is the middle of the board, so the side that reaches farther counts twice: cards
    // from -300 to 500 need 1000 units and fail against 944, though they span only 800.
    const float width = 2 * std::max(-bounds.x, bounds.x + bounds.width);
    const float height = 2 * std::max(-bounds.y, bounds.y + bounds.height);
    if (width > BOARD_AREA.width || height > BOARD_AREA.height) {
        throw Mistake(fmt::format("it takes {} by {} units, but the board has {} by {}", std::ceil(width),
                                  std::ceil(height), BOARD_AREA.width, BOARD_AREA.height));
    }
}

void checkTilt(const LevelPlan& level)
{
    for (const PlacedCard& card : level.cards) {
        if (std::abs(card.rotation) > MOST_TILT)
            throw Mistake(fmt::format("a card is turned by {:.0f} degrees, too far to be read", card.rotation));
    }
}

void checkCovering(const LevelPlan& level)
{
    const auto& cards = level.cards;
    for (size_t lower = 0; lower < cards.size(); ++lower) {
        for (size_t upper : cards[lower].dependency) {
            // The range test must come before the index is used. An upper card has to come later
            // in the drawing order.
            if (upper <= lower || upper >= cards.size() || !cards[upper].overlaps(cards[lower]))
                throw Mistake(fmt::format("card {} waits for card {}, which is not drawn on it", lower, upper));
        }
        if (cards[lower].faceDown && cards[lower].dependency.empty())
            throw Mistake(fmt::format("card {} lies face down with nothing on it", lower));
    }
    const auto above = level.cardsAbove();
    for (size_t lower = 0; lower < cards.size(); ++lower) {
        for (size_t upper = lower + 1; upper < cards.size(); ++upper) {
            // Waiting through other cards is enough: when card 2 lies on 1 and 0, and 1 on 0, card
            // 0 need only list 1. The binary search depends on cardsAbove() returning sorted
            // lists.
            if (cards[upper].overlaps(cards[lower]) && !std::ranges::binary_search(above[lower], upper))
                throw Mistake(fmt::format("card {} is drawn on card {}, which does not wait for it", upper, lower));
        }
    }
}

void checkMarks(const LevelPlan& level)
{
    if (std::ranges::none_of(level.cards, &PlacedCard::gold))
        throw Mistake("it has no gold card, so it would end at the first move");
    for (size_t index = 0; index < level.cards.size(); ++index) {
        const PlacedCard& card = level.cards[index];
        if (card.gold && level.visibleShare(index) < LEAST_VISIBLE_GOLD)
            throw Mistake("a gold card can hardly be seen");
        if (card.gold && !(card.obstacle.empty() && card.key.empty()))
            throw Mistake("a gold card carries an obstacle or a key");
        if (card.obstacle == "cobweb" && !card.key.empty())
            throw Mistake("a cobweb carries a key");
    }
}

/// A key picks its own target, so only keys that no obstacle at all bars are sure to be reached.
void checkKeys(const LevelPlan& level)
{
    const auto& cards = level.cards;
    const auto above = level.cardsAbove();
    const auto bars = [&](size_t card) { return cards[card].needsKey(); };
    for (const Cure& cure : CURES) {
        size_t obstacles = 0;
        size_t keys = 0;
        for (size_t card = 0; card < cards.size(); ++card) {
            obstacles += cards[card].obstacle == cure.obstacle;
            // A key counts only if neither its own card nor any card above it needs a key. A
            // cobweb bars nothing.
            keys += cards[card].key == cure.key && !bars(card) && std::ranges::none_of(above[card], bars);
        }
        // Four frozen cards need 3 icepicks, four sand cards 1 tool and four locked cards 4 keys.
        // Cobwebs need 0, so they pass.
        if (keys < cure.keysFor(obstacles)) {
            throw Mistake(fmt::format("\"{}\" needs {} of \"{}\", but {} can be reached", cure.obstacle,
                                      cure.keysFor(obstacles), cure.key, keys));
        }
    }
}

} // namespace

void checkLevel(const LevelPlan& level)
{
    checkMarks(level);
    checkFit(level);
    checkTilt(level);
    checkCovering(level);
    checkKeys(level);
    if (level.cardsInDeck <= 0)
        throw Mistake("it has no deck");
}

} // namespace lunaveil::content
