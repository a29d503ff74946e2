#pragma once

#include "platform/base/Ref.h"
#include "platform/wire/Protocol.h"
#include "server/realtime/Session.h"

namespace lunaveil {

class Match;
class Table;

/// Someone who is logged in.
struct Player {
    std::string id;
    std::vector<std::string> friends;
    bool inBotGame = false;

    /// Either may be missing; the second serves matches on another host name.
    Session* lobbySession = nullptr;
    Session* gameSession = nullptr;
    /// Of those two, the one over which the player has come to their match.
    Session* matchSession = nullptr;

    /// A match lasts for as long as a player holds it.
    Ref<Match> match;
    Table* table = nullptr;

    /// About a match that the player has come to, this goes the way they came; all else goes to the lobby.
    void respond(std::string_view command, Value params = Value::object()) const
    {
        if (Session* session = matchSession ? matchSession : lobbySession)
            session->send(response(command, std::move(params)));
    }

    void respondInLobby(std::string_view command, Value params = Value::object()) const
    {
        if (lobbySession)
            lobbySession->send(response(command, std::move(params)));
    }

private:
    static Value response(std::string_view command, Value params)
    {
        return Value::object({{"type", protocol::RESPONSE}, {"command", command}, {"params", std::move(params)}});
    }
};

} // namespace lunaveil
