/*
 * Plays matches through the fixture's enter, playSlots, win and resign and checks what their end
 * does to coins, experience, counters, cooldowns, server calls and panels. The account is settled
 * as soon as the match ends, while the panel waits for the ending to play out. The tests therefore
 * check balances first and call wait before they read a pop-up. Coins start at 500, and entering a
 * castle room takes 50 of them.
 */
#include "multi/controller/server/LevelsModel.h"
#include "multi/support/MatchTest.h"

namespace lunaveil {
namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::IsEmpty;

using MatchSettlementTest = MatchTest;

TEST_F(MatchSettlementTest, AWonDuelPaysAndOpensItsPanelAfterTheEnding)
{
    Context::levelsModel().setPreselectedLevel("woods_3");
    enter("castle-duel");
    EXPECT_EQ(model.levelId(), "woods_3");
    EXPECT_EQ(user.coins(), 450);
    EXPECT_EQ(lobby.duelTime(), 391);
    EXPECT_EQ(sentStats("attempts").size(), 1u);

    game.watch("closeTutorial");
    win();
    EXPECT_FALSE(model.playing());
    // The 151 coins are the prize that the leaderboard call and the panel also name; the 10 went
    // during play.
    EXPECT_EQ(user.coins(), 450 - 10 + 151);
    EXPECT_EQ(std::tuple(user.xpPoints(), user.winnings(), user.totalGames()), std::tuple(15, 1, 1));
    EXPECT_EQ(lobby.duelTime(), 0);
    // The preselected level serves one match: it became the level on entry and is cleared at the
    // end.
    EXPECT_EQ(Context::levelsModel().preselectedLevel(), "");
    EXPECT_EQ(game.heard.size(), 1u);
    EXPECT_EQ(sentStats("round_end ").size(), 1u);
    EXPECT_THAT(newCalls(), Contains(R"(multi/updateLeaderboard {"userId":"me","coinsWon":151})"));
    EXPECT_THAT(game.popUps, IsEmpty());

    wait(2s);
    const auto input = lastPopUp<DuelEndPanelInput>("duelEndPanel");
    EXPECT_EQ(input.prizes, (Prizes{15, 151}));
    EXPECT_EQ(std::tuple(input.isWinner, input.score, input.endingType), std::tuple(true, 12, "goldCollectedEnding"));
    // The player may sit in either seat, so the panel's two players are sorted by myPos before
    // they are compared.
    const auto& [mine, theirs] =
        model.myPos() == 0 ? std::pair(input.player1, input.player2) : std::pair(input.player2, input.player1);
    EXPECT_EQ(std::tuple(mine.username, mine.winner, mine.score), std::tuple("Me", true, 12));
    EXPECT_EQ(std::tuple(theirs.username, theirs.winner), std::tuple(model.opponentUserData()->username, false));
}

TEST_F(MatchSettlementTest, ALostDuelPaysOnlyExperienceAndClosesTheMode)
{
    // Without an ending the panel is there at once, and no wait is needed before it is read.
    table.endingLength = 0s;
    enter("castle-duel");
    playSlots({0, 1});
    resign();

    EXPECT_EQ(lastPopUp<DuelEndPanelInput>("duelEndPanel").prizes, (Prizes{30, 0}));
    // Playing two slots took the balance from 450 to 430, and resigning gives nothing back. The
    // experience for the two slots, 30, is still paid.
    EXPECT_EQ(user.coins(), 430);
    EXPECT_EQ(std::tuple(user.winnings(), user.totalGames()), std::tuple(0, 1));
    EXPECT_EQ(lobby.duelTime(), 301);
    EXPECT_THAT(newCalls(), testing::Not(Contains(HasSubstr("updateLeaderboard"))));
}

TEST_F(MatchSettlementTest, AGuestIsKeptOffTheLeaderboard)
{
    // The id has to be in place before load, which reads the account from init. The win itself
    // still counts for a guest.
    init.editMembers()["userData"].set("userId", "GUEST1");
    load();
    enter("castle-duel");
    win();
    EXPECT_EQ(user.winnings(), 1);
    EXPECT_THAT(newCalls(), testing::Not(Contains(HasSubstr("updateLeaderboard"))));
}

TEST_F(MatchSettlementTest, ABonusGamePaysItsShareAndALevelReached)
{
    configure("FORCE_FULL_XP_PROGRESS", true);
    user.updateUserData(R"({"xpPoints": 50})"_json);
    enter("castle-bonus");
    EXPECT_EQ(model.opponentPos(), -1);
    playSlots({0, 1});
    resign();

    // The panel shows 75 coins as prize; the other 7 come on top of it, outside the panel's
    // figures. A bonus game does not raise totalGames.
    EXPECT_EQ(user.coins(), 500 - 50 - 20 + 75 + 7);
    EXPECT_EQ(std::tuple(user.xpLevel(), user.totalGames()), std::tuple(2, 0));
    EXPECT_EQ(lobby.bonusTime(), 100);
    EXPECT_EQ(newCalls().back(), R"(multi/endBonusGame {"roomId":"castle-bonus","gameProgress":0.5,"xpProgress":1.0})");

    wait(2s);
    const auto input = lastPopUp<GameEndInput>("bonusEndPanel");
    EXPECT_EQ(input.prizes, (Prizes{60, 75}));
    EXPECT_EQ(std::tuple(input.isWinner, input.score), std::tuple(false, 26));
}

TEST_F(MatchSettlementTest, AWonBonusGameStillClosesItsMode)
{
    enter("castle-bonus");
    win();
    // A won duel clears its timer, but a bonus game starts its cooldown whether it is won or lost,
    // and it adds nothing to winnings.
    EXPECT_EQ(lobby.bonusTime(), 100);
    EXPECT_EQ(user.winnings(), 0);
    wait(2s);
    EXPECT_TRUE(lastPopUp<GameEndInput>("bonusEndPanel").isWinner);
}

TEST_F(MatchSettlementTest, AnEndThatTheWebApiKnowsOfIsBookedEvenIfThePlayerLeavesFirst)
{
    enter("castle-duel");
    playSlots({0});
    model.resignGame("");
    // Leaving right after resigning cancels the panel, not the booking: the 15 points and the
    // finished game are counted, and no pop-up follows.
    model.leaveRoom();
    wait(10s);
    EXPECT_EQ(std::tuple(user.xpPoints(), user.totalGames()), std::tuple(15, 1));
    EXPECT_THAT(game.popUps, IsEmpty());
}

TEST_F(MatchSettlementTest, TheBracketOpensWithWhatHappenedDuringTheEnding)
{
    enter("castle-tourney4");
    win();
    const Value newer = Value::object({{"id", "newer"}});
    // The update arrives between the win and the panel, so the panel's input has to be taken when
    // it opens and not when the match ends.
    Context::dispatch(ServerEvent(ServerEvent::TOURNEY_UPDATE, {.tourney = newer}));
    wait(3s);
    // The cast throws if the last pop-up carried another type of input, so it also checks which
    // panel opened.
    EXPECT_EQ(std::any_cast<TourneyStartPanelInput>(game.lastPopUpInput).tourney, newer);
}

TEST_F(MatchSettlementTest, AnEndWithoutARoomSettlesNothing)
{
    const UserVO before = user.user();
    // The event looks like a win for the player, but no room was entered, so the account must
    // equal the copy taken before.
    Context::dispatch(ServerEvent(ServerEvent::END_DUEL_GAME, {.winner = "me", .progress = {{"me", 1}}}));
    wait(10s);
    EXPECT_EQ(user.user(), before);
    EXPECT_THAT(game.popUps, IsEmpty());
}

} // namespace
} // namespace lunaveil
