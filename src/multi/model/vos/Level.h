#pragma once

#include "multi/model/vos/Slot.h"

namespace lunaveil {

/// The layout that a board is dealt from: slots without cards, flat and in drawing order.
struct Level {
    std::string id;
    std::vector<Slot> slots;
    int32_t cardsInDeck = 0;
    int32_t streakTask = 0;
    int32_t cardsLeftTask = 0;

    /// Reads an entry of the game data's `LEVELS`, whose slots come in layers. Throws `std::invalid_argument`,
    /// naming the level, when a dependency names no slot or slots cover each other in a circle.
    static Level fromLayers(std::string_view name, const Value& data);
};

} // namespace lunaveil
