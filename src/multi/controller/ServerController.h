#pragma once

#include "platform/base/Scope.h"
#include "platform/base/Value.h"

#include <optional>

namespace lunaveil {

class EventDispatcher;
class FriendsModel;
class GameModel;
class LevelsModel;
class LobbyModel;
class RealtimeClient;
class RealtimeEvent;
class UserModel;
struct MatchVO;
struct RealtimeRoom;
struct RoomVO;

/// The game's side of the game server: sends the match model's requests, and announces all that it hears as
/// server events. A match is played on the lobby's connection, or on one of its own when it names another host.
class ServerController {
public:
    /// Only the first host is used.
    static inline std::vector<std::string> LOBBY_SERVERS;
    static inline std::string ZONE = "Solitaire";
    static inline int PORT = 9933;
    static inline int TUNNEL_PORT = 80;
    /// Signs the login.
    static inline std::string KEY;
    /// The one certificate that the server may show, in PEM.
    static inline std::string CERTIFICATE;
    static inline bool DEBUG = false;

    /// With `levelsModel`, a start request asks for the preselected level.
    ServerController(EventDispatcher& dispatcher, const GameModel& gameModel, const LobbyModel& lobbyModel,
                     const UserModel& userModel, const FriendsModel& friendsModel, const LevelsModel* levelsModel);
    ~ServerController();

    void lobbyConnect();
    void disposeLobbyServer();
    void disposeGameServer();
    /// Cuts the connections as a failure would.
    void testDisconnect();

    void searchMatch(const RoomVO& room);
    void cancelMatch(bool switchToBots = false);
    void challengeFriend(const RoomVO& room, std::string_view friendId);
    void challengeResponse(const RoomVO& room, std::string_view friendId, std::string_view matchId, bool accept);
    /// Lets friends see the player as busy during a game on the local host.
    void announceBotGame(bool inProgress);

    void startGame(const MatchVO& match);
    /// The server starts each round by itself.
    void readyForNextRound() {}
    void gameCommand(std::string_view command, const Value& params = {});
    void resignGame(std::string_view reason);
    void askRematch();
    void sendChat(std::string_view message, std::string_view recipientUserId);
    void leaveRoom();

    bool isLobbyConnected() const;
    bool isGameConnected() const;
    bool isDedicatedGameServer() const { return _lobby && _dedicated; }
    /// The room of the latest "startGame".
    const Ref<RealtimeRoom>& gameRoom() const { return _gameRoom; }

private:
    struct Connection;
    enum class Role { lobby, game };

    std::unique_ptr<Connection> makeConnection(Role role);
    RealtimeClient* gameServer() const;
    void sendToLobby(std::string_view request, const Value& params);
    void sendToGame(std::string_view request, const Value& params);
    void sendStart(const MatchVO& match);
    void login(Connection& connection, Role role) const;

    void onLogin(Role role);
    void onResponse(const RealtimeEvent& event);
    void onRoomVariablesUpdate(const Ref<RealtimeRoom>& room);
    void announce(std::string_view type) const;

    EventDispatcher& _dispatcher;
    const GameModel& _gameModel;
    const LobbyModel& _lobbyModel;
    const UserModel& _userModel;
    const FriendsModel& _friendsModel;
    const LevelsModel* _levelsModel;

    std::unique_ptr<Connection> _lobby;
    /// For a match on another host.
    std::unique_ptr<Connection> _dedicated;
    /// From `cancelMatch` until the next match is asked for.
    bool _matchCancelled = false;
    bool _gameOnLobby = false;
    /// Waits for the login on `_dedicated`.
    std::unique_ptr<MatchVO> _pendingMatch;
    Ref<RealtimeRoom> _gameRoom;
    Scope _scope;
};

} // namespace lunaveil
