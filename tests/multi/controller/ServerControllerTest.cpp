/*
 * Plays the game against a real server, with further accounts acting as rivals over connections of
 * their own. connect() starts the server, makes the rivals' accounts, logs everyone in and begins
 * to keep the latest server event of each type. findDuel() and startMatch() then lead into a game,
 * in that order, because startMatch() takes its match from the last update kept. Tests of outages
 * put a TcpProxy between the game and the server. Several tests end by starting the game again and
 * comparing the account it gets with the one shown before.
 */
#include "multi/controller/ServerController.h"

#include "core/managers/ScreensManager.h"
#include "multi/controller/SetupMap.h"
#include "multi/model/vos/Config.h"
#include "multi/support/MatchTest.h"
#include "platform/device/Device.h"
#include "support/CapturedConsole.h"
#include "support/Rival.h"
#include "support/TcpProxy.h"

namespace lunaveil {
namespace {

/// The game against the real server, with the game's own data.
class ServerControllerTest : public testing::Test {
protected:
    void connect(const Value& serverConfig = {}, size_t rivalsNo = 1)
    {
        game.startServer(serverConfig);
        std::vector<std::pair<std::string, std::string>> others;
        while (others.size() < rivalsNo) {
            // Each rival's account comes from a start of the game with empty storage. Its id and
            // secret are read before quitting, and the storage is removed so that the next start
            // does not find the same account again.
            game.start();
            const std::string& id = Context::userModel().userId();
            others.emplace_back(id, Device::current().secrets().of(id).value_or(""));
            game.quit();
            std::filesystem::remove_all(game.storageFolder());
        }

        game.start();
        SetupMap::FIRST_RUN = false;
        // A deque keeps its elements in place while it grows at the end, so the pointer stays
        // valid. It ends up at the last rival.
        for (const auto& [id, secret] : others)
            rival = &rivals.emplace_back(SetupMap::START_PARAMETERS.server, id, secret);
        game.wait();
        ASSERT_TRUE(model().isLobbyConnected());
        for (const auto type : {ServerEvent::MATCH_UPDATE, ServerEvent::SERVER_COMMAND, ServerEvent::CHAT_MESSAGE})
            Context::dispatcher().on<ServerEvent>(Context::scope(), type,
                                                  [this](const ServerEvent& event) { last[event.type()] = event; });
    }

    void findDuel()
    {
        // No match is at hand yet, so the search stays open until the rival looks for the same
        // room. Calling off the switch to bots keeps a later time-out from replacing the rival who
        // was found.
        EXPECT_FALSE(model().searchMatch(room()));
        rival->search(room().id);
        game.wait();
        model().cancelSwitchToBots();
    }

    void startMatch()
    {
        Context::dispatch(ScreenEvent(ScreenEvent::CHANGE_SCREEN, {.screenName = "gameScreen"}));
        // The newest matchUpdate is the match to start; without one, the map's operator[] would
        // hand over an empty entry.
        model().startGame(MatchVO(last["matchUpdate"].match));
        game.wait();
    }

    void expectTheServersBooksToAgree()
    {
        game.wait();
        // A copy rather than a reference, since comparing the account with itself after the
        // restart would prove nothing.
        const UserVO shown = Context::userModel().user();
        game.start();
        EXPECT_EQ(Context::userModel().user().toObject(), shown.toObject());
    }

    static GameModel& model() { return Context::gameModel(); }
    static const RoomVO& room() { return *Context::lobbyModel().getRoom("greenCastle", "duel"); }
    static const std::string& screen() { return Context::screensManager().currentScreenName(); }

