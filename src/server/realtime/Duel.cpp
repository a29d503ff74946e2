/*
 * Opens the table once both players have arrived, starts the game, pays out when it ends and then
 * holds a window for a rematch. `Match` drives it through `onPlaceChanged`, the table through the
 * outcome callback, and an agreed rematch leads back to `startGame` on the same table. The answers
 * to the offer live in the table's variable "rematch", while `_rematchOffer` tells whether the
 * offer still stands.
 */
#include "server/realtime/Duel.h"

#include "platform/wire/Protocol.h"

namespace lunaveil {

void Duel::reserveFor(std::string friendId)
{
    _challenged = std::move(friendId);
    // The timer isn't cancelled when the friend joins, hence the check. Place 0 is the
    // challenger's, who joined first.
    _scope.after(TIME_TO_ANSWER, [this] {
        if (!isReady())
            dismiss(*playerAt(0));
    });
}

void Duel::onPlaceChanged(size_t place)
{
    // Both had to arrive before the table was made, so a change from here on is a departure.
    if (_table)
        return _rematchOffer.cancel();
    if (!playerAt(place))
        return callOff(place);
    if (isAwaited(1 - place))
        return;

    _table.emplace(_venue, _room, std::array{seatFor(*_record.users[0]), seatFor(*_record.users[1])},
                   [this](const Table::Outcome& outcome) { onGameEnd(outcome); });
    startGame(false);
}

/// A ready match with an empty seat is how a client learns that its opponent has gone.
void Duel::callOff(size_t emptyPlace)
{
    // `leave` below comes back here by way of `onPlaceChanged`; by then both places are empty, and
    // this check ends the round.
    Player* other = playerAt(1 - emptyPlace);
    if (!other)
        return;
    MatchVO deserted = _record;
    deserted.users[emptyPlace].reset();
    deserted.isReady = false;
    other->respondInLobby("matchUpdate", Value::object({{"match", shownToOthers(deserted.toObject())}}));
    leave(*other);
}

void Duel::startGame(bool isRematch)
{
    book([&] { _table->startGame(_usedLevels, 1, isRematch); });
}

void Duel::onGameEnd(const Table::Outcome& outcome)
{
    book([&] {
        for (const auto& [user, player] : _table->seats()) {
            if (!player) {
                // The seat of one who has left keeps the user but has no player: no prizes, just
                // the stake to free.
                _venue.ledger.releaseStake(user.userId);
                continue;
            }
            Value params = outcome.toObject();
            params.set("prizes",
                       toValue(settle(*player, outcome.progress[player->id].toReal(), player->id == outcome.winner)));
            player->respond("endDuelGame", params);
        }
    });
    const Seconds offer =
        protocol::REMATCH_LONGEST_ENDING + Seconds(_venue.catalogue.config.REMATCH_TIME) + protocol::REMATCH_SKIP_TIME;
    _rematchOffer = _scope.after(offer, [this] { endRematchOffer(); });
}

void Duel::askRematch(Player& player)
{
    if (!_rematchOffer.active() || _table->variable("rematch")[player.id])
        return;
    Player& other = *playerAt(1 - placeOf(player.id));
    // The first to ask finds this false, stores their own answer and has the other one asked. The
    // second finds it true, which stops the timer and starts the game.
    const bool agreed = _table->variable("rematch")[other.id].truthy();
    // One who can no longer cover the bet ends the offer for both, and the room says who it was.
    if (const Player* unable = !mayEnter(player) ? &player : agreed && !mayEnter(other) ? &other : nullptr) {
        _table->publishVariable("rematchUnable", unable->id);
        return endRematchOffer();
    }

    Value answers = _table->variable("rematch").clone();
    answers.set(player.id, true);
    _table->publishVariable("rematch", answers);
    if (!agreed)
        return other.respond("askRematch", Value::object({{"match", toObject()}}));
    _rematchOffer.cancel();
    startGame(true);
}

void Duel::endRematchOffer()
{
    _rematchOffer.cancel();
    Value answers = Value::object();
    for (const Table::Seat& seat : _table->seats())
        answers.set(seat.user.userId, false);
    _table->publishVariable("rematch", answers);
}

} // namespace lunaveil
