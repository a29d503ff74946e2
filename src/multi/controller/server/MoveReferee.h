#pragma once

#include "multi/model/vos/PileName.h"

#include <vector>

namespace lunaveil {

class GameBoard;

/// Holds one seat to the rules that a board leaves to the player's side, for hosts that can't trust that side.
///
/// Which of several locks a key opened is the player's choice and is never told, so the referee only counts:
/// no more locks may be opened than keys have left the board. A key acts once, and an undo doesn't call it back.
class MoveReferee {
public:
    /// Only the deck or an uncovered, unobstructed slot may go to the main pile. The rank is the board's business.
    bool allows(const GameBoard& board, PileName from, PileName to) const;
    /// To be told of every slot whose card has left the board.
    void cardPlayed(PileName from);

private:
    bool wasPlayed(uint32_t slot) const;

    std::vector<uint32_t> _played;
};

} // namespace lunaveil
