/*
 * Binds the start screen, the lobby screen and seven alerts to the rest of the program. The two
 * factories hand back a new screen as a plain `Screen` reference, `route` ties each alert class to
 * the event name that asks for it, and `setUp` fills in static settings of the views. Nothing here
 * keeps state of its own: what changes is the event map and the view classes.
 */
#include "multi/controller/EventsMap.h"
#include "multi/events/OpenAlertEvent.h"
#include "multi/view/alerts/AwardCoinAlert.h"
#include "multi/view/alerts/ConnectAlert.h"
#include "multi/view/alerts/ExitGameAlert.h"
#include "multi/view/alerts/NoCurrencyAlert.h"
#include "multi/view/alerts/OfflineAlert.h"
#include "multi/view/alerts/ServerErrorAlert.h"
#include "multi/view/alerts/UpdateAppAlert.h"
#include "multi/view/bars/ExperienceBar.h"
#include "multi/view/bars/FriendsBar.h"
#include "multi/view/components/LobbyCard.h"
#include "multi/view/screens/LobbyScreen.h"
#include "multi/view/screens/StartScreen.h"
#include "multi/view/screens/lobby/Map.h"
#include "multi/wiring/Wiring.h"

namespace lunaveil {

Ref<Screen> LobbyWiring::makeStartScreen()
{
    return make<StartScreen>();
}

Ref<Screen> LobbyWiring::makeLobbyScreen()
{
    return make<LobbyScreen>();
}

void LobbyWiring::route(EventsMap& events)
{
    events.route<AwardCoinAlert>(OpenAlertEvent::AWARD_COIN_ALERT);
    events.route<ConnectAlert>(OpenAlertEvent::CONNECT_ALERT);
    events.route<ExitGameAlert>(OpenAlertEvent::EXIT_GAME_ALERT);
    events.route<NoCurrencyAlert>(OpenAlertEvent::NO_CURRENCY_ALERT);
    events.route<OfflineAlert>(OpenAlertEvent::OFFLINE_ALERT);
    events.route<ServerErrorAlert>(OpenAlertEvent::SERVER_ERROR_ALERT);
    events.route<UpdateAppAlert>(OpenAlertEvent::UPDATE_APP_ALERT);
}

void LobbyWiring::setUp()
{
    // The switches are static, so they hold for all instances at once. Those that are off are
    // written out too, which keeps the result independent of the defaults in the classes.
    LobbyScreen::MAP_BASED_LOBBY = true;
    LobbyScreen::ENABLE_COINS = true;
    LobbyScreen::ENABLE_CASH = true;
    LobbyScreen::ENABLE_EXPERIENCE = true;
    LobbyScreen::ENABLE_LEADERBOARD = true;
    LobbyScreen::ENABLE_MORE_GAMES = true;
    LobbyScreen::ENABLE_DAILY_BONUS = true;
    LobbyScreen::ENABLE_GIFTS = false;
    LobbyScreen::ENABLE_PROFILE = false;
    LobbyScreen::ENABLE_SCROLL_BUTTONS = false;

    Map::MAP_ORIENTATION = Map::MAP_BOTTOM_TO_TOP_ORIENATION;
    Map::MAP_SECTIONS = 2;

    FriendsBar::ENABLE_INVITE = true;
    ExperienceBar::ENABLE_XP_SUPPORT = true;
    ExperienceBar::ENABLE_XP_POINTS = false;
    LobbyCard::ENABLE_PLAY_BUTTON = false;
}

} // namespace lunaveil
