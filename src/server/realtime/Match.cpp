/*
 * Gathers players into numbered places, and when the last place is taken makes a password and
 * gives them a limited time to come. `join` fills a place, `arrive` ties the player to the session
 * they came over, and `leave` empties it; once the match is ready, arrivals and departures go to
 * the derived class through `onPlaceChanged`. Players hold the match by shared reference while it
 * holds them by plain pointer, so methods that may lose the last player keep a reference of their
 * own.
 */
#include "server/realtime/Match.h"

#include "platform/base/Crypto.h"
#include "platform/base/Diagnostics.h"
#include "platform/wire/Protocol.h"
#include "server/Secrets.h"

namespace lunaveil {

Match::Match(Venue& venue, const RoomVO& room)
    : _venue(venue), _room(room), _players(static_cast<size_t>(room.places()))
{
    _record.id = venue.newName(room);
    _record.roomId = room.id;
    _record.server = venue.matchHost;
    _record.users.resize(_players.size());
}

void Match::join(Player& player, const UserVO& user)
{
    // Takes the first free place. In a full match the index equals the size, and `at` throws.
    const auto place = static_cast<size_t>(std::ranges::find(_players, nullptr) - _players.begin());
    _players.at(place) = &player;
    _record.users[place] = user;
    player.match = shared_from_this();

    if (std::ranges::count(_players, nullptr) == 0) {
        // Set before the presence updates, which read it to show the players as busy.
        _record.isReady = true;
        _record.password = unguessableId();
        _scope.after(protocol::TIME_TO_COME, [this] { dismissLatecomers(); });
        for (const Player* each : _players)
            _venue.presence.update(*each);
        onReady();
    }
    announce();
}

void Match::arrive(Player& player, Session& session, std::string_view matchId, std::string_view password)
{
    const Ref<Match> self = shared_from_this();
    if (!isReady() || player.matchSession || matchId != id() ||
        !crypto::equalInConstantTime(password, _record.password))
        return;
    // The account may have changed since the player joined.
    if (!mayEnter(player))
        return dismiss(player);
    // Set before the call below, which asks by this pointer who is still awaited.
    player.matchSession = &session;
    onPlaceChanged(placeOf(player.id));
}

void Match::leave(Player& player)
{
    // Moved into a local, so that the match outlives this call even when its last holder leaves.
    const Ref<Match> self = std::exchange(player.match, nullptr);
    const size_t place = placeOf(player.id);
    _players[place] = nullptr;

    // One who walks out of a game loses the bet and earns nothing, just as their device reckons.
    if (player.table) {
        player.table->leave(player);
        book([&] { _venue.ledger.releaseStake(player.id); });
    }
    player.matchSession = nullptr;
    _venue.presence.update(player);

    // A ready match keeps the user in its record, so that `placeOf` still finds those who have
    // left. Before that, the place is freed for somebody else.
    if (isReady())
        return onPlaceChanged(place);
    _record.users[place].reset();
    announce();
}

void Match::dismiss(Player& player)
{
    player.respondInLobby("matchUpdate");
    leave(player);
}

bool Match::mayEnter(const Player& player) const
{
    const std::optional<Account> account = _venue.store.accounts.find(player.id);
    return account && Ledger::mayEnter(*account, _room);
}

// Prizes and stake are two separate writes, so the caller wraps this in `book` to have both or
// neither.
Prizes Match::settle(const Player& player, double progress, bool won)
{
    Prizes prizes;
    _venue.store.accounts.update(
        player.id, [&](Account& account) { prizes = _venue.ledger.endMatch(account, _room, progress, won); });
    _venue.ledger.releaseStake(player.id);
    return prizes;
}

void Match::book(const std::function<void()>& work)
{
    try {
        _venue.store.database.transaction(work);
    } catch (const std::exception& error) {
        console::print(error.what());
        // Messages queued by `work` are still unsent, and `abort` drops them. The exception goes
        // no further.
        for (const Player* player : _players) {
            if (player && player->matchSession)
                player->matchSession->abort("serverError");
        }
    }
}

void Match::announce() const
{
    const Value params = Value::object({{"match", toObject()}});
    for (const Player* player : _players) {
        if (player)
            player->respondInLobby("matchUpdate", params);
    }
}

void Match::dismissLatecomers()
{
    const Ref<Match> self = shared_from_this();
    // A dismissal may empty other places, so each is checked in its turn. In a duel to which
    // neither came, dismissing place 0 makes `callOff` remove the player at 1, whom the loop then
    // skips.
    for (size_t place = 0; place < _players.size(); ++place) {
        if (isAwaited(place))
            dismiss(*_players[place]);
    }
}

} // namespace lunaveil
