#pragma once

#include "multi/model/vos/Slot.h"

namespace lunaveil {

/// The board as a bot believes it to be. The bot keeps it up to date by itself, and never asks again.
struct BotBoard {
    std::vector<Slot> slots;
    /// The main pile, as far down as the bot has seen it.
    CardPile foundation;
    CardPile deck;
    int icePickHits = 0;

    /// Plays a slot's card, or tears its cobweb, and turns over the cards that it lay on.
    void play(size_t index);
    /// A key and a candle each free one slot, drawn at random.
    void applyKey(ObstacleKey key);
};

} // namespace lunaveil
