/*
 * Checks the statistics that the game posts, by decoding the requests HeadlessGame has recorded,
 * and what the server writes to its logs. Events can wait until a later send, so the tests compare
 * the order of the posted types across restarts and controllers. The last test calls GameStats
 * directly with a made-up pair of players.
 */
#include "multi/controller/StatsController.h"

#include "core/utils/LogUtil.h"
#include "multi/controller/GameStats.h"
#include "multi/controller/LoadController.h"
#include "multi/model/LobbyModel.h"
#include "multi/model/UserModel.h"
#include "multi/model/vos/Config.h"
#include "multi/support/HeadlessGame.h"
#include "platform/base/Crypto.h"
#include "platform/base/Json.h"
#include "platform/base/Url.h"

#include <gmock/gmock.h>

namespace lunaveil {
namespace {

using testing::ElementsAre;

class Statistics : public testing::Test {
protected:
    void SetUp() override
    {
        game.start();
        game.requests.clear();
    }

    std::vector<std::string> postedTypes() const
    {
        std::vector<std::string> types;
        for (const HttpRequest& request : game.requests) {
            const url::Form form = url::decodeForm(request.body);
            const std::map<std::string, std::string> fields(form.begin(), form.end());
            // Requests without a hash are not event posts and are passed over. One post can carry
            // several events, so its data is a list whose types are added in order.
            if (!fields.contains("hash"))
                continue;
            EXPECT_EQ(fields.at("hash"), crypto::toHex(crypto::md5("null" + Context::userModel().userId())));
            const Value events = json::parse(fields.at("data"));
            for (const Value& event : events.items())
                types.push_back(event["type"].text());
        }
        return types;
    }

    HeadlessGame game;
};

TEST_F(Statistics, WaitingEventsOutlastTheRunAndLeaveWithEitherControllersNextSend)
{
    // The last argument, false, leaves an event waiting for the next send. The award of 0 is
    // dropped, so a single award shows up after the restart.
    Context::statsController().awardStat("coins", 5, "ingame_prize", false);
    Context::statsController().awardStat("coins", 0, "ingame_prize", false);
    game.start();
    EXPECT_THAT(postedTypes(), ElementsAre("award", "log_online_users"));

    game.requests.clear();
    Context::xPromoStatsController().initStats("on", "https://127.0.0.1:1/promo", false);
    Context::statsController().awardStat("cash", 1, "daily_bonus", false);
    Context::xPromoStatsController().xPromoStat("more_games", "Other");
    EXPECT_THAT(postedTypes(), ElementsAre("award", "xpromo_stats"));
    EXPECT_EQ(game.requestsTo("/promo"), 1);
}

TEST_F(Statistics, TheServerKeepsThemUnderThePlayersAccount)
{
    Context::statsController().ratingStat(true);
    LogUtil::logRemotely(Value::object({{"type", "Merge Error"}}));
    game.wait();
    for (const char* log : {"stats.jsonl", "errors.jsonl"}) {
        const std::string lines = files::read(game.serverFolder() / "logs" / log);
        // Without this an empty log would pass, as the loop below would have no line to check.
        ASSERT_FALSE(lines.empty()) << log;
        std::istringstream file(lines);
        for (std::string line; std::getline(file, line);)
            EXPECT_EQ(json::parse(line)["userId"], Context::userModel().userId()) << line;
    }
}

TEST_F(Statistics, ASecondInitReplyDoesNotDoubleThePings)
{
    Context::loadController().loadInitEndpoint();
    // One second more than the interval lets a ping timer fire; two timers side by side would post
    // a third ping.
    game.wait(Seconds(Context::config().ONLINE_USER_PING + 1));
    EXPECT_THAT(postedTypes(), ElementsAre("log_online_users", "log_online_users"));
}

TEST_F(Statistics, TheEndOfARoundTellsOfItsPotItsPrizeAndItsBot)
{
    // The pot is counted in round 1 alone. At a bet of 100 it is 200 for a duel, 400 and 800 for
    // the tourneys, and 100 for a duel against a bot. Round 3 ends tourney4, and round 4 ends
    // tourney8.
    const struct {
        const char* type;
        int32_t round;
        const char* opponent;
        int pot;
        bool isFinal;
        const char* difficulty;
    } cases[] = {
        {"duel", 1, "77", 200, true, ""},      {"duel", 1, "BOT3", 100, true, "s2r1"},
        {"tourney4", 1, "77", 400, false, ""}, {"tourney4", 3, "BOT3", 0, true, "s2r3"},
        {"tourney8", 1, "77", 800, false, ""}, {"tourney8", 3, "77", 0, false, ""},
        {"tourney8", 4, "77", 0, true, ""},
    };
    const std::string me = Context::userModel().userId();
    Context::statsController().setStatsData("bot_difficulty", "s2");

    for (const auto& each : cases) {
        SCOPED_TRACE(fmt::format("{} round {} against {}", each.type, each.round, each.opponent));
        GameStats stats{
            .stats = Context::statsController(),
            .room = *Context::lobbyModel().getRoom("greenCastle", each.type),
            .round = each.round,
            .players = Value::list({Value::object({{"userId", each.opponent}, {"score", 30}, {"deckCardsLeft", 4}}),
                                    Value::object({{"userId", me}, {"score", 80}, {"deckCardsLeft", 9}})}),
            .mySeat = 1,
            .opponentSeat = 0};
        // A fixed bet makes the pots in the table independent of the game's data.
        stats.room.bet.coins = 100;
        // The first character of the text is zero exactly when the text is empty, which marks a
        // person as opponent.
        const bool hasBot = *each.difficulty;

        const Value won = stats.roundEnd(me, "clearedBoardEnding");
        EXPECT_EQ(won["total_pot"], each.pot);
        EXPECT_EQ(won["is_final"], each.isFinal);
        EXPECT_EQ(won["coins_won"], each.isFinal ? stats.room.winnings.coins : 0);
        EXPECT_EQ(won["bot_difficulty"], each.difficulty);
        EXPECT_EQ(won["moves_left_bot"], hasBot ? 4 : 0);
        // This is 80 - 30: the player sits second in the list, so mySeat and not the order decides
        // whose score comes first.
        EXPECT_EQ(won["score_diff"], 50);
        EXPECT_EQ(won["fail_id"], "");

        const Value lost = stats.roundEnd(each.opponent, "resignedEnding");
        EXPECT_EQ(lost["bot_winner"], hasBot);
        EXPECT_EQ(lost["coins_won"], 0);
        EXPECT_EQ(lost["fail_id"], "resignedEnding");
    }
}

} // namespace
} // namespace lunaveil
