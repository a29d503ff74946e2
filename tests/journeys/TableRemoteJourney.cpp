#include "journeys/TablePlay.h"
#include "platform/net/RealtimeClient.h"
#include "platform/wire/LoginPassword.h"
#include "server/CompanionServer.h"

#include <gmock/gmock.h>

namespace lunaveil {
namespace {

using testing::ElementsAre;

constexpr std::string_view ROOM = "greenCastle-duel";

/// A duel on the game server, against another guest who has no table and only sends what a test tells it to.
class RemoteDuel : public TablePlay {
protected:
    void SetUp() override
    {
        options.connect = folder / "server/client.json";
        start();
        const std::string rivalId = Context::userModel().userId();
        options.dataFolder = folder / "second";
        TablePlay::SetUp();

        seatRival(rivalId);
        wait(1s);
        TablePlayer::sitDown(ROOM, false);
        waitForTable();
        ASSERT_FALSE(Context::gameModel().isLocalPlay());
    }

    void seatRival(const std::string& id)
    {
        const ServerAccess access = server.access();
        const Value login = Value::object({{"userId", id}});
        rival.on(scope, RealtimeEvent::CONNECTION,
                 [=, this] { rival.login(id, loginPassword(access.gameKey, id, login), "", login); });
        rival.on(scope, RealtimeEvent::LOGIN, [this] {
            rival.sendRequest("searchMatch", Value::object({{"roomId", ROOM}}));
        });
        rival.on<RealtimeEvent>(scope, RealtimeEvent::EXTENSION_RESPONSE, [this](const RealtimeEvent& event) {
            if (const Value& match = event.params["match"]; match["isReady"]) {
                rival.sendRequest(
                    "startGame",
                    Value::object({{"matchId", match["id"]}, {"roomId", ROOM}, {"password", match["password"]}}));
            }
        });
        rival.connect(
            {.host = "127.0.0.1", .port = access.gamePort, .zone = "Solitaire", .certificate = access.certificate});
    }

    CompanionServer server{{.dataFolder = folder / "server"}};
    RealtimeClient rival;
    Scope scope;
};

TEST_F(RemoteDuel, TheTableChargesEachHelperOnceAndTheServersBooksAgree)
{
    const Price start = purse();
    for (int undo = 0; undo < 2; ++undo) {
        touch("deck");
        touch("GameScreen.undoButton");
    }
    touch("GameScreen.joker");
    for (int purchase = 0; purchase < 2; ++purchase) {
        drawAll();
        touch("GameScreen.extraCardsButton");
        EXPECT_EQ(table()["deck"].toInt(), 5);
    }
    EXPECT_EQ(purse(), (Price{start.coins - 20 - 60, start.cash - 2 - 3}));

    rival.sendRequest("gameCommand.transferCard", Value::object({{"from", "deck"}, {"to", "main"}}));
    wait(1s);
    EXPECT_EQ(textOf("GameScreen.txtOpponentDeckCounter"), std::to_string(Context::gameModel().deck().size() - 1));
    playToTheEnd();
    EXPECT_TRUE(won());
    wait(20s);

    const Price shown = purse();
    startAsRegular();
    EXPECT_EQ(purse(), shown);
}

TEST_F(RemoteDuel, AHelperBeyondThePurseIsNotAskedFor)
{
    Context::userModel().updateUserData(Value::object({{"cash", 1}}));
    touch("GameScreen.joker");
    EXPECT_THAT(panels(), ElementsAre("NoCurrencyAlert"));
    EXPECT_EQ(Context::gameModel().myTally().multiplier, 0);
}

} // namespace
} // namespace lunaveil
