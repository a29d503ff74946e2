/*
 * Turns the opponent's tallies into card flights onto the main pile. A flight starts when the
 * tally's last card differs from the pile's top card and no other card is in the air. Tallies that
 * arrive during a flight launch nothing; the next one after landing catches up.
 */
#include "multi/view/game/OpponentCardFlight.h"

#include "multi/view/game/Card.h"
#include "multi/view/game/Game.h"
#include "multi/view/game/GameTable.h"
#include "multi/view/game/Holder.h"

namespace lunaveil {

void OpponentCardFlight::follow(const PlayerTally& tally)
{
    // The count is renewed on every tally, launched or not. A fall from 12 to 11 means the card
    // came from the deck.
    const bool drawn = std::exchange(_deckCardsShown, tally.deckCardsLeft) > tally.deckCardsLeft;
    if (!_opponentCard && tally.lastCard && tally.lastCard != _table.opponent.mainHolder->topValue())
        launch(tally.lastCard, drawn);
}

void OpponentCardFlight::launch(PlayingCard value, bool drawn)
{
    const Ref<Holder>& pile = _table.opponent.mainHolder;
    _opponentCard = make<Card>(value, drawn);
    _opponentCard->centerPivot();
    if (drawn) {
        _table.view.add("GameScreen.opponentDeck", _opponentCard)->showFace(true, true);
    } else if (value.isJoker()) {
        _table.view.add("GameScreen.opponentJoker", _opponentCard);
    } else {
        _table.view.add("GameScreen.opponentCard", _opponentCard)->setAlpha(0);
        _opponentCard->setY(_opponentCard->y() - 20);
    }
    // Landing empties _opponentCard, which lets follow launch the next card.
    _table.view.tween(_opponentCard, 0.4s).position(pile->position()).scale(pile->scaleX()).alpha(1).then([this] {
        _table.opponent.mainHolder->addCard(std::exchange(_opponentCard, nullptr));
    });
}

} // namespace lunaveil
