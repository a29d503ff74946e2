/*
 * Plays duels against a rival on the game server through a slow proxy, and checks that the game
 * and the server still agree. SetUp gives both players the same fortune, puts the proxy in the
 * line and connects the lobby through it. A test then sits down with startDuel, plays, and
 * compares the game's user with onServer, which reads the account from the server's books.
 */
#include "core/events/ScreenEvent.h"
#include "core/managers/PopUpManager.h"
#include "driver/monkey/Monkey.h"
#include "journeys/RemotePlay.h"
#include "multi/controller/ServerController.h"
#include "multi/model/TutorialsModel.h"
#include "server/store/Store.h"
#include "support/TcpProxy.h"

namespace lunaveil {
namespace {

/// Duels on the game server over a line that takes 150 ms each way, by a player who may enter every saloon.
class DelayedLine : public RemotePlay {
protected:
    void SetUp() override
    {
        startAmongRivals(1);
        // This opens the server's own database file, so accounts can be changed and read without
        // going through the game.
        _books.emplace(folder / "server/server.db");
        const Value fortune = Value::object({{"xpLevel", 30},
                                             {"xpPoints", UserModel::EXPERIENCE_LEVELS.at(30).xp},
                                             {"coins", 1'000'000},
                                             {"cash", 10'000}});
        for (const std::string& id : {Context::userModel().userId(), rivals.front()->id})
            _books->accounts.update(id, [&](Account& account) { readFields(account.user, fortune); });
        // The game loaded its user before the books changed; without this the two sides would
        // differ from the start.
        Context::userModel().loadUserData(onServer().toObject());

        // The proxy takes the real port before PORT is overwritten with the proxy's own. The lobby
        // must connect after that, or it would go round the proxy.
        _line.emplace(ServerController::PORT);
        ServerController::PORT = _line->port();
        Context::gameModel().lobbyConnect();
        wait(1s);
        // The delay starts after the lobby has had a second to connect at full speed.
        _line->setDelay(150ms);
    }

    void startDuel(const std::string& saloon)
    {
        rivals.front()->search(saloon + "-duel");
        TablePlayer::sitDown(saloon + "-duel", false);
        waitUntil("the deal", [&] { return playing(); });
    }

    void leaveTable()
    {
        Context::popUpManager().closeAllPanels();
        Context::dispatch(ScreenEvent(ScreenEvent::CHANGE_SCREEN, {.screenName = "lobbyScreen"}));
        waitForScreen("lobbyScreen");
        wait(1s);
        Context::popUpManager().closeAllPanels();
    }

    UserVO onServer() { return _books->accounts.find(Context::userModel().userId())->user; }

private:
    std::optional<Store> _books;
    std::optional<TcpProxy> _line;
};

TEST_F(DelayedLine, NoMoveOfTheMonkeyIsRefused)
{
    std::map<std::string, int> granted;
    Context::dispatcher().on<ServerEvent>(
        Context::scope(), ServerEvent::SERVER_COMMAND, [&](const ServerEvent& answer) {
            EXPECT_NE(answer.params["success"], false) << answer.command << " in " << Context::gameModel().levelId();
            ++granted[answer.command];
        });
    Monkey monkey(1, {.touches = true, .window = false});
    // One step in six tries a helper first: the joker in a third of those, about 1 step in 18, and
    // the undo button in the rest, about 1 in 9.
    Chance chance(2);

    // Each of these has an obstacle of its own.
    for (const char* saloon : {"greyMines", "elvenWoods", "darkEye", "frozenMountain", "sunTemple"}) {
        startDuel(saloon);
        for (int step = 0; playing(); ++step) {
            // A duel that cannot end fails here instead of running for good.
            ASSERT_LT(step, 5000) << "The game in " << saloon << " never ends";
            // Left to itself the monkey seldom buys a helper.
            if (chance.oneIn(6))
                player().tapNode(chance.oneIn(3) ? "GameScreen.joker" : "GameScreen.undoButton");
            monkey.step(game());
            ASSERT_NE(table()["inStep"], false) << saloon;
        }
        leaveTable();
        // The second spent in leaveTable lets late answers arrive before the two sides are
        // compared.
        EXPECT_EQ(Context::userModel().user().toObject(), onServer().toObject()) << saloon;
    }
    // These counts show that moves and undos really reached the server; a monkey that did nothing
    // would pass all the checks above.
    EXPECT_GT(granted["transferCard"], 50);
    EXPECT_GT(granted["undo"], 0);
}

TEST_F(DelayedLine, TheJokerThatATutorialOffersIsFreeOnBothSides)
{
    TutorialsModel::TUTORIALS_ENABLED = true;
    // SetUp left 10,000 cash in the purse, so a joker that was charged for would show as a smaller
    // sum.
    const int cash = purse().cash;
    startDuel("greenCastle");
    playUntil("the joker", [&] { return table()["main"] == "?"; });
    EXPECT_EQ(purse().cash, cash);
    EXPECT_EQ(onServer().cash, cash);
}

} // namespace
} // namespace lunaveil
