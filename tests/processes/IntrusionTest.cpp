#include "platform/base/Json.h"
#include "processes/Intruder.h"
#include "processes/TwoPlayers.h"
#include "server/store/Store.h"
#include "support/TcpProxy.h"

#include <arpa/inet.h>
#include <list>
#include <netinet/in.h>
#include <numeric>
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

/// Every way of proving nothing, and the ways of proving that one is someone else.
std::vector<std::pair<std::string, std::string>> falseProofs(const Intruder::Account& own)
{
    return {
        {"no secret", ""}, {"a made-up secret", std::string(Intruder::MADE_UP_SECRET)}, {"her own secret", own.secret}};
}

TEST_F(Intrusions, NobodyLogsInToTheGameServerAsAnother)
{
    startDuel();
    meetMallory();
    const std::string annId = friendId("Ann");
    const std::string nikosId = friendId("Niko");

    // In mid-duel, as Niko in the lobby and as Niko on the line of his match.
    for (const bool skipLobby : {false, true}) {
        for (const auto& [proof, secret] : falseProofs(mallory)) {
            Intruder::Seat seat(*intruder, gamePort());
            seat.login(nikosId, secret, skipLobby);
            EXPECT_EQ(seat.awaitLogin(), "loginRefused") << proof << (skipLobby ? ", skipping the lobby" : "");
        }
    }
    EXPECT_TRUE(nikos->state()["connected"]);
    EXPECT_FALSE(nikos->shows("ServerErrorAlert"));
    letAnnWin();
    expectCoins(PURSE - BET + WINNINGS, PURSE - BET);

    // Ann has gone: as her, nobody searches a duel against Mallory, nor resigns it.
    const Value annShown = agreedAccount(*ann);
    const Value nikosShown = agreedAccount(*nikos);
    EXPECT_TRUE(ann->quit());
    {
        Intruder::Seat herself(*intruder, gamePort());
        ASSERT_NO_FATAL_FAILURE(seatMallory(herself));
        herself.request("searchMatch", Value::object({{"roomId", DUEL_ROOM}}));
        Intruder::Seat asAnn(*intruder, gamePort());
        asAnn.login(annId, Intruder::MADE_UP_SECRET);
        asAnn.request("searchMatch", Value::object({{"roomId", DUEL_ROOM}}));
        asAnn.request("resignGame", Value::object({{"resignReason", ""}}));
        EXPECT_EQ(asAnn.awaitLogin(), "loginRefused");
        const Value metAnn = herself.await(
            [&](const Value& message) {
                return message["command"].text() == "matchUpdate" &&
                       json::stringify(message).find(annId) != std::string::npos;
            },
            3s);
        EXPECT_TRUE(metAnn.isNull()) << json::stringify(metAnn);
        herself.request("cancelMatch", Value::object({{"botGameInProgress", false}}));
    }

    // What each game last showed is what the server holds, also after a restart.
    server->kill();
    server->start();
    EXPECT_EQ(json::stringify(server->booksOf(annId)["userData"]), json::stringify(annShown));
    EXPECT_EQ(json::stringify(server->booksOf(nikosId)["userData"]), json::stringify(nikosShown));
}

