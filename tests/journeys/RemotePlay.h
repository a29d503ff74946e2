#pragma once

#include "journeys/TablePlay.h"
#include "platform/net/RealtimeClient.h"
#include "platform/wire/LoginPassword.h"
#include "server/CompanionServer.h"

namespace lunaveil {

/// Another guest on the game server, who has no table: it starts whatever match it finds, and beyond that only
/// sends what a test tells it to.
class Rival {
public:
    Rival(const ServerAccess& access, const std::string& userId) : id(userId)
    {
        const Value login = Value::object({{"userId", id}});
        client.on(_scope, RealtimeEvent::CONNECTION,
                  [=, this] { client.login(id, loginPassword(access.gameKey, id, login), "", login); });
        client.on<RealtimeEvent>(_scope, RealtimeEvent::EXTENSION_RESPONSE, [this](const RealtimeEvent& event) {
            if (const Value& match = event.params["match"]; match["isReady"] && !std::exchange(_started, true)) {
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
    bool _started = false;
    Scope _scope;
};

/// The base of journeys that may be played against people, on a server outside the game.
class RemotePlay : public TablePlay {
protected:
    /// In place of `SetUp`. `config` is the server's.
    void startAmongRivals(int count, const Value& config = {})
    {
        _server.emplace(ServerOptions{.dataFolder = folder / "server", .config = config});
        options.connect = folder / "server/client.json";
        std::vector<std::string> ids;
        for (int number = 0; number < count; ++number) {
            options.dataFolder = folder / fmt::format("rival{}", number);
            start();
            ids.push_back(Context::userModel().userId());
        }
        options.dataFolder = folder / "player";
        TablePlay::SetUp();
        for (const std::string& id : ids)
            rivals.push_back(std::make_unique<Rival>(_server->access(), id));
        wait(1s);
    }

    std::vector<std::unique_ptr<Rival>> rivals;

private:
    std::optional<CompanionServer> _server;
};

} // namespace lunaveil
