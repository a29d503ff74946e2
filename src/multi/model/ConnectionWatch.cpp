/*
 * Listens to the lobby and game connections' events, all bound to `_scope` in the constructor, and
 * answers them with alerts or by ending the game. The one blocking alert is held in
 * `_connectionPanel`, which `showAlert` replaces and `closeAlert` empties. Lobby events may put up
 * the first alert, while game events only replace one that is already held. A lost lobby ends a
 * game on the game screen, then offers a reconnect or, on mobile, the offline alert.
 */
#include "multi/model/ConnectionWatch.h"

#include "core/managers/PopUpManager.h"
#include "core/managers/ScreensManager.h"
#include "multi/controller/Context.h"
#include "multi/controller/EventsMap.h"
#include "multi/controller/interfaces/IGameApp.h"
#include "multi/controller/interfaces/ILobbyScreen.h"
#include "multi/events/OpenAlertEvent.h"
#include "multi/events/PanelInputs.h"
#include "multi/events/ServerEvent.h"
#include "multi/model/GameModel.h"

namespace lunaveil {

namespace {

constexpr Seconds RECONNECT_DELAY = 1s;

bool isOn(std::string_view screen)
{
    return Context::screensManager().currentScreenName() == screen;
}

} // namespace

ConnectionWatch::ConnectionWatch(GameModel& game) : _game(game)
{
    const auto on = [this](std::string_view type, auto handler) { Context::dispatcher().on(_scope, type, handler); };

    on(ServerEvent::LOBBY_CONNECTING, [this] {
        if (!isOn(IGameApp::START_SCREEN))
            showAlert("alert_connecting");
    });
    on(ServerEvent::LOBBY_RECONNECTING, [this] {
        if (isOn(IGameApp::GAME_SCREEN) && !_game.isLocalPlay())
            showAlert("alert_connection_retry");
    });
    on(ServerEvent::LOBBY_CONNECTED, [this] { closeAlert(); });
    on(ServerEvent::LOBBY_DISCONNECTED, [this] { onLobbyDisconnected(); });

    on(ServerEvent::GAME_CONNECTING, [this] {
        // With no alert held, the player isn't being kept waiting, so this stage passes unseen.
        if (_connectionPanel)
            showAlert("alert_connecting");
    });
    on(ServerEvent::GAME_RECONNECTING, [this] {
        if (_connectionPanel && isOn(IGameApp::GAME_SCREEN))
            showAlert("alert_connection_retry");
    });
    on(ServerEvent::GAME_CONNECTED, [this] { closeAlert(); });
    on(ServerEvent::GAME_DISCONNECTED, [this] { onGameDisconnected(); });
}

void ConnectionWatch::onLobbyDisconnected()
{
    closeAlert();
    if (isOn(IGameApp::GAME_SCREEN))
        _game.abandonGame();
    if (ILobbyScreen* lobby = Context::app().lobbyScreen(); lobby && isOn(IGameApp::LOBBY_SCREEN))
        lobby->updateButtons();

    if (!Context::isMobile()) {
        // The new attempt starts one second after the alert calls back, not when the connection is
        // lost. Both steps hang on `_scope`.
        const auto reconnect = [this] { _scope.after(RECONNECT_DELAY, [this] { _game.lobbyConnect(); }); };
        const ServerErrorAlertInput input{.error = "alert_connection_lost", .callback = _scope.guard(reconnect)};
        Context::dispatch(OpenAlertEvent(OpenAlertEvent::SERVER_ERROR_ALERT, {.initObj = input}));
    } else {
        Context::eventsMap().openAlertOnce(OpenAlertEvent::OFFLINE_ALERT);
    }
}

// A wait is given up on whatever screen it is spent, but a running game is abandoned only on the
// game screen. With neither, nothing happens.
void ConnectionWatch::onGameDisconnected()
{
    // A match may be waited for on the lobby's start panel as well as on the game screen.
    if (!_game.playing() && _game.awaitingMatch())
        _game.giveUpWaiting();
    else if (_game.playing() && isOn(IGameApp::GAME_SCREEN))
        _game.abandonGame();
}

void ConnectionWatch::showAlert(std::string_view textKey)
{
    // The member is about to be overwritten, and an alert still open would then have nothing here
    // to close it.
    closeAlert();
    const ServerErrorAlertInput input{.type = ServerErrorAlertInput::Type::blockingError,
                                      .error = std::string(textKey)};
    _connectionPanel = Context::eventsMap().createPanel(
        OpenAlertEvent::SERVER_ERROR_ALERT, {.transition = PopUpManager::PANEL_SLIDE_BOTTOM, .initObj = input});
}

void ConnectionWatch::closeAlert()
{
    // The member is emptied before `close` runs, so whatever closing sets off finds no alert held
    // here.
    if (const Ref<Panel> alert = std::exchange(_connectionPanel, nullptr))
        alert->close([] {});
}

} // namespace lunaveil
