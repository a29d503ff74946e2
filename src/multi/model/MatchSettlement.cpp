/*
 * Settles games on the player's local account and opens the panel that follows. The start event
 * takes the bet and sets the cooldown; the end event is routed by type, and a match that is over
 * is booked, shown with its ending and followed by its end panel. A tourney round after which the
 * player goes on is not booked and leads to the bracket panel instead. A panel that waits for the
 * ending sits in `_pendingPanel`, which both the next start and leaving the room clear.
 */
#include "multi/model/MatchSettlement.h"

#include "multi/controller/CallsMap.h"
#include "multi/controller/Context.h"
#include "multi/controller/StatsController.h"
#include "multi/controller/interfaces/IGameApp.h"
#include "multi/controller/interfaces/ITable.h"
#include "multi/controller/server/LevelsModel.h"
#include "multi/events/OpenPanelEvent.h"
#include "multi/events/ServerEvent.h"
#include "multi/events/TutorialEvent.h"
#include "multi/model/GameModel.h"
#include "multi/model/LobbyModel.h"
#include "multi/model/UserModel.h"
#include "multi/model/vos/Config.h"

namespace lunaveil {

namespace {

template <class T>
T entryOf(const std::map<std::string, T>& byUser, const std::string& userId)
{
    // A user without an entry counts as a default value, which is 0 for a number.
    const auto entry = byUser.find(userId);
    return entry == byUser.end() ? T{} : entry->second;
}

bool playerWon(const ServerEvent& end)
{
    return end.winner == Context::userModel().userId();
}

PlayerResult resultOf(const UserVO* user, const ServerEvent& end)
{
    if (!user)
        return {};
    return {user->username, user->photoPath, user->userId == end.winner, entryOf(end.scores, user->userId)};
}

/// What the end of every game has in common, a tourney's rounds included.
void onGameEnded(const ServerEvent& end)
{
    Context::levelsModel().setPreselectedLevel("");
    Context::dispatch(TutorialEvent(TutorialEvent::CLOSE_TUTORIAL));
    Context::statsController().setStatsData("ticket_paid", false);
    Context::statsController().roundEndStat(end);
}

} // namespace

bool MatchSettlement::endsMatch(const ServerEvent& end)
{
    // Duels and bonus games always end the match. A tourney goes on when this isn't the final and
    // the winner is the player or nobody: an empty `winner` in an earlier round doesn't put the
    // player out.
    return end.type() != ServerEvent::END_TOURNEY_GAME || end.finalMatch || (!end.winner.empty() && !playerWon(end));
}

void MatchSettlement::onStart(const ServerEvent& start)
{
    // A bracket that opened after its game had begun would never close.
    _pendingPanel.clear();

    const RoomVO& room = *_game.roomVO();
    UserModel& user = Context::userModel();
    user.updateUserData(Settlement::bet(user.user(), room).changes());
    // The rematch price comes on top of the bet.
    if (start.isRematch)
        user.alterCurrency(-Context::config().REMATCH_COST, LobbyModel::REMATCH_CURRENCY);
    Context::statsController().attemptsStat(start);
    Context::lobbyModel().setCooldown(room.type, false, true);
}

void MatchSettlement::onEnd(const ServerEvent& end)
{
    if (end.type() == ServerEvent::END_DUEL_GAME)
        endDuel(end);
    else if (end.type() == ServerEvent::END_BONUS_GAME)
        endBonusGame(end);
    else if (endsMatch(end))
        endTourney(end);
    else
        endTourneyRound(end);
}

void MatchSettlement::onLeaveRoom()
{
    // Otherwise a panel still waiting for the ending would open after the player has left. The
    // room is read next, so call this before the model lets go of it.
    _pendingPanel.clear();
    if (_game.roomVO()->isTourney())
        Context::app().resetSlideCache();
}

// Each call settles anew on the account as it then stands, so an end event must be booked only
// once.
Prizes MatchSettlement::book(const ServerEvent& end)
{
    const RoomVO& room = *_game.roomVO();
    UserModel& user = Context::userModel();
    const ExperienceTable& levels = UserModel::EXPERIENCE_LEVELS;
    const double progress = entryOf(end.progress, user.userId());
    // A bonus game never counts as a won match, whatever winner the event names: it isn't sent to
    // the leaderboard, and its cooldown is set as for a loss.
    const bool wonMatch = !room.isBonus() && playerWon(end);

    const Settlement settled = room.isBonus()
                                   ? Settlement::bonus(user.user(), room, levels, progress,
                                                       Context::config().FORCE_FULL_XP_PROGRESS ? 1 : progress)
                                   : Settlement::match(user.user(), room, levels, progress, wonMatch);
    if (wonMatch && !Context::isRegisteredGuest() && !Context::isUnidentified())
        Context::callsMap().updateLeaderboard(user.userId(), room.winnings.coins);
    user.updateUserData(settled.changes());
    Context::lobbyModel().setCooldown(room.type, wonMatch, false);
    return settled.prizes;
}

void MatchSettlement::endDuel(const ServerEvent& end)
{
    const DuelEndPanelInput input{settle(end), resultOf(_game.getUserData(0), end),
                                  resultOf(_game.getUserData(1), end)};
    // Must come after `settle`, which sets the cooldown through `book`; a skip made before that
    // would be overwritten.
    if (input.isWinner)
        Context::lobbyModel().skipCooldown(LobbyModel::DUEL_TYPE, true);
    openAfter(playEnding(end), OpenPanelEvent::DUEL_END_PANEL, input);
}

void MatchSettlement::endTourney(const ServerEvent& end)
{
    const TourneyEndPanelInput input{settle(end), _game.roomVO()->type, resultOf(&Context::userModel().user(), end)};
    openAfter(playEnding(end), OpenPanelEvent::TOURNEY_END_PANEL, input);
    if (input.isWinner)
        Context::lobbyModel().skipCooldown(input.type, true);
    Context::app().resetSlideCache();
}

void MatchSettlement::endTourneyRound(const ServerEvent& end)
{
    // Both handlers below share this one input: the listener renews its bracket, and the panel
    // gets a copy of the latest state when it opens.
    const auto input = make<TourneyStartPanelInput>(_game.roomVO()->environment, _game.roomVO()->type, end.tourney);
    onGameEnded(end);
    // Other games end while the ending plays, and the panel is not there yet to hear of it.
    Context::dispatcher().on<ServerEvent>(_pendingPanel, ServerEvent::TOURNEY_UPDATE,
                                          [input](const ServerEvent& update) { input->tourney = update.tourney; });
    _pendingPanel.after(playEnding(end, true), [input] {
        Context::dispatch(OpenPanelEvent(OpenPanelEvent::TOURNEY_START_PANEL, {.initObj = *input}));
    });
}

void MatchSettlement::endBonusGame(const ServerEvent& end)
{
    GameEndInput input = settle(end);
    // The panel shows the table's own tally in place of the score that `settle` took from the
    // event.
    input.score = _game.tally(0).score;
    openAfter(playEnding(end), OpenPanelEvent::BONUS_END_PANEL, input);
}

GameEndInput MatchSettlement::settle(const ServerEvent& end)
{
    // Building the input also books the match, through its last member, so `settle` is not for
    // rounds after which the player goes on.
    const GameEndInput input{.isWinner = playerWon(end),
                             .endingType = end.endingType,
                             .score = entryOf(end.scores, Context::userModel().userId()),
                             .environment = _game.roomVO()->environment,
                             .prizes = book(end)};
    onGameEnded(end);
    return input;
}

Seconds MatchSettlement::playEnding(const ServerEvent& end, bool nextRound)
{
    // With a table, the returned time is how long the panel must wait. Without one there is no
    // ending to wait for, and the game is made ready for the next round here.
    if (ITable::instance)
        return ITable::instance->performGameEnding(end.winner, end.endingType, nextRound);
    if (nextRound)
        _game.readyForNextRound();
    return 0s;
}

void MatchSettlement::openAfter(Seconds delay, std::string_view panel, InitObj input)
{
    const auto open = [panel, input = std::move(input)] {
        Context::dispatch(OpenPanelEvent(panel, {.initObj = input}));
    };
    // Without a delay the panel opens within this call, and nothing is left to cancel. With one,
    // `panel` is kept as a view, so the name must outlive the wait.
    if (delay > 0s)
        _pendingPanel.after(delay, open);
    else
        open();
}

} // namespace lunaveil
