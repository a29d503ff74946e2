#include "multi/model/GameModel.h"

#include "core/events/ScreenEvent.h"
#include "core/ui/Panel.h"
#include "multi/controller/Context.h"
#include "multi/controller/EventsMap.h"
#include "multi/controller/LocalController.h"
#include "multi/controller/ServerController.h"
#include "multi/controller/SetupMap.h"
#include "multi/controller/StatsController.h"
#include "multi/controller/interfaces/IGameApp.h"
#include "multi/events/OpenAlertEvent.h"
#include "multi/events/OpenPanelEvent.h"
#include "multi/events/PanelInputs.h"
#include "multi/events/ServerEvent.h"
#include "multi/events/TutorialEvent.h"
#include "multi/model/ConnectionWatch.h"
#include "multi/model/HelpersModel.h"
#include "multi/model/LobbyModel.h"
#include "multi/model/MatchSettlement.h"
#include "multi/model/UserModel.h"
#include "multi/model/vos/Config.h"
#include "platform/base/Diagnostics.h"
#include "platform/base/Loop.h"
#include "platform/net/RealtimeRoom.h"
#include "platform/wire/Protocol.h"

namespace lunaveil {

namespace {

/// Between giving up on the server's search and starting the local one.
constexpr Seconds SWITCH_TO_BOTS_PAUSE = 3s;

/// Beyond the game server's offer of a rematch, for the news of its end to come.
constexpr Seconds REMATCH_SLACK = 5s;

/// The pop-ups that wait for a game to start or to end, some of them without a way to close.
constexpr std::array MATCH_POP_UPS{OpenPanelEvent::DUEL_START_PANEL,     OpenPanelEvent::TOURNEY_START_PANEL,
                                   OpenPanelEvent::DUEL_END_PANEL,       OpenPanelEvent::DONE_PANEL,
                                   OpenPanelEvent::BUY_EXTRA_TIME_PANEL, OpenAlertEvent::EXIT_GAME_ALERT};

/// The helper that a command asks for, as the game server names it; none for the other commands.
std::string_view helperAskedFor(std::string_view command, const Value& params)
{
    if (command == HelperVO::EXTRA_CARDS && params["extendedVersion"].truthy())
        return HelperVO::EXTRA_CARDS_2;
    for (const std::string_view helper : {HelperVO::EXTRA_JOKER, HelperVO::UNDO, HelperVO::EXTRA_CARDS})
        if (command == helper)
            return helper;
    return {};
}

} // namespace

GameModel::GameModel()
    : _serverController(std::make_unique<ServerController>(Context::dispatcher(), *this, Context::lobbyModel(),
                                                           Context::userModel(), Context::friendsModel(),
                                                           SetupMap::DEBUG ? &Context::levelsModel() : nullptr)),
      _localController(std::make_unique<LocalController>(*this)), _settlement(std::make_unique<MatchSettlement>(*this))
{
    EventDispatcher& dispatcher = Context::dispatcher();
    dispatcher.on<ServerEvent>(_listeners, ServerEvent::START_GAME,
                               [this](const ServerEvent& event) { onStartGame(event); });
    for (const auto type : {ServerEvent::END_DUEL_GAME, ServerEvent::END_BONUS_GAME, ServerEvent::END_TOURNEY_GAME})
        dispatcher.on<ServerEvent>(_listeners, type, [this](const ServerEvent& event) { onEndGame(event); });
    // From here on the player counts on a game, and news that the match is over must take the wait down.
    dispatcher.on<ServerEvent>(_listeners, ServerEvent::MATCH_UPDATE, [this](const ServerEvent& event) {
        if (_serverHoldsMatch && MatchVO(event.match).isReady)
            _matchFound = true;
    });
    // A game against bots may begin before the lobby is reached, as every first duel of a signed-in player does.
    dispatcher.on(_listeners, ServerEvent::LOBBY_LOGIN, [this] {
        if (_localController->hasSearch() || (_roomVO && !_room))
            _serverController->announceBotGame(true);
    });
    // The offer of a rematch ends for everyone when the rival leaves or the game server closes it.
    for (const auto type : {ServerEvent::GAME_SYNCH, ServerEvent::USER_COUNT_CHANGE})
        dispatcher.on(_listeners, type, [this] { checkRematchOffer(); });
    _connectionWatch = std::make_unique<ConnectionWatch>(*this);
}

GameModel::~GameModel() = default;

void GameModel::lobbyConnect()
{
    if (_serverHoldsMatch && isLobbyConnected())
        return;
    _serverHoldsMatch = false;
    _serverController->lobbyConnect();
}

bool GameModel::isLobbyConnected() const
{
    return _serverController->isLobbyConnected();
}

void GameModel::testDisconnect()
{
    _serverController->testDisconnect();
}

bool GameModel::isLocalPlay(const RoomVO* room) const
{
    if (!room)
        room = roomVO();
    return room && !_isFriendsGame &&
           (room->isBonus() || room->botsMode == RoomVO::BOTS_MODE_ALWAYS || _forcedBotsPlay);
}

std::optional<MatchVO> GameModel::searchMatch(const RoomVO& room, bool forceBotsPlay)
{
    forgetSearch();
    _forcedBotsPlay = forceBotsPlay || !Context::isOnline() || !isLobbyConnected();
    _isFriendsGame = false;

    _serverHoldsMatch = !isLocalPlay(&room);
    if (!_serverHoldsMatch) {
        // The local search is ready only once every place is taken, and the catalogue, less the player's friends,
        // may hold fewer bots than the room has places: such a search would never end.
        const auto otherPlaces = static_cast<size_t>(std::max(room.places() - 1, 0));
        if (!Context::lobbyModel().hasBots(otherPlaces)) {
            console::print(fmt::format("Too few bots for a match in {}", room.id));
            _search.after(LocalController::SIMULATED_NETWORK_DELAY, [this] { giveUpWaiting(); });
            return std::nullopt;
        }
        _serverController->announceBotGame(true);
        return _localController->searchMatch(room);
    }

    _serverController->searchMatch(room);
    if (room.isDuel() && room.botsMode == RoomVO::BOTS_MODE_WHEN_NEEDED) {
        _switchToBotsTimeout = _search.after(Seconds(Context::config().SWITCH_TO_BOTS_TIME), [this, room] {
            cancelMatch(room, true);
            _search.after(SWITCH_TO_BOTS_PAUSE, [this, room] { searchMatch(room, true); });
        });
    }
    return std::nullopt;
}

void GameModel::cancelMatch(const RoomVO& room, bool switchToBots)
{
    cancelSwitchToBots();
    _serverHoldsMatch = _matchFound = false;
    if (!isLocalPlay(&room))
        return _serverController->cancelMatch(switchToBots);
    _localController->forgetSearch();
    _serverController->announceBotGame(false);
}

void GameModel::cancelSwitchToBots()
{
    _switchToBotsTimeout.cancel();
}

void GameModel::forgetSearch()
{
    _matchFound = false;
    _search.clear();
    _localController->forgetSearch();
}

void GameModel::challengeFriend(const RoomVO& room, std::string_view friendId)
{
    if (_playing)
        return;
    forgetSearch();
    _isFriendsGame = _serverHoldsMatch = true;
    _serverController->challengeFriend(room, friendId);
}

void GameModel::challengeResponse(const RoomVO& room, std::string_view friendId, std::string_view matchId, bool accept)
{
    if (_playing)
        return;
    if (accept) {
        forgetSearch();
        _serverHoldsMatch = true;
    }
    // Turning a friend away while waiting for bots must not send that match to a server that has never heard of it.
    if (!_localController->hasSearch())
        _isFriendsGame = true;
    _serverController->challengeResponse(room, friendId, matchId, accept);
}

void GameModel::startGame(const MatchVO& match)
{
    cancelSwitchToBots();
    // Whatever stood at the table before is over once another game is asked for.
    _playing = false;
    // Whatever kept the server's word from the player, the wait is over by then.
    awaitGame(protocol::GAME_START_PATIENCE);
    const RoomVO* room = Context::lobbyModel().getRoomById(match.roomId);
    if (isLocalPlay(room))
        return _localController->startGame(match);
    _serverMayBeAhead = true;
    _serverController->startGame(match);
}

void GameModel::awaitGame(Seconds patience)
{
    _awaitingGame = true;
    _gameAwaited = _listeners.after(patience, [this] {
        if (_awaitingGame && !_playing)
            giveUpWaiting();
    });
}

void GameModel::readyForNextRound()
{
    if (isLocalPlay())
        _localController->readyForNextRound();
    else
        _serverController->readyForNextRound();
}

void GameModel::leaveRoom()
{
    _awaitingGame = _awaitingRematch = _serverHoldsMatch = false;
    _gameAwaited.cancel();
    if (std::exchange(_serverMayBeAhead, false) | std::exchange(_matchFound, false))
        _accountRefresh.start();
    if (!_roomVO)
        return;

    if (!_room) {
        // The web API has been told of this end already, so the account must follow.
        if (const auto end = _localController->takeUndeliveredEnd())
            _settlement->book(*end);
        _localController->leaveRoom();
        _serverController->announceBotGame(false);
    } else {
        _serverController->leaveRoom();
    }
    _settlement->onLeaveRoom();
    _room.reset();
    _roomVO.reset();
    _players.clear();
}

void GameModel::abandonGame()
{
    _playing = false;
    if (!_roomVO)
        _serverController->disposeGameServer();
    Context::dispatch(TutorialEvent(TutorialEvent::CLOSE_TUTORIAL));
    Context::dispatch(ScreenEvent(ScreenEvent::CHANGE_SCREEN, {.screenName = std::string(IGameApp::LOBBY_SCREEN)}));
    leaveRoom();
    for (const std::string_view name : MATCH_POP_UPS)
        if (const Ref<Panel> popUp = Context::eventsMap().getPanel(name))
            popUp->close();
}

void GameModel::giveUpWaiting()
{
    console::print("The game that was asked for has not begun");
    // The game server may still count the player in, and a room joined for the game may still report it: the room
    // is left and the match called off, so that nothing of it is heard any more.
    if (_serverMayBeAhead || _matchFound) {
        _serverController->leaveRoom();
        _serverController->cancelMatch();
    }
    abandonGame();
    const ServerErrorAlertInput notice{.error = "alert_gameNotBegun"};
    Context::dispatch(OpenAlertEvent(OpenAlertEvent::SERVER_ERROR_ALERT, {.initObj = notice}));
}

void GameModel::gameCommand(std::string_view command, const Value& params)
{
    if (const UserVO* me = myUserData(); me && isLocalPlay()) {
        _localController->gameCommand(*me, command, params);
    } else if (me) {
        Context::helpersModel().noteCommandSent(helperAskedFor(command, params));
        _serverController->gameCommand(command, params);
    }
}

void GameModel::resignGame(std::string_view reason)
{
    if (const UserVO* me = myUserData(); me && isLocalPlay())
        _localController->resignGame(*me, reason);
    else if (me)
        _serverController->resignGame(reason);
}

void GameModel::askRematch()
{
    if (const UserVO* me = myUserData(); me && isLocalPlay()) {
        _localController->askRematch(me->userId);
    } else if (me) {
        // The rival may see the offer only once a long ending has played, so the wait lasts as long as the game
        // server keeps the offer open; whatever keeps the game's start from the player then, the lobby follows.
        _serverMayBeAhead = _awaitingRematch = true;
        awaitGame(protocol::REMATCH_LONGEST_ENDING + Seconds(Context::config().REMATCH_TIME) +
                  protocol::REMATCH_SKIP_TIME + REMATCH_SLACK);
        _serverController->askRematch();
        checkRematchOffer();
    }
}

void GameModel::checkRematchOffer()
{
    if (!_awaitingRematch || _playing || !_roomVO)
        return;
    const bool gone = usersNo() < _roomVO->seats;
    if (!gone && rematchWish(myUserId()) != false && rematchWish(opponentUserId()) != false)
        return;
    // No game is coming, and the player is told why on the duel's end panel; the connection is not to blame.
    _awaitingRematch = _awaitingGame = false;
    _gameAwaited.cancel();
}

void GameModel::sendChat(std::string_view message)
{
    if (isLocalPlay())
        _localController->sendChat(message, myUserId());
    else if (_roomVO)
        _serverController->sendChat(message, opponentUserId());
}

void GameModel::increaseDoneTime(Seconds time)
{
    if (isLocalPlay())
        _localController->increaseDoneTime(time);
}

void GameModel::holdPlayer(bool held)
{
    _localController->holdBots(held);
}

Millis GameModel::elapsedGameTime() const
{
    return std::chrono::duration_cast<Millis>(Loop::current().now() - _gameStartTime);
}

int GameModel::usersNo() const
{
    return _room ? _room->userCount() : static_cast<int>(_players.size());
}

int GameModel::opponentPos() const
{
    return _players.size() == 2 ? 1 - _myPos : -1;
}

const UserVO* GameModel::getUserData(int seat) const
{
    return seat >= 0 && seat < std::ssize(_players) ? &_players[static_cast<size_t>(seat)] : nullptr;
}

Value GameModel::getRoomVariable(std::string_view name) const
{
    if (isLocalPlay())
        return _localController->getRoomVariable(name);
    return _room ? _room->variable(name) : Value();
}

const GameBoard* GameModel::localBoard() const
{
    return isLocalPlay() ? _localController->boardOf(_myPos) : nullptr;
}

std::optional<bool> GameModel::rematchWish(std::string_view userId) const
{
    return fromValue<std::optional<bool>>(getRoomVariable("rematch")[userId]);
}

void GameModel::onStartGame(const ServerEvent& event)
{
    StatsController& stats = Context::statsController();
    stats.clearStatsData({"ticket_paid", "session_hash", "bot_difficulty"});
    stats.setStatsData("instance_id", StatsController::newHash());

    if (!takeSeats(event))
        return problems::report("A game started in the unknown room " + event.room);
    _playing = true;
    _awaitingGame = _awaitingRematch = _matchFound = false;
    _gameAwaited.cancel();
    ++_gameSessionsCounter;
    _gameStartTime = Loop::current().now();
    _settlement->onStart(event);
}

bool GameModel::takeSeats(const ServerEvent& event)
{
    if (event.roomVO) {
        _room.reset();
        _roomVO = event.roomVO;
    } else if (const RoomVO* room = Context::lobbyModel().getRoomById(event.room.substr(0, event.room.find('_')))) {
        _room = _serverController->gameRoom();
        _roomVO = *room;
    } else {
        return false;
    }

    _players = fromValue<std::vector<UserVO>>(_room ? _room->variable("users") : event.players);
    _myPos = 0;
    for (int seat = 0; seat < std::ssize(_players); ++seat)
        if (getUserData(seat)->userId == Context::userModel().userId())
            _myPos = seat;
    return true;
}

void GameModel::onEndGame(const ServerEvent& event)
{
    _playing = false;
    if (!_roomVO)
        return;
    _awaitingGame = !MatchSettlement::endsMatch(event);
    _serverMayBeAhead = _serverMayBeAhead && _awaitingGame;
    _settlement->onEnd(event);
}

} // namespace lunaveil
