/*
 * Checks the bot player move by move on a virtual clock, together with its planner, its settings
 * lookup and whole simulated games. The fixture is the bot's host: the bot reads settings and room
 * variables from it, sends its commands to it and gets its answers from it. The log pairs each
 * command with the second it came at, so the expected lists check timing as well as choice.
 */
#include "multi/controller/server/BotController.h"

#include "multi/controller/server/BotTuning.h"
#include "multi/controller/server/CopyingSearch.h"
#include "multi/controller/server/SampleRules.h"
#include "platform/base/Loop.h"
#include "tuning/SimulatedGame.h"

#include <gmock/gmock.h>

namespace lunaveil {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// Hosts a bot in the second seat, on a main card of 5H. It notes each command with the second at which it came,
/// and answers at once. The bot scans for 4 s, plays in 1 s and draws in 2 s.
class BotControllerTest : public testing::Test, public IBotManager {
protected:
    void start(std::string_view slots, std::string_view deck = "[]", bool isTutor = false)
    {
        // The board has to be in the room variables before startGame(). A second start() replaces
        // the bot, while the clock runs on.
        variables.set("slots", json::parse(slots));
        variables.set("deck", json::parse(deck));
        bot.emplace(users.back(), *this, make<MultiTimer>(1ms));
        bot->startGame({}, users, isTutor);
    }

    std::vector<std::string> run(Seconds time = 1min)
    {
        // The log is handed over and emptied, but the clock goes on: after one run of a minute,
        // the next game's first move comes at 64.
        loop.advance(time);
        return std::exchange(log, {});
    }

    // A Value copy shares its content, so writing through the temporary changes variables.
    void setScore(size_t seat, int score) { Value(variables["players"][seat]).set("score", score); }
    void note(std::string_view what) { log.push_back(fmt::format("{} {}", loop.now() / 1s, what)); }

    Value getRoomVariable(std::string_view name) const override { return variables[name]; }
    void gameCommand(const UserVO&, std::string_view cmd, const Value& params) override
    {
        note(params["from"].toText(params["extendedVersion"] ? "extended" : cmd));
        // The answer arrives while the bot is still inside its own call; with a null answer it is
        // left waiting.
        if (answer)
            bot->serverCommand(cmd, answer);
    }
    void resignGame(const UserVO&, std::string_view reason) override
    {
        note(fmt::format("resign:{}", reason));
        // The bot is destroyed in the middle of its own call, so it must not touch its members
        // after resigning.
        bot.reset();
    }
    Value getBotConfig(std::string_view key) const override { return settings[key]; }
    void updateBotStats(BotStats latest) override { stats = latest; }
    bool playing() const override { return true; }
    bool isFirstRun() const override { return firstRun; }
    bool hostsGameBots() const override { return gameBots; }
    void setBotStatistic(std::string_view key, bool value) override { statistics.set(key, value); }
    void botUsedHelper(std::string_view helper) override { helpers.emplace_back(helper); }

    // Declared before bot, and so destroyed after it, which keeps the clock alive for the bot's
    // timers.
    Loop loop{Loop::Clock::virtual_, 1};
    // Both ends of each delay are equal, so the moves come at exact seconds.
    Value settings = json::parse(R"({"MAX_PLANNING_DEPTH": 3, "REGULAR_CARD_FITNESS": 1, "SCAN_ACTION_DELAY": [4, 4],
                                     "PLAY_ACTION_DELAY": [1, 1], "DRAW_ACTION_DELAY": [2, 2]})");
    Value variables = json::parse(R"({"players": [{"lastCard": "5H"}, {"lastCard": "5H"}]})");
    Value answer = Value::object({{"success", true}});
    std::vector<UserVO> users{UserVO(Value::object({{"userId", "ann"}})), UserVO(Value::object({{"userId", "BOT_1"}}))};
    bool firstRun = false;
    bool gameBots = true;
    std::optional<BotController> bot;
    std::vector<std::string> log;
    std::vector<std::string> helpers;
    Value statistics;
    BotStats stats;
};

