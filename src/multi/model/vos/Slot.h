#pragma once

#include "multi/model/vos/PlayingCard.h"

#include <algorithm>
#include <span>

namespace lunaveil {

enum class Obstacle : uint8_t { none, cobweb, frozen, sand, locked, waxed };
/// What rides on a card and acts against an obstacle when that card leaves its slot.
enum class ObstacleKey : uint8_t { none, icepick, tool, key, candle };

/// The ice picks that it takes to free the frozen slots.
constexpr int ICE_PICK_STRIKES = 3;

/// Empty for `none`.
std::string_view nameOf(Obstacle obstacle);
std::string_view nameOf(ObstacleKey key);
/// `none` for a cobweb, which is torn by playing its card.
ObstacleKey keyFor(Obstacle obstacle);

template <>
struct Plain<Obstacle> {
    static Value write(Obstacle obstacle);
    static Obstacle read(const Value& source);
};

template <>
struct Plain<ObstacleKey> {
    static Value write(ObstacleKey key);
    static ObstacleKey read(const Value& source);
};

/// The centre of a slot, in level units.
struct SlotPosition {
    double x = 0;
    double y = 0;

    bool operator==(const SlotPosition&) const = default;

    static constexpr auto fields() { return std::tuple{field("x", &SlotPosition::x), field("y", &SlotPosition::y)}; }
};

/// One place of a board. The room variable "slots" lists their plain forms.
struct Slot {
    PlayingCard card;
    SlotPosition pos;
    /// In degrees.
    double rotation = 0;
    /// The slots whose cards lie directly on this one.
    std::vector<uint32_t> dependency;
    /// Every slot above this one, directly or through others.
    std::vector<uint32_t> allDependencies;
    bool faceDown = false;
    bool gold = false;
    Obstacle obstacle = Obstacle::none;
    ObstacleKey key = ObstacleKey::none;

    /// Only a key makes such a slot playable.
    bool obstructed() const { return obstacle != Obstacle::none && obstacle != Obstacle::cobweb; }
    /// Holds a card on which no other card of `board` lies.
    bool selectableIn(std::span<const Slot> board) const
    {
        return card && std::ranges::none_of(dependency,
                                            [&](uint32_t above) { return above < board.size() && board[above].card; });
    }

    bool operator==(const Slot&) const = default;

    static constexpr auto fields()
    {
        return std::tuple{field("card", &Slot::card),
                          field("pos", &Slot::pos),
                          field("rotation", &Slot::rotation),
                          field("dependency", &Slot::dependency),
                          field("allDependencies", &Slot::allDependencies),
                          field("faceDown", &Slot::faceDown),
                          field("gold", &Slot::gold),
                          field("obstacle", &Slot::obstacle),
                          field("key", &Slot::key)};
    }
};

} // namespace lunaveil
