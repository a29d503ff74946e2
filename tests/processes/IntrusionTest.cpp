#include "platform/base/Json.h"
#include "processes/Intruder.h"
#include "processes/TwoPlayers.h"
#include "server/store/Store.h"
#include "support/TcpProxy.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace lunaveil {
namespace {

constexpr std::string_view DUEL_ROOM = "greenCastle-duel";

/// Ann and Niko play as ever, while Mallory, who has the server's client.json and a name of her own, tries to play,
/// read and spend for them. She learns their ids as any player may: from her friends and her matches.
class Intrusions : public TwoPlayers {
protected:
    void meetMallory()
    {
        intruder.emplace(ServerAccess::read(folder / "server" / "client.json"));
        mallory = intruder->signIn("Mallory", "nobody's fool");
    }

    uint16_t gamePort() const { return intruder->access().gamePort; }

    /// From the friends that her init reply lists.
    std::string friendId(std::string_view name)
    {
        const Value books = intruder->booksOf(mallory);
        for (const Value& account : books["fbData"]["appFriends"].items()) {
            if (account["username"].text() == name)
                return account["userId"].text();
        }
        throw std::runtime_error(fmt::format("Mallory has no friend named {}", name));
    }

    /// Logs her in as herself, and waits for the answer.
    void seatMallory(Intruder::Seat& seat)
    {
        seat.login(mallory.id, mallory.secret);
        ASSERT_EQ(seat.awaitLogin(), "login");
    }

    /// Waits for a match of hers that is ready.
    static Value readyMatch(Intruder::Seat& seat)
    {
        return seat.await([](const Value& message) {
            return message["command"].text() == "matchUpdate" && message["params"]["match"]["isReady"].truthy();
        })["params"]["match"];
    }

    static void startMatch(Intruder::Seat& seat)
    {
        const Value match = readyMatch(seat);
        seat.request("startGame", Value::object({{"matchId", match["id"]}, {"password", match["password"]}}));
    }

    std::optional<Intruder> intruder;
    Intruder::Account mallory;
};

TEST_F(Intrusions, ADoneBehindResignsAndADoneAtOnceStopsThePlayer)
{
    launch();
    signIn();
    meetMallory();
    const std::string annId = friendId("Ann");
    Intruder::Seat herself(*intruder, gamePort());
    ASSERT_NO_FATAL_FAILURE(seatMallory(herself));
    searchDuel(*ann);
    herself.request("searchMatch", Value::object({{"roomId", DUEL_ROOM}}));
    startMatch(herself);
    ann->waitUntil("the deal", [&] { return ann->playing() && ann->state()["panels"].size() == 0; });

    // Ann leads by a card; Mallory declares done.
    score(*ann);
    herself.request("gameCommand.done");
    const Value resigned = herself.awaitResponse("endDuelGame");
    EXPECT_EQ(resigned["endingType"], "resignedNoCardsEnding");
    EXPECT_EQ(resigned["winner"], annId);
    ann->waitFor("DuelEndPanel");

    // In the rematch she declares done at once, and then tries to play on.
    herself.request("askRematch");
    ann->waitFor("Your opponent wants a rematch!");
    ann->tapAway("DuelEndPanel.rematchButton");
    ann->waitUntil("the rematch", [&] { return ann->playing() && ann->state()["panels"].size() == 0; });
    herself.request("gameCommand.done");
    EXPECT_EQ(herself.awaitAnswer("done")["doneUser"], mallory.id);
    herself.request("gameCommand.transferCard", Value::object({{"from", "deck"}, {"to", "main"}}));
    EXPECT_EQ(herself.awaitAnswer("transferCard")["success"], false);
    herself.request("gameCommand.extraJoker");
    EXPECT_EQ(herself.awaitAnswer("extraJoker")["success"], false);
    EXPECT_FALSE(herself.awaitResponse("endDuelGame").isNull());
    ann->waitFor("DuelEndPanel");
    agreedAccount(*ann);
}

TEST_F(Intrusions, SigningOutLeavesTheAccountToItsPassphrase)
{
    launch();
    signIn();
    const Value signedIn = agreedAccount(*ann);
    ann->tapFor("SettingsBar.toggle", "SettingsPanel.backButton");
    ann->tapAway("SettingsPanel.backButton");
    ann->tapFor("SettingsBar.toggle", "SettingsPanel.logOutButton");
    ann->tapAway("SettingsPanel.logOutButton");

    // Her guest went into the account when she signed in, so the device is a new guest.
    Value guest;
    ann->waitUntil("a guest", [&] {
        guest = ann->state()["user"];
        return guest["userId"].text().starts_with("GUEST");
    });
    shots("guest");
    EXPECT_NE(guest["username"], signedIn["username"]);
    EXPECT_NE(guest["coins"], signedIn["coins"]);
    EXPECT_EQ(json::stringify(server->booksOf(signedIn["userId"].text())["userData"]), json::stringify(signedIn));

    // And she comes back to that guest.
    EXPECT_TRUE(ann->quit());
    ann.emplace("Ann", folder / "ann", server->access());
    ann->waitUntil("the guest", [&] { return ann->state()["user"]["userId"] == guest["userId"]; });
    EXPECT_EQ(ann->state()["user"]["coins"], guest["coins"]);
}

} // namespace
} // namespace lunaveil
