/*
 * Tests how a player's connection to the game server lives, breaks, resumes and ends. SessionTest
 * runs a duel over a proxy that can cut, mute or delay the line, once by socket and once by
 * tunnel. TunnelsTest uses up the tunnels of one address, and RawSessionTest writes the frames
 * itself to send what a proper client would not. Time is virtual, so a test sets the limits going
 * with pass() and then looks at what each side has heard.
 */
#include "platform/wire/LoginPassword.h"
#include "platform/wire/NetworkOutage.h"
#include "server/realtime/Tunnels.h"
#include "server/support/TestPlayer.h"
#include "support/TcpProxy.h"

namespace lunaveil {
namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;
using testing::UnorderedElementsAre;

/// Ada plays through a proxy: over a socket, or over the tunnel because nothing listens on her game port.
struct SessionTest : ServerTest, testing::WithParamInterface<bool> {
    SessionTest() { startDuel(ada, bea); }

    // Read from Bea's copy of the room, so it shows what the server has booked even while Ada's
    // own line is down.
    int deckOfAda() const { return bea.variable("players")[0]["deckCardsLeft"].toInt(); }

    const bool tunnelled = GetParam();
    const uint16_t deadPort = 1;
    // Has to stand before ada, whose ports are taken from it, and after the two constants that
    // both of them use.
    TcpProxy proxy{tunnelled ? access.tunnelPort : access.gamePort};
    TestPlayer ada{*this,
                   newGuest(),
                   {.port = tunnelled ? deadPort : proxy.port(), .tunnelPort = tunnelled ? proxy.port() : deadPort}};
    TestPlayer bea{*this, newGuest()};
};

INSTANTIATE_TEST_SUITE_P(, SessionTest, testing::Bool(), [](auto info) { return info.param ? "Tunnel" : "Socket"; });

TEST_P(SessionTest, StaysUpWhileIdleAndSaysGoodbye)
{
    EXPECT_EQ(ada.client.isTunnelled(), tunnelled);
    pass(5min);
    EXPECT_EQ(ada.heard(), "");
    EXPECT_TRUE(ada.move("deck")["success"]);
    ada.client.disconnect();
    pass();
    EXPECT_EQ(bea.last("endDuelGame")["winner"], bea.id);
}

TEST_P(SessionTest, ResumesWithNothingLostOrRepeated)
{
    // The first move arrives but its answer is lost; the second is made while the line is down.
    const Value turnCard = Value::object({{"from", "deck"}, {"to", "main"}});
    ada.client.sendRequest("gameCommand.transferCard", turnCard);
    // Stops as soon as either player sees the deck go from 30 to 29, so the line is cut when the
    // server has the move but Ada's client may not have its answer.
    while (deckOfAda() == 30 && ada.variable("players")[0]["deckCardsLeft"] == 30)
        loop.turn();
    proxy.cut();
    ada.request("gameCommand.transferCard", turnCard);
    bea.client.sendPrivateMessage(ada.id, "Still there?");
    // Stays below the twenty seconds after which a session is lost.
    pass(18s);
    EXPECT_EQ(deckOfAda(), 29);

    proxy.restore();
    pass(2s);
    const std::string heard = ada.heard();
    EXPECT_THAT(heard, HasSubstr("connectionRetry connectionResume"));
    // The names are joined by spaces, so six spaces mean seven events. An event lost or delivered
    // twice would change the count.
    EXPECT_EQ(std::ranges::count(heard, ' '), 6) << heard;
    // Both moves count once: 30 - 2 = 28. Sending the first again as a new move would give 27.
    EXPECT_EQ(deckOfAda(), 28);
    EXPECT_EQ(ada.chat.size(), 1u);
}

TEST_P(SessionTest, TheHeartbeatFindsALineThatHasGoneSilent)
{
    proxy.mute();
    ada.move("deck");
    pass(12s);
    EXPECT_EQ(ada.heard(), "connectionRetry connectionResume roomVariablesUpdate serverCommand");
}

TEST_P(SessionTest, KeepsItsOrderOverASlowLine)
{
    proxy.setDelay(150ms);
    // The moves are 100 ms apart on a line that takes 150 ms, so one sets out before the last has
    // arrived. Ten of them in order leave 30 - 10 = 20 cards.
    for (int move = 0; move < 10; ++move) {
        ada.move("deck");
        pass(100ms);
    }
    pass(1s);
    EXPECT_EQ(ada.variable("players")[0]["deckCardsLeft"], 20);
    EXPECT_THAT(ada.heard(), Not(HasSubstr("connection")));
}

TEST_P(SessionTest, ResumesAfterTheDevicesOwnOutage)
{
    {
        // The outage lasts as long as this object, so the line is back at the end of the block,
        // and the move made meanwhile gets through within the next second.
        const NetworkOutage outage;
        ada.move("deck");
        pass(10s);
        EXPECT_EQ(ada.heard(), "connectionRetry");
        EXPECT_EQ(deckOfAda(), 30);
    }
    pass(1s);
    EXPECT_EQ(deckOfAda(), 29);
}

TEST_P(SessionTest, IsLostAfterTwentySecondsAndHasResigned)
{
    proxy.cut();
    pass(20s);
    // At twenty seconds exactly the client is still trying and the duel is still on. The loss and
    // the resignation come within the second after. Each call of heard() returns what is new since
    // the last one.
    EXPECT_EQ(ada.heard(), "connectionRetry");
    EXPECT_FALSE(bea.last("endDuelGame"));
    pass(1s);
    EXPECT_EQ(ada.heard(), "connectionLost");
    EXPECT_FALSE(ada.client.isConnected());
    EXPECT_THAT(bea.last("endDuelGame"), Has(R"({"endingType": "resignedEnding"})"));
}

using TunnelsTest = ServerTest;

TEST_F(TunnelsTest, AnAddressHoldsOnlyAFewAtATime)
{
    const auto open = [this] { return request({"/tunnel/open", ""}).status; };
    for (size_t tunnel = 0; tunnel < Tunnels::MOST_PER_ADDRESS; ++tunnel)
        EXPECT_EQ(open(), 200);
    EXPECT_EQ(open(), 429);
    const uint16_t deadPort = 1;
    // Nothing listens on the game port and the address has no tunnel left, so neither way in is
    // open.
    TestPlayer refused(*this, newGuest(), {.port = deadPort});
    EXPECT_EQ(refused.heard(), "connection");
    EXPECT_FALSE(refused.client.isConnected());
    // Seen from the server, Bea comes from another address, so the tunnels held by the first do
    // not count against her.
    const TcpProxy elsewhere(access.tunnelPort, "127.0.0.2");
    TestPlayer bea(*this, newGuest(), {.port = deadPort, .tunnelPort = elsewhere.port()});
    EXPECT_EQ(bea.heard(), "connection login");

    // Those that nobody logs in over are soon forgotten.
    pass(14s);
    TestPlayer ada(*this, newGuest(), {.port = deadPort});
    EXPECT_EQ(ada.heard(), "connection login");
    EXPECT_TRUE(ada.client.isTunnelled());
}

/// Speaks frames by hand.
struct RawSessionTest : ServerTest, Link::Receiver {
    RawSessionTest()
    {
        // Lets the loop drive the dialer whenever a test passes time. The scope is declared last
        // and so goes first, while the dialer that the poller uses still exists.
        loop.addPoller(scope, [this] { return dialer.poll() ? Activity::worked : Activity::idle; });
    }

