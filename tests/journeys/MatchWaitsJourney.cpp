#include "core/managers/PopUpManager.h"
#include "driver/game/Fixtures.h"
#include "journeys/HeldAnswers.h"
#include "journeys/MessageTap.h"
#include "journeys/RemotePlay.h"
#include "multi/controller/AutoPopController.h"
#include "multi/controller/CallsMap.h"
#include "multi/controller/ServerController.h"
#include "multi/events/OpenPanelEvent.h"
#include "multi/events/PanelInputs.h"
#include "multi/model/vos/Config.h"
#include "platform/display/TextField.h"
#include "platform/wire/Protocol.h"
#include "server/store/Store.h"
#include "support/CapturedConsole.h"

namespace lunaveil {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

/// A duel against a person, on a server whose messages to the game pass through a tap, so that a test can hold
/// back the table or the news of it: whatever goes missing, no wait for a game lasts for good.
class MatchWaits : public RemotePlay {
protected:
    void SetUp() override
    {
        startAmongRivals(1);
        messages.emplace(folder / "server", ServerController::PORT);
        ServerController::PORT = messages->port();
        Context::gameModel().lobbyConnect();
        wait(2s);
        fixtures::skipIntroductions();
        AutoPopController::AUTO_POP = Value::object();
        tap("StartScreen.guestButton");
        waitForScreen("lobbyScreen");
        wait(2s);
        ASSERT_TRUE(Context::gameModel().isLobbyConnected());
    }

    Rival& rival() { return *rivals.front(); }

    /// The rival searches a duel in Green Castle, and the player opens the duel start panel there.
    void searchWithRival()
    {
        rival().search("greenCastle-duel");
        wait(1s);
        Context::dispatch(
            OpenPanelEvent(OpenPanelEvent::DUEL_START_PANEL, {.initObj = DuelStartPanelInput{"greenCastle"}}));
    }

    /// Through the duel start panel, as the lobby opens it, until the game screen has asked for the game.
    void meetRival()
    {
        searchWithRival();
        waitForScreen("gameScreen", 15s);
        wait(1s);
        ASSERT_FALSE(Context::gameModel().isLocalPlay());
    }

    /// Up to the start panel's count-down, with the match ready on the game server and its game not yet asked for.
    void findRival()
    {
        searchWithRival();
        waitFor("The duel is about to begin!", 5s);
        ASSERT_EQ(screen(), "lobbyScreen");
    }

    /// The game's end of the duel never stands on the player's side.
    void hideTheTable()
    {
        messages->edit = [](Value& message) {
            if (message["type"] == "roomJoined" || message["type"] == "roomVariables")
                message = Value();
        };
    }

    void expectTheLobbyWithNotice()
    {
        waitForScreen("lobbyScreen");
        waitForPanel("ServerErrorAlert");
        EXPECT_TRUE(shows("The game could not begin. Your coins are as the server keeps them."));
        EXPECT_FALSE(playing());
        tap("ServerErrorAlert.okButton");
        wait(2s);
        EXPECT_THAT(panels(), IsEmpty());
    }

    void expectTheServersBooksToAgree()
    {
        wait(5s);
        const Price shown = purse();
        startAsRegular();
        EXPECT_EQ(purse(), shown);
    }

    /// The player loses the duel and asks for a rematch at once, after `first` has happened.
    void askForRematch(const std::function<void()>& first = {})
    {
        meetRival();
        waitForTable();
        Context::gameModel().resignGame("");
        waitForPanel("DuelEndPanel");
        if (first)
            first();
        tap("DuelEndPanel.rematchButton");
    }

    TextField& endedNotice()
    {
        for (const Ref<Panel>& panel : Context::popUpManager().panels()) {
            if (const auto text =
                    std::dynamic_pointer_cast<TextField>(panel->getChildByName("DuelEndPanel.txtRematchEnded")))
                return *text;
        }
        throw std::runtime_error("No notice of the rematch's end");
    }

    /// Takes the account's coins on the game server, behind the back of its device, until `refill`.
    void drain(const std::string& userId)
    {
        Store(folder / "server/server.db").accounts.update(userId, [&](Account& account) {
            _drained.emplace(userId, std::exchange(account.user.coins, 0));
        });
    }

