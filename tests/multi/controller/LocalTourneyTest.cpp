/*
 * Plays whole tourneys against bots and checks the bracket, the fee for each round, the panels
 * shown and the single report sent at the end. A test enters a room, then alternates awaitNextGame
 * with win or resign until the tourney is decided. The report is read out of the recorded calls,
 * and reading them uses them up, so the order of newCalls and endReport matters throughout.
 */
#include "multi/model/HelpersModel.h"
#include "multi/model/vos/TourneyVO.h"
#include "multi/support/MatchTest.h"

namespace lunaveil {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

struct LocalTourneyTest : MatchTest {
    // Finds the first end report among the calls not yet read and parses what follows the
    // endpoint's name. The space at the end of the prefix keeps a longer endpoint name from
    // matching. All pending calls are used up on the way, so a test that needs several fields must
    // keep the result; without a report it is an empty Value.
    Value endReport()
    {
        constexpr std::string_view ENDPOINT = "multi/endTourneyGame ";
        for (const std::string& call : newCalls())
            if (call.starts_with(ENDPOINT))
                return json::parse(call.substr(ENDPOINT.size()));
        return {};
    }

    // Bound while the fixture is being constructed, which googletest does before SetUp, so the
    // list is there from the start.
    const std::vector<ServerEvent>& brackets = record(ServerEvent::TOURNEY_UPDATE);
};

TEST_F(LocalTourneyTest, TheWinnerPaysForEachRoundAndIsSettledOnce)
{
    enter("castle-tourney8");
    std::set<std::string> levels, opponents;
    for (int round = 1; round <= 4; ++round) {
        awaitNextGame();
        EXPECT_EQ(model.round(), round);
        // Rounds won along the way do not count as games; the total moves to 1 only when the
        // tourney is settled.
        EXPECT_EQ(user.totalGames(), 0);
        // Each round costs 50 and each win before it has cost another 10. Round 1 gives 500 - 60 +
        // 10 = 450, round 2 gives 390 and round 4 gives 270.
        EXPECT_EQ(user.coins(), 500 - 60 * round + 10);
        levels.insert(model.levelId());
        opponents.insert(model.opponentUserId());
        win();
    }
    wait(2s);

    // Sets drop duplicates, so four of each means that no level and no opponent came twice.
    EXPECT_EQ(levels.size(), 4u);
    EXPECT_EQ(opponents.size(), 4u);
    EXPECT_EQ(brackets.size(), 11u);
    EXPECT_THAT(game.popUps,
                ElementsAre("tourneyStartPanel", "tourneyStartPanel", "tourneyStartPanel", "tourneyEndPanel"));
    EXPECT_EQ(lastPopUp<TourneyEndPanelInput>("tourneyEndPanel").prizes, (Prizes{15, 151}));
    // From 270 in the last round, the win takes 10 and the prize adds 151, which makes 411.
    EXPECT_EQ(std::tuple(user.coins(), user.winnings(), user.totalGames()), std::tuple(411, 1, 1));
    EXPECT_EQ(lobby.tourneyTime(), 0);
    // The unpaid 150 coins are the fees of the three later rounds, 50 each; the first is not among
    // them.
    EXPECT_EQ(endReport(), R"({"roomId": "castle-tourney8", "winner": "me", "games": ["me", "me", "me", "me"],
        "winnings": ["me", "me", "me", "me"], "abandons": [], "progress": {"me": 1},
        "unpaid": {"coins": 150, "cash": 0}})"_json);
    EXPECT_THAT(funnelSteps(),
                ElementsAre("startTourneyRound1", "endTourneyRound1", "startTourneyRound2", "endTourneyRound2",
                            "startTourneyRound3", "endTourneyRound3", "firstTourneyWon"));
}

TEST_F(LocalTourneyTest, ASearchWithTooFewBotsForItsPlacesGivesWayWithANotice)
{
    // What the server's catalogue offers, less the player's friends, may not fill a room.
    Value& bots = init.editMembers()["lobby"].editMembers()["bots"];
    // The catalogue has to be cut down before load, which brings it into the game. Two bots are
    // enough for a duel but too few for either tourney.
    bots = Value::list();
    for (const char* id : {"BOT1", "BOT2"})
        bots.push(Value::object({{"userId", id}, {"username", id}}));
    load();

    const struct {
        std::string_view room;
        bool ready;
    } cases[] = {{"castle-duel", true}, {"castle-tourney4", false}, {"castle-tourney8", false}};
    for (const auto& [room, ready] : cases) {
        SCOPED_TRACE(room);
        model.leaveRoom();
        // Updates pile up over the passes, so each pass compares with the count at its own
        // beginning.
        const size_t updatesBefore = updates.size();
        game.popUps.clear();
        model.searchMatch(*lobby.getRoomById(room));
        wait(10s);
        if (ready) {
            ASSERT_GT(updates.size(), updatesBefore);
            EXPECT_TRUE(MatchVO(updates.back().match).isReady);
            EXPECT_THAT(game.popUps, IsEmpty());
        } else {
            EXPECT_EQ(updates.size(), updatesBefore);
            EXPECT_EQ(lastPopUp<ServerErrorAlertInput>("serverErrorAlert").error, "alert_gameNotBegun");
        }
    }
}

