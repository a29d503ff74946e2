#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace lunaveil {

/// One end of a move: "deck", "main", or "slot-" and an index. Any other text is an unknown pile.
struct PileName {
    enum class Kind : uint8_t { unknown, deck, main, slot };

    Kind kind = Kind::unknown;
    /// Of a slot.
    uint32_t index = 0;

    static constexpr PileName deck() { return {Kind::deck}; }
    static constexpr PileName main() { return {Kind::main}; }
    static constexpr PileName slot(size_t index) { return {Kind::slot, static_cast<uint32_t>(index)}; }
    static PileName parse(std::string_view text);

    std::string text() const;
    bool isSlot() const { return kind == Kind::slot; }

    bool operator==(const PileName&) const = default;
};

/// A card's way from one pile to another.
struct CardMove {
    PileName from;
    PileName to;

    bool operator==(const CardMove&) const = default;
};

} // namespace lunaveil
