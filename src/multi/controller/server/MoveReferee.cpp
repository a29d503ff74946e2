/*
 * Judges moves to the main pile by reading the board's slots and counting keys against locks among
 * the slots played so far. allows changes nothing; the host must report a departed card through
 * cardPlayed, or later counts miss it.
 */
#include "multi/controller/server/MoveReferee.h"

#include "multi/controller/server/GameBoard.h"

#include <algorithm>

namespace lunaveil {

namespace {

/// The table shows no obstacle on a gold card, whatever the level says.
bool needsKey(const Slot& slot)
{
    return slot.obstructed() && !slot.gold;
}

} // namespace

bool MoveReferee::allows(const GameBoard& board, PileName from, PileName to) const
{
    if (to != PileName::main())
        return false;
    const Slot* slot = board.slotAt(from);
    if (!slot)
        return from == PileName::deck();
    if (!slot->selectableIn(board.slots()))
        return false;
    // A slot played before passes without a new count, as its lock is already among the opened
    // ones.
    if (!needsKey(*slot) || wasPlayed(from.index))
        return true;

    int keys = 0;
    int opened = 0;
    for (uint32_t index : _played) {
        const Slot& played = board.slots()[index];
        keys += played.key == keyFor(slot->obstacle);
        opened += needsKey(played) && played.obstacle == slot->obstacle;
    }
    if (slot->obstacle == Obstacle::frozen)
        return keys >= ICE_PICK_STRIKES;
    // One key serves for all sand; other locks use one each: with two keys and one lock opened, 2
    // > 1 allows another, then 2 > 2 refuses.
    return slot->obstacle == Obstacle::sand ? keys > 0 : keys > opened;
}

void MoveReferee::cardPlayed(PileName from)
{
    if (!wasPlayed(from.index))
        _played.push_back(from.index);
}

bool MoveReferee::wasPlayed(uint32_t slot) const
{
    return std::ranges::find(_played, slot) != _played.end();
}

} // namespace lunaveil
