/*
 * Plays whole games against GameServer through the commands a client would send, and checks what
 * it publishes, answers, charges and scores. `start` builds a fresh server and must come before
 * any command; `move` and `play` then send commands and read the result from RecordingHost, which
 * stands in for the room. The host's log keeps the order of calls, so a test can check both what
 * happened and what did not. Time moves only when a test advances the virtual loop.
 */
#include "multi/controller/server/GameServer.h"

#include "multi/controller/server/SampleRules.h"
#include "platform/base/Loop.h"

#include <gmock/gmock.h>

namespace lunaveil {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

const UserVO ANN(Value::object({{"userId", "ann"}}));
const UserVO BOB(Value::object({{"userId", "bob"}}));

/// Writes down all that the server tells it.
struct RecordingHost : ILocalController {
    Value variables;
    std::vector<std::string> log;
    // Holds the parameters of the latest command to any player. A command that the server ignores
    // leaves the former answer here.
    Value lastAnswer;
    bool canPay = true;

    void setRoomVariable(std::string_view name, Value value) override
    {
        variables.set(name, value);
        log.emplace_back(name);
    }
    Value getRoomVariable(std::string_view name) const override { return variables[name]; }
    void serverCommand(std::span<const UserVO> players, std::string_view cmd, const Value& params) override
    {
        lastAnswer = params;
        for (const UserVO& player : players)
            log.push_back(fmt::format("{} to {}", cmd, player.userId));
    }
    bool chargeHelper(std::string_view userId, std::string_view helperId, std::string_view, int32_t) override
    {
        // Logged before the answer, so a charge that fails shows up as well.
        log.push_back(fmt::format("charge {} {}", userId, helperId));
        return canPay;
    }
    void endBonusGame(double progress, std::string_view endingType) override
    {
        log.push_back(fmt::format("{} at {}", endingType, progress));
    }
    void endGame(const UserVO& winner, Value scores, Value progress, std::string_view endingType) override
    {
        variables.set("scores", scores);
        variables.set("progress", progress);
        log.push_back(fmt::format("{} for {}", endingType, winner.userId));
    }
    // Only noted: the room does not call back into the server, so the game goes on after a timeout
    // until a test ends it.
    void doneTimeout() override { log.push_back("timeout"); }
    void increaseDoneTime(Seconds) override {}

    std::vector<std::string> takeLog() { return std::exchange(log, {}); }
};

class GameServerTest : public testing::Test {
protected:
    // Seats the users in order, the first at board 0. One user makes a bonus game, more make a
    // duel.
    void start(const Level& level, std::vector<UserVO> users = {ANN, BOB}, bool strict = false)
    {
        // Cleared before initGame, which already publishes the opening state into the host.
        host = {};
        const RoomVO room(Value::object({{"type", users.size() == 1 ? "bonus" : "duel"}}));
        server.emplace(GameServer::Options{.config = sample::CONFIG, .strict = strict});
        server->initGame(host, room, std::move(users), level);
    }

    // Gives the success flag of the last answer. It means nothing for a command the server
    // ignores, so those tests look at the log instead.
    bool move(const UserVO& user, Value from, Value to = "main")
    {
        server->gameCommand(user, "transferCard", Value::object({{"from", from}, {"to", to}}));
        return host.lastAnswer["success"].truthy();
    }

    /// Plays a slot whatever its card, on a joker; so the streak grows by two.
    bool play(const UserVO& user, int slot)
    {
        // A joker on the main pile takes any card, so when `play` fails the cause is a cover or an
        // obstacle, not the rank. The log is cleared to leave just the entries of the move itself.
        server->gameCommand(user, "extraJoker");
        host.log.clear();
        return move(user, fmt::format("slot-{}", slot));
    }

    // Members are destroyed in reverse order, so the server goes first, while the host and the
    // loop it works with still exist.
    Loop loop{Loop::Clock::virtual_, 1};
    RecordingHost host;
    std::optional<GameServer> server;
};

TEST_F(GameServerTest, StartsBothSeatsOnTheSameDealAndPublishesIt)
{
    start(sample::threePeaks());
    EXPECT_THAT(host.log, ElementsAre("status", "levelId", "slots", "deck", "tasks", "players", "doneUser"));
    EXPECT_EQ(server->board(0).toObject(), server->board(1).toObject());
    EXPECT_EQ(host.variables["deck"], toValue(server->board(1).deckHolder()));
    EXPECT_EQ(host.variables["tasks"], json::parse(R"({"goldCardsTask": 3, "streakTask": 0, "cardsLeftTask": 0})"));

    Value slot = json::parse(R"({"pos": {"x": 0, "y": 0}, "rotation": 0, "dependency": [18, 19], "allDependencies": [],
                                 "faceDown": true, "gold": false, "obstacle": "frozen", "key": null})");
    slot.set("card", server->board(0).slots()[9].card.text());
    EXPECT_EQ(host.variables["slots"][9], slot);

