#pragma once

#include "multi/model/vos/PileName.h"
#include "multi/model/vos/PlayingCard.h"
#include "platform/tween/Tween.h"

namespace lunaveil {

class Card;
class Holder;
struct GameTable;

/// Moves the player's cards. A move is shown at once, without waiting for the host, and remembered for undo.
class TableMoves {
public:
    /// The streaks from which the main pile burns.
    static constexpr int SMALL_STREAK = 3;
    static constexpr int BIG_STREAK = 6;

    explicit TableMoves(GameTable& table) : _table(table) {}

    bool isTransferAllowed(PileName from, PileName to) const;
    void transferCard(PileName from, PileName to);
    void onTransferResponse(const Value& params);
    /// Some move has not been answered yet.
    bool awaitsAnswer() const { return _unanswered > 0; }

    /// Plays the newest move backwards.
    void undo();
    void clearUndoQueue();
    bool hasQueuedUndo() const { return !_undoQueue.empty(); }

    /// Takes the top card off a pile and lays it on the table where it was, turning about its middle.
    Ref<Card> liftCard(Holder& pile);

private:
    Ref<Holder> pileNamed(PileName name) const;
    /// `isUndo` keeps the move out of the undo queue.
    void doTransferCard(CardMove move, bool isUndo = false);
    void tearCobweb(Holder& slot);
    void showDraw(Card& card);
    void showPlay(const Card& card, Point center);
    void fireGoldBullet(Point from, Point to);
    void onLanded(CardMove move, bool isUndo);

    GameTable& _table;
    std::vector<CardMove> _undoQueue;
    Tween _flight;
    int _unanswered = 0;
};

} // namespace lunaveil
