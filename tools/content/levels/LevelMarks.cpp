/*
 * Chooses cards for gold, keys and obstacles greedily, by scores. The level must be stacked
 * beforehand, since depth and visibility are read once from its order and dependencies. Gold goes
 * first and records the cards needed to reach it; keys follow and record the cards lying on them;
 * obstacles come last and use both records. Each kind supplies its own score, and one shared loop
 * adds symmetry and spacing and takes the best card or pair.
 */
#include "content/levels/LevelMarks.h"

#include "content/Sources.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <functional>
#include <optional>
#include <set>

namespace lunaveil::content {

namespace {

constexpr double SYMMETRY_BONUS = 4;
constexpr double BOTTOM_BONUS = 12;

/// How well a card suits a mark; nothing when it can't take it.
using Suitability = std::function<std::optional<double>(size_t card)>;

class Marker {
public:
    explicit Marker(LevelPlan& level) : _cards(level.cards), _above(level.cardsAbove())
    {
        for (size_t card = 0; card < _cards.size(); ++card)
            _visibleShare.push_back(level.visibleShare(card));
    }

    void layGold(size_t count)
    {
        const auto suits = [this](size_t card) -> std::optional<double> {
            // An open card could be collected at once, so gold needs at least one card above it.
            if (_visibleShare[card] < LEAST_VISIBLE_GOLD || depthOf(card) == 0)
                return std::nullopt;
            const auto added =
                std::ranges::count_if(_above[card], [this](size_t upper) { return !_needed.contains(upper); });
            // Only cards that no earlier gold needs count, which draws the next gold to another
            // part of the board. With 8 cards above, 3 of them already needed, the score is 5 +
            // 0.08, and 12 more at the bottom.
            return static_cast<double>(added) + depthOf(card) / 100 + (isAtTheBottom(card) ? BOTTOM_BONUS : 0);
        };
        lay("gold", count, suits, [this](size_t card) {
            _cards[card].gold = true;
            _needed.insert(card);
            _needed.insert(_above[card].begin(), _above[card].end());
        });
    }

    /// Keys lie near the top, and what lies on them stays free of obstacles that need one.
    void layKeys(std::string_view key, size_t count, bool inTheOpen)
    {
        // Outside teaching levels a card under one other scores -0.1, an open card -0.9 and a card
        // under two -1.1, so slightly covered cards come first.
        const auto suits = [=, this](size_t card) { return -std::abs(depthOf(card) - (inTheOpen ? 0 : 0.9)); };
        lay(key, count, suits, [=, this](size_t card) {
            _cards[card].key = key;
            _onKeys.insert(_above[card].begin(), _above[card].end());
        });
    }

    void layObstacles(const Cure& cure, size_t count, bool inTheOpen)
    {
        const auto suits = [=, this](size_t card) -> std::optional<double> {
            // An obstacle that needs a key must not lie on top of a key, or the key might be out
            // of reach. Cobwebs need none and may lie there.
            if (!cure.key.empty() && _onKeys.contains(card))
                return std::nullopt;
            // An obstacle should be met, and not so early that it shuts most of the board.
            const double wantedDepth = inTheOpen || cure.key.empty() ? 0 : 2;
            // For a wanted depth of 2, a needed card at depth 3 that is half visible scores -1 +
            // 0.5 = -0.5; a fully visible card at depth 2 that no gold needs scores -3 + 1 = -2.
            return -std::abs(depthOf(card) - wantedDepth) - (_needed.contains(card) ? 0 : 3) + _visibleShare[card];
        };
        lay(cure.obstacle, count, suits, [=, this](size_t card) { _cards[card].obstacle = cure.obstacle; });
    }

private:
    double depthOf(size_t card) const { return static_cast<double>(_above[card].size()); }
    bool isPlain(size_t card) const
    {
        return !_cards[card].gold && _cards[card].obstacle.empty() && _cards[card].key.empty();
    }

    bool isAtTheBottom(size_t card) const
    {
        // The card lies on no other when it appears in no list of cards above. The lists are
        // sorted, as the search requires.
        return std::ranges::none_of(_above, [&](const auto& above) { return std::ranges::binary_search(above, card); });
    }

    /// The card's mirror image, which may be the card itself.
    std::optional<size_t> twinOf(size_t card) const
    {
        for (size_t other = 0; other < _cards.size(); ++other) {
            // The mirror axis is x = 0: a card at (-100, 40) turned by 10 matches one at (100, 40)
            // turned by -10. Angles are compared modulo 180, since a rectangle looks the same
            // after half a turn.
            if (std::hypot(_cards[other].x + _cards[card].x, _cards[other].y - _cards[card].y) < 2 &&
                std::abs(std::remainder(_cards[other].rotation + _cards[card].rotation, 180)) < 1)
                return other;
        }
        return std::nullopt;
    }

    /// From 0 beside a marked card to 1 far from any, so that among equals the marks spread out.
    double solitude(size_t card) const
    {
        double nearest = BOARD_AREA.width;
        for (size_t other = 0; other < _cards.size(); ++other) {
            if (!isPlain(other))
                nearest =
                    std::min(nearest, std::hypot(_cards[other].x - _cards[card].x, _cards[other].y - _cards[card].y));
        }
        return nearest / BOARD_AREA.width;
    }

    void lay(std::string_view what, size_t count, const Suitability& suits, const std::function<void(size_t)>& mark)
    {
        const auto available = [&](size_t card) { return isPlain(card) && suits(card); };
        while (count > 0) {
            std::vector<size_t> best;
            double bestScore = -INFINITY;
            for (size_t card = 0; card < _cards.size(); ++card) {
                if (!available(card))
                    continue;
                const auto twin = twinOf(card);
                // Pairs are taken only while an even count is left, so the subtraction below can't
                // pass 0. An odd count favours a card on the axis: of 3 marks, one goes to the
                // middle and a pair follows.
                const bool pair = count % 2 == 0 && twin && twin != card && available(*twin);
                const bool symmetric = pair || (count % 2 == 1 && twin == card);
                const double score = *suits(card) + (symmetric ? SYMMETRY_BONUS : 0) + 3 * solitude(card);
                // On equal scores the card drawn first is kept.
                if (score > bestScore) {
                    bestScore = score;
                    best = pair ? std::vector{card, *twin} : std::vector{card};
                }
            }
            if (best.empty())
                throw Mistake(fmt::format("no card is left for \"{}\"", what));
            std::ranges::for_each(best, mark);
            count -= best.size();
        }
    }

    std::vector<PlacedCard>& _cards;
    std::vector<std::vector<size_t>> _above;
    std::vector<double> _visibleShare;
    /// The cards that must be played to collect the gold.
    std::set<size_t> _needed;
    std::set<size_t> _onKeys;
};

} // namespace

void layMarks(LevelPlan& level, const Value& source)
{
    // Negative counts become 0 before the cast, which would otherwise turn them into huge numbers.
    const auto count = [&](std::string_view name) { return static_cast<size_t>(std::max(source[name].toInt(), 0)); };
    const bool teaching = source["teaching"].truthy();

    Marker marker(level);
    marker.layGold(count("gold"));
    for (const Cure& cure : CURES)
        marker.layKeys(cure.key, cure.keysFor(count(cure.obstacle)), teaching);
    for (const Cure& cure : CURES)
        marker.layObstacles(cure, count(cure.obstacle), teaching);
}

} // namespace lunaveil::content
