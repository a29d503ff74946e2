#pragma once

#include "multi/model/vos/GameRecords.h"
#include "platform/base/Ref.h"

namespace lunaveil {

class Card;
struct GameTable;

/// Keeps the opponent's main pile up to date with one flying card at a time. Only tallies come from the host,
/// so where a card came from is read off them.
class OpponentCardFlight {
public:
    explicit OpponentCardFlight(GameTable& table) : _table(table) {}

    void follow(const PlayerTally& tally);

private:
    void launch(PlayingCard value, bool drawn);

    GameTable& _table;
    Ref<Card> _opponentCard;
    int _deckCardsShown = 0;
};

} // namespace lunaveil