TEST_F(BotControllerTest, PlaysItsPlanThenDrawsAndIsDoneWhenStuckAndLevel)
{
    // The plan is 6S and 7S on the 5H; the 8S is face down until the 7S is gone, so it takes a new
    // scan of 4 s. The deck is drawn from its end: 12H at 10 and 3H at 12, on which the 4S fits at
    // 16.
    start(R"([{"card": "4S"}, {"card": "6S"}, {"card": "7S"}, {"card": "8S", "faceDown": true, "dependency": [2]}])",
          R"(["3H", "12H"])");
    EXPECT_THAT(run(), ElementsAre("4 slot-1", "5 slot-2", "9 slot-3", "10 deck", "12 deck", "16 slot-0", "17 done"));
    EXPECT_EQ(statistics["bot_stuck"], true);
    EXPECT_EQ(stats.avgMoveTime, 17.0 / 7);
    EXPECT_EQ(loop.timerCount(), 0u);
}

TEST_F(BotControllerTest, BuysWhatItMayAndResignsWhenBehind)
{
    settings.set("ALLOWED_JOKERS", 1);
    settings.set("JOKER_BY_DRAW_PROBABILITY", Value::list({0, 1}));
    settings.set("ALLOWED_EXTRA_CARDS", 2);
    settings.set("BUY_EXTRA_CARDS_PROBABILITY", 1);
    answer.set("cards", Value::list({"12D"}));
    setScore(0, 1);
    // Nothing fits the 5H and the deck is empty, so the bot buys a card. The joker chances are
    // listed by draw: 0 at first, 1 after the 12D has been drawn. The joker takes the 9S, the
    // second purchase does not help the 2S, and the bot, a point behind, resigns.
    start(R"([{"card": "9S"}, {"card": "2S"}])");

    EXPECT_THAT(run(), ElementsAre("4 extraCards", "8 deck", "10 extraJoker", "14 slot-0", "15 extended", "19 deck",
                                   "21 resign:noCards"));
    EXPECT_THAT(helpers, ElementsAre("extraCards", "extraJoker", "extraCards2"));
    EXPECT_EQ(std::pair(stats.jokers, stats.extraCards), std::pair(1, 2));
}

TEST_F(BotControllerTest, WaitsForEachAnswerAndNotesARefusal)
{
    answer = nullptr;
    start(R"([{"card": "6S"}, {"card": "7S"}])");
    EXPECT_THAT(run(10s), ElementsAre("4 slot-0"));
    bot->serverCommand("transferCard", Value::object({{"success", false}}));
    EXPECT_THAT(run(10s), ElementsAre("13 slot-1"));
    EXPECT_TRUE(stats.recovery);

    setScore(1, 5);
    bot->serverCommand("done", Value::object({{"doneUser", "BOT_1"}}));
    EXPECT_THAT(run(), IsEmpty());
    EXPECT_EQ(statistics["endgame_trigger_ahead_bot"], true);
}

TEST_F(BotControllerTest, OnAFirstRunPlaysOnlyWhileMoreThanACardBehind)
{
    const GameConfig before = std::exchange(GameServer::GAME_CONFIG, sample::CONFIG);
    firstRun = true;
    setScore(0, 15);
    start(R"([{"card": "6S"}])");
    EXPECT_THAT(run(10s), IsEmpty());
    // At a lead of exactly 15 the bot holds still; one point more lets it play.
    setScore(0, 16);
    EXPECT_THAT(run(2s), ElementsAre("12 slot-0"));

    users.erase(users.begin());
    start(R"([{"card": "6S"}])");
    EXPECT_THAT(run(), ElementsAre("16 slot-0", "17 resign:noCards"));
    GameServer::GAME_CONFIG = before;
}

TEST_F(BotControllerTest, OnlyAGameBotAppliesKeysAndIceTakesThreePicks)
{
    const auto slots = R"([{"card": "6S", "key": "icepick"}, {"card": "7S", "key": "icepick"},
                           {"card": "8S", "key": "icepick"}, {"card": "7D", "obstacle": "frozen"}])";
    settings.set("MAX_PLANNING_DEPTH", 0);
    start(slots);
    // The icepick keys of the 6S, 7S and 8S together free the frozen 7D, which then fits the 8S. A
    // bot that is no game bot is done without it.
    EXPECT_THAT(run(), ElementsAre("4 slot-0", "5 slot-1", "6 slot-2", "7 slot-3", "8 done"));

    gameBots = false;
    start(slots);
    EXPECT_THAT(run(), ElementsAre("64 slot-0", "65 slot-1", "66 slot-2", "67 done"));
}

