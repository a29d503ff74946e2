/*
 * Runs a companion server through the shared ServerTest fixture and checks it from outside, by
 * HTTP requests, raw sockets, sign-in lines and a game client. The tests work on the fixture's
 * options, access and folders: they change a setting or a file, call restart() so that it takes
 * effect, and then look at what the server answers. A restart also renews access, so ports and
 * certificate are read from it afterwards. Where the server must refuse to start, restart()
 * throws, and the text of the exception is what gets checked. The limits per address are tried
 * with a second loopback address that stands for another caller.
 */
#include "server/support/TestPlayer.h"
#include "support/SmallAssets.h"
#include "support/TcpProxy.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace lunaveil {
namespace {

using CompanionServerTest = ServerTest;
using testing::HasSubstr;
using testing::ThrowsMessage;

/// A connection that says nothing, from an address of the loopback network.
int silentConnection(uint16_t port, const char* from = "127.0.0.1")
{
    // The source port is 0, so the system picks a free one. Linux accepts the whole loopback
    // network as local, so `from` lets one machine appear as several callers to a limit that
    // counts by address.
    const int silent = socket(AF_INET, SOCK_STREAM, 0);
    const sockaddr_in source{AF_INET, 0, {inet_addr(from)}};
    const sockaddr_in target{AF_INET, htons(port), {htonl(INADDR_LOOPBACK)}};
    EXPECT_EQ(bind(silent, reinterpret_cast<const sockaddr*>(&source), sizeof source), 0);
    EXPECT_EQ(connect(silent, reinterpret_cast<const sockaddr*>(&target), sizeof target), 0);
    return silent;
}

// Without waiting, recv gives -1 and EAGAIN while the line is open with nothing to read, and 0
// once the other side has closed it. A byte that had arrived would be consumed and make this
// false, so it suits only connections on which the server sends nothing.
bool isOpen(int connection)
{
    char byte;
    return recv(connection, &byte, 1, MSG_DONTWAIT) == -1 && errno == EAGAIN;
}

TEST_F(CompanionServerTest, KeepsItsIdentityAndAllItsFilesToItsOwner)
{
    const ServerAccess first = access;
    newGuest();
    restart();
    EXPECT_EQ(toValue(access), toValue(first));

    // A changed host brings a new certificate but must leave the server's ID as it was, so the ID
    // cannot depend on the certificate.
    options.host = "cards.example";
    restart();
    EXPECT_NE(access.certificate, first.certificate);
    EXPECT_EQ(access.serverId(), first.serverId());

    using std::filesystem::perms;
    // The data folder must have exactly the owner's three rights. What lies inside it need only
    // give nothing to the group and others.
    const auto expectOwnerOnly = [&] {
        EXPECT_EQ(std::filesystem::status(options.dataFolder).permissions(), perms::owner_all);
        for (const auto& file : std::filesystem::recursive_directory_iterator(options.dataFolder))
            EXPECT_EQ(file.status().permissions() & (perms::group_all | perms::others_all), perms::none) << file;
    };
    expectOwnerOnly();

    // A folder from before the server kept it to its owner.
    files::write(options.dataFolder / "logs" / "stats.jsonl", "{}\n");
    for (const auto& file : std::filesystem::recursive_directory_iterator(options.dataFolder))
        permissions(file, file.is_directory() ? perms(0755) : perms(0644));
    // The recursive iterator visits what is in the folder but not the folder itself, so that one
    // is loosened separately.
    permissions(options.dataFolder, perms(0755));
    restart();
    expectOwnerOnly();
    EXPECT_TRUE(init("unidentified"));
}

TEST_F(CompanionServerTest, AppliesItsConfiguration)
{
    EXPECT_THAT(init("unidentified")["config"], Has(R"({"crossPromoEndpoint": null, "supportAddress": null})"));
    EXPECT_EQ(request({.path = "/crossPromotion.json", .method = "GET"}).status, 404);

    files::write(options.dataFolder / "games.json", R"({"more_games": []})");
    restart(R"({"botsMode": {"duel": 0, "lofty": 2, "tourney4": 1}, "crossPromotionFile": "games.json",
                "gameKey": "0123456789012345678901234567890123456789", "minRequiredVersion": "v2.0.0",
                "supportAddress": "help@cards.example.org", "privacyAddress": "https://cards.example.org/privacy"})");
    const Value reply = init("unidentified");
    std::string modes;
    // Strings the modes together in the order of the lobby. In "20122" the 0 is the duel, the 1 is
    // tourney4 and one 2 is lofty; the two rooms that the configuration doesn't mention show 2 as
    // well.
    for (const Value& room : reply["lobby"]["rooms"].items())
        modes += room["botsMode"].toText();
    EXPECT_EQ(modes, "20122");
    EXPECT_EQ(reply["revisions"]["minRequiredVersion"], "v2.0.0");
    EXPECT_THAT(reply["config"]["crossPromoEndpoint"].text(), testing::EndsWith("/crossPromotion.json"));
    EXPECT_EQ(request({.path = "/crossPromotion.json", .method = "GET"}).body, R"({"more_games": []})");
    EXPECT_EQ(access.gameKey, "0123456789012345678901234567890123456789");
    EXPECT_THAT(reply["config"], Has(R"({"supportAddress": "help@cards.example.org",
                                         "privacyAddress": "https://cards.example.org/privacy"})"));
}

