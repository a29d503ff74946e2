/*
 * Works out how a level's cards cover each other and writes the result as game data. Overlap is
 * tested geometrically on the turned rectangles, and the vector's order decides which of two cards
 * is on top. stack() sorts the cards into layers and derives their dependencies as indices into
 * that order, so it must run before cardsAbove() and toGameData(), and again after cards are
 * moved, added or reordered.
 */
#include "content/levels/LevelPlan.h"

#include "content/art/Angles.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <set>
#include <span>

namespace lunaveil::content {

namespace {

// In stage units; an overlap has to be deeper than this along every tested axis.
constexpr double GRAZING_DEPTH = 6;

// The length of the offset's projection on the direction, without its sign: the offset (30, 40)
// gives 40 along 90 degrees.
double distanceAlong(double direction, double dx, double dy)
{
    return std::abs(dx * std::cos(direction * DEGREE) + dy * std::sin(direction * DEGREE));
}

/// How far a card reaches from its centre in a direction given in degrees.
double reach(const PlacedCard& card, double direction)
{
    // An upright card reaches 43.5 units along 0 degrees and 64.5 along 90.
    const double angle = (direction - card.rotation) * DEGREE;
    return (CARD_SIZE.width * std::abs(std::cos(angle)) + CARD_SIZE.height * std::abs(std::sin(angle))) / 2;
}

/// For each card, the length of the longest chain of cards beneath it.
std::vector<size_t> layersOf(const std::vector<PlacedCard>& cards)
{
    std::vector<size_t> layers(cards.size());
    for (size_t upper = 0; upper < cards.size(); ++upper) {
        // Every lower card's layer is final by now, as the outer loop runs in drawing order. A
        // card on a chain of two gets layer 2, even if it also touches the bottom card.
        for (size_t lower = 0; lower < upper; ++lower) {
            if (cards[upper].overlaps(cards[lower]))
                layers[upper] = std::max(layers[upper], layers[lower] + 1);
        }
    }
    return layers;
}

double hundredths(double number)
{
    return std::round(number * 100) / 100;
}

Value nameOrNull(std::string_view name)
{
    return name.empty() ? Value() : name;
}

} // namespace

// Scales the point to half the card's size, turns it about the centre and then shifts it. With a
// rotation of 90, (1, 0) ends up 43.5 units from the centre along y.
Point PlacedCard::pointAt(double across, double down) const
{
    const double sine = std::sin(rotation * DEGREE);
    const double cosine = std::cos(rotation * DEGREE);
    const double dx = across * CARD_SIZE.width / 2;
    const double dy = down * CARD_SIZE.height / 2;
    return {static_cast<float>(x + dx * cosine - dy * sine), static_cast<float>(y + dx * sine + dy * cosine)};
}

// Measures the offset along the card's own two axes. The edges count as inside, and the rounded
// corners are ignored.
bool PlacedCard::contains(Point point) const
{
    return distanceAlong(rotation, point.x - x, point.y - y) <= CARD_SIZE.width / 2 &&
           distanceAlong(rotation + 90, point.x - x, point.y - y) <= CARD_SIZE.height / 2;
}

bool PlacedCard::overlaps(const PlacedCard& other) const
{
    // Two rectangles are apart when they are apart along one of their four edges' directions.
    return std::ranges::all_of(
        std::array{rotation, rotation + 90, other.rotation, other.rotation + 90}, [&](double axis) {
            // Two upright cards 80 units apart in x overlap by 87 - 80 = 7 there, which counts; at
            // 82 units it is 5 and they are taken as apart.
            return reach(*this, axis) + reach(other, axis) - distanceAlong(axis, other.x - x, other.y - y) >
                   GRAZING_DEPTH;
        });
}

void LevelPlan::stack()
{
    const std::vector<size_t> layers = layersOf(cards);
    std::vector<size_t> order(cards.size());
    std::iota(order.begin(), order.end(), 0);
    // Overlapping cards keep their relative order, because the upper one is always in a higher
    // layer. Stability keeps the drawing order within a layer.
    std::ranges::stable_sort(order, {}, [&](size_t index) { return layers[index]; });
    const std::vector<PlacedCard> unordered = std::exchange(cards, {});
    for (size_t index : order)
        cards.push_back(unordered[index]);

    // A card that overlaps this one through another that lies between them is no direct dependency.
    std::vector<std::set<size_t>> above(cards.size());
    // Going from the top down means that the set of each upper card is complete before a lower
    // card copies it.
    for (size_t lower = cards.size(); lower-- > 0;) {
        cards[lower].dependency.clear();
        for (size_t upper = lower + 1; upper < cards.size(); ++upper) {
            // Uppers are tried in ascending order, so any card in between comes first. If 1 lies
            // on 0, and 2 on both, then 0 takes 1 along with its set {2}, and 2 is no longer added
            // as direct.
            if (cards[upper].overlaps(cards[lower]) && above[lower].insert(upper).second) {
                cards[lower].dependency.push_back(upper);
                above[lower].insert(above[upper].begin(), above[upper].end());
            }
        }
    }
}

std::vector<std::vector<size_t>> LevelPlan::cardsAbove() const
{
    std::vector<std::vector<size_t>> above(cards.size());
    // Dependencies must point to later cards, whose lists are then already filled. The set drops
    // duplicates and leaves each list sorted, which callers use for binary searches.
    for (size_t lower = cards.size(); lower-- > 0;) {
        std::set<size_t> all;
        for (size_t upper : cards[lower].dependency) {
            all.insert(upper);
            all.insert(above[upper].begin(), above[upper].end());
        }
        above[lower].assign(all.begin(), all.end());
    }
    return above;
}

double LevelPlan::visibleShare(size_t card) const
{
    constexpr int SAMPLES = 10;
    int visible = 0;
    for (int row = 0; row < SAMPLES; ++row) {
        for (int column = 0; column < SAMPLES; ++column) {
            // Samples the centres of a 10 by 10 grid, from -0.9 to 0.9 in steps of 0.2. With 25
            // points uncovered the share is 0.25.
            const Point point = cards[card].pointAt((2 * column + 1.0) / SAMPLES - 1, (2 * row + 1.0) / SAMPLES - 1);
            visible += std::ranges::none_of(std::span(cards).subspan(card + 1),
                                            [&](const PlacedCard& upper) { return upper.contains(point); });
        }
    }
    return static_cast<double>(visible) / (SAMPLES * SAMPLES);
}

Rect LevelPlan::bounds() const
{
    // There must be at least one card, or the infinities remain in the result.
    Point least{INFINITY, INFINITY};
    Point most{-INFINITY, -INFINITY};
    for (const PlacedCard& card : cards) {
        for (Point corner : {card.pointAt(-1, -1), card.pointAt(1, -1), card.pointAt(1, 1), card.pointAt(-1, 1)}) {
            least = {std::min(least.x, corner.x), std::min(least.y, corner.y)};
            most = {std::max(most.x, corner.x), std::max(most.y, corner.y)};
        }
    }
    return {least.x, least.y, most.x - least.x, most.y - least.y};
}

Value LevelPlan::toGameData() const
{
    const std::vector<size_t> layers = layersOf(cards);
    const auto address = [&](size_t index) {
        // The search needs ascending layers, which stack() provides. With layers 0, 0, 0, 1, 1 the
        // card at index 4 gets the address [1, 1].
        const auto layerStart = std::ranges::lower_bound(layers, layers[index]) - layers.begin();
        return Value::list({layers[index], index - static_cast<size_t>(layerStart)});
    };

    // The last card has the highest layer, so this makes one slot list per layer. It needs at
    // least one card.
    Value::List slots(layers.back() + 1);
    for (size_t index = 0; index < cards.size(); ++index) {
        const PlacedCard& card = cards[index];
        Value dependency = Value::list();
        for (size_t upper : card.dependency)
            dependency.push(address(upper));
        // Cards are pushed in index order, so their places in the layer agree with the addresses
        // used by dependencies. An x of 110 stage units is written as 100.
        slots[layers[index]].push(Value::object({
            {"pos", Value::object({{"x", hundredths(card.x / STAGE_UNITS_PER_LEVEL_UNIT)},
                                   {"y", hundredths(card.y / STAGE_UNITS_PER_LEVEL_UNIT)}})},
            {"rotation", hundredths(card.rotation)},
            {"faceDown", card.faceDown},
            {"gold", card.gold},
            {"obstacle", nameOrNull(card.obstacle)},
            {"key", nameOrNull(card.key)},
            {"dependency", dependency},
        }));
    }
    return Value::object({{"id", id},
                          {"slots", Value::list(std::move(slots))},
                          {"cardsInDeck", cardsInDeck},
                          {"streakTask", streakTask},
                          {"cardsLeftTask", cardsLeftTask}});
}

} // namespace lunaveil::content