TEST_F(Intrusions, AnIdAloneNeitherReadsNorChangesAnAccountOnTheWeb)
{
    launch(PEOPLE_ONLY, 1);
    signIn();
    meetMallory();
    const std::string annId = friendId("Ann");

    // A guest's id, from the match that a search makes of the two of them.
    const std::string guestId = guestIds.front();
    Intruder honest(server->access());
    Intruder::Seat guest(honest, gamePort());
    guest.login(guestId, server->secretOf(guestId));
    guest.request("searchMatch", Value::object({{"roomId", DUEL_ROOM}}));
    Intruder::Seat herself(*intruder, gamePort());
    ASSERT_NO_FATAL_FAILURE(seatMallory(herself));
    herself.request("searchMatch", Value::object({{"roomId", DUEL_ROOM}}));
    const Value match = readyMatch(herself)["users"];
    for (Intruder::Seat* seat : {&guest, &herself})
        seat->request("cancelMatch", Value::object({{"botGameInProgress", false}}));
    ASSERT_EQ(match.size(), 2u);
    const Value& guestSeen = match[0]["userId"].text() == mallory.id ? match[1] : match[0];
    ASSERT_EQ(guestSeen["userId"].text(), guestId);

    const Value annBefore = agreedAccount(*ann);
    const Value guestBefore = server->booksOf(guestId)["userData"];
    const Value spending = json::parse(R"([
        {"endpoint": "removeCoins", "params": {"amount": 100}},
        {"endpoint": "removeCash", "params": {"amount": 5}},
        {"endpoint": "/multi/changeLocale", "params": {"locale": "fr", "country": "fr"}},
        {"endpoint": "setTutorialStep", "params": {"tutorialStep": "tutor_joker"}}])");
    for (const std::string& victim : {annId, guestId}) {
        std::vector<std::pair<std::string, std::string>> proofs = falseProofs(mallory);
        for (auto& [proof, secret] : proofs) {
            // Under the victim's id, with her own token too.
            for (const Value& token : {Value(), Value(mallory.token)}) {
                const std::string how = fmt::format("{} for {}{}", proof, victim, token ? ", with her token" : "");
                const Intruder::Answer books =
                    intruder->call(victim, "multi/initGame", Value::object({{"token", token}}), secret);
                EXPECT_EQ(books.status, 401) << how;
                EXPECT_EQ(books.body.find("coins"), std::string::npos) << how;
                EXPECT_EQ(intruder->call(victim, "processCalls", spending, secret).status, 401) << how;
                EXPECT_EQ(
                    intruder->call(victim, "multi/awardDailyBonus", Value::object({{"token", token}}), secret).status,
                    401)
                    << how;
            }
            // Nor does the victim join her account without the victim's own proof.
            const Value merge = Value::object({{"guestId", victim}, {"guestSecret", secret}, {"token", mallory.token}});
            EXPECT_NE(intruder->call(mallory.id, "multi/mergeGuestToFb", merge, mallory.secret).status, 200)
                << proof << " for " << victim;
        }
    }

    EXPECT_EQ(json::stringify(server->booksOf(guestId)["userData"]), json::stringify(guestBefore));
    EXPECT_EQ(json::stringify(agreedAccount(*ann)), json::stringify(annBefore));
    const Value annShown = ann->state()["user"];
    EXPECT_TRUE(ann->quit());
    server->kill();
    server->start();
    EXPECT_EQ(json::stringify(server->booksOf(annId)["userData"]), json::stringify(annShown));
}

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

/// Keeps `width` requests under way, each on a line of its own, until `total` have been answered or it is destroyed.
class Flood {
public:
    Flood(Intruder& from, int width, int total, std::function<WebLine::Request()> make)
        : _from(from), _total(total), _make(std::move(make)), _lines(static_cast<size_t>(width))
    {
        for (size_t i = 0; i < _lines.size(); ++i)
            send(i);
    }

    ~Flood()
    {
        for (const Ref<WebLine>& line : _lines) {
            if (line)
                line->close();
        }
    }

    int sent() const { return _sent; }
    /// Sent and not yet answered.
    int waiting() const { return _sent - _answered; }
    int answeredWith(int status) const { return _statuses.contains(status) ? _statuses.at(status) : 0; }

private:
    /// On the same line while it lasts, else on a new one a little later.
    void send(size_t i, bool anew = true)
    {
        if (_sent >= _total)
            return;
        ++_sent;
        if (anew) {
            if (_lines[i])
                _lines[i]->close();
            _lines[i] = _from.openLine();
        }
        _lines[i]->request(_make(), [this, i](int status, const std::string&) {
            ++_answered;
            ++_statuses[status];
            _scope.after(status == 0 ? 50ms : 0ms, [this, i, status] { send(i, status == 0); });
        });
    }