TEST_F(CompanionServerTest, SaysWhyItCannotStart)
{
    const auto failsWith = [](const char* words) { return ThrowsMessage<std::runtime_error>(HasSubstr(words)); };
    EXPECT_THAT([&] { CompanionServer second(options); }, failsWith("in use by another server"));
    ServerOptions samePorts = options;
    // With a data folder of its own this server gets past the check that stopped the one before,
    // so it is the ports, still held by the running server, that stop it.
    samePorts.dataFolder = folder / "other";
    EXPECT_THAT([&] { CompanionServer second(samePorts); }, failsWith("cannot listen"));

    // The first entry spells out std::pair because the type of the list is deduced from it; the
    // bare braces after it convert to that type.
    for (const auto& bad : {std::pair{R"({"botMode": {}})", "no setting \"botMode\""},
                            {R"({"debug": "yes"})", "wrong kind"},
                            {R"({"botsMode": {"duel": 3}})", "0, 1 or 2"},
                            {R"({"botsMode": {"attic": 0}})", "attic"},
                            {R"({"connectionsPerAddress": 0})", "from 1 to 1000000"},
                            {R"({"apiKey": "short"})", "64 hexadecimal"},
                            {R"({"supportAddress": "help@host?cc=all@host"})", "plain mail address"},
                            {R"({"privacyAddress": "http://host/privacy"})", "https address"},
                            {R"({"certificateFile": "client.json", "privateKeyFile": "client.json"})", "broken"}})
        EXPECT_THAT([&] { restart(bad.first); }, failsWith(bad.second));

    // This comes last because the broken file stays in place for any later restart.
    files::write(options.assetsFolder / "mobileData.bin", "rubbish");
    EXPECT_THAT([&] { restart(); }, failsWith("mobileData.bin"));
}

// They are held meanwhile, but a caller finds them closed.
TEST_F(CompanionServerTest, IsRefusedWhileItIsDownAndComesBackOnItsPorts)
{
    server.reset();
    for (const uint16_t port : {access.tunnelPort, access.gamePort}) {
        const sockaddr_in place{AF_INET, htons(port), {htonl(INADDR_LOOPBACK)}};
        const int caller = socket(AF_INET, SOCK_STREAM, 0);
        // errno has to be read before close(), which may overwrite it. A refusal differs from a
        // timeout here: the caller learns at once that nobody listens.
        const int connected = connect(caller, reinterpret_cast<const sockaddr*>(&place), sizeof place);
        EXPECT_TRUE(connected != 0 && errno == ECONNREFUSED) << port;
        close(caller);
    }
    restart();
    EXPECT_TRUE(init("unidentified"));
}

TEST_F(CompanionServerTest, ServesTheGameDataUnderARevisionThatRisesWithIt)
{
    const auto revision = [&] { return init("unidentified")["revisions"]["dataRev"].toInt(); };
    const int first = revision();
    restart();
    // The same assets must give the same revision after a restart, so that the rise further down
    // can come only from the new assets.
    EXPECT_EQ(revision(), first);

    writeSmallAssets(options.assetsFolder, 5);
    restart();
    EXPECT_GT(revision(), first);
    EXPECT_EQ(request({.path = "/v1.0/assets/mobileData.bin?rev=2", .method = "GET"}).body,
              files::read(options.assetsFolder / "mobileData.bin"));
    EXPECT_EQ(request({.path = "/../data/secrets.json", .method = "GET"}).status, 404);
}

TEST_F(CompanionServerTest, IsNotTrustedWithAnotherCertificate)
{
    const std::string guest = newGuest();
    // The other server lives only until the end of this statement. Its certificate replaces the
    // expected one, so the running server can't prove itself, and the player hears a failed
    // "connection" with no "login" after it.
    access.certificate = CompanionServer({folder / "other", options.assetsFolder}).access().certificate;
    TestPlayer player(*this, guest);
    EXPECT_EQ(player.heard(), "connection");
    EXPECT_FALSE(player.client.isConnected());
}

TEST_F(CompanionServerTest, HangsUpOnASilentConnection)
{
    for (const uint16_t port : {access.tunnelPort, access.gamePort}) {
        const int silent = silentConnection(port);
        // Open after 5 seconds and closed after 15, so the server's patience ends somewhere
        // between, on both ports alike.
        pass(5s);
        EXPECT_TRUE(isOpen(silent));
        pass(10s);
        EXPECT_FALSE(isOpen(silent));
        close(silent);
    }
}

TEST_F(CompanionServerTest, AnAddressThatHoldsManyConnectionsLeavesRoomForOthers)
{
    restart(R"({"connectionsPerAddress": 5})");
    std::vector<int> flood;
    // The calls alternate between the ports, 15 to each, yet only 5 may survive in all: the limit
    // counts an address over both ports together. The surplus still connects at first and is
    // closed afterwards, which is why the count waits for pass().
    for (int i = 0; i < 30; ++i)
        flood.push_back(silentConnection(i % 2 ? access.tunnelPort : access.gamePort, "127.0.0.2"));
    pass();
    EXPECT_EQ(std::ranges::count_if(flood, isOpen), 5);
    EXPECT_TRUE(init("unidentified"));
    std::ranges::for_each(flood, close);
}

TEST_F(CompanionServerTest, AnAddressThatSignsInOverAndOverLeavesRoomForOthers)
{
    TcpProxy elsewhere(access.tunnelPort, "127.0.0.2");
    Dialer dialer(access.certificate);
    std::vector<Ref<WebLine>> lines;
    std::map<std::string, Value> answers;
    const auto signIn = [&](uint16_t port, const std::string& name) {
        // The lines are kept in the vector so that they outlive this call; their answers come only
        // later, while the loop polls the dialer.
        lines.push_back(dialer.openWebLine("127.0.0.1", port));
        lines.back()->request({"/api/signIn", url::encodeForm({{"name", name}, {"passphrase", "open sesame"}})},
                              [&answers, name](int, const std::string& body) { answers[name] = json::parse(body); });
    };
    for (int i = 0; i < 12; ++i)
        signIn(access.tunnelPort, fmt::format("Flood {}", i));
    signIn(elsewhere.port(), "Honest");
    Scope scope;
    loop.addPoller(scope, [&] { return dialer.poll() ? Activity::worked : Activity::idle; });
    // Answers are kept by name, so the 12 of the flood and the honest one must all have different
    // names to make 13.
    EXPECT_TRUE(loop.advanceUntil([&] { return answers.size() == 13; }, 30s));

    EXPECT_TRUE(answers["Honest"]["token"]);
    // At least 8 turned away as busy means that at most 4 of the 12 were let through.
    EXPECT_GE(std::ranges::count_if(answers, [](const auto& answer) { return answer.second["error"] == "busy"; }), 8);
}

TEST_F(CompanionServerTest, AnAddressMakesOnlySoManyAccountsAMinute)
{
    restart(R"({"newGuestsPerMinute": 3})");
    TcpProxy elsewhere(access.tunnelPort, "127.0.0.2");
    const auto newGuestVia = [&](uint16_t port) {
        return request(envelope("unidentified", "vt3q4vt3", "{}"), port).status;
    };
    // A new name is a new account as much as a new guest is.
    EXPECT_TRUE(signIn("Ada")["token"]);
    // Ada's account was the first of the three allowed, so these two guests use up the minute and
    // the next is refused with 429. Ada can still sign in, since her account exists already.
    EXPECT_EQ(newGuestVia(access.tunnelPort), 200);
    EXPECT_EQ(newGuestVia(access.tunnelPort), 200);
    EXPECT_EQ(newGuestVia(access.tunnelPort), 429);
    EXPECT_EQ(signIn("Bea")["error"], "tooManyTries");
    EXPECT_TRUE(signIn("Ada")["token"]);
    EXPECT_EQ(newGuestVia(elsewhere.port()), 200);
    // After a minute the address may make accounts again, and Bea's name, refused before, is
    // accepted.
    pass(1min);
    EXPECT_TRUE(signIn("Bea")["token"]);
    EXPECT_EQ(newGuestVia(access.tunnelPort), 200);
}

} // namespace
} // namespace lunaveil
