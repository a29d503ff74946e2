/*
 * Turns the card table into a Value tree: every board slot with a point to touch it at, the
 * player's own two piles, and flags for what is still under way. describeTable collects it,
 * describeSlot does one slot, and touchPoint finds where a touch would reach that slot. The shown
 * cards are compared with the host's only when nothing is moving or pending, because until then
 * the two may rightly differ.
 */
#include "multi/view/game/TableReport.h"

#include "multi/controller/Context.h"
#include "multi/controller/server/GameBoard.h"
#include "multi/model/GameModel.h"
#include "multi/view/game/Board.h"
#include "multi/view/game/Card.h"
#include "multi/view/game/Game.h"
#include "multi/view/game/GameTable.h"

namespace lunaveil {
namespace {

/// The slot's middle, or else a point near its rim that no other card covers.
Point touchPoint(Board& board, const Holder& slot)
{
    // Eight tenths of the half size keeps the outer probes inside the card's edge. If the half
    // width were 50, they would lie at -40, 0 and 40.
    const Point reach = Card::halfSize() * 0.8f;
    for (const float row : {0.f, -1.f, 1.f}) {
        for (const float column : {0.f, -1.f, 1.f}) {
            // The probe offsets are in the slot's own coordinates, and the transform takes them to
            // the board's, so a turned card is probed along its own sides.
            const Point point = slot.transform().apply(Point{reach.x * column, reach.y * row});
            const DisplayObject* hit = slot.cardsNo() > 0 ? board.hitTest(point) : nullptr;
            if (hit && hit->isWithin(slot))
                return board.localToGlobal(point);
        }
    }
    // Reached by an empty slot, which is not probed, and by one covered at all nine points.
    return board.localToGlobal(slot.position());
}

Value describeSlot(const GameTable& table, const Holder& slot)
{
    const Point point = touchPoint(*table.board, slot);
    return Value::object({{"card", toValue(slot.topValue())},
                          {"faceUp", slot.lastCard() && slot.lastCard()->faceUp()},
                          {"gold", slot.gold()},
                          {"obstacle", toValue(slot.obstacle())},
                          {"key", toValue(slot.key())},
                          {"playable", table.moves.isTransferAllowed(slot.pileName(), PileName::main())},
                          {"x", point.x},
                          {"y", point.y}});
}

/// Of the obstacles the host follows only cobwebs. Of a game server's board only the tally is known.
bool showsWhatTheHostHolds(const GameTable& table)
{
    const GameModel& model = Context::gameModel();
    const TableSide& mine = table.mine;
    const GameBoard* host = model.localBoard();
    if (!host) {
        const PlayerTally tally = model.myTally();
        return tally.lastCard == mine.mainHolder->topValue() && tally.deckCardsLeft == mine.deckHolder->cardsNo();
    }
    const auto agrees = [](const Slot& slot, const Ref<Holder>& shown) {
        return slot.card == shown->topValue() &&
               (slot.obstacle == Obstacle::cobweb) == (shown->obstacle() == Obstacle::cobweb);
    };
    // The slots are compared pairwise in order, and a different number of them also counts as
    // disagreement.
    return host->mainHolder() == mine.mainHolder->values() && host->deckHolder() == mine.deckHolder->values() &&
           std::ranges::equal(host->slots(), table.board->holders(), agrees);
}

} // namespace

Value describeTable(const GameTable& table)
{
    Value slots = Value::list();
    for (const Ref<Holder>& slot : table.board->holders())
        slots.push(describeSlot(table, *slot));

    // While either of these two flags is set, inStep is true without any comparison, so it tells
    // something about the cards only when both are false.
    const bool moving = table.isMoving || table.helpers.awaitsAnswer() || table.helpers.cardsArriving();
    const bool pending = table.view.isPendingResponse() || table.moves.awaitsAnswer();
    return Value::object({{"main", toValue(table.mine.mainHolder->topValue())},
                          {"deck", table.mine.deckHolder->cardsNo()},
                          {"moving", moving},
                          {"pending", pending},
                          {"keysFlying", table.board->keysInFlight()},
                          {"inStep", moving || pending || !table.view.playing() || showsWhatTheHostHolds(table)},
                          {"slots", slots}});
}

} // namespace lunaveil
