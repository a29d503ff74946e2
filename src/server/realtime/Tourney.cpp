/*
 * Runs a knockout from the first pairings to the final. A first-stage game starts once neither of
 * its places is awaited, a later one on a timer that `advance` sets. The end of a table's game
 * comes back through `onGameEnd`, which adds up progress, moves the bracket on and then answers
 * the players. A game with both players absent skips the table and goes straight to `advance`.
 */
#include "server/realtime/Tourney.h"

namespace lunaveil {

namespace {

/// What a device usually takes to play the ending of a game. The next deal cuts a longer one short.
constexpr Seconds ENDING_TIME = 7s;

} // namespace

void Tourney::onReady()
{
    _bracket = TourneyVO(_record, _room.type);
}

void Tourney::onPlaceChanged(size_t place)
{
    // Neighbouring places meet: place 5 belongs to game 2, and its opponent is 5 ^ 1 = 4.
    MatchVO& game = *_bracket.stages.front()[place / 2];
    if (!game.isStarted && !isAwaited(place) && !isAwaited(place ^ 1))
        play(game);
}

void Tourney::play(MatchVO& game)
{
    game.isStarted = true;
    const std::array seats{seatFor(*game.users[0]), seatFor(*game.users[1])};
    if (!seats[0].player && !seats[1].player) {
        advance(seats[0].user.userId);
        return;
    }

    const auto index = _tables.size();
    // The callback takes an index, since the reference exists only once `emplace_back` returns.
    // Tables are never removed, so the index stays valid.
    Table& table = _tables.emplace_back(
        _venue, _room, seats, [this, index](const Table::Outcome& outcome) { onGameEnd(_tables[index], outcome); });
    book([&] { table.startGame(_usedLevels, game.stage + 1, false); });
}

void Tourney::onGameEnd(const Table& table, const Table::Outcome& outcome)
{
    Table::Outcome summed = outcome;
    summed.progress = Value::object();
    for (const auto& [userId, share] : outcome.progress.members()) {
        // Shares of 0.4 and then 0.5 are reported as 0.9 after the second game.
        _progress.set(userId, _progress[userId].toReal() + share.toReal());
        summed.progress.set(userId, _progress[userId]);
    }

    // Must precede the answers, whose bracket then includes this result.
    const bool isFinal = !advance(outcome.winner);
    book([&] {
        for (const auto& [user, player] : table.seats()) {
            if (!player)
                continue;
            const bool won = player->id == outcome.winner;
            Value params = summed.toObject();
            params.set("tourney", shownToOthers(_bracket.toObject()));
            params.set("finalMatch", isFinal);
            // A loser is settled at once, a winner only after the final.
            if (isFinal || !won)
                params.set("prizes", toValue(settle(*player, _progress[player->id].toReal(), won)));
            player->respond("endTourneyGame", params);
        }
    });
}

bool Tourney::advance(const std::string& winnerId)
{
    const Ref<MatchVO> next = _bracket.finishMatch(winnerId);
    for (const auto& user : _record.users) {
        // A winner who is present gets the bracket with `endTourneyGame` instead.
        if (user->userId != winnerId)
            showBracket(user->userId);
    }
    if (next && next->isReady)
        _scope.after(ENDING_TIME + Seconds(_venue.catalogue.config.NEXT_MATCH_DELAY), [this, next] { play(*next); });
    return next != nullptr;
}

/// Only to a player who waits for their next game.
void Tourney::showBracket(std::string_view userId) const
{
    const Player* player = playerAt(placeOf(userId));
    const Ref<MatchVO> game = _bracket.findMatch(userId);
    if (player && game && game->stage > 0 && !game->isStarted)
        player->respond("tourneyUpdate", Value::object({{"tourney", shownToOthers(_bracket.toObject())}}));
}

} // namespace lunaveil