TEST_F(LocalTourneyTest, ALossEndsItAndNamesAllWhoResigned)
{
    // With certain resignation the first opponent gives up unaided, and the player reaches stage 1
    // without a move.
    tuneBots("RESIGN_PROBABILITY", 1);
    enter("castle-tourney4");
    const std::string firstOpponent = model.opponentUserId();
    wait(7100ms);
    const TourneyVO bracket(lastPopUp<TourneyStartPanelInput>("tourneyStartPanel").tourney);
    EXPECT_EQ(bracket.findMatch("me")->stage, 1);

    awaitNextGame();
    playSlots({0, 1});
    resign();
    EXPECT_EQ(lobby.tourneyTime(), 500);
    EXPECT_EQ(user.xpPoints(), 10);
    const Value report = endReport();
    // The first opponent resigned in round 1 and the player in round 2, hence two games, one win
    // and no winner.
    EXPECT_EQ(report["abandons"], Value::list({firstOpponent, "me"}));
    EXPECT_EQ(std::tuple(report["winner"], report["games"].size(), report["winnings"].size()), std::tuple("", 2u, 1u));

    const size_t decided = brackets.size();
    // Once the player is out, the rest of the bracket must stand still.
    wait(60s);
    EXPECT_EQ(brackets.size(), decided);
    EXPECT_FALSE(lastPopUp<TourneyEndPanelInput>("tourneyEndPanel").isWinner);
}

TEST_F(LocalTourneyTest, AQuickPlayerNeverWaitsInVainForASlowHalfOfTheBracket)
{
    configure("NEXT_MATCH_DELAY", 0);
    table.endingLength = 0s;
    // A won tourney still costs 500 - 411 = 89 coins on balance, so ten of them would need 890,
    // more than the usual purse.
    user.updateUserData(R"({"coins": 100000})"_json);
    tuneBots("ADVANCE_TOURNEY_DELAY", R"([0, 60])"_json);
    for (int tourney = 0; tourney < 10; ++tourney) {
        enter("castle-tourney8");
        for (int round = 1; round <= 4; ++round) {
            // A fatal failure inside the helper only leaves the helper; the macro ends the test
            // too, instead of playing on without a game.
            ASSERT_NO_FATAL_FAILURE(awaitNextGame());
            win();
        }
        model.leaveRoom();
    }
    EXPECT_EQ(user.winnings(), 10);
}

// So that a game killed in a later round has paid for it on both sides.
TEST_F(LocalTourneyTest, EachLaterRoundIsPaidForAsItBegins)
{
    user.updateUserData(R"({"coins": 80})"_json);
    enter("castle-tourney4");
    win();
    newCalls();
    awaitNextGame();
    // Of 80 coins the entry takes 50 and the win 10. The second round costs 50 but finds 20, so it
    // takes those and the purse stops at 0.
    EXPECT_EQ(user.coins(), 0);
    EXPECT_THAT(newCalls(), Contains(R"(removeCoins {"amount":20})"));
    resign();
    // The report names the full fee of 50, not the 20 that could be taken.
    EXPECT_EQ(endReport()["unpaid"], R"({"coins": 50, "cash": 0})"_json);
    model.leaveRoom();
    EXPECT_THAT(newCalls(), IsEmpty());

    user.updateUserData(R"({"coins": 500})"_json);
    // The loss has put the room on cooldown, which would bar the second entry.
    lobby.skipCooldown("tourney4", true);
    enter("castle-tourney4");
    win();
    newCalls();
    awaitNextGame();
    EXPECT_THAT(newCalls(), Contains(R"(removeCoins {"amount":50})"));
    // Leaving in the middle of the round sends nothing, so the fee must already have been reported
    // when the round began.
    model.leaveRoom();
    EXPECT_THAT(newCalls(), IsEmpty());
}

TEST_F(LocalTourneyTest, ExtraTimeIsOfferedOnceToAPlayerWhoWouldLose)
{
    // A bot that values no card draws its whole deck and declares done, which wins it a tie.
    for (const char* pace : {"SCAN_ACTION_DELAY", "DRAW_ACTION_DELAY"})
        tuneBots(pace, R"([0.1, 0.1])"_json);
    enter("castle-tourney4");
    wait(30s);
    EXPECT_EQ(model.doneUser(), model.opponentUserId());
    EXPECT_THAT(game.popUps, ElementsAre("buyExtraTimePanel"));

    Context::helpersModel().useHelper("extraTime");
    model.increaseDoneTime(10s);
    // The extended countdown runs out between 12 and 16 seconds from here, and then the tourney
    // ends without a second offer.
    wait(12s);
    EXPECT_TRUE(model.playing());
    wait(4s);
    EXPECT_EQ(lastPopUp<TourneyEndPanelInput>("tourneyEndPanel").endingType, "doneTimeoutEnding");
}

} // namespace
} // namespace lunaveil