    Value tally = json::parse(R"({"pos": 1, "userId": "bob", "score": 0, "multiplier": 0, "maxStreak": 0,
                                  "collectedGoldCards": 0, "cardsLeft": 28, "deckCardsLeft": 28, "progress": 0})");
    tally.set("lastCard", server->board(0).mainHolder()[0].text());
    // The held value is the published object itself and not a snapshot: after Bob turns a deck
    // card it reads 27 without being fetched again.
    const Value heldTally = host.variables["players"][1];
    EXPECT_EQ(heldTally, tally);

    move(BOB, "deck");
    EXPECT_EQ(heldTally["deckCardsLeft"], 27);
    server->gameCommand(ANN, "extraCards", Value::object({{"extendedVersion", true}}));
    const Value annsCards = host.lastAnswer["cards"];
    // The seats share the deal but not the helper cards that come later.
    server->gameCommand(BOB, "extraCards", Value::object({{"extendedVersion", true}}));
    EXPECT_NE(host.lastAnswer["cards"], annsCards);
}

TEST_F(GameServerTest, ScoresStreaksGoldAndTasksAndAnUndoLeavesTheTasks)
{
    Level level = sample::openRow(5);
    level.slots[1].gold = true;
    level.streakTask = 4;
    level.cardsLeftTask = 3;
    start(level);
    // A reference, so it follows the game; a further `start` would leave it dangling.
    const PlayerTally& tally = server->tally(0);

    play(ANN, 0);
    EXPECT_EQ(tally.score, 20);
    play(ANN, 1);
    // 130 is for the gold card at a streak of four. The other two sums are for the tasks this one
    // move completes: a streak of 4 and 3 cards left.
    EXPECT_EQ(tally.score, 20 + 130 + 1000 + 10000);
    EXPECT_EQ(tally.progress, 0.4);

    // Turning a deck card breaks the streak, and undoing that turn brings it back.
    move(ANN, "deck");
    EXPECT_EQ(tally.multiplier, 0);
    server->gameCommand(ANN, "undo");
    EXPECT_EQ(tally.multiplier, 4);
    server->gameCommand(ANN, "undo");
    // Taking back the gold card removes its 130 from 11150 and leaves the 11000 for tasks. The
    // streak falls to 3, since the joker played before the card still counts, while the longest
    // streak stays 4.
    EXPECT_EQ(tally, (PlayerTally{0, "ann", 11020, 3, 4, 0, 4, 5, PlayingCard::joker(), 0.2}));
}

TEST_F(GameServerTest, ChargesHelpersOnlyWhenTheyCanBeUsed)
{
    start(sample::openRow(3));
    host.log.clear();
    // With nothing to undo the answer is a refusal, and the log below shows no charge before it.
    server->gameCommand(ANN, "undo");
    EXPECT_EQ(host.lastAnswer, json::parse(R"({"success": false, "reason": "illegal"})"));
    server->gameCommand(BOB, "extraCards", Value::object({{"extendedVersion", true}}));
    EXPECT_EQ(host.lastAnswer["cards"].size(), 5u);
    server->gameCommand(BOB, "extraCards");
    // Five dealt, five from the extended helper and three from the plain one.
    EXPECT_EQ(server->tally(1).deckCardsLeft, 5 + 5 + 3);
    EXPECT_THAT(host.log, ElementsAre("undo to ann", "charge bob extraCards2", "players", "extraCards to bob",
                                      "charge bob extraCards", "players", "extraCards to bob"));

    // Gives Ann a move to undo, so that the undo below gets as far as the payment.
    move(ANN, "deck");
    host.canPay = false;
    const Value before = server->board(0).toObject();
    for (const char* command : {"extraJoker", "extraCards", "undo"}) {
        server->gameCommand(ANN, command);
        EXPECT_EQ(host.lastAnswer["success"], false) << command;
    }
    EXPECT_EQ(host.lastAnswer["reason"], "no_credits");
    EXPECT_EQ(server->board(0).toObject(), before);
}