    /// Opens a link, sends the frames, and returns all that comes back.
    std::string exchange(const std::vector<std::string>& frames)
    {
        link = dialer.openSocket("127.0.0.1", access.gamePort);
        link->setReceiver(this);
        for (const std::string& frame : frames)
            link->send(frame);
        pass();
        // Empties the buffer for the next exchange. The link stays open, and what comes over it
        // later gathers in received, where some tests look for it.
        return std::exchange(received, "");
    }

    // The id must be one whose secret has been handed out, or at() throws. The message has seq 1,
    // so it has to be the first after the hello.
    std::string login(const std::string& id) const
    {
        return fmt::format(
            R"({{"ack":0,"seq":1,"messages":[{{"type":"login","name":"{}","password":"{}","secret":"{}"}}]}})", id,
            loginPassword(access.gameKey, id, {}), secrets.at(id));
    }

    void onFrame(std::string_view frame) override { received += frame; }
    void onLinkBroken() override { received += " closed"; }

    const std::string hello = R"({"hello":"","ack":0})";
    Dialer dialer{access.certificate};
    Ref<Link> link;
    std::string received;
    Scope scope;
};

TEST_F(RawSessionTest, BadInputClosesThatConnectionAndNothingElse)
{
    TestPlayer ada(*this, newGuest());
    TestPlayer bea(*this, newGuest());
    startDuel(ada, bea);
    const std::string in = login(newGuest());
    const auto second = [](std::string_view message) {
        return fmt::format(R"({{"ack":0,"seq":2,"messages":[{}]}})", message);
    };
    // One hello and 999 empty acknowledgements, each valid by itself; it is their number that ends
    // the connection.
    std::vector<std::string> flood(1000, R"({"ack":0})");
    flood[0] = hello;

    // Each case gets a connection of its own and ends with the frame that is refused: a login
    // without a hello, an ack of 7 for frames never received, a seq of 2 with no 1 before it, a
    // room id that is a number. An empty reason matches any text, so that case asks just for the
    // closing.
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"not JSON"}, "malformed"},
        {{in}, "malformed"},
        {{R"({"hello":"guessed","ack":0})"}, "expired"},
        {{hello, R"({"ack":7})"}, "malformed"},
        {{hello, second("{}")}, "malformed"},
        {{hello, R"({"ack":0,"seq":1,"messages":[{"type":"leaveRoom"}]})"}, "malformed"},
        {{hello, in, second(R"({"type":"moderatorMessage"})")}, "malformed"},
        {{hello, in, second(R"({"type":"request","command":"searchMatch","params":{"roomId":5}})")}, "malformed"},
        {{hello, std::string(5000, '[')}, "malformed"},
        {{hello, std::string(40'000, ' ') + R"({"ack":0})"}, ""},
        {flood, "flood"},
    };
    for (const auto& [frames, reason] : cases)
        EXPECT_THAT(exchange(frames), AllOf(HasSubstr(reason), EndsWith("closed"))) << frames.back().substr(0, 99);
    EXPECT_TRUE(ada.move("deck")["success"]);
}

TEST_F(RawSessionTest, EndsASessionThatNeverLogsInOrNeverAcknowledges)
{
    exchange({hello});
    // An acknowledgement each second keeps the line busy, so the session ends for want of a login
    // and not for silence.
    for (int second = 0; second < 11; ++second) {
        link->send(R"({"ack":0})");
        pass(1s);
    }
    EXPECT_THAT(received, HasSubstr("noLogin"));

    // The result is dropped, but the call also empties received. The "closed" of the first session
    // would otherwise end the loop below before its first round.
    exchange({hello, login(newGuest())});
    // The ack stays at 0 while each request calls for an answer, so the unacknowledged frames pile
    // up on the server until it gives up.
    for (int seq = 2; seq < 5000 && !received.ends_with("closed"); ++seq) {
        link->send(fmt::format(R"({{"ack":0,"seq":{},"messages":[{}]}})", seq,
                               R"({"type":"request","command":"searchMatch","params":{"roomId":"sixteen"}})"));
        pass(50ms);
    }
    EXPECT_THAT(received.substr(received.size() - 50), HasSubstr("backlog"));
}

TEST_F(RawSessionTest, ARevokedSecretsSessionIsNeitherResumedNorLoggedInAgain)
{
    const Member ada = newMember("Ada");
    const std::string secret = secrets[ada.id];
    const std::string greeting = exchange({hello, login(ada.id)});
    // The frames are strung together in one text. The first ends at the first closing brace, as it
    // holds no nested object, and it names the session.
    const std::string id = json::parse(greeting.substr(0, greeting.find('}') + 1))["session"].text();
    ASSERT_FALSE(id.empty()) << greeting;

    EXPECT_EQ(signOut("", secret), 200);
    pass();
    EXPECT_THAT(received, AllOf(HasSubstr(R"("bye":"revoked")"), EndsWith("closed")));
    EXPECT_THAT(exchange({fmt::format(R"({{"hello":"{}","ack":1}})", id)}), HasSubstr("expired"));
    // signOut() leaves the entry in secrets, so this login sends the revoked secret once more.
    EXPECT_THAT(exchange({hello, login(ada.id)}), HasSubstr("loginRefused"));
}

TEST_F(RawSessionTest, ATunnelTakesOneSendAtATime)
{
    const std::string tunnel = request({"/tunnel/open", ""}).body;
    const Ref<WebLine> lines[] = {dialer.openWebLine("127.0.0.1", access.tunnelPort),
                                  dialer.openWebLine("127.0.0.1", access.tunnelPort)};
    std::vector<int> answers;
    const auto send = [&](WebLine& line, std::string path, std::string frames) {
        line.request({std::move(path), std::move(frames)},
                     [&](int status, const std::string&) { answers.push_back(status); });
    };
    // Both connect first, so that the two sends below arrive together.
    for (const Ref<WebLine>& line : lines)
        send(*line, "/tunnel/poll/unknown", "");
    pass();
    ASSERT_THAT(answers, ElementsAre(410, 410));

    answers.clear();
    send(*lines[0], "/tunnel/send/" + tunnel, hello + '\n');
    send(*lines[1], "/tunnel/send/" + tunnel, hello + '\n');
    pass();
    // Either send may come first, so the order of the answers is left open.
    EXPECT_THAT(answers, UnorderedElementsAre(200, 409));
    // The refusal leaves the tunnel as it was, and the next send, after the answer, is taken.
    answers.clear();
    send(*lines[0], "/tunnel/send/" + tunnel, std::string(R"({"ack":0})") + '\n');
    pass();
    EXPECT_THAT(answers, ElementsAre(200));
    const Answer polled = request({"/tunnel/poll/" + tunnel, ""});
    EXPECT_THAT(polled.body, AllOf(HasSubstr("session"), Not(HasSubstr("bye"))));
}

} // namespace
} // namespace lunaveil
