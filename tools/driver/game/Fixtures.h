#pragma once

#include "multi/model/vos/TourneyVO.h"
#include "multi/model/vos/UserVO.h"

/// What a new server has none of, made up for the journeys, the benches and the gallery.
/// All but `player` and `friendsNamed` need a game that has finished loading.
namespace lunaveil::fixtures {

/// "Player 1" and so on, which is also their id.
UserVO player(int number);
/// A list of friends' records, whose ids are their names after "id".
Value friendsNamed(const std::vector<std::string>& names);
/// A full bracket of the first saloon, in which the player has the first seat.
TourneyVO tourneyOf(std::string_view type);

/// No first duel, no tutorials and no automatic pop-ups, for the rest of this run.
void skipIntroductions();
/// Two games in each of these slots.
void promoteGames(std::initializer_list<std::string_view> slots);
/// The worldwide boards and the hall of fame. The player is fourth today, and far down for all time.
/// The boards last until the leaderboard panel next closes.
void fillLeaderBoards();

} // namespace lunaveil::fixtures
