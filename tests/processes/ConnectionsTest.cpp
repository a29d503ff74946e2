#include "processes/TwoPlayers.h"

namespace lunaveil {
namespace {

/// The same duel over lines that are unusual, or that fail.
class Connections : public TwoPlayers {
protected:
    static void cut(RunningGame& player)
    {
        player.socket.cut();
        player.tunnel.cut();
    }

    static void restore(RunningGame& player)
    {
        player.socket.restore();
        player.tunnel.restore();
    }

    static void reconnect(RunningGame& player)
    {
        player.waitFor("LobbyScreen");
        player.tapAway("OfflineAlert.okButton");
        player.waitUntil("the connection", [&] {
            const Value state = player.state();
            return state["connected"] && state["panels"].size() == 0;
        });
    }
};

TEST_F(Connections, OnePlaysThroughTheTunnelAndOneWithADelay)
{
    launch();
    ann->socket.cut();
    nikos->socket.setDelay(150ms);
    signIn();
    searchDuel(*ann);
    searchDuel(*nikos);
    waitForTables();
    EXPECT_GT(ann->tunnel.connections(), 0);

    letAnnWin();
    expectCoins(PURSE - BET + WINNINGS, PURSE - BET);
}

TEST_F(Connections, AMatchOnTheSecondHostHasALineOfItsOwn)
{
    startDuel(R"({"botsMode": {"duel": 0}, "matchHost": "127.0.0.1"})");
    const auto lines = [](RunningGame& player) {
        return player.socket.connections() + player.tunnel.connections() / 2;
    };
    ann->waitUntil("two lines", [&] { return lines(*ann) == 2; });

    letAnnWin();
    ann->tapAway("DuelEndPanel.closeButton");
    nikos->waitFor("DuelEndPanel.returnButton");
    ann->waitUntil("one line", [&] { return lines(*ann) == 1; });
    EXPECT_TRUE(ann->state()["connected"]);
    expectCoins(PURSE - BET + WINNINGS, PURSE - BET);
}

TEST_F(Connections, ACutLineResumesWithNoMoveLostOrRepeated)
{
    startDuel();
    const int deck = ann->table()["deck"].toInt();
    ann->socket.mute();
    draw(*ann);
    draw(*nikos);
    cut(*ann);
    ann->waitFor("ServerErrorAlert");
    restore(*ann);
    ann->waitForNo("ServerErrorAlert");

    waitUntilBothSeeTheSame();
    EXPECT_EQ(ann->table()["deck"].toInt(), deck - 1);
    letAnnWin();
    expectCoins(PURSE - BET + WINNINGS, PURSE - BET);
}

TEST_F(Connections, ALineThatStaysCutLosesTheGame)
{
    startDuel();
    score(*ann);
    cut(*ann);
    ann->waitFor("ServerErrorAlert");
    shots("cut");
    ann->waitFor("OfflineAlert");
    nikos->waitFor("DuelEndPanel.returnButton");
    shots("lost");

    restore(*ann);
    reconnect(*ann);
    expectCoins(PURSE - BET, PURSE - BET + WINNINGS);
}

TEST_F(Connections, AServerKilledInMidGameGivesTheBetsBack)
{
    startDuel();
    score(*ann);
    expectCoins(PURSE - BET, PURSE - BET);
    server->kill();
    server->start();

    for (RunningGame* player : both())
        reconnect(*player);
    expectCoins(PURSE, PURSE);
    shots("refunded");

    // Nor is a cooldown left of that game.
    searchDuel(*ann);
    searchDuel(*nikos);
    waitForTables();
    expectCoins(PURSE - BET, PURSE - BET);
}

} // namespace
} // namespace lunaveil
