/*
 * Takes the player through a bracket. Each finished game enters through endGame, which either
 * closes the tourney or announces the next round, and readyForNextRound then sets the matches
 * between bots going. When one of their results leads into the player's own match, a timer has the
 * host start that game. Games, wins, progress and bets add up along the way and are reported by
 * endTourney.
 */
#include "multi/controller/LocalTourney.h"

#include "core/utils/MathUtil.h"
#include "multi/controller/CallsMap.h"
#include "multi/controller/Context.h"
#include "multi/controller/FunnelController.h"
#include "multi/controller/LocalController.h"
#include "multi/model/UserModel.h"
#include "multi/model/vos/Config.h"

namespace lunaveil {

namespace {

using Funnel = FunnelController;

/// Some of the other games seem to have ended before the player's own.
constexpr double INSTANT_FINISH_CHANCE = 0.3;
constexpr Seconds INSTANT_FINISH_DELAY = 30ms;

} // namespace

LocalTourney::LocalTourney(LocalController& host, const MatchVO& searchMatch)
    : _host(host), _playerId(Context::userModel().userId()), _bracket(searchMatch, host._room.type)
{
}

std::vector<UserVO> LocalTourney::nextPlayers() const
{
    const Ref<MatchVO> match = _bracket.findMatch(_playerId);
    return match ? match->seatedUsers() : std::vector<UserVO>();
}

void LocalTourney::endGame(ServerEventFields result)
{
    // A game that ends without a named winner counts as won by the player.
    if (result.winner.empty())
        result.winner = _playerId;
    const bool won = result.winner == _playerId;
    const Ref<MatchVO> next = _bracket.finishMatch(result.winner);

    _games.push_back(_playerId);
    if (won)
        _winnings.push_back(_playerId);
    for (const auto& [userId, progress] : result.progress)
        if (progress != 0)
            _progress[userId] += progress;

    // A win with no match to follow is the win of the tourney, so it ends here just as a defeat
    // does.
    if (!won || !next)
        return endTourney(std::move(result));

    _host.send(ServerEvent(ServerEvent::END_TOURNEY_GAME,
                           {.winner = result.winner, .tourney = _bracket.toObject(), .endingType = result.endingType}));
    // Stages count from zero: a next match at stage 1 means that the first round has just ended.
    if (next->stage == 1)
        Funnel::funnel(Funnel::FUNNEL_END_TOURNEY_ROUND1);
    else if (next->stage == 2)
        Funnel::funnel(Funnel::FUNNEL_END_TOURNEY_ROUND2);
}

void LocalTourney::endTourney(ServerEventFields lastGame)
{
    // Drops the bots' pending matches and the timer for a next game, so neither fires after the
    // end.
    _scope.clear();

    const bool won = lastGame.winner == _playerId;
    Context::callsMap().endTourneyGame(_bracket.roomId, won ? _playerId : "", _games, _winnings, _host._abandons,
                                       _progress, _laterBets);
    // The last game's own progress gives way to the sums over the whole tourney.
    lastGame.progress = _progress;
    lastGame.finalMatch = true;
    _host.sendEnd(ServerEvent(ServerEvent::END_TOURNEY_GAME, std::move(lastGame)));

    if (!Funnel::funnel(Funnel::FUNNEL_END_TOURNEY_ROUND3))
        Funnel::funnel(Funnel::FUNNEL_END_TOURNEY2);
    else if (won)
        Funnel::funnel(Funnel::FUNNEL_FIRST_TOURNEY_WON);
}

void LocalTourney::scheduleBotVsBotMatches(bool allowInstantFinish)
{
    const Ref<MatchVO> current = _bracket.findMatch(_playerId);
    if (!current)
        return;

    // Every earlier round, not just the last: a quick player can be two rounds ahead of a slow match.
    for (const auto& matches : std::span(_bracket.stages).first(static_cast<size_t>(current->stage))) {
        // With the player's match at stage 2 this covers stages 0 and 1; at stage 0 there is
        // nothing to do.
        for (const Ref<MatchVO>& match : matches) {
            // A match still short of a player is passed over for now; finishBotVsBotMatch comes
            // back here after each result.
            if (match->winner || match->finishTimeout.active() || match->seatedUsers().size() < 2)
                continue;
            const bool instant = allowInstantFinish && MathUtil::flipCoin(INSTANT_FINISH_CHANCE);
            // Makes a second instant finish rarer: the permission survives with a chance of 0.3,
            // so the next match has 0.3 times 0.3, or 0.09.
            if (instant)
                allowInstantFinish = MathUtil::flipCoin(INSTANT_FINISH_CHANCE);
            match->finishTimeout =
                _scope.after(instant ? INSTANT_FINISH_DELAY : _host.botDelay("ADVANCE_TOURNEY_DELAY"),
                             [this, match] { finishBotVsBotMatch(*match); });
        }
    }
}

void LocalTourney::finishBotVsBotMatch(const MatchVO& match)
{
    const std::string winnerId = match.userAt(MathUtil::flipCoin() ? 0 : 1)->userId;
    const Ref<MatchVO> next = _bracket.finishMatch(winnerId);
    _host.send(ServerEvent(ServerEvent::TOURNEY_UPDATE, {.tourney = _bracket.toObject()}));
    // The winner may have completed a match in a later round, which now needs a timer of its own.
    scheduleBotVsBotMatches(false);
    if (next && next == _bracket.findMatch(_playerId))
        _scope.after(Seconds(Context::config().NEXT_MATCH_DELAY), [this] { startNextTourneyGame(); });
}

void LocalTourney::startNextTourneyGame()
{
    // Looked up again because the bracket may have changed during the delay. The started mark
    // keeps a second timer from beginning the same game twice.
    const Ref<MatchVO> match = _bracket.findMatch(_playerId);
    if (!match || !match->isReady || match->isStarted)
        return;
    const Level* level = _host.pickLevel(_host._room);
    if (!level)
        return;

    match->isStarted = true;
    payLaterBet();
    _host.playGame(match->seatedUsers(), *level, match->stage, false);
    if (match->stage == 1)
        Funnel::funnel(Funnel::FUNNEL_START_TOURNEY_ROUND2);
    else if (match->stage == 2)
        Funnel::funnel(Funnel::FUNNEL_START_TOURNEY_ROUND3);
}

// Taken as the round begins, so that a game killed in it has paid on both sides. The end report is then told to
// take none of these bets again.
void LocalTourney::payLaterBet()
{
    const Price balance = Context::userModel().user().balance();
    const Price& bet = _host._room.bet;
    // The whole bet is noted, but no more than the balance is taken: with a bet of 100 coins and a
    // balance of 60, the note grows by 100 and 60 coins are removed.
    _laterBets = {_laterBets.coins + bet.coins, _laterBets.cash + bet.cash};
    if (const int32_t coins = std::min(bet.coins, balance.coins); coins > 0)
        Context::callsMap().removeCoins(coins);
    if (const int32_t cash = std::min(bet.cash, balance.cash); cash > 0)
        Context::callsMap().removeCash(cash);
}

} // namespace lunaveil