    Intruder& _from;
    int _total;
    int _sent = 0;
    int _answered = 0;
    std::map<int, int> _statuses;
    std::function<WebLine::Request()> _make;
    std::vector<Ref<WebLine>> _lines;
    Scope _scope;
};

/// Connections that say nothing, from one address.
struct IdleSockets {
    IdleSockets(std::string_view from, std::initializer_list<uint16_t> ports, int each)
    {
        for (const uint16_t port : ports) {
            for (int i = 0; i < each; ++i) {
                const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
                const sockaddr_in source{AF_INET, 0, {inet_addr(std::string(from).c_str())}};
                const sockaddr_in target{AF_INET, htons(port), {htonl(INADDR_LOOPBACK)}};
                bind(socket, reinterpret_cast<const sockaddr*>(&source), sizeof source);
                connect(socket, reinterpret_cast<const sockaddr*>(&target), sizeof target);
                sockets.push_back(socket);
            }
        }
    }
    ~IdleSockets()
    {
        for (const int socket : sockets)
            close(socket);
    }

    std::vector<int> sockets;
};

TEST_F(Intrusions, OneAddressCannotCrowdOutTheOthers)
{
    launch();
    meetMallory();
    const std::string annId = friendId("Ann");
    const Value malloryBefore = intruder->booksOf(mallory)["userData"];

    // From here on she comes from an address of her own.
    const TcpProxy address(server->access().tunnelPort, "127.0.0.3");
    ServerAccess access = intruder->access();
    access.tunnelPort = address.port();
    Intruder flooder(access);

    // A batch is taken whole or not at all.
    for (const int calls : {201, 30'000}) {
        Value spending = Value::list();
        for (int i = 0; i < calls; ++i)
            spending.push(Value::object({{"endpoint", "removeCoins"}, {"params", Value::object({{"amount", 1}})}}));
        EXPECT_EQ(flooder.call(mallory.id, "processCalls", spending, mallory.secret).status, 413) << calls;
    }
    EXPECT_EQ(intruder->booksOf(mallory)["userData"], malloryBefore);

    int guests = 0;
    for (int i = 0; i < 40; ++i)
        guests += flooder.call("unidentified", "multi/initGame", Value::object({{"token", nullptr}})).status == 200;
    EXPECT_LT(guests, 40);

    const IdleSockets idle("127.0.0.3", {server->access().tunnelPort, server->access().gamePort}, 550);
    int names = 0;
    const Flood signIns(flooder, 12, 100'000, [&] {
        return flooder.form("signIn", {{"name", fmt::format("Flood{}", ++names)}, {"passphrase", "a long passphrase"}});
    });
    const Flood tunnels(flooder, 4, 20'000, [] { return WebLine::Request{"/tunnel/open", ""}; });

    // Meanwhile Ann and Niko sign in, and are answered as ever.
    const Micros start = loop.now();
    signIn();
    const Seconds signingIn = loop.now() - start;
    EXPECT_LT(signingIn, 20s);
    const Micros asked = loop.now();
    server->booksOf(annId);
    const Seconds reading = loop.now() - asked;
    EXPECT_LT(reading, 2s);
    searchDuel(*ann);
    searchDuel(*nikos);
    waitForTables();
    fmt::print(
        "While she asked for {} sign-ins and {} tunnels, both signed in in {:.1f} s, and an init took {:.3f} s\n",
        signIns.sent(), tunnels.sent(), signingIn.count(), reading.count());
}

/// A server and Mallory, without games.
struct AgainstTheServer : testing::Test {
    Loop loop;
    TempFolder folder;
};

TEST_F(AgainstTheServer, AGuestFromBeforeSecretsIsClaimedByNobodyWhoKnowsItsId)
{
    RunningServer server(folder.path(), "{}");
    server.kill();
    const std::string guestId = Store(server.databaseFile()).accounts.createGuest({500, 20}).user.userId;
    server.start();
    Intruder intruder(ServerAccess::read(folder / "client.json"));
    for (const std::string_view secret : {std::string_view(), Intruder::MADE_UP_SECRET}) {
        const Intruder::Answer books =
            intruder.call(guestId, "multi/initGame", Value::object({{"token", nullptr}}), secret);
        EXPECT_EQ(books.status, 401) << json::stringify(books.json["userData"]["userId"]) << " "
                                     << books.json.has("secret") << " of " << guestId;
        Intruder::Seat seat(intruder, intruder.access().gamePort);
        seat.login(guestId, secret);
        EXPECT_EQ(seat.awaitLogin(), "loginRefused");
    }
}

/// Whether the server still holds the other end.
bool isOpen(int socket)
{
    char byte;
    return recv(socket, &byte, 1, MSG_DONTWAIT) == -1 && errno == EAGAIN;
}

TEST_F(AgainstTheServer, FortyAddressesFillEveryTotalAndANewOneStillGetsIn)
{
    // As under `ulimit -n 1024`: 768 connections in all, 256 tunnels, and 8 passphrases checked at once.
    RunningServer server(folder.path(), "{}", 1024);
    const ServerAccess& access = server.access();
    constexpr int ADDRESSES = 40;
    std::list<IdleSockets> idle;
    std::list<TcpProxy> proxies;
    std::list<Intruder> intruders;
    std::list<Flood> signIns;
    std::list<Flood> tunnels;
    const auto addressOf = [](int i) { return fmt::format("127.0.4.{}", i + 1); };
    for (int i = 0; i < ADDRESSES; ++i) {
        ServerAccess via = access;
        via.tunnelPort = proxies.emplace_back(access.tunnelPort, addressOf(i)).port();
        // Each signs in to a name of its own, again and again, which no lock stops.
        intruders.emplace_back(via).signIn(fmt::format("Crowd {}", i), "a long passphrase");
    }
    auto intruder = intruders.begin();
    for (int i = 0; i < ADDRESSES; ++i, ++intruder) {
        signIns.emplace_back(*intruder, 6, 100'000, [&from = *intruder, name = fmt::format("Crowd {}", i)] {
            return from.form("signIn", {{"name", name}, {"passphrase", "a long passphrase"}});
        });
        tunnels.emplace_back(*intruder, 2, 100'000, [] { return WebLine::Request{"/tunnel/open", ""}; });
    }
    const auto sum = [](const std::list<Flood>& floods, const std::function<int(const Flood&)>& count) {
        return std::accumulate(floods.begin(), floods.end(), 0,
                               [&](int total, const Flood& flood) { return total + count(flood); });
    };
    const auto opened = [&] { return sum(tunnels, [](const Flood& flood) { return flood.answeredWith(200); }); };
    // A busy machine takes a while to shake hands with all of the crowd: the tunnels fill before the idle sockets come.
    for (int second = 0; second < 30 && opened() < 256; ++second)
        loop.advance(1s);
    for (int i = 0; i < ADDRESSES; ++i)
        idle.emplace_back(addressOf(i), std::initializer_list<uint16_t>{access.tunnelPort, access.gamePort}, 10);
    loop.advance(2s);
    size_t held = 0;
    for (const IdleSockets& sockets : idle)
        held += static_cast<size_t>(std::ranges::count_if(sockets.sockets, isOpen));
    for (const TcpProxy& proxy : proxies)
        held += proxy.connections();

    // Besides the connections, every tunnel has been opened, and more sign-ins wait than are checked and queued.
    const int tunnelsOpened = opened();
    const int signInsWaiting = sum(signIns, std::mem_fn(&Flood::waiting));

    // From an address of its own, a player connects, opens a tunnel, signs in and logs in to the game server, each
    // within a bound that only a server which keeps her out would pass. Under a flood on a busy machine the first
    // answer may wait for the server to work through what the crowd sent before it.
    constexpr Seconds BOUND = 45s;
    Intruder newcomer(access);
    const auto send = [&](WebLine::Request request) { return newcomer.sendTogether({std::move(request)}, BOUND)[0]; };
    const Micros start = loop.now();
    const Intruder::Answer guest =
        send(newcomer.envelope("unidentified", "multi/initGame", Value::object({{"token", nullptr}})));
    ASSERT_EQ(guest.status, 200) << guest.body;
    const Seconds connecting = loop.now() - start;
    EXPECT_EQ(send({"/tunnel/open", ""}).status, 200);
    const Seconds tunnelling = loop.now() - start;
    const Intruder::Answer signedIn =
        send(newcomer.form("signIn", {{"name", "Newcomer"}, {"passphrase", "a long passphrase"}}));
    EXPECT_TRUE(signedIn.json["token"].isText()) << signedIn.body;
    const Seconds signingIn = loop.now() - start;
    Intruder::Seat seat(newcomer, access.gamePort);
    seat.login(guest.json["userData"]["userId"].text(), guest.json["secret"].text());
    EXPECT_EQ(seat.awaitLogin(BOUND), "login");
    const auto sent = [&](const std::list<Flood>& floods) { return sum(floods, std::mem_fn(&Flood::sent)); };
    fmt::print("With {} connections held, and {} sign-ins and {} tunnels asked for, the newcomer had a guest "
               "after {:.1f} s, a tunnel after {:.1f} s, a sign-in after {:.1f} s and a seat after {:.1f} s\n",
               held, sent(signIns), sent(tunnels), connecting.count(), tunnelling.count(), signingIn.count(),
               Seconds(loop.now() - start).count());
    EXPECT_GT(held, 700u);
    EXPECT_GE(tunnelsOpened, 256);
    EXPECT_GT(signInsWaiting, 64 + 8);
}

/// Her own accounts, which she may prove, earn no more than games could pay them.
TEST_F(AgainstTheServer, PrizesWithoutAGameAndGuestsMergedByTheDozen)
{
    RunningServer server(folder.path(), "{}");
    Intruder intruder(ServerAccess::read(folder / "client.json"));
    const Intruder::Account mallory = intruder.signIn("Mallory", "nobody's fool");
    const Value before = intruder.booksOf(mallory)["userData"];

    Value prizes = Value::list();
    for (int i = 0; i < 200; ++i)
        prizes.push(Value::object({{"endpoint", "multi/awardPrize"}, {"params", Value::object({{"amount", 1000}})}}));
    const Intruder::Answer paid = intruder.call(mallory.id, "processCalls", prizes, mallory.secret);
    EXPECT_EQ(intruder.booksOf(mallory)["userData"]["coins"], before["coins"]) << "answered " << paid.status;

    // Each guest comes from an address of its own, and claims its daily bonus before it joins her. The first brings
    // its purse and its bonus, and the others nothing, since none of them has won a game.
    constexpr int GUESTS = 40;
    Value afterFirst;
    for (int i = 0; i < GUESTS; ++i) {
        const TcpProxy address(server.access().tunnelPort, fmt::format("127.0.0.{}", 10 + i));
        ServerAccess access = intruder.access();
        access.tunnelPort = address.port();
        Intruder elsewhere(access);
        const Intruder::Account guest = elsewhere.newGuest();
        EXPECT_EQ(
            elsewhere.call(guest.id, "multi/awardDailyBonus", Value::object({{"token", nullptr}}), guest.secret).status,
            200);
        const Value merge =
            Value::object({{"guestId", guest.id}, {"guestSecret", guest.secret}, {"token", mallory.token}});
        const Intruder::Answer merged = intruder.call(mallory.id, "multi/mergeGuestToFb", merge, mallory.secret);
        ASSERT_EQ(merged.status, 200) << merged.body;
        if (i == 0)
            afterFirst = intruder.booksOf(mallory)["userData"];
    }
    const Value after = intruder.booksOf(mallory)["userData"];
    EXPECT_EQ(after["coins"], afterFirst["coins"]);
    EXPECT_EQ(after["cash"], afterFirst["cash"]);
}

} // namespace
} // namespace lunaveil
