/*
 * Carries the player's requests to the realtime servers and turns their answers into ServerEvents
 * on the dispatcher. A match is played either over the lobby's connection or over a second one to
 * the server that the match names, and gameServer picks between them. A new game connection first
 * opens, then logs in, and only then starts its match, which waits in _pendingMatch until that
 * point. Incoming responses are checked before they are dispatched, and those for a game are
 * dropped until onRoomVariablesUpdate has noted the game's room.
 */
#include "multi/controller/ServerController.h"

#include "core/utils/LogUtil.h"
#include "multi/controller/ServerMessageCheck.h"
#include "multi/controller/server/LevelsModel.h"
#include "multi/events/ServerEvent.h"
#include "multi/model/FriendsModel.h"
#include "multi/model/GameModel.h"
#include "multi/model/LobbyModel.h"
#include "multi/model/UserModel.h"
#include "multi/model/vos/MatchVO.h"
#include "platform/base/Diagnostics.h"
#include "platform/device/Device.h"
#include "platform/net/RealtimeClient.h"
#include "platform/wire/LoginPassword.h"

#include <fmt/format.h>

#include <cmath>

namespace lunaveil {

namespace {

// These texts go over the wire as they stand, so changing one changes what the servers receive.
struct ClientCommands {
    static constexpr std::string_view SEARCH_MATCH = "searchMatch";
    static constexpr std::string_view CANCEL_MATCH = "cancelMatch";
    static constexpr std::string_view ASK_REMATCH = "askRematch";
    static constexpr std::string_view CHALLENGE_FRIEND = "challengeFriend";
    static constexpr std::string_view CHALLENGE_RESPONSE = "challengeResponse";
    static constexpr std::string_view START_GAME = "startGame";
    static constexpr std::string_view START_TOURNEY = "startTourney";
    static constexpr std::string_view RESIGN_GAME = "resignGame";
    static constexpr std::string_view GAME_COMMAND = "gameCommand";
    static constexpr std::string_view ANNOUNCE_BOT_GAME = "announceBotGame";

    static constexpr const char* ROOM_ID_KEY = "roomId";
    static constexpr const char* PRESELECT_LEVEL_KEY = "preselectLevel";
    static constexpr const char* MATCH_ID_KEY = "matchId";
    static constexpr const char* PASSWORD_KEY = "password";
    static constexpr const char* USER_INDEX_KEY = "userIndex";
    static constexpr const char* FRIEND_ID_KEY = "friendId";
    static constexpr const char* ACCEPT_KEY = "accept";
    static constexpr const char* BOT_GAME_IN_PROGRESS_KEY = "botGameInProgress";
    static constexpr const char* RESIGN_REASON = "resignReason";
};

/// The responses that belong to the game at the table.
constexpr std::array TABLE_RESPONSES{ServerEvent::END_DUEL_GAME, ServerEvent::END_TOURNEY_GAME,
                                     ServerEvent::SERVER_COMMAND};

constexpr Seconds MODERATOR_DELAY = 500ms;

void trace(std::string_view operation, std::string_view detail = {})
{
    LogUtil::log(fmt::format("#ServerController.{}{}{}", operation, detail.empty() ? "" : ": ", detail));
}

// Only the first entry of the list is used. An empty list gives an empty host, which lobbyConnect
// takes as nothing to connect to.
std::string lobbyHost()
{
    return ServerController::LOBBY_SERVERS.empty() ? "" : ServerController::LOBBY_SERVERS.front();
}

// Lobby and game connections differ in the host alone; port, zone, certificate and tunnel are
// shared.
RealtimeClient::Settings settingsFor(std::string host)
{
    return {.host = std::move(host),
            .port = static_cast<uint16_t>(ServerController::PORT),
            .zone = ServerController::ZONE,
            .certificate = ServerController::CERTIFICATE,
            .useTunnel = true,
            .tunnelPort = static_cast<uint16_t>(ServerController::TUNNEL_PORT),
            .debug = ServerController::DEBUG,
            .acceptsVariables = serverMessages::areUsableVariables};
}

// An open connection is not enough: until the client is in the expected zone it counts as not
// logged in. A null client gives false, so callers can pass gameServer() directly.
bool isLoggedIn(const RealtimeClient* client)
{
    return client && client->isConnected() && client->currentZone() == ServerController::ZONE;
}

/// A game command carries only texts, booleans, 32-bit integers and doubles.
Value typedParameters(const Value& params)
{
    // Members of other kinds, such as null, lists and nested objects, are left out of the result.
    Value typed = Value::object();
    for (const auto& [key, value] : params.members()) {
        if (value.isText() || value.isBool()) {
            typed.set(key, value);
        } else if (value.isNumber()) {
            const double number = value.toReal();
            // Whole numbers in range go out as integers: 3.0 becomes 3, while 3.5 and 3000000000
            // stay doubles. NaN and the infinities fail these comparisons and stay doubles too.
            const bool fitsInt = number == std::trunc(number) && number >= INT32_MIN && number <= INT32_MAX;
            typed.set(key, fitsInt ? Value(value.toInt()) : Value(number));
        }
    }
    return typed;
}

} // namespace

/// A client and its handlers, which end with it.
struct ServerController::Connection {
    Ref<RealtimeClient> client = make<RealtimeClient>();
    /// The secret that the login gave. The server ends the session when it is revoked.
    std::string secret;
    // Declared last and so destroyed first: the handlers go before the secret that one of them
    // refers to, and before the client that they listen to.
    Scope handlers;

