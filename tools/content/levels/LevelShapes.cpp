/*
 * Turns two notations, a grid of characters and a figure of words and numbers, into cards with a
 * place and a rotation. A figure is parsed into `Words`, laid out by `rows`, `line` or `arc`, then
 * turned and shifted, repeated sideways and at last reflected. That order matters: copies spread
 * along the x axis whatever the turn, and reflection uses the axes through the origin after the
 * shift.
 */
#include "content/levels/LevelShapes.h"

#include "content/Sources.h"
#include "content/art/Angles.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fmt/format.h>
#include <map>

namespace lunaveil::content {

namespace {

using Cards = std::vector<PlacedCard>;

/// Neighbours in a row lie side by side, and each row hides the lower half of the one before.
constexpr double COLUMN_STEP = 94;
constexpr double ROW_STEP = 64;

/// A figure's words, each with the numbers that follow it.
class Words {
public:
    // A number belongs to the last known word before it, so one that comes first is refused like
    // an unknown word. A word without numbers still gets an empty entry, which is all that
    // `mirror` and `flip` need.
    explicit Words(std::string_view figure)
    {
        static constexpr std::array KNOWN{"rows",   "line",  "arc",  "at",    "step",   "turn", "twist",
                                          "radius", "sweep", "lean", "times", "mirror", "flip"};
        std::vector<double>* numbers = nullptr;
        for (const std::string& word : split(figure)) {
            if (const auto number = parseNumber(word); number && numbers)
                numbers->push_back(*number);
            else if (std::ranges::find(KNOWN, word) != KNOWN.end())
                numbers = &_numbers[word];
            else
                throw Mistake(fmt::format("unknown word \"{}\" in \"{}\"", word, figure));
        }
    }

    bool has(const std::string& word) const { return _numbers.contains(word); }
    const std::vector<double>& all(const std::string& word) const { return _numbers.at(word); }

