#pragma once

#include "core/events/GenericEvent.h"
#include "multi/model/vos/RoomVO.h"
#include "platform/base/Record.h"

namespace lunaveil {

/// The fields of a server event, of which each type fills a few. `fromValue` reads them from a server's message.
struct ServerEventFields {
    /// Presence by user id.
    std::map<std::string, std::string> friendsStatuses;
    /// A match in its plain form.
    Value match;
    /// The name of the game server's room: the room's id, "_" and a suffix. Empty on the local host.
    std::string room;
    /// On the local host only.
    std::optional<RoomVO> roomVO;
    /// Player records by seat.
    Value players;
    int32_t round = 0;
    std::string winner;
    std::map<std::string, int32_t> scores;
    /// The bracket in its plain form.
    Value tourney;
    bool finalMatch = false;
    bool isRematch = false;
    std::string endingType;
    /// The share of the board cleared, by user id.
    std::map<std::string, double> progress;
    int32_t usersNo = 0;
    std::string senderId;
    std::string message;
    std::string command;
    /// The answer to `command`; null when it failed.
    Value params;

    static constexpr auto fields()
    {
        using E = ServerEventFields;
        return std::tuple{
            field("friendsStatuses", &E::friendsStatuses),
            field("match", &E::match),
            field("room", &E::room),
            field("roomVO", &E::roomVO),
            field("players", &E::players),
            field("round", &E::round),
            field("winner", &E::winner),
            field("scores", &E::scores),
            field("tourney", &E::tourney),
            field("finalMatch", &E::finalMatch),
            field("isRematch", &E::isRematch),
            field("endingType", &E::endingType),
            field("progress", &E::progress),
            field("usersNo", &E::usersNo),
            field("senderId", &E::senderId),
            field("message", &E::message),
            field("command", &E::command),
            field("params", &E::params),
        };
    }
};

/// News of a match or a connection, from the game server or the local match host alike.
class ServerEvent : public GenericEvent<ServerEventFields> {
public:
    static constexpr std::string_view LOBBY_CONNECTING = "lobbyConnecting";
    static constexpr std::string_view LOBBY_CONNECTED = "lobbyConnected";
    static constexpr std::string_view LOBBY_LOGIN = "lobbyLogin";
    static constexpr std::string_view LOBBY_RECONNECTING = "lobbyReconnecting";
    static constexpr std::string_view LOBBY_DISCONNECTED = "lobbyDisconnected";
    static constexpr std::string_view GAME_CONNECTING = "gameConnecting";
    static constexpr std::string_view GAME_CONNECTED = "gameConnected";
    static constexpr std::string_view GAME_RECONNECTING = "gameReconnecting";
    static constexpr std::string_view GAME_DISCONNECTED = "gameDisconnected";
    static constexpr std::string_view FRIENDS_STATUS_CHANGE = "friendsStatusChange";
    static constexpr std::string_view MATCH_UPDATE = "matchUpdate";
    static constexpr std::string_view TOURNEY_UPDATE = "tourneyUpdate";
    static constexpr std::string_view ASK_REMATCH = "askRematch";
    static constexpr std::string_view FRIEND_CHALLENGED_YOU = "friendChallengedYou";
    static constexpr std::string_view START_GAME = "startGame";
    static constexpr std::string_view END_DUEL_GAME = "endDuelGame";
    static constexpr std::string_view END_TOURNEY_GAME = "endTourneyGame";
    static constexpr std::string_view END_BONUS_GAME = "endBonusGame";
    static constexpr std::string_view GAME_SYNCH = "gameSynch";
    static constexpr std::string_view SERVER_COMMAND = "serverCommand";
    static constexpr std::string_view USER_COUNT_CHANGE = "userCountChange";
    static constexpr std::string_view CHAT_MESSAGE = "chatMessage";

    using GenericEvent::GenericEvent;
};

} // namespace lunaveil