    // The members still exist while this runs, so the handlers are still registered during the
    // disconnect.
    ~Connection() { client->disconnect(); }
};

ServerController::ServerController(EventDispatcher& dispatcher, const GameModel& gameModel,
                                   const LobbyModel& lobbyModel, const UserModel& userModel,
                                   const FriendsModel& friendsModel, const LevelsModel* levelsModel)
    : _dispatcher(dispatcher), _gameModel(gameModel), _lobbyModel(lobbyModel), _userModel(userModel),
      _friendsModel(friendsModel), _levelsModel(levelsModel)
{
}

// Defined here because the owning pointers need the complete Connection type to destroy it.
ServerController::~ServerController() = default;

void ServerController::lobbyConnect()
{
    trace("lobbyConnect");
    // The old connection and its handlers go before a new one is made, so its late events can't be
    // taken for the new one's. Without a host the new connection stays in place unopened, and
    // isLobbyConnected gives false.
    disposeLobbyServer();
    _lobby = makeConnection(Role::lobby);
    if (lobbyHost().empty())
        return;
    _lobby->client->connect(settingsFor(lobbyHost()));
    announce(ServerEvent::LOBBY_CONNECTING);
}

// A game that is played over the lobby loses its server with this as well, since gameServer then
// returns null.
void ServerController::disposeLobbyServer()
{
    _lobby.reset();
}

void ServerController::disposeGameServer()
{
    _dedicated.reset();
    // With the flag cleared, gameServer looks at the dedicated connection, which has just gone,
    // and so returns null until the next startGame.
    _gameOnLobby = false;
}

void ServerController::testDisconnect()
{
    trace("testDisconnect");
    // Cuts the links but keeps the connection objects and their handlers, so the loss is handled
    // like any other.
    for (const Connection* connection : {_dedicated.get(), _lobby.get()})
        if (connection)
            connection->client->killConnection();
}

void ServerController::searchMatch(const RoomVO& room)
{
    // Lifted before the request goes out, so that onResponse lets the new search's match updates
    // through.
    _matchCancelled = false;
    sendToLobby(ClientCommands::SEARCH_MATCH, Value::object({{ClientCommands::ROOM_ID_KEY, room.id}}));
}

void ServerController::cancelMatch(bool switchToBots)
{
    // Set even when no lobby is there to receive the request, as onResponse relies on it to drop
    // late match updates.
    _matchCancelled = true;
    sendToLobby(ClientCommands::CANCEL_MATCH,
                Value::object({{ClientCommands::BOT_GAME_IN_PROGRESS_KEY, switchToBots}}));
}

void ServerController::challengeFriend(const RoomVO& room, std::string_view friendId)
{
    _matchCancelled = false;
    sendToLobby(ClientCommands::CHALLENGE_FRIEND,
                Value::object({{ClientCommands::ROOM_ID_KEY, room.id}, {ClientCommands::FRIEND_ID_KEY, friendId}}));
}

void ServerController::challengeResponse(const RoomVO& room, std::string_view friendId, std::string_view matchId,
                                         bool accept)
{
    // Accepting lifts the mark, because updates for this match are wanted again. Declining leaves
    // it as it was: a cancelled search stays cancelled, and one under way goes on receiving its
    // updates.
    _matchCancelled = _matchCancelled && !accept;
    sendToLobby(ClientCommands::CHALLENGE_RESPONSE, Value::object({{ClientCommands::ROOM_ID_KEY, room.id},
                                                                   {ClientCommands::FRIEND_ID_KEY, friendId},
                                                                   {ClientCommands::MATCH_ID_KEY, matchId},
                                                                   {ClientCommands::ACCEPT_KEY, accept}}));
}

void ServerController::announceBotGame(bool inProgress)
{
    if (isLobbyConnected())
        sendToLobby(ClientCommands::ANNOUNCE_BOT_GAME,
                    Value::object({{ClientCommands::BOT_GAME_IN_PROGRESS_KEY, inProgress}}));
}

void ServerController::startGame(const MatchVO& match)
{
    // A match that names no server, or names the lobby's host, is played over the lobby's
    // connection.
    _gameOnLobby = match.server.empty() || match.server == lobbyHost();
    if (_gameOnLobby)
        _dedicated.reset();
    else if (!_dedicated)
        _dedicated = makeConnection(Role::game);

    // A server that is logged in gets the match at once. A dedicated one that isn't must connect
    // first, and onLogin sends the match later.
    if (isLoggedIn(gameServer())) {
        sendStart(match);
    } else if (_dedicated) {
        // A copy, because the caller's match need not last until the login. Another start before
        // then replaces it, so only the latest match is begun.
        _pendingMatch = std::make_unique<MatchVO>(match);
        _dedicated->client->connect(settingsFor(match.server));
    } else {
        // The lobby went down during the count-down. Saying so again takes the player off the empty game screen.
        _scope.post([this] { announce(ServerEvent::LOBBY_DISCONNECTED); });
    }
}

void ServerController::sendStart(const MatchVO& match)
{
    Value params = Value::object({{ClientCommands::MATCH_ID_KEY, match.id},
                                  {ClientCommands::ROOM_ID_KEY, match.roomId},
                                  {ClientCommands::PASSWORD_KEY, match.password},
                                  {ClientCommands::USER_INDEX_KEY, match.getUserIndex(_userModel.userId())}});
    if (_levelsModel && !_levelsModel->preselectedLevel().empty())
        params.set(ClientCommands::PRESELECT_LEVEL_KEY, _levelsModel->preselectedLevel());

    // A room that the lobby model doesn't know is started as an ordinary game.
    const RoomVO* room = _lobbyModel.getRoomById(match.roomId);
    sendToGame(room && room->isTourney() ? ClientCommands::START_TOURNEY : ClientCommands::START_GAME, params);
}

void ServerController::gameCommand(std::string_view command, const Value& params)
{
    // The command becomes part of the request's name: "move" would go out as "gameCommand.move".
    sendToGame(fmt::format("{}.{}", ClientCommands::GAME_COMMAND, command), typedParameters(params));
}

void ServerController::resignGame(std::string_view reason)
{
    sendToGame(ClientCommands::RESIGN_GAME, Value::object({{ClientCommands::RESIGN_REASON, reason}}));
}

void ServerController::askRematch()
{
    sendToGame(ClientCommands::ASK_REMATCH, Value::object());
}

void ServerController::sendChat(std::string_view message, std::string_view recipientUserId)
{
    trace("sendChat");
    RealtimeClient* client = gameServer();
    // A message is sent only while the recipient is in the same room; otherwise it is dropped
    // without a report.
    const Ref<RealtimeRoom> room = client ? client->joinedRoom() : nullptr;
    if (room && room->hasUser(recipientUserId))
        client->sendPrivateMessage(recipientUserId, message);
}

void ServerController::leaveRoom()
{
    trace("leaveRoom");
    // Cleared first, so that results and commands still on their way from this table are dropped
    // by onResponse.
    _gameRoom.reset();
    // A dedicated server is left by disconnecting, and the lobby is told through cancelMatch,
    // which also shuts out late match updates. The connection object stays, and the next startGame
    // can open it again. On the lobby only the room is left, since the connection is still needed
    // for searching.
    if (_dedicated) {
        _dedicated->client->disconnect();
        cancelMatch();
    } else if (RealtimeClient* client = gameServer()) {
        client->leaveRoom();
    }
}

bool ServerController::isLobbyConnected() const
{
    return _lobby && isLoggedIn(_lobby->client.get());
}

bool ServerController::isGameConnected() const
{
    // Being logged in is not enough here: the client must have joined a room too. The first test
    // also rules out a null client for the second.
    return isLoggedIn(gameServer()) && gameServer()->joinedRoom();
}

std::unique_ptr<ServerController::Connection> ServerController::makeConnection(Role role)
{
    auto connection = std::make_unique<Connection>();
    RealtimeClient& client = *connection->client;
    // Registers each handler in the connection's own scope, so that disposing of the connection
    // ends them all.
    const auto on = [&](std::string_view type, auto handler) {
        client.on<RealtimeEvent>(connection->handlers, type, std::move(handler));
    };

    const bool lobby = role == Role::lobby;
    // Serves a failed opening, a lost connection and a refused login alike. The secret is held by
    // reference because it is still empty now and is filled in by login. The Connection lives on
    // the heap, so the reference stays good when the owning pointer is moved to the caller.
    const auto onLost = [this, lobby, &secret = connection->secret](const RealtimeEvent& event) {
        trace(lobby ? "onLobbyConnectionLost" : "onGameConnectionLost", event.message);
        // Signing in or out, and a merge, revoke what the device held before; the game is loaded anew, and
        // connects as the player that it now is.
        if (event.message == "revoked" && Device::current().secrets().of(_userModel.userId()) != secret)
            return;
        announce(lobby ? ServerEvent::LOBBY_DISCONNECTED : ServerEvent::GAME_DISCONNECTED);
    };
    // An opened connection only leads to the login. Listeners hear that it is connected from
    // onLogin, once the server has accepted the player.
    on(RealtimeEvent::CONNECTION, [this, &connection = *connection, role, onLost](const RealtimeEvent& event) {
        if (event.success)
            login(connection, role);
        else
            onLost(event);
    });
    on(RealtimeEvent::CONNECTION_LOST, onLost);
    on(RealtimeEvent::LOGIN_ERROR, onLost);
    on(RealtimeEvent::LOGIN, [this, role] { onLogin(role); });
    on(RealtimeEvent::CONNECTION_RETRY,
       [this, lobby] { announce(lobby ? ServerEvent::LOBBY_RECONNECTING : ServerEvent::GAME_RECONNECTING); });
    // A resumed session needs no new login, so onLogin doesn't run: the lobby is announced as
    // connected without a second LOBBY_LOGIN, and no match is started.
    on(RealtimeEvent::CONNECTION_RESUME,
       [this, lobby] { announce(lobby ? ServerEvent::LOBBY_CONNECTED : ServerEvent::GAME_CONNECTED); });

    on(RealtimeEvent::EXTENSION_RESPONSE, [this](const RealtimeEvent& event) { onResponse(event); });
    on(RealtimeEvent::ROOM_VARIABLES_UPDATE, [this](const RealtimeEvent& event) { onRoomVariablesUpdate(event.room); });
    on(RealtimeEvent::USER_COUNT_CHANGE, [this](const RealtimeEvent& event) {
        _dispatcher.dispatchEvent(ServerEvent(ServerEvent::USER_COUNT_CHANGE,
                                              {.room = event.room->name, .usersNo = event.room->userCount()}));
    });

    const auto chatLine = [](const RealtimeEvent& event) {
        return ServerEvent(ServerEvent::CHAT_MESSAGE, {.senderId = event.sender, .message = event.message});
    };
    on(RealtimeEvent::PRIVATE_MESSAGE,
       [this, chatLine](const RealtimeEvent& event) { _dispatcher.dispatchEvent(chatLine(event)); });
    on(RealtimeEvent::MODERATOR_MESSAGE, [this, chatLine](const RealtimeEvent& event) {
        // The line is built before the wait, because the event is only borrowed from the client.
        // The timer belongs to the controller and not to the connection, so the message still
        // appears when the connection is disposed of within the 500 ms.
        _scope.after(MODERATOR_DELAY, [this, line = chatLine(event)]() mutable { _dispatcher.dispatchEvent(line); });
    });
    return connection;
}

RealtimeClient* ServerController::gameServer() const
{
    // Null when the chosen connection doesn't exist, so callers must test the result before they
    // use it.
    const Connection* connection = _gameOnLobby ? _lobby.get() : _dedicated.get();
    return connection ? connection->client.get() : nullptr;
}

void ServerController::sendToLobby(std::string_view request, const Value& params)
{
    trace(request);
    // Checks only that a connection object exists, not that it is logged in; announceBotGame makes
    // that stricter test itself.
    if (_lobby)
        _lobby->client->sendRequest(request, params);
}

void ServerController::sendToGame(std::string_view request, const Value& params)
{
    trace(request);
    if (RealtimeClient* client = gameServer())
        client->sendRequest(request, params);
}

void ServerController::login(Connection& connection, Role role) const
{
    Value params = _userModel.user().toServerObject();
    params.set("friends", _friendsModel.serverGameFriends());
    params.set("skipLobby", role == Role::game);
    const std::string& userId = _userModel.userId();
    // Kept with the connection so that a later "revoked" can be compared with the secret the
    // device holds by then. A player without one logs in with an empty text.
    connection.secret = Device::current().secrets().of(userId).value_or("");
    // The password is computed from the parameters as well, so they have to be complete by this
    // line and go out unchanged.
    connection.client->login(userId, loginPassword(KEY, userId, params), "", params, connection.secret);
}

void ServerController::onLogin(Role role)
{
    if (role == Role::lobby) {
        announce(ServerEvent::LOBBY_CONNECTED);
        announce(ServerEvent::LOBBY_LOGIN);
        return;
    }
    announce(ServerEvent::GAME_CONNECTED);
    // Taking the match out of its place means that a later login on the same connection doesn't
    // start it a second time.
    if (const auto match = std::exchange(_pendingMatch, nullptr))
        sendStart(*match);
}

void ServerController::onResponse(const RealtimeEvent& event)
{
    trace("onExtensionResponse", event.command);
    // An opponent found at the last moment would be taken for one of the bots' match that follows.
    if (_matchCancelled && event.command == ServerEvent::MATCH_UPDATE)
        return;
    // These responses make sense only with a game at the table, so they are held to the stricter
    // rules below.
    const bool forTable = std::ranges::find(TABLE_RESPONSES, event.command) != TABLE_RESPONSES.end();
    if (forTable && !_gameRoom) {
        console::print(fmt::format("The game server's \"{}\" came with no game at the table", event.command));
        // The game that the player waits for has ended before its table stood, so it will never stand.
        if (event.command != ServerEvent::SERVER_COMMAND && _gameModel.awaitingMatch())
            announce(ServerEvent::GAME_DISCONNECTED);
        return;
    }

    const auto isRoom = [this](std::string_view roomId) { return _lobbyModel.getRoomById(roomId) != nullptr; };
    // An empty result means that the parameters were unusable. Such a response is dropped, except
    // for a game's end, which the player would otherwise wait for in vain.
    if (auto fields = serverMessages::checkedResponse(event.command, event.params, isRoom)) {
        _dispatcher.dispatchEvent(ServerEvent(event.command, std::move(*fields)));
    } else if (forTable && event.command != ServerEvent::SERVER_COMMAND) {
        // The game is over, but nobody can say how: the player leaves the table, and the account comes anew from the
        // server, which has settled the game by its own books.
        announce(ServerEvent::GAME_DISCONNECTED);
    }
}

void ServerController::onRoomVariablesUpdate(const Ref<RealtimeRoom>& room)
{
    // A room that was just left may still report the game that it had, and no game is begun unasked.
    if (!_gameModel.playing() && _gameModel.awaitingGame() &&
        room->variable("status").text() == GameModel::STATUS_PLAYING) {
        // Noted before START_GAME goes out, since from here on onResponse accepts the responses
        // that belong to the table.
        _gameRoom = room;
        _dispatcher.dispatchEvent(
            ServerEvent(ServerEvent::START_GAME, {.room = room->name,
                                                  .round = room->variable("round").toInt(1),
                                                  .isRematch = room->variable("isRematch").truthy()}));
    }
    // Sent on each update, whether or not it began a game, so listeners also follow changes in the
    // middle of one.
    _dispatcher.dispatchEvent(ServerEvent(ServerEvent::GAME_SYNCH));
}

void ServerController::announce(std::string_view type) const
{
    trace(type);
    _dispatcher.dispatchEvent(ServerEvent(type));
}

} // namespace lunaveil
