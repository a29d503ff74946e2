/*
 * Plays duels and a tourney between two game processes and a server process, and checks the purses
 * that result. The TwoPlayers fixture launches and signs in the players, then taps them through
 * the panels. A step on one screen is followed by a wait for its effect, often on the other
 * screen, since the processes run independently. Expected coins build up within a test: bets leave
 * both purses, and a resignation brings the winnings to the one who stayed.
 */
#include "processes/TwoPlayers.h"
#include "support/Rival.h"

namespace lunaveil {
namespace {

using Matches = TwoPlayers;

void openChat(RunningGame& player)
{
    player.tapFor("ChatBar.txtMessage", "ListBox");
}

// Returns once the offer is open on both screens, as DuelStartPanel for the challenger and
// ChallengeFriendPanel for the other, so the caller can refuse, withdraw or accept it at once.
void challenge(RunningGame& challenger, RunningGame& other)
{
    challenger.tapFor("FriendsBar.arrow", other.name);
    challenger.waitFor("onlineLight");
    challenger.tapFor(other.name, "ChallengeFriendPanel");
    challenger.tapFor("ChallengeFriendPanel.acceptButton", "DuelStartPanel");
    other.waitFor("ChallengeFriendPanel");
}

TEST_F(Matches, ASearchedDuelWithChatInTwoLanguagesAndARematch)
{
    startDuel();
    EXPECT_EQ(ann->table()["main"], nikos->table()["main"]);
    expectCoins(PURSE - BET, PURSE - BET);

    openChat(*ann);
    ann->tap("Good luck!");
    // The phrase appears in the reader's language: launch gives Niko's account the locale el and
    // Ann's en.
    nikos->waitFor("Ann: Καλή τύχη!");
    ann->waitFor("Ann: Good luck!");
    openChat(*nikos);
    nikos->command("type Γεια σου, Ann");
    nikos->command("key enter");
    ann->waitFor("Niko: Γεια σου, Ann");
    server->say("Last orders");
    nikos->waitFor("Admin: Last orders");
    shots("chat");

    score(*ann);
    draw(*nikos);
    waitUntilBothSeeTheSame();
    resign(*nikos);
    // The tap is repeated inside the wait because its effect shows on Ann's screen, while tapFor
    // looks for an effect on the tapped player's own.
    nikos->waitUntil("Ann to be asked", [&] {
        if (const Value button = nikos->find("DuelEndPanel.rematchButton"))
            nikos->tapAt(button);
        return ann->shows("Your opponent wants a rematch!");
    });
    ann->tapAway("DuelEndPanel.rematchButton");
    waitForTables();
    // Two bets have left both purses, and Ann has the winnings of the first duel, which Niko
    // resigned.
    expectCoins(PURSE - 2 * BET + WINNINGS, PURSE - 2 * BET);

    // This time nobody is there to take up the offer.
    resign(*ann);
    ann->tapAway("DuelEndPanel.closeButton");
    nikos->waitFor("DuelEndPanel.returnButton");
    shots("end");
    expectCoins(PURSE - 2 * BET + WINNINGS, PURSE - 2 * BET + WINNINGS);
}

TEST_F(Matches, AChallengeIsRefusedThenWithdrawnThenPlayed)
{
    launch();
    signIn();
    challenge(*ann, *nikos);
    nikos->tapAway("ChallengeFriendPanel.rejectButton");
    ann->waitFor("ChallengeFriendPanel.okButton");
    shots("refused");
    ann->tapAway("ChallengeFriendPanel.okButton");

    challenge(*nikos, *ann);
    shots("challenged");
    nikos->tapAway("DuelStartPanel.closeButton");
    expectCoins(PURSE, PURSE);
    // Ann's panel outlives Niko's withdrawal, so she can still accept; she then gets a notice to
    // dismiss instead of a DuelStartPanel.
    ann->tapFor("ChallengeFriendPanel.acceptButton", "ChallengeFriendPanel.okButton");
    ann->tapAway("ChallengeFriendPanel.okButton");

    challenge(*ann, *nikos);
    nikos->tapFor("ChallengeFriendPanel.acceptButton", "DuelStartPanel");
    waitForTables();
    draw(*ann);
    waitUntilBothSeeTheSame();

    // Closing the window is resigning.
    const Value lastShown = ann->state()["user"];
    // Ann's state is read before this, since a game that has quit takes no more commands.
    EXPECT_TRUE(ann->quit());
    nikos->waitFor("DuelEndPanel.returnButton");
    EXPECT_EQ(agreedAccount(*nikos)["coins"].toInt(), PURSE - BET + WINNINGS);
    EXPECT_EQ(server->booksOf(lastShown["userId"].text())["userData"], lastShown);
}

TEST_F(Matches, ASearchThatFindsNobodyGivesWayToABot)
{
    launch("{}");
    signIn();
    nikos->tapFor("FriendsBar.arrow", "Ann");
    nikos->waitFor("onlineLight");
    searchDuel(*ann);
    ann->waitUntil("a table", [&] { return ann->shows("deck") && !ann->shows("DuelStartPanel"); });
    EXPECT_FALSE(ann->shows("Niko"));
    nikos->waitFor("busyLight");
    shots("dealt");

    resign(*ann);
    ann->tapAway("DuelEndPanel.closeButton");
    nikos->waitFor("onlineLight");
    expectCoins(PURSE - BET, PURSE);

    EXPECT_TRUE(ann->quit());
    nikos->waitFor("offlineLight");
}

TEST_F(Matches, TheyMeetInTheFinalOfATourney)
{
    constexpr int BETS = 3 * 20;
    constexpr int FIRST_PRIZE = 150;
    launch(PEOPLE_ONLY, 6);
    signIn();
    const auto enter = [](RunningGame& player) {
        player.tapFor("greenCastle", "RoomSelector.tourneyButton");
        player.tapFor("RoomSelector.tourneyButton", "TourneyTypePanel");
        player.tapFor("TourneyTypePanel.tourney4Button", "TourneyStartPanel");
        player.waitFor(player.name);
    };

    enter(*ann);
    std::list<Rival> rivals;
    for (const std::string& id : guestIds) {
        Rival& rival = rivals.emplace_back(server->access(), id, server->secretOf(id));
        ann->waitUntil("a rival's login", [&] { return !rival.client.currentZone().empty(); });
        rival.search("greenCastle-tourney4");
        // Waiting for the name on Ann's screen fixes the order of entry: Ann, the six guests one
        // by one, then Niko.
        ann->waitFor(server->booksOf(id)["userData"]["username"].text());
    }
    enter(*nikos);
    shots("gathered");

    // Eight players have entered, so two rounds of halving, 8 to 4 to 2, leave Ann and Niko for
    // the final.
    for (int round = 1; round <= 2; ++round) {
        waitForTables();
        for (RunningGame* player : both()) {
            draw(*player);
            waitForRest(*player);
        }
        // The list isn't thinned between rounds, so a rival who is already out is told to resign
        // again.
        for (Rival& rival : rivals)
            rival.client.sendRequest("resignGame", Value::object());
        // Without this wait, waitForTables could take the table of the round just ended for that
        // of the next.
        for (RunningGame* player : both())
            player->waitUntil("the round's end", [&] { return !player->playing(); });
    }

    waitForTables();
    EXPECT_TRUE(ann->shows("Niko"));
    score(*nikos);
    waitUntilBothSeeTheSame();
    resign(*ann);
    for (RunningGame* player : both())
        player->waitFor("TourneyEndPanel");
    // Niko ends at PURSE - 60 + 150, which is 90 above the purse, and Ann 60 below it.
    expectCoins(PURSE - BETS, PURSE - BETS + FIRST_PRIZE);
    shots("end");
}

} // namespace
} // namespace lunaveil