    void refill()
    {
        for (const auto& [userId, coins] : std::exchange(_drained, {}))
            Store(folder / "server/server.db").accounts.update(userId, [&](Account& account) {
                account.user.coins = coins;
            });
    }

    /// How long the game server keeps a rematch open after the end of a game.
    static Seconds rematchOffer()
    {
        return protocol::REMATCH_LONGEST_ENDING + Seconds(Context::config().REMATCH_TIME) + protocol::REMATCH_SKIP_TIME;
    }

    CapturedConsole console;
    std::optional<MessageTap> messages;

private:
    std::map<std::string, int32_t> _drained;
};

TEST_F(MatchWaits, AGameThatEndsBeforeItsTableStandsLeavesTheWaitAtOnce)
{
    hideTheTable();
    meetRival();
    EXPECT_THAT(panels(), ElementsAre("DuelStartPanel"));
    rival().client.sendRequest("resignGame", Value::object({{"resignReason", ""}}));
    wait(2s);
    EXPECT_THAT(console.lines, Contains(HasSubstr(R"("endDuelGame" came with no game at the table)")));
    expectTheLobbyWithNotice();
    messages->edit = {};
    expectTheServersBooksToAgree();
}

TEST_F(MatchWaits, NewsThatTheMatchIsOverEndsTheCountDownAtOnce)
{
    const struct {
        std::string_view news;
        std::function<void()> send;
    } cases[] = {
        {"an end of its game",
         [this] {
             messages->say(
                 Value::object({{"type", "response"}, {"command", "endDuelGame"}, {"params", Value::object()}}));
         }},
        {"the rival gone", [this] { rival().client.sendRequest("cancelMatch", Value::object()); }},
    };
    for (const auto& [news, send] : cases) {
        SCOPED_TRACE(news);
        findRival();
        send();
        wait(1s);
        EXPECT_THAT(panels(), Contains("ServerErrorAlert"));
        expectTheLobbyWithNotice();
        rival().client.sendRequest("cancelMatch", Value::object());
        wait(1s);
    }
    expectTheServersBooksToAgree();
}

TEST_F(MatchWaits, ARematchThatNeverBeginsEndsInTheLobby)
{
    meetRival();
    waitForTable();
    Context::gameModel().resignGame("");
    waitForPanel("DuelEndPanel");
    // The rival says nothing, and whatever the server says of the offer's end does not reach the player.
    messages->edit = [](Value& message) {
        if (message["type"] != "response" || message["command"] != "serverCommand")
            message = Value();
    };
    tap("DuelEndPanel.rematchButton");
    wait(rematchOffer() + 6s);
    expectTheLobbyWithNotice();
    messages->edit = {};
    expectTheServersBooksToAgree();
}

TEST_F(MatchWaits, AGameThatNeverBeginsForThePlayerIsGivenUpAfterAWhile)
{
    // As when another session of the same account has taken the seat: the game runs, but not here.
    hideTheTable();
    meetRival();
    wait(25s);
    EXPECT_EQ(screen(), "gameScreen") << "The server still has time to begin it or call it off";
    wait(10s);
    expectTheLobbyWithNotice();
    messages->edit = {};
    expectTheServersBooksToAgree();
}

// The account is fetched after such a game. A chest that is opened before it comes may or may not be in it, and the
// lobby must show what the server booked all the same.
TEST_F(MatchWaits, AChestOpenedWhileTheAccountIsFetchedIsShownAsBooked)
{
    hideTheTable();
    meetRival();
    HeldAnswers line(HttpClient::current(), CallsMap::ENDPOINTS_MAP.at("multi/initGame"));
    wait(protocol::GAME_START_PATIENCE);
    expectTheLobbyWithNotice();
    ASSERT_TRUE(line.holds());
    const Price before = purse();
    tap("LobbyScreen.dailyBonusButton");
    waitFor("LobbyScreen.txtCoinsBonus");
    line.release();
    wait(5s);
    EXPECT_EQ(purse(), Store(folder / "server/server.db").accounts.find(Context::userModel().userId())->user.balance());
    EXPECT_GT(purse().cash, before.cash) << "The chest paid nothing";
}

TEST_F(MatchWaits, AGameGivenUpStaysGivenUpAndTheNextOneBegins)
{
    // The room is joined, but the start of its game never comes through.
    messages->edit = [](Value& message) {
        if (message["type"] == "roomVariables")
            message = Value();
    };
    meetRival();
    wait(35s);
    expectTheLobbyWithNotice();

    // Late news of that game must not pass for a game under way, which would keep the next one from beginning.
    messages->edit = {};
    messages->say(Value::object(
        {{"type", "roomVariables"}, {"variables", Value::object({{"status", "playing"}, {"round", 1}})}}));
    wait(1s);
    EXPECT_FALSE(playing());

    rival().client.leaveRoom();
    meetRival();
    waitForTable();
    EXPECT_TRUE(playing());
    EXPECT_THAT(panels(), IsEmpty());
}

TEST_F(MatchWaits, ARivalWhoTakesUpTheRematchLateStillPlaysIt)
{
    // As a winner does whose device throws away many cards before it offers the rematch.
    std::vector<std::string> sent;
    messages->heard = [&](const Value& message) {
        sent.push_back(message["type"] == "request" ? message["command"].text() : message["type"].text());
    };
    askForRematch();
    wait(rematchOffer() - 8s);
    EXPECT_THAT(panels(), ElementsAre("DuelEndPanel"));
    EXPECT_EQ(textOf("DuelEndPanel.txtRematchStatus"), "Waiting for your opponent…");
    EXPECT_FALSE(shows("DuelEndPanel.returnButton")) << "The panel says the offer is over while the game waits";
    shot("rematchStillAwaited");
    EXPECT_THAT(sent, Contains("askRematch"));
    EXPECT_THAT(sent, testing::Not(Contains("leaveRoom")));
    rival().client.sendRequest("askRematch", Value::object());
    waitUntil("the rematch", [&] { return playing(); });
    EXPECT_THAT(panels(), IsEmpty());
}

TEST_F(MatchWaits, ARematchThatFallsThroughSaysWhyAndBlamesNoConnection)
{
    // In both window shapes, where the buttons lie differently.
    const struct {
        std::string_view what;
        std::function<void()> first, end;
        std::string_view said;
        int lines;
        PixelSize size;
    } cases[] = {
        {"the rival leaves",
         {},
         [this] { rival().client.leaveRoom(); },
         "Your opponent has left the table.",
         1,
         {1024, 768}},
        {"the offer runs out", {}, [] {}, "Your opponent did not take up the rematch.", 2, {1280, 720}},
        {"the player can no longer pay",
         [this] { drain(Context::userModel().userId()); },
         [] {},
         "You no longer have enough for the bet.",
         2,
         {1024, 768}},
        {"the rival who asked can no longer pay",
         [this] {
             rival().client.sendRequest("askRematch", Value::object());
             wait(1s);
             drain(rival().id);
         },
         [] {},
         "Your opponent no longer has enough for the bet.",
         2,
         {1280, 720}},
    };
    for (const auto& [what, first, end, said, lines, size] : cases) {
        SCOPED_TRACE(what);
        driver().resize(size);
        std::vector<std::string> sent;
        messages->heard = [&](const Value& message) {
            if (message["type"] == "request")
                sent.push_back(message["command"].text());
        };
        askForRematch(first);
        const Point rematchAt = waitFor("DuelEndPanel.rematchButton").bounds.center();
        // The request goes out once the cooldown's skip has been paid.
        wait(3s);
        end();
        wait(rematchOffer() + 10s);
        shot(fmt::format("rematchEnded-{}-{}x{}", what, size.width, size.height));
        EXPECT_THAT(panels(), ElementsAre("DuelEndPanel"));
        EXPECT_EQ(textOf("DuelEndPanel.txtRematchEnded"), said);
        EXPECT_EQ(endedNotice().numLines(), lines) << "The notice leaves a word alone on a line";
        EXPECT_FALSE(shows("DuelEndPanel.rematchButton"));
        // A tap meant for the rematch, as the offer ends, stays at the table.
        driver().tap(rematchAt);
        wait(1s);
        EXPECT_THAT(panels(), ElementsAre("DuelEndPanel"));
        EXPECT_THAT(sent, testing::Not(Contains("leaveRoom")));

        refill();
        tap("DuelEndPanel.returnButton");
        waitForScreen("lobbyScreen");
        wait(2s);
        EXPECT_THAT(panels(), IsEmpty());
        messages->heard = {};
        rival().client.leaveRoom();
        wait(1s);
    }
    expectTheServersBooksToAgree();
}

} // namespace
} // namespace lunaveil
