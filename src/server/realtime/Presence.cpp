/*
 * Keeps the last status told for each player and passes changes on to those who watch them.
 * `watch` and `unwatch` bracket a stay in the lobby, and `update` compares the present status with
 * the stored one, so calling it too often does no harm.
 */
#include "server/realtime/Presence.h"

#include "server/realtime/Match.h"

namespace lunaveil {

namespace {

void tell(const Player& player, Value statuses)
{
    player.respondInLobby("friendsStatusChange", Value::object({{"friendsStatuses", std::move(statuses)}}));
}

} // namespace

std::string_view Presence::statusOf(const Player& player)
{
    if (!player.lobbySession)
        return OFFLINE;
    return player.inBotGame || (player.match && player.match->isReady()) ? BUSY : AVAILABLE;
}

void Presence::watch(const Player& player)
{
    Value statuses = Value::object();
    for (const std::string& id : player.friends) {
        // The set holds plain pointers, so `unwatch` must run before the player is erased, and
        // with the same list of friends.
        _watchers[id].insert(&player);
        statuses.set(id, knownStatus(id));
    }
    if (!player.friends.empty())
        tell(player, statuses);
}

void Presence::unwatch(const Player& player)
{
    for (const std::string& id : player.friends) {
        _watchers[id].erase(&player);
        if (_watchers[id].empty())
            _watchers.erase(id);
    }
}

void Presence::update(const Player& player)
{
    const std::string_view status = statusOf(player);
    if (status == knownStatus(player.id))
        return;
    // Offline is stored as no entry at all, which is what `knownStatus` reads it from.
    if (status == OFFLINE)
        _statuses.erase(player.id);
    else
        _statuses[player.id] = status;

    if (const auto watchers = _watchers.find(player.id); watchers != _watchers.end()) {
        for (const Player* watcher : watchers->second)
            tell(*watcher, Value::object({{player.id, status}}));
    }
}

std::string_view Presence::knownStatus(std::string_view userId) const
{
    const auto known = _statuses.find(userId);
    return known == _statuses.end() ? OFFLINE : known->second;
}

} // namespace lunaveil
