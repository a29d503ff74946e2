/*
 * Makes the game screen, ties three of its panels to their event names, and sets the static
 * options for the screen, the card size and the number of deck cards in view.
 */
#include "multi/controller/EventsMap.h"
#include "multi/events/OpenPanelEvent.h"
#include "multi/view/game/Card.h"
#include "multi/view/game/Holder.h"
#include "multi/view/panels/BuyExtraTimePanel.h"
#include "multi/view/panels/ConfirmBuyPanel.h"
#include "multi/view/panels/DonePanel.h"
#include "multi/view/screens/GameScreen.h"
#include "multi/wiring/Wiring.h"

namespace lunaveil {

Ref<Screen> TableWiring::makeGameScreen()
{
    return make<GameScreen>();
}

void TableWiring::route(EventsMap& events)
{
    events.route<DonePanel>(OpenPanelEvent::DONE_PANEL);
    events.route<BuyExtraTimePanel>(OpenPanelEvent::BUY_EXTRA_TIME_PANEL);
    events.route<ConfirmBuyPanel>(OpenPanelEvent::CONFIRM_BUY_PANEL);
}

void TableWiring::setUp()
{
    // These are the game screen's own switches. The lobby screen has others of the same names, set
    // in `LobbyWiring`, where coins and cash are on.
    GameScreen::ENABLE_COINS = false;
    GameScreen::ENABLE_CASH = false;
    GameScreen::ENABLE_XP = false;
    Card::CARD_WIDTH = 87;
    Card::CARD_HEIGHT = 129;
    Holder::VISIBLE_DECK_CARDS = 3;
    Holder::OPPONENT_VISIBLE_DECK_CARDS = 2;
}

} // namespace lunaveil