TEST_F(BotControllerTest, AnOracleNeverMovesAndDisposalCancelsAResignation)
{
    settings.set("RESIGN_PROBABILITY", 1);
    settings.set("RESIGN_DELAY", Value::list({30, 30}));
    start(R"([{"card": "9S"}, {"card": "4S", "obstacle": "sand"}])", R"(["1H"])", true);
    EXPECT_EQ(bot->getNextMove(), -1);
    // Of the three indices, -1 and 2 lie outside the two slots and must be ignored. Clearing 1
    // frees the 4S, which fits the 5H.
    bot->removeObstacle(std::array{-1, 1, 2});
    EXPECT_EQ(bot->getNextMove(), 1);
    EXPECT_THAT(run(), ElementsAre("30 resign:"));

    start("[]");
    bot->dispose();
    bot->serverCommand("extraJoker", answer);
    EXPECT_THAT(run(), IsEmpty());
}

TEST(BotPlannerTest, FindsExactlyThePlanOfThePlainSearch)
{
    Random random(1);
    // One planner serves all rounds, so anything left over from an earlier plan would show up as a
    // difference from the plain search.
    BotPlanner planner;
    size_t longest = 0;
    for (int round = 0; round < 1500; ++round) {
        const BotBoard board = copying::randomBoard(random, round % 7 == 1 ? 70 : 1 + random.index(24));
        // Whole weights make ties, and negative ones runs that are not worth playing.
        const BotWeights weights =
            round % 2 ? BotWeights{1, 0, 1, 0} : BotWeights{random.between(-1, 3), 0.7, 2.1, -1.3};
        const int depth = round % 7;
        const BotPlan plan = planner.makePlan(board, weights, depth);
        ASSERT_EQ(plan, copying::makePlan(board, weights, depth)) << "round " << round;
        longest = std::max(longest, plan.cards.size());
    }
    EXPECT_EQ(longest, 7u);
}

TEST(SimulatedGameTest, EveryGameEndsWithoutARefusedMoveAndASeedReplaysIt)
{
    const auto playAll = [] {
        Loop loop(Loop::Clock::virtual_, 7);
        std::vector<SimulatedGame::Result> results;
        for (size_t game = 0; game < 100; ++game) {
            // Every fifth game is played by one bot alone, the others by two.
            results.push_back(SimulatedGame::play(sample::threePeaks(), {.config = sample::CONFIG, .strict = true},
                                                  std::vector(game % 5 ? 2 : 1, sample::botSettings())));
        }
        EXPECT_EQ(loop.timerCount(), 0u);
        return results;
    };

    const auto results = playAll();
    std::set<std::string> endings;
    for (const auto& result : results) {
        EXPECT_EQ(result.refusals, 0);
        endings.insert(result.endingType);
    }
    // Gold at the tips of the peaks is the last to go.
    EXPECT_THAT(endings,
                ElementsAre("clearedBoardEnding", "doneTimeoutEnding", "resignedEnding", "resignedNoCardsEnding"));
    EXPECT_EQ(playAll(), results);
}

TEST(BotTuningTest, SettingsFallFromRoundToSectionToTopLevel)
{
    const Value config =
        json::parse(R"({"A": 1, "B": 2, "C": 3, "s2": {"A": 10, "B": 20, "round2": {"A": 100, "B": 0}}})");
    EXPECT_EQ(botTuning::setting(config, "s2", 0, "A"), 10);
    EXPECT_EQ(botTuning::setting(config, "s2", 1, "A"), 100);
    // The 0 in round2 counts as not set, and the top level's 2 is taken rather than the section's
    // 20.
    EXPECT_EQ(botTuning::setting(config, "s2", 1, "B"), 2);
    EXPECT_EQ(botTuning::setting(config, "s9", 0, "C"), 3);
    EXPECT_EQ(botTuning::sectionSetting(config, "s2", 0, "C"), nullptr);
}

TEST(BotTuningTest, SectionsAreDrawnByTheMostSpecificChances)
{
    Loop loop(Loop::Clock::virtual_, 1);
    Value chances =
        json::parse(R"({"active": true, "s3-s1": {"s2": 1, "s4": 0.009}, "round2": {"s3-s1": {"s5": 0.3}}})");
    EXPECT_EQ(botTuning::selectSection(chances, 3, 3, 0), "s3");
    EXPECT_EQ(botTuning::selectSection(chances, 3, 1, 0), "s2");
    // The second round has a table of its own for s3-s1, which goes before the general one.
    EXPECT_EQ(botTuning::selectSection(chances, 3, 1, 1), "s5");
    EXPECT_EQ(botTuning::selectSection(chances, 3, 2, 0), "");
    chances.set("active", false);
    EXPECT_EQ(botTuning::selectSection(chances, 3, 1, 0), "s1");
}

} // namespace
} // namespace lunaveil
