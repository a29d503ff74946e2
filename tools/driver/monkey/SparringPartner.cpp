/*
 * Acts as a person on the game server through a realtime client: a timer picks a random deed every
 * two seconds, while offers and ready matches are answered as they arrive. The timer does nothing
 * until follow() has named a room; after that it connects, and the connection event logs in.
 * Whether the client has joined a room decides between the deeds of the lobby and those at the
 * table.
 */
#include "driver/monkey/SparringPartner.h"

#include "multi/controller/ServerController.h"
#include "platform/wire/LoginPassword.h"

namespace lunaveil {

SparringPartner::SparringPartner(ServerAccess access, std::string userId, std::string secret, uint64_t seed)
    : _access(std::move(access)), _userId(std::move(userId)), _chance(seed)
{
    // The handler stays registered and keeps the secret, so the login is repeated on a later
    // connection, such as the one after a random disconnect in act().
    _client.on(_scope, RealtimeEvent::CONNECTION, [this, secret = std::move(secret)] {
        const Value login = Value::object({{"userId", _userId}});
        _client.login(_userId, loginPassword(_access.gameKey, _userId, login), "", login, secret);
    });
    _client.on<RealtimeEvent>(_scope, RealtimeEvent::EXTENSION_RESPONSE,
                              [this](const RealtimeEvent& response) { onResponse(response); });
    _scope.every(2s, [this] { act(); });
}

void SparringPartner::follow(std::string roomId, std::string playerId)
{
    _roomId = std::move(roomId);
    _playerId = std::move(playerId);
}

void SparringPartner::act()
{
    if (_roomId.empty())
        return;
    if (!_client.isConnected()) {
        _client.connect({.host = "127.0.0.1",
                         .port = _access.gamePort,
                         .zone = ServerController::ZONE,
                         .certificate = _access.certificate,
                         .useTunnel = false});
    } else if (_chance.oneIn(100)) {
        // Comes up about once in 200 s while connected; the next turn of the timer connects again.
        _client.disconnect();
    } else if (_client.joinedRoom()) {
        actAtTable();
    } else if (_chance.oneIn(20)) {
        // A chance is drawn only when those above it have failed, so a search goes out on about
        // 22% of the turns in the lobby: 0.99 * 0.95 * 0.95 * 0.25.
        _client.sendRequest("cancelMatch");
    } else if (_chance.oneIn(20)) {
        _client.sendRequest("challengeFriend", Value::object({{"roomId", _roomId}, {"friendId", _playerId}}));
    } else if (_chance.oneIn(4)) {
        _client.sendRequest("searchMatch", Value::object({{"roomId", _roomId}}));
    }
}

void SparringPartner::actAtTable()
{
    if (_chance.oneIn(40))
        _client.leaveRoom();
    else if (_chance.oneIn(12))
        _client.sendRequest("resignGame", Value::object({{"resignReason", _chance.oneIn(2) ? "noCards" : ""}}));
    else if (_chance.oneIn(6))
        _client.sendPrivateMessage(_playerId, "ook <i>ook</i>");
    else if (_chance.oneIn(2))
        _client.sendRequest("askRematch");
}

void SparringPartner::onResponse(const RealtimeEvent& response)
{
    const Value& match = response.params["match"];
    if (response.command == "friendChallengedYou") {
        _client.sendRequest("challengeResponse", Value::object({{"friendId", match["users"][0]["userId"]},
                                                                {"matchId", match["id"]},
                                                                {"accept", !_chance.oneIn(4)}}));
    } else if (match["isReady"] && !_chance.oneIn(10)) {
        // One ready notice in ten goes unanswered.
        _client.sendRequest("startGame", Value::object({{"matchId", match["id"]}, {"password", match["password"]}}));
    }
}

} // namespace lunaveil