    // The fallback covers a missing word and one with too few numbers: "step 80" changes the first
    // step of `rows` and leaves the second at ROW_STEP.
    double get(const std::string& word, size_t index = 0, double fallback = 0) const
    {
        return has(word) && index < all(word).size() ? all(word)[index] : fallback;
    }

private:
    std::map<std::string, std::vector<double>> _numbers;
};

// Centres each row on x 0: "rows 2 3" gives -47 and 47 at y 0, then -94, 0 and 94 at y 64.
Cards rows(const Words& words)
{
    Cards cards;
    double y = 0;
    for (double count : words.all("rows")) {
        for (int column = 0; column < count; ++column)
            cards.push_back({(column - (count - 1) / 2) * words.get("step", 0, COLUMN_STEP), y});
        y += words.get("step", 1, ROW_STEP);
    }
    return cards;
}

// Starts at the origin and is not centred as `rows` is. `twist` holds the first card's rotation
// and what each further card adds.
Cards line(const Words& words)
{
    Cards cards;
    for (int index = 0; index < words.get("line"); ++index) {
        cards.push_back({index * words.get("step", 0), index * words.get("step", 1),
                         words.get("twist", 0) + index * words.get("twist", 1)});
    }
    return cards;
}

// Angles run clockwise from the top: "arc 5 radius 300 sweep -40 40" places cards at -40, -20, 0,
// 20 and 40 degrees, the middle one at (0, -300). A second radius makes an ellipse.
Cards arc(const Words& words)
{
    const double count = words.get("arc");
    const double radius = words.get("radius");
    Cards cards;
    for (int index = 0; index < count; ++index) {
        // The `max` keeps a single card from dividing by zero and puts it at the start of the
        // sweep.
        const double angle = std::lerp(words.get("sweep", 0), words.get("sweep", 1), index / std::max(count - 1, 1.0));
        cards.push_back({radius * std::sin(angle * DEGREE), -words.get("radius", 1, radius) * std::cos(angle * DEGREE),
                         std::remainder(angle, 180) * words.get("lean", 0, 1)});
    }
    return cards;
}

// Turns the card about the origin before shifting it. The remainder brings a rotation of 100 to
// -80.
void place(PlacedCard& card, const Words& words)
{
    const double turn = words.get("turn");
    const double sine = std::sin(turn * DEGREE);
    const double cosine = std::cos(turn * DEGREE);
    // No card stands on its head.
    card = {words.get("at", 0) + card.x * cosine - card.y * sine, words.get("at", 1) + card.x * sine + card.y * cosine,
            std::remainder(card.rotation + turn, 180)};
}

// Spreads the copies evenly around the original: three with a step of 50 lie at -50, 0 and 50 from
// it.
Cards repeated(const Cards& cards, double times, double step)
{
    Cards all;
    for (const PlacedCard& card : cards) {
        for (int copy = 0; copy < times; ++copy)
            all.push_back({card.x + (copy - (times - 1) / 2) * step, card.y, card.rotation});
    }
    return all;
}

/// Each card is followed by its image, unless it is its own.
Cards reflected(const Cards& cards, int xFactor, int yFactor)
{
    Cards all;
    for (const PlacedCard& card : cards) {
        const PlacedCard image{card.x * xFactor, card.y * yFactor, -card.rotation};
        all.push_back(card);
        // A card within half a unit of the axis counts as its own image, so rounding in the sines
        // cannot leave two cards on one spot.
        if (std::hypot(image.x - card.x, image.y - card.y) > 1)
            all.push_back(image);
    }
    return all;
}

} // namespace

Cards cardsOfGrid(std::string_view grid)
{
    const std::vector<std::string> lines = split(grid);
    const double middleRow = static_cast<double>(lines.size() - 1) / 2;
    // Squeezes a tall grid until its outer rows fit the board. With a single row the quotient is
    // infinite and ROW_STEP is taken.
    const double rowStep = std::min<double>(ROW_STEP, (BOARD_AREA.height - CARD_SIZE.height - 1) / (2 * middleRow));

    // Sorts by height, and equal keys keep the order of insertion, so higher digits are drawn over
    // lower ones.
    std::multimap<char, PlacedCard> byHeight;
    for (size_t row = 0; row < lines.size(); ++row) {
        if (lines[row].size() != lines[0].size() || lines[row].find_first_not_of(".o123456789") != std::string::npos)
            throw Mistake(fmt::format("the grid's row \"{}\" is uneven or holds an unknown sign", lines[row]));
        const double middleColumn = static_cast<double>(lines[row].size() - 1) / 2;
        for (size_t column = 0; column < lines[row].size(); ++column) {
            if (const char sign = lines[row][column]; sign != '.') {
                // A character is half a column wide, so "o.o" gives two cards side by side at x
                // -47 and 47.
                byHeight.emplace(sign == 'o' ? '0' : sign,
                                 PlacedCard{(static_cast<double>(column) - middleColumn) * COLUMN_STEP / 2,
                                            (static_cast<double>(row) - middleRow) * rowStep});
            }
        }
    }
    Cards cards;
    for (const auto& [height, card] : byHeight)
        cards.push_back(card);
    return cards;
}

Cards cardsOfFigure(std::string_view figure)
{
    const Words words(figure);
    if (words.has("rows") + words.has("line") + words.has("arc") != 1)
        throw Mistake(fmt::format("\"{}\" must be one of rows, line and arc", figure));

    Cards cards = words.has("rows") ? rows(words) : words.has("line") ? line(words) : arc(words);
    for (PlacedCard& card : cards)
        place(card, words);
    cards = repeated(cards, words.get("times", 0, 1), words.get("times", 1));
    if (words.has("mirror"))
        cards = reflected(cards, -1, 1);
    if (words.has("flip"))
        cards = reflected(cards, 1, -1);
    return cards;
}

} // namespace lunaveil::content
