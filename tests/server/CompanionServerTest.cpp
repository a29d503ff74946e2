#include "server/support/TestPlayer.h"
#include "support/SmallAssets.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace lunaveil {
namespace {

using CompanionServerTest = ServerTest;
using testing::HasSubstr;
using testing::ThrowsMessage;

TEST_F(CompanionServerTest, KeepsItsIdentityAndAllItsFilesToItsOwner)
{
    const ServerAccess first = access;
    newGuest();
    restart();
    EXPECT_EQ(toValue(access), toValue(first));

    options.host = "cards.example";
    restart();
    EXPECT_NE(access.certificate, first.certificate);
    EXPECT_EQ(access.serverId(), first.serverId());

    using std::filesystem::perms;
    for (const auto& file : std::filesystem::directory_iterator(options.dataFolder))
        EXPECT_EQ(file.status().permissions() & (perms::group_all | perms::others_all), perms::none) << file;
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
    samePorts.dataFolder = folder / "other";
    EXPECT_THAT([&] { CompanionServer second(samePorts); }, failsWith("cannot listen"));

    for (const auto& bad : {std::pair{R"({"botMode": {}})", "no setting \"botMode\""},
                            {R"({"debug": "yes"})", "wrong kind"},
                            {R"({"botsMode": {"duel": 3}})", "0, 1 or 2"},
                            {R"({"botsMode": {"attic": 0}})", "attic"},
                            {R"({"apiKey": "short"})", "64 hexadecimal"},
                            {R"({"supportAddress": "help@host?cc=all@host"})", "plain mail address"},
                            {R"({"privacyAddress": "http://host/privacy"})", "https address"},
                            {R"({"certificateFile": "client.json", "privateKeyFile": "client.json"})", "broken"}})
        EXPECT_THAT([&] { restart(bad.first); }, failsWith(bad.second));

    files::write(options.assetsFolder / "mobileData.bin", "rubbish");
    EXPECT_THAT([&] { restart(); }, failsWith("mobileData.bin"));
}

TEST_F(CompanionServerTest, ServesTheGameDataUnderARevisionThatRisesWithIt)
{
    const auto revision = [&] { return init("unidentified")["revisions"]["dataRev"].toInt(); };
    const int first = revision();
    restart();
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
    access.certificate = CompanionServer({folder / "other", options.assetsFolder}).access().certificate;
    TestPlayer player(*this, guest);
    EXPECT_EQ(player.heard(), "connection");
    EXPECT_FALSE(player.client.isConnected());
}

TEST_F(CompanionServerTest, HangsUpOnASilentConnection)
{
    for (const uint16_t port : {access.tunnelPort, access.gamePort}) {
        const int silent = socket(AF_INET, SOCK_STREAM, 0);
        const sockaddr_in address{AF_INET, htons(port), {htonl(INADDR_LOOPBACK)}};
        ASSERT_EQ(connect(silent, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        char byte;
        pass(5s);
        EXPECT_EQ(recv(silent, &byte, 1, MSG_DONTWAIT), -1);
        pass(10s);
        EXPECT_EQ(recv(silent, &byte, 1, MSG_DONTWAIT), 0);
        close(silent);
    }
}

} // namespace
} // namespace lunaveil
