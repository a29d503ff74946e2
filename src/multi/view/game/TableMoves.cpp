/*
 * Moves cards between the deck, the main pile and the board's slots, and takes moves back.
 * transferCard() sends the command and shows the move at once through doTransferCard(); the card
 * is lifted onto the view, flies, and joins its target only on landing, where onLanded() queues
 * the inverse move for undo. Undo runs that inverse through the same path, marked so that it is
 * not queued again. An answer from the host only updates the waiting state and never moves a card.
 */
#include "multi/view/game/TableMoves.h"

#include "core/ui/Button.h"
#include "core/utils/ViewUtil.h"
#include "multi/controller/Context.h"
#include "multi/controller/StatsController.h"
#include "multi/model/GameModel.h"
#include "multi/view/components/GamePlayerBox.h"
#include "multi/view/components/StreakBar.h"
#include "multi/view/game/Board.h"
#include "multi/view/game/Card.h"
#include "multi/view/game/Game.h"
#include "multi/view/game/GameTable.h"
#include "multi/view/game/TableKit.h"
#include "platform/base/Diagnostics.h"
#include "platform/clips/Clip.h"
#include "platform/display/Image.h"

namespace lunaveil {

Ref<Holder> TableMoves::pileNamed(PileName name) const
{
    if (name == PileName::deck())
        return _table.mine.deckHolder;
    // Any other name is looked up on the board; callers have to expect null.
    return name == PileName::main() ? _table.mine.mainHolder : _table.board->getHolder(name);
}

bool TableMoves::isTransferAllowed(PileName from, PileName to) const
{
    const Ref<Holder> source = pileNamed(from);
    // The main pile is the only target a player may choose; moves to the deck or a slot come from
    // undo.
    if (!source || to != PileName::main())
        return false;
    // While extra cards are arriving, the deck's top card is not yet the one the host would draw,
    // so drawing waits.
    if (from == PileName::deck())
        return source->cardsNo() > 0 && !_table.helpers.cardsArriving();
    return from.isSlot() && source->selectable() && !source->obstructed() &&
           source->topValue().fits(_table.mine.mainHolder->topValue());
}

void TableMoves::transferCard(PileName from, PileName to)
{
    Context::gameModel().gameCommand(Game::GAME_COMMAND_TRANSFER_CARD,
                                     Value::object({{"from", from.text()}, {"to", to.text()}}));
    _table.isPendingResponse = true;
    // Several moves can be under way at once, so they are counted: isPendingResponse falls with
    // the first answer, awaitsAnswer() only with the last.
    ++_unanswered;
    // Unlike a finger, the debug assistant does not wait for the last card to land.
    if (_flight.isPlaying())
        _flight.complete();
    doTransferCard({from, to});
    tableKit::closeTutorial();
}

void TableMoves::onTransferResponse(const Value& params)
{
    _table.isPendingResponse = false;
    // Held at zero, so an answer without a matching move cannot make the count negative and hide a
    // later wait.
    _unanswered = std::max(_unanswered - 1, 0);
    if (params.isNull())
        console::print("Server: card_transfer_error");
    else if (!params["success"])
        console::print("Server: card_transfer_illegal");
}

void TableMoves::doTransferCard(CardMove move, bool isUndo)
{
    const Ref<Holder> source = pileNamed(move.from);
    const Ref<Holder> target = pileNamed(move.to);
    // Has to come before the check for an empty source, as the cards in flight may be all the deck
    // has.
    if (move.from == PileName::deck())
        _table.helpers.hurryExtraCards();
    if (!source || !target || source->cardsNo() == 0)
        return;
    // A cobwebbed card stays in its slot: the move tears the web instead and adds nothing to the
    // undo queue.
    if (source->obstacle() == Obstacle::cobweb)
        return tearCobweb(*source);

    const Ref<Card> card = liftCard(*source);
    if (move.from == PileName::deck()) {
        showDraw(*card);
    } else if (move.to == PileName::deck()) {
        // Reached when a draw is undone. The deck may have been hidden after its last card was
        // drawn, so it is shown again.
        card->showFace(false, true);
        _table.showDeck(true);
    } else if (move.from.isSlot()) {
        showPlay(*card, card->position());
    }

    _flight = _table.view.tween(card, 0.3s)
                  .position(target->position())
                  .rotation(target->rotation())
                  .then([this, card, target, move, isUndo] {
                      target->addCard(card);
                      onLanded(move, isUndo);
                  });
    // From here until onLanded() the card belongs to neither pile, so the selectable slots are
    // worked out now and again on landing.
    _table.isMoving = true;
    _table.board->updateSelectableHolders();
}

Ref<Card> TableMoves::liftCard(Holder& pile)
{
    const Ref<Card> card = pile.removeCard();
    // A tween still running on the card would go on changing it after the lift.
    Tween::killTweensOf(card);
    // Finds the card's middle in the view's coordinates, then makes the middle its pivot. For an
    // unturned pile at (300, 200), a card at (-40, -60) with half size (40, 60) ends up at (300,
    // 200).
    card->setPosition(pile.transformTo(&_table.view).apply(card->position() + Card::halfSize()));
    card->centerPivot();
    card->setRotation(pile.rotation());
    return _table.view.addChild(card);
}

void TableMoves::tearCobweb(Holder& slot)
{
    const TableSide& mine = _table.mine;
    slot.removeObstacle();
    // Tearing costs the top card of the main pile, which spins away through four full turns.
    if (mine.mainHolder->cardsNo() > 0)
        ViewUtil::fade(liftCard(*mine.mainHolder), 2s).rotation(8 * tableKit::HALF_TURN).moveBy({300, 200});
    _table.debug.renewHints();
    // If that was the main pile's last card, the deck supplies a new one. The flag is true only to
    // keep this draw out of the undo queue; with an empty deck the pile stays empty.
    if (mine.mainHolder->cardsNo() == 0)
        doTransferCard({PileName::deck(), PileName::main()}, true);
    clearUndoQueue();
    tableKit::playSound("cobweb");
}

void TableMoves::showDraw(Card& card)
{
    card.showFace(true, true);
    // Drawing while a match was still open points the player to the undo button.
    if (_table.board->highlightMissedMatches()) {
        _table.undoButton->highlight();
        tableKit::playSound("missed");
    }
    // The drawn card has already been lifted, so zero means that it was the last.
    if (_table.mine.deckHolder->cardsNo() == 0)
        _table.showDeck(false);
    if (_table.mine.streakBar->streak() >= SMALL_STREAK)
        _table.mine.mainHolder->showAnimation(Holder::STREAK_BREAK_ANIMATION);
    tableKit::playSound("deck");
}

void TableMoves::showPlay(const Card& card, Point center)
{
    if (card.isGold()) {
        tableKit::playSound("gold");
        fireGoldBullet(center, _table.mine.box->position() + Point{-50, 50});
    }
    // The bar does not count this play yet: at 2 on the bar, the card scores as the third of the
    // streak.
    const int streak = _table.mine.streakBar->streak() + 1;
    _table.board->showFlyingScore(center, tableKit::gameConfig().cardScore(streak, card.isGold()));
    tableKit::playSound("match");
}

void TableMoves::fireGoldBullet(Point from, Point to)
{
    Game& view = _table.view;
    const auto bullet = view.addChild(make<Image>(View::texture("goldBullet")));
    AlignUtil::pivotCenter(bullet);
    bullet->setTouchable(false);
    bullet->setPosition(from);
    bullet->setRotation(tableKit::headingOf(from, to));
    view.tween(bullet, 0.5s).position(to).then([&view, bullet, to] {
        // The explosion may be missing from the bundle; the bullet is disposed of either way.
        if (const auto explosion = view.addChild(tableKit::makeEffect("GoldExplosion", "Misc"))) {
            explosion->setPosition(to);
            ViewUtil::playAndDispose(explosion);
        }
        bullet->dispose();
    });
}

void TableMoves::onLanded(CardMove move, bool isUndo)
{
    if (!isUndo) {
        // Stored the wrong way round on purpose: a card played from a slot to the main pile is
        // queued as main pile to slot, ready for undo() to run as it is.
        _undoQueue.push_back({move.to, move.from});
        _table.undoButton->setIsEnabled(true);
    }
    _table.isMoving = false;
    _table.board->updateSelectableHolders();
    tableKit::triggerTutorial("cardTransfered");

    // An empty deck counts only if no extra cards are on their way. The tutorial also needs an
    // unmet gold task, whereas the statistic is set in either case.
    if (_table.mine.deckHolder->cardsNo() == 0 && !_table.helpers.cardsArriving()) {
        const GameModel& model = Context::gameModel();
        if (model.myTally().collectedGoldCards < model.tasks().goldCardsTask)
            tableKit::triggerTutorial("emptyDeck");
        Context::statsController().setStatsData("user_stuck", true);
    }
    _table.debug.renewHints();
}

void TableMoves::undo()
{
    if (_undoQueue.empty())
        return;
    // Taken off the queue before the move runs, so the button state set below reflects the moves
    // that remain.
    const CardMove inverse = _undoQueue.back();
    _undoQueue.pop_back();
    doTransferCard(inverse, true);
    tableKit::playSound("undo");
    _table.undoButton->setIsEnabled(hasQueuedUndo());
    tableKit::closeTutorial();
}

// Called when a torn cobweb, extra cards or a joker change the piles in a way the queued moves do
// not record.
void TableMoves::clearUndoQueue()
{
    _undoQueue.clear();
    _table.undoButton->setIsEnabled(false);
}

} // namespace lunaveil
