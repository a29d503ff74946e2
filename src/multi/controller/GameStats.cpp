/*
 * Builds the fields of the statistics events about a match. `current` gathers room, round, players
 * and time from the game model into one `GameStats`; `attempt`, `roundEnd` and `helperUse` then
 * each start from `commonFields` and add their own. What the models don't know, such as a paid
 * ticket or a stuck player, is read from the StatsController by key, with a default where it may
 * be unset.
 */
#include "multi/controller/GameStats.h"

#include "multi/controller/Context.h"
#include "multi/controller/StatsController.h"
#include "multi/controller/interfaces/ITable.h"
#include "multi/model/GameModel.h"
#include "multi/model/HelpersModel.h"
#include "multi/model/LobbyModel.h"
#include "multi/model/UserModel.h"

#include <fmt/format.h>

namespace lunaveil {
namespace {

// Outside a tourney every round is final. In a tourney of three rounds, round 3 is and round 2 is
// not.
bool isFinal(const RoomVO& room, int32_t round)
{
    return !room.isTourney() || round == room.rounds();
}

Value with(Value fields, std::initializer_list<Value::Member> more)
{
    for (const auto& [key, value] : more)
        fields.set(key, value);
    return fields;
}

} // namespace

std::optional<GameStats> GameStats::current(const StatsController& stats)
{
    const GameModel& game = Context::gameModel();
    if (!game.roomVO())
        return std::nullopt;
    // The room is copied, but `stats` is kept as a reference, so the controller must outlive the
    // result. Without a table `doneUser` is empty, and no bot is then said to have ended the game.
    return GameStats{.stats = stats,
                     .room = *game.roomVO(),
                     .round = game.getRoomVariable("round").toInt(),
                     .levelId = game.getRoomVariable("levelId"),
                     .tasks = game.getRoomVariable("tasks"),
                     .players = game.getRoomVariable("players"),
                     .mySeat = game.myPos(),
                     .opponentSeat = game.opponentPos(),
                     .elapsed = game.elapsedGameTime(),
                     .doneUser = ITable::instance ? ITable::instance->doneUser() : ""};
}

Value GameStats::attempt(int32_t startingRound) const
{
    // Round number, finality and bot difficulty follow `startingRound`, not the stored `round`.
    return with(commonFields(startingRound), {{"ticket_paid", stats.getStatsData("ticket_paid", false)}});
}

Value GameStats::roundEnd(std::string_view winner, std::string_view endingType) const
{
    const UserModel& user = Context::userModel();
    const LobbyModel& lobby = Context::lobbyModel();
    const std::string bot = botId();
    const bool hasWon = user.userId() == winner;
    const Value& mySide = players[mySeat];
    // Without a bot this stays an empty Value, so that a human opponent's figures don't end up in
    // the bot's fields.
    const Value botSide = bot.empty() ? Value() : players[opponentSeat];
    // Taken by seat, not by who is the user; the order doesn't matter since only the distance is
    // reported. Scores of 120 and 150 give 30 either way.
    const int64_t lead = players[0]["score"].toInt64() - players[1]["score"].toInt64();

    // Coins count as won only in the final round: whoever wins round 1 of a three-round tourney
    // has `user_winner` true and `coins_won` 0. `fail_id` carries the ending type only when the
    // user hasn't won.
    return with(commonFields(round),
                {{"score_diff", room.isBonus() ? 0 : std::abs(lead)},
                 {"coins_won", hasWon && isFinal(room, round) ? room.winnings.coins : 0},
                 {"total_pot", totalPot()},
                 {"xp_gained", room.xpGain},
                 {"bot_winner", !bot.empty() && bot == winner},
                 {"user_winner", hasWon},
                 {"goal_cards_bot", botSide["collectedGoldCards"].toInt()},
                 {"goal_cards_user", mySide["collectedGoldCards"].toInt()},
                 {"goal_cards_total", tasks["goldCardsTask"].toInt()},
                 {"bot_stuck", stats.getStatsData("bot_stuck", false)},
                 {"user_stuck", stats.getStatsData("user_stuck", false)},
                 {"endgame_bot", !bot.empty() && !doneUser.empty() && doneUser != user.userId()},
                 {"endgame_user", doneUser == user.userId()},
                 {"endgame_trigger_ahead_bot", stats.getStatsData("endgame_trigger_ahead_bot", false)},
                 {"endgame_trigger_ahead_user", stats.getStatsData("endgame_trigger_ahead_user", false)},
                 {"game_duration", static_cast<int64_t>(elapsed.count())},
                 {"user_max_saloon", lobby.getSaloonCode(lobby.highestUnlockedEnvironment())},
                 {"user_max_level", user.xpLevel()},
                 {"fail_id", hasWon ? "" : endingType},
                 {"moves_left_bot", botSide["deckCardsLeft"].toInt()},
                 {"moves_left_user", mySide["deckCardsLeft"].toInt()}});
}

Value GameStats::helperUse(std::string_view helperId, int32_t price, bool isBot) const
{
    const HelperVO* helper = Context::helpersModel().getHelper(helperId);
    Value fields = commonFields(round);
    // `commonFields` has put these two in, but this event goes without them.
    fields.erase("level_id");
    fields.erase("opponent");
    return with(
        fields,
        {{"helper_id", helperId}, {"price", price}, {"currency", helper ? helper->currency : ""}, {"is_bot", isBot}});
}

Value GameStats::commonFields(int32_t inRound) const
{
    const std::string bot = botId();
    // Joins difficulty and round: a difficulty of 3 in round 2 gives "3r2". Without a bot it is
    // empty.
    const std::string difficulty =
        bot.empty() ? "" : fmt::format("{}r{}", stats.getStatsData("bot_difficulty").toText(), inRound);
    // `opponent` means a human one: it is false against a bot and in a bonus room.
    return Value::object({{"is_guest", Context::isRegisteredGuest()},
                          {"instance_id", stats.getStatsData("instance_id", "")},
                          {"level_id", levelId},
                          {"saloon_id", Context::lobbyModel().getSaloonCode(room.environment)},
                          {"game_type", LobbyModel::getRoomTypeCode(&room)},
                          {"round_number", inRound},
                          {"is_final", isFinal(room, inRound)},
                          {"bot_id", bot},
                          {"bot_difficulty", difficulty},
                          {"opponent", bot.empty() && !room.isBonus()}});
}

std::string GameStats::botId() const
{
    // Bots are known by "BOT" in their user id. The first match is returned, and an empty result
    // is what the other methods take as "no bot".
    for (const Value& player : players.items()) {
        if (const std::string& id = player["userId"].text(); id.find("BOT") != std::string::npos)
            return id;
    }
    return {};
}

int32_t GameStats::totalPot() const
{
    // The pot is reported in round 1 alone, so adding up a tourney's rounds counts it once. With a
    // bet of 100 and a type code of 2 it is 200, or 100 if a bot takes part.
    if (round != 1)
        return 0;
    // A room's type code is also the number of bets that are counted as its pot.
    return room.bet.coins * (botId().empty() ? LobbyModel::getRoomTypeCode(&room) : 1);
}

} // namespace lunaveil
