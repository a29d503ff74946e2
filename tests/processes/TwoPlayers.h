#pragma once

#include "platform/base/Loop.h"
#include "processes/RunningGame.h"
#include "processes/RunningServer.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>

namespace lunaveil {

/// The base of tests in which Ann, who reads English, and Niko, who reads Greek, each run the game in a process
/// against a server in a third. Such a test fails if a game has a problem, has a move refused, or doesn't end well.
///
/// Everything runs on the real clock and the deals are random. So a test waits for conditions, never for a time,
/// and leaves many seconds to spare wherever the game itself counts down.
class TwoPlayers : public testing::Test {
protected:
    static constexpr std::string_view PEOPLE_ONLY = R"({"botsMode": {"duel": 0, "tourney4": 0}})";
    /// What both have after signing in, and the first saloon's duel room.
    static constexpr int PURSE = 1000;
    static constexpr int BET = 40;
    static constexpr int WINNINGS = 100;

    void TearDown() override;

    /// Starts the server, on which both are past their tutorials, and both games. Also makes `guests` accounts.
    void launch(std::string_view config = PEOPLE_ONLY, int guests = 0);
    /// Takes both from the start screen into the lobby.
    void signIn();

    void searchDuel(RunningGame& player);
    /// All of the above, until both sit at one table.
    void startDuel(std::string_view config = PEOPLE_ONLY);
    void waitForTables();
    /// Until all that the player has done is answered, and the table shows what the server holds.
    void waitForRest(RunningGame& player);
    void draw(RunningGame& player);
    /// Buys a joker and plays a card on it. One card never ends a game.
    void score(RunningGame& player);
    /// Until each sees the other's deck as it is.
    void waitUntilBothSeeTheSame();
    void resign(RunningGame& player);
    /// Ann scores, Nikos draws and resigns, and both are shown the end of the duel.
    void letAnnWin();

    /// Waits for the account on the device to be the one on the server, and returns it.
    Value agreedAccount(RunningGame& player);
    void expectCoins(int ofAnn, int ofNikos);
    std::array<RunningGame*, 2> both() { return {&*ann, &*nikos}; }
    void shots(std::string_view title);

    Loop loop;
    TempFolder folder;
    std::optional<RunningServer> server;
    std::optional<RunningGame> ann;
    std::optional<RunningGame> nikos;
    std::vector<std::string> guestIds;
};

} // namespace lunaveil
