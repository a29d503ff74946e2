#pragma once

#include "platform/base/Time.h"

#include <string_view>

/// The words of the real-time protocol that both ends use; docs/protocol.md explains them.
namespace lunaveil::protocol {

// The types of a client's messages.
inline constexpr std::string_view LOGIN = "login";
inline constexpr std::string_view REQUEST = "request";
inline constexpr std::string_view LEAVE_ROOM = "leaveRoom";
inline constexpr std::string_view PRIVATE_MESSAGE = "privateMessage";

// The types of the server's, beside LOGIN and PRIVATE_MESSAGE.
inline constexpr std::string_view LOGIN_ERROR = "loginError";
inline constexpr std::string_view RESPONSE = "response";
inline constexpr std::string_view ROOM_JOINED = "roomJoined";
inline constexpr std::string_view ROOM_LEFT = "roomLeft";
inline constexpr std::string_view ROOM_USERS = "roomUsers";
inline constexpr std::string_view ROOM_VARIABLES = "roomVariables";
inline constexpr std::string_view MODERATOR_MESSAGE = "moderatorMessage";

/// A duel's offer of a rematch stays open, from the end of its game, for the rematch time of the game data and
/// these two besides: a winner's device first plays out the ending, and a player who pays to skip the cooldown asks
/// that much later.
inline constexpr Seconds REMATCH_LONGEST_ENDING = 15s;
inline constexpr Seconds REMATCH_SKIP_TIME = 2s;
/// From the moment that a match is ready: the count-down, and loading the table on a slow device. The game server
/// then sends away whoever has not come to it.
inline constexpr Seconds TIME_TO_COME = 30s;
/// How long a device that has asked for its table waits for the first game. It asks only after the count-down, so by
/// then the server has begun the game or called the match off, and the news has had 5 s to come.
inline constexpr Seconds GAME_START_PATIENCE = TIME_TO_COME + 5s;

/// In characters; a longer line is cut.
inline constexpr size_t MAX_CHAT_LENGTH = 200;

// A tunnel's paths; the last two are followed by its id.
inline constexpr std::string_view TUNNEL_OPEN = "/tunnel/open";
inline constexpr std::string_view TUNNEL_SEND = "/tunnel/send/";
inline constexpr std::string_view TUNNEL_POLL = "/tunnel/poll/";

} // namespace lunaveil::protocol