    HeadlessGame game;
    std::deque<Rival> rivals;
    // Points to the last of rivals, and is null in a test that does not call connect().
    Rival* rival = nullptr;
    std::map<std::string, ServerEventFields> last;
};

TEST_F(ServerControllerTest, PlaysADuelAndItsRematchAgainstAPerson)
{
    connect();
    findDuel();
    startMatch();
    ASSERT_TRUE(model().playing());
    EXPECT_FALSE(model().isLocalPlay());
    EXPECT_EQ(model().opponentUserId(), rival->id);

    // The extra "ignored" parameter must not make the server refuse the move.
    model().gameCommand("transferCard", R"({"from": "deck", "to": "main", "ignored": [1]})"_json);
    model().sendChat("hej då");
    game.wait();
    EXPECT_EQ(last["serverCommand"].params["success"], true);
    EXPECT_EQ(model().myTally().deckCardsLeft, std::ssize(model().deck()) - 1);
    EXPECT_EQ(last["chatMessage"].message, "hej då");
    EXPECT_EQ(model().gameSessionsCounter(), 1) << "Further updates of a running game start nothing";

    rival->client.sendRequest("resignGame", R"({"resignReason": ""})"_json);
    game.wait();
    EXPECT_TRUE(std::any_cast<DuelEndPanelInput>(game.lastPopUpInput).isWinner);

    rival->client.sendRequest("askRematch");
    game.wait();
    EXPECT_EQ(model().rematchWish(rival->id), true);
    // With both wishes in, the rematch starts by itself, without another startMatch().
    model().askRematch();
    game.wait();
    ASSERT_TRUE(model().playing());
    model().resignGame("");
    game.wait();

    rival->client.leaveRoom();
    game.wait();
    EXPECT_EQ(model().usersNo(), 1);
    EXPECT_EQ(Context::userModel().totalGames(), 2);
    expectTheServersBooksToAgree();
}

TEST_F(ServerControllerTest, WinsATourneyOfPeopleWhoAllResign)
{
    // The setting of 0 keeps bots out of the tourney. Seven rivals and the player make eight, and
    // each round halves the field, 8 to 4 to 2, hence three rounds.
    connect(R"({"botsMode": {"tourney4": 0}})"_json, 7);
    const RoomVO& tourney = *Context::lobbyModel().getRoom("greenCastle", "tourney4");
    model().searchMatch(tourney);
    for (Rival& each : rivals)
        each.search(tourney.id);
    game.wait();
    startMatch();

    for (int round = 1; round <= 3; ++round) {
        ASSERT_TRUE(game.loop.advanceUntil([] { return model().playing(); }, 60s, 500ms));
        EXPECT_EQ(model().round(), round);
        game.wait();
        // All rivals resign in each round, also those already out, so it does not matter which of
        // them the player has met.
        for (Rival& each : rivals)
            each.client.sendRequest("resignGame", R"({"resignReason": ""})"_json);
        game.wait();
    }
    EXPECT_THAT(game.popUps, testing::ElementsAre("tourneyStartPanel", "tourneyStartPanel", "tourneyEndPanel"));
    EXPECT_EQ(Context::userModel().winnings(), 1);
    expectTheServersBooksToAgree();
}

TEST_F(ServerControllerTest, AMatchOnAnotherHostGetsAConnectionOfItsOwnEachTime)
{
    connect(R"({"matchHost": "localhost"})"_json);
    game.watch(ServerEvent::GAME_CONNECTED);
    for (int duel = 1; duel <= 2; ++duel) {
        findDuel();
        startMatch();
        ASSERT_TRUE(model().playing());
        // The count rises by one with each duel: a connection to the match's host is not kept for
        // the next one.
        EXPECT_EQ(std::ranges::count(game.heard, "gameConnected"), duel);
        model().resignGame("");
        game.wait();
        model().leaveRoom();
        rival->client.leaveRoom();
        game.wait(Seconds(Context::config().DUEL_COOLDOWN));
    }
    EXPECT_TRUE(model().isLobbyConnected());
    expectTheServersBooksToAgree();
}

TEST_F(ServerControllerTest, ASearchThatFindsNobodyGivesWayToBots)
{
    connect();
    model().searchMatch(room());
    // Even 2.9 s after the time-out the search is not yet local, but a rival who arrives from then
    // on is no longer matched.
    game.wait(Seconds(Context::config().SWITCH_TO_BOTS_TIME) + 2900ms);
    EXPECT_FALSE(model().isLocalPlay(&room()));

    rival->search(room().id);
    game.wait(30s);
    startMatch();
    EXPECT_TRUE(model().isLocalPlay());
    EXPECT_THAT(model().opponentUserId(), testing::HasSubstr("BOT"));
}

TEST_F(ServerControllerTest, AnOpponentWhoComesAsTheSearchGivesWayIsNotShown)
{
    connect();
    TcpProxy line(ServerController::PORT);
    ServerController::PORT = line.port();
    model().lobbyConnect();
    game.wait();
    // The delay begins once the game is connected. The rival searches 100 ms before the switch to
    // bots and the news travels 150 ms, so it arrives about 50 ms after the search has given way.
    line.setDelay(150ms);

    model().searchMatch(room());
    game.wait(Seconds(Context::config().SWITCH_TO_BOTS_TIME) - 100ms);
    rival->search(room().id);
    game.wait(2s);
    EXPECT_FALSE(MatchVO(last["matchUpdate"].match).isReady);
}

TEST_F(ServerControllerTest, ARoomWithoutBotsKeepsSearching)
{
    connect(R"({"botsMode": {"duel": 0}})"_json);
    model().searchMatch(room());
    game.wait(60s);
    EXPECT_FALSE(model().isLocalPlay(&room()));
}

TEST_F(ServerControllerTest, AGameAgainstBotsThatBeganBeforeTheLoginShowsAsBusy)
{
    game.start();
    game.signIn("Wren");
    const std::string wren = Context::userModel().userId();
    const std::string wrensSecret = Device::current().secrets().of(wren).value_or("");
    game.quit();
    std::filesystem::remove_all(game.storageFolder());
    game.start();
    game.signIn("Orrin");

    model().lobbyConnect();
    // There is no wait after lobbyConnect(), so the login is not through yet, and the search gets
    // a match at once, against bots.
    EXPECT_TRUE(model().searchMatch(room()));
    game.wait();

    Value statuses;
    rivals.emplace_back(SetupMap::START_PARAMETERS.server, wren, wrensSecret)
        .client.on<RealtimeEvent>(Context::scope(), RealtimeEvent::EXTENSION_RESPONSE,
                                  [&](const RealtimeEvent& event) { statuses = event.params["friendsStatuses"]; });
    game.wait();
    EXPECT_EQ(statuses[Context::userModel().userId()], "friendBusy");
}

TEST_F(ServerControllerTest, ALostConnectionLeadsBackToTheLobbyUnsettled)
{
    connect();
    findDuel();
    startMatch();
    model().testDisconnect();
    game.wait();
    EXPECT_FALSE(model().playing());
    EXPECT_EQ(screen(), "lobbyScreen");
    EXPECT_THAT(game.popUps, testing::ElementsAre("offlineAlert"));
    EXPECT_EQ(Context::userModel().totalGames(), 0);

    model().lobbyConnect();
    game.wait();
    EXPECT_TRUE(model().isLobbyConnected());
}

TEST_F(ServerControllerTest, AGameWonDuringAnOutageIsPaidOnceTheLobbyIsBack)
{
    connect();
    TcpProxy line(ServerController::PORT);
    // Both ports lead through the proxy, so the cut leaves no other way round. The rival connected
    // earlier, directly, and its resignation still reaches the server.
    ServerController::PORT = ServerController::TUNNEL_PORT = line.port();
    model().lobbyConnect();
    game.wait();
    findDuel();
    startMatch();
    line.cut();
    rival->client.sendRequest("resignGame");
    game.wait(30s);
    EXPECT_EQ(Context::userModel().winnings(), 0);

    line.restore();
    model().lobbyConnect();
    game.wait(3s);
    EXPECT_EQ(Context::userModel().winnings(), 1);
    EXPECT_EQ(Context::lobbyModel().duelTime(), 0);
    expectTheServersBooksToAgree();
}

TEST_F(ServerControllerTest, TheAccountFetchedAfterALostGameKeepsWhatItsReplyCannotSay)
{
    connect();
    findDuel();
    startMatch();
    const UserVO shown = Context::userModel().user();
    model().testDisconnect();
    game.wait();

    CapturedConsole console;
    game.editReplies("multi/initGame", [](Value& reply) {
        // Value copies share their content, so setting coins on this copy changes the reply
        // itself.
        Value account = reply["userData"];
        account.set("coins", "lots");
    });
    model().lobbyConnect();
    game.wait(3s);
    EXPECT_THAT(console.lines, testing::Contains(R"(The init reply has no usable "coins")"));
    EXPECT_EQ(Context::userModel().user().toObject(), shown.toObject());
}

TEST_F(ServerControllerTest, TheOfflineAlertsReconnectLeavesARunningGameAlone)
{
    connect();
    findDuel();
    startMatch();
    model().lobbyConnect();
    // The command follows the reconnect without a wait, so it has to get through while that is
    // under way.
    model().gameCommand("transferCard", R"({"from": "deck", "to": "main"})"_json);
    game.wait();
    EXPECT_EQ(last["serverCommand"].params["success"], true);
}

TEST_F(ServerControllerTest, AMatchThatCannotStartDoesNotStrandThePlayer)
{
    connect();
    findDuel();
    last["matchUpdate"].match.set("server", "127.0.0.2");
    startMatch();
    EXPECT_EQ(screen(), "lobbyScreen") << "Nobody listens on the match's host";

    model().testDisconnect();
    game.wait();
    last["matchUpdate"].match.erase("server");
    startMatch();
    EXPECT_EQ(screen(), "lobbyScreen") << "The lobby went down during the count-down";
}

TEST_F(ServerControllerTest, ARefusedLoginCountsAsALostLobby)
{
    connect();
    ServerController::KEY = "not the key";
    model().lobbyConnect();
    game.wait();
    EXPECT_FALSE(model().isLobbyConnected());
    EXPECT_EQ(game.popUps.back(), "offlineAlert");
}

} // namespace
} // namespace lunaveil
