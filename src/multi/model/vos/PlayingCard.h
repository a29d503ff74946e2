#pragma once

#include "platform/base/Record.h"

#include <array>

namespace lunaveil {

/// A card of the pack, the joker, or no card at all. Its plain form is "12H", "?" or null.
struct PlayingCard {
    static constexpr std::array SUITS{'H', 'D', 'C', 'S'};
    static constexpr int8_t ACE = 1;
    static constexpr int8_t KING = 13;
    static constexpr int8_t JOKER_RANK = -1;

    /// 0 for no card.
    int8_t rank = 0;
    char suit = 0;

    static constexpr PlayingCard joker() { return {JOKER_RANK, '?'}; }
    /// No card for a text that names none.
    static PlayingCard parse(std::string_view text);

    /// Empty for no card.
    std::string text() const;
    constexpr explicit operator bool() const { return rank != 0; }
    constexpr bool isJoker() const { return rank == JOKER_RANK; }

    /// The rank rule: neighbours fit, king and ace are neighbours, and a joker fits any card.
    constexpr bool fits(PlayingCard top) const
    {
        if (!*this || !top)
            return false;
        const int distance = rank > top.rank ? rank - top.rank : top.rank - rank;
        return distance == 1 || distance == KING - ACE || isJoker() || top.isJoker();
    }

    bool operator==(const PlayingCard&) const = default;
};

/// A deck or a main pile; the top card comes last.
using CardPile = std::vector<PlayingCard>;

inline PlayingCard topCard(const CardPile& pile)
{
    return pile.empty() ? PlayingCard{} : pile.back();
}

/// Moves the top card of `deck`, if there is one, onto `main`.
inline void turnCard(CardPile& deck, CardPile& main)
{
    if (!deck.empty()) {
        main.push_back(deck.back());
        deck.pop_back();
    }
}

template <>
struct Plain<PlayingCard> {
    static Value write(PlayingCard card) { return card ? Value(card.text()) : Value(); }
    static PlayingCard read(const Value& source) { return PlayingCard::parse(source.text()); }
};

} // namespace lunaveil
