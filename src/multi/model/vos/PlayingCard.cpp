/*
 * Reads and writes the short text of a card, with the joker handled apart from rank and suit.
 */
#include "multi/model/vos/PlayingCard.h"

#include <algorithm>
#include <charconv>

namespace lunaveil {

PlayingCard PlayingCard::parse(std::string_view text)
{
    if (text == "?")
        return joker();
    if (text.size() < 2 || std::ranges::find(SUITS, text.back()) == SUITS.end())
        return {};
    int8_t rank = 0;
    const char* end = std::from_chars(text.data(), &text.back(), rank).ptr;
    // The number must end right at the suit, as in "12H". One too big for the type leaves the rank
    // at 0, which is refused here.
    if (end != &text.back() || rank < ACE || rank > KING)
        return {};
    return {rank, text.back()};
}

std::string PlayingCard::text() const
{
    if (!*this)
        return {};
    return isJoker() ? "?" : std::to_string(rank) + suit;
}

} // namespace lunaveil