TEST_F(GameServerTest, RefusesMalformedMovesAndIgnoresStrangers)
{
    start(sample::openRow(3));
    EXPECT_FALSE(move(BOB, 7, nullptr));
    // The answer echoes the malformed fields as they came and adds the board. Nobody has moved
    // yet, so Ann's board equals Bob's.
    EXPECT_EQ(
        host.lastAnswer,
        Value::object(
            {{"success", false}, {"pos", 1}, {"from", 7}, {"to", nullptr}, {"board", server->board(0).toObject()}}));
    host.log.clear();
    const UserVO stranger(Value::object({{"userId", "eve"}}));
    // The result is not read, because a stranger gets no answer and it would be a leftover.
    move(stranger, "deck");
    server->userLeft(stranger, false);
    server->gameCommand(ANN, "cheat");
    EXPECT_THAT(host.log, IsEmpty());
}

TEST_F(GameServerTest, TheHigherScoreWinsWhoeverEndsTheGame)
{
    start(sample::openRow(4));
    // The last slot of an open row is gold, and taking it completes the gold task and ends the
    // game.
    play(BOB, 3);
    EXPECT_THAT(host.takeLog(),
                ElementsAre("players", "transferCard to bob", "status", "winner", "goldCollectedEnding for bob"));
    EXPECT_EQ(host.variables["scores"], Value::object({{"ann", 0}, {"bob", 120}}));
    EXPECT_EQ(host.variables["progress"], Value::object({{"ann", 0}, {"bob", 0.25}}));

    // The game is over, so late moves, departures and timeouts must leave no trace.
    move(ANN, "deck");
    server->userLeft(BOB, false);
    server->doneTimeout();
    EXPECT_THAT(host.log, IsEmpty());

    start(sample::openRow(2));
    // The jokers drive up Bob's streak, so his single card outscores both of Ann's. She clears her
    // board and ends the game, yet he wins it.
    for (int jokers = 0; jokers < 30; ++jokers)
        server->gameCommand(BOB, "extraJoker");
    play(BOB, 0);
    play(ANN, 0);
    play(ANN, 1);
    EXPECT_EQ(host.log.back(), "clearedBoardEnding for bob");
}

TEST_F(GameServerTest, DoneStartsOneTimerAndWinsTies)
{
    start(sample::openRow(3));
    host.log.clear();
    server->gameCommand(BOB, "done");
    // The timer runs 22 seconds from the first `done`. Bob's second one, just before the end,
    // neither restarts it nor is announced.
    loop.advance(21.9s);
    server->gameCommand(BOB, "done");
    EXPECT_THAT(host.takeLog(), ElementsAre("doneUser", "done to ann", "done to bob"));
    loop.advance(0.1s);
    EXPECT_THAT(host.takeLog(), ElementsAre("timeout"));

    // The timer allows three seconds beyond the time asked for, so it fires at 13 and not at 10.
    server->increaseDoneTime(10s);
    loop.advance(12.9s);
    EXPECT_THAT(host.log, IsEmpty());
    loop.advance(0.1s);
    EXPECT_THAT(host.takeLog(), ElementsAre("timeout"));
    // Both scores are 0, and the tie goes to the player who was done.
    EXPECT_EQ(server->findWinner(), BOB);

    server->increaseDoneTime(10s);
    play(ANN, 0);
    // Now both are done, which ends the game at once in favour of Ann's higher score. The minute
    // that follows shows that the timer does not fire any more.
    server->gameCommand(ANN, "done");
    loop.advance(1min);
    EXPECT_EQ(host.log.back(), "doneTimeoutEnding for ann");
}

TEST_F(GameServerTest, ResigningLosesADuelAndEndsABonusGameAtItsProgress)
{
    start(sample::openRow(4));
    // Ann leads by this card when she leaves, so Bob's win cannot come from the score.
    play(ANN, 0);
    server->userLeft(ANN, true);
    EXPECT_EQ(host.log.back(), "resignedNoCardsEnding for bob");

    start(sample::openRow(4), {ANN});
    play(ANN, 0);
    server->userLeft(ANN, false);
    // One card of four was played. Completing the gold task below counts as progress 1, although
    // again just one card is gone.
    EXPECT_EQ(host.log.back(), "resignedEnding at 0.25");

    start(sample::openRow(4), {ANN});
    play(ANN, 3);
    EXPECT_THAT(host.log, ElementsAre("players", "transferCard to ann", "status", "winner", "players",
                                      "goldCollectedEnding at 1"));
}

