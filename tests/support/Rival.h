#pragma once

#include "platform/net/RealtimeClient.h"
#include "platform/wire/LoginPassword.h"
#include "platform/wire/ServerAccess.h"

namespace lunaveil {

/// Another player on the game server, who has no table: it starts whatever match it finds, and beyond that only
/// sends what a test tells it to.
class Rival {
public:
    /// `secret` is the one that the account's device was given.
    Rival(const ServerAccess& access, const std::string& userId, const std::string& secret) : id(userId)
    {
        const Value login = Value::object({{"userId", id}});
        client.on(_scope, RealtimeEvent::CONNECTION,
                  [=, this] { client.login(id, loginPassword(access.gameKey, id, login), "", login, secret); });
        client.on<RealtimeEvent>(_scope, RealtimeEvent::EXTENSION_RESPONSE, [this](const RealtimeEvent& event) {
            if (const Value& match = event.params["match"]; match["isReady"]) {
                client.sendRequest(match["users"].size() > 2 ? "startTourney" : "startGame",
                                   Value::object({{"matchId", match["id"]}, {"password", match["password"]}}));
            }
        });
        client.connect(
            {.host = "127.0.0.1", .port = access.gamePort, .zone = "Solitaire", .certificate = access.certificate});
    }

    void search(std::string_view roomId) { client.sendRequest("searchMatch", Value::object({{"roomId", roomId}})); }

    const std::string id;
    RealtimeClient client;

private:
    Scope _scope;
};

} // namespace lunaveil