TEST_F(GameServerTest, StrictPlayAllowsOnlyUncoveredCardsToTheMainPile)
{
    Level level = sample::openRow(3);
    level.slots[0].dependency = {1};
    start(level);
    // Without strict play the server accepts a card that is still covered.
    EXPECT_TRUE(play(ANN, 0));

    start(level, {ANN, BOB}, true);
    EXPECT_FALSE(play(ANN, 0));
    EXPECT_FALSE(move(ANN, "main"));
    EXPECT_FALSE(move(ANN, "deck", "slot-1"));
    // The order matters: slot 1 covers slot 0 and has to go first.
    EXPECT_TRUE(play(ANN, 1) && play(ANN, 0) && move(ANN, "deck"));
    host.log.clear();
    server->gameCommand(ANN, "shuffle");
    EXPECT_THAT(host.log, IsEmpty());
}

TEST_F(GameServerTest, StrictPlayCountsKeysAndAnUndoNeitherRecallsNorDoublesOne)
{
    struct Case {
        Obstacle obstacle;
        // `keys` is how many keys must be collected before a slot opens. `opensAll` tells whether
        // they then open every slot with that obstacle or are used up by one.
        int keys;
        bool opensAll;
    };
    for (const auto& [obstacle, keys, opensAll] : {Case{Obstacle::frozen, 3, true}, Case{Obstacle::sand, 1, true},
                                                   Case{Obstacle::locked, 1, false}, Case{Obstacle::waxed, 1, false}}) {
        SCOPED_TRACE(nameOf(obstacle));
        // Slots 0 to 3 carry keys, and 4 and 5 the obstacle. Slot 6 is never played, since the
        // last slot of an open row would end the game.
        Level level = sample::openRow(7);
        level.slots[4].obstacle = level.slots[5].obstacle = obstacle;
        for (size_t slot = 0; slot < 4; ++slot)
            level.slots[slot].key = keyFor(obstacle);
        start(level, {ANN, BOB}, true);

        for (int slot = 0; slot < keys; ++slot) {
            EXPECT_FALSE(play(ANN, 5));
            // Each key slot is played and undone three times but must count once. For frozen,
            // counting every replay would reach three keys at slot 0, and slot 5 would open too
            // early in the next round.
            for (int again = 0; again < 3; ++again) {
                ASSERT_TRUE(play(ANN, slot));
                server->gameCommand(ANN, "undo");
            }
        }
        // Keys belong to one seat, so Ann's do not help Bob.
        EXPECT_FALSE(play(BOB, 5));
        EXPECT_TRUE(play(ANN, 5));
        server->gameCommand(ANN, "undo");
        // A single-use key stays spent on slot 5 even though that move was undone, so slot 4
        // remains shut; slot 5 itself stays open.
        EXPECT_EQ(play(ANN, 4), opensAll);
        EXPECT_TRUE(play(ANN, 5));
    }
}

TEST_F(GameServerTest, InRandomPlayRefusalsChangeNothingAndUndosRestore)
{
    // What an undo leaves as it is: cards turned over, and the longest streak.
    const auto snapshot = [&] {
        std::vector<Slot> slots = server->board(0).slots();
        for (Slot& slot : slots)
            slot.faceDown = false;
        PlayerTally tally = server->tally(0);
        tally.maxStreak = 0;
        return std::tuple(slots, server->board(0).deckHolder(), server->board(0).mainHolder(), tally);
    };

    int undone = 0;
    for (int game = 0; game < 6; ++game) {
        // Even games are strict and odd ones are not, so both sets of rules are exercised.
        start(sample::threePeaks(), {ANN, BOB}, game % 2 == 0);
        // Mirrors the server's undo queue with one snapshot, taken before the move, for each move
        // that can be undone.
        std::vector<decltype(snapshot())> history;
        for (int step = 0; step < 300 && host.variables["status"] == "playing"; ++step) {
            const auto before = snapshot();
            // 0 to 27 name the slots, 28 is one past the end, and 31 undoes if it can. The rest
            // turn a deck card.
            const size_t choice = loop.random().index(32);
            if (choice == 31 && !history.empty()) {
                server->gameCommand(ANN, "undo");
                ASSERT_EQ(snapshot(), history.back());
                history.pop_back();
                ++undone;
            } else if (!move(ANN, choice < 29 ? PileName::slot(choice).text() : "deck")) {
                ASSERT_EQ(snapshot(), before);
            } else if (server->board(0).undoQueue().empty()) {
                history.clear();
            } else {
                history.push_back(before);
            }
        }
    }
    // Guards against passing with hardly any undo tried.
    EXPECT_GT(undone, 30);
}

} // namespace
} // namespace lunaveil
