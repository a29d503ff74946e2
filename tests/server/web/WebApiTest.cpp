#include "core/utils/PayloadCipher.h"
#include "platform/base/Crypto.h"
#include "server/store/Store.h"
#include "server/support/ServerTest.h"
#include "server/web/Batch.h"
#include "server/web/Journal.h"
#include "server/web/Listener.h"
#include "support/TcpProxy.h"

#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

namespace lunaveil {
namespace {

using WebApiTest = ServerTest;
using testing::HasSubstr;
using testing::MatchesRegex;
using testing::Not;

const std::string REMOVE_COIN = R"([{"endpoint": "removeCoins", "params": {"amount": 1}}])";

TEST_F(WebApiTest, GivesANewDeviceAGuestAndItsSecretAndKnowsItAgain)
{
    const Value reply = init("unidentified");
    const Value& guest = reply["userData"];
    EXPECT_THAT(guest["userId"].text(), MatchesRegex("GUEST[0-9a-f]{32}"));
    EXPECT_THAT(reply["secret"].text(), MatchesRegex("[0-9a-f]{64}"));
    EXPECT_THAT(guest, Has(R"({"coins": 500, "cash": 20, "xpLevel": 1})"));
    EXPECT_THAT(reply, Has(R"({"firstRun": true, "servers": ["127.0.0.1"], "dailyBonus": {"cooldown": 0}})"));
    EXPECT_NE(user("unidentified")["username"], guest["username"]);

    restart();
    const Value again = call(guest["userId"].text(), "multi/initGame");
    EXPECT_EQ(again["userData"], guest);
    EXPECT_FALSE(again.has("secret"));
    // An id that the server doesn't keep gets a guest of its own.
    EXPECT_NE(init("GUEST0123")["userData"]["userId"], "GUEST0123");
}

TEST_F(WebApiTest, AnAccountIsReadAndChangedOnlyWithItsOwnSecret)
{
    const std::string guest = newGuest();
    const Member ada = newMember("Ada");
    const std::string own = secrets[guest];
    const std::vector<std::pair<std::string, std::string>> calls{
        {"vt3q4vt3", R"({"token": null})"},
        {"21ZLvsKc", R"([{"endpoint": "removeCoins", "params": {"amount": 1}},
                         {"endpoint": "/multi/changeLocale", "params": {"locale": "de", "country": "de"}},
                         {"endpoint": "setTutorialStep", "params": {"tutorialStep": "tutor_deck"}}])"},
        {"9M2qNgJn", "{}"},
        {"4w00vUcI", "{}"},
        {"iQL4qic5", "{}"},
    };
    for (const std::string& wrong : {std::string(), secrets[ada.id], std::string(64, '0'), guest, own + "0"}) {
        secrets[guest] = wrong;
        for (const auto& [endpoint, params] : calls)
            EXPECT_EQ(status(guest, endpoint, json::parse(params)), 401) << endpoint << ' ' << wrong;
    }
    secrets[guest] = own;
    const Value reply = init(guest);
    EXPECT_THAT(reply["userData"], Has(R"({"coins": 500, "locale": "en"})"));
    EXPECT_THAT(reply, Has(R"({"tutorials": {}, "dailyBonus": {"cooldown": 0}})"));
}

TEST_F(WebApiTest, WithoutAnAccountOnlyANewGuestAndTheBoardsAreOpen)
{
    const Member ada = newMember("Ada");
    winBotDuel(ada.id);
    for (const auto& [endpoint, params] : std::initializer_list<std::pair<const char*, const char*>>{
             {"21ZLvsKc", R"([{"endpoint": "removeCoins", "params": {"amount": 1}}])"},
             {"9M2qNgJn", "{}"},
             {"iQL4qic5", "{}"},
             {"4w00vUcI", R"({"guestId": "GUEST0"})"}})
        EXPECT_EQ(status("unidentified", endpoint, json::parse(params)), 401) << endpoint;
    EXPECT_EQ(status("unidentified", "vt3q4vt3", Value::object({{"token", ada.token}})), 401);
    const Value board = call("unidentified", "8t2fUkq1",
                             json::parse(R"({"metric": "wins", "period": "allTime", "country": "global"})"));
    EXPECT_EQ(board["leaderboard"][0]["userName"], "Ada");
    EXPECT_TRUE(board["user_data"].isNull());
    EXPECT_TRUE(call("unidentified", "QKJxDO6Q").has("history_wins"));
}

TEST_F(WebApiTest, CarriesAnOldDatabaseOverAndLetsOnlyTheDeviceOfAnAccountClaimIt)
{
    const std::string guest = newGuest();
    winBotDuel(guest);
    const Member ada = newMember("Ada");
    winBotDuel(ada.id);
    const Value guestBefore = user(guest);
    const Value adaBefore = user(ada.id);

    // The database as the first version of the server left it, whose accounts have no secret.
    server.reset();
    Store(options.dataFolder / "server.db")
        .database.script("DROP TABLE secrets; DROP TABLE receipts; PRAGMA user_version = 1");
    secrets.clear();
    restart();

    // A guest's device holds nothing but the id, and a signed-in one needs its token.
    for (const std::string& id : {guest, ada.id}) {
        EXPECT_EQ(status(id, "vt3q4vt3"), 401);
        EXPECT_EQ(status(id, "vt3q4vt3", json::parse(R"({"token": "forged"})")), 401);
    }
    const Value claimed = init(ada.id, ada.token);
    EXPECT_THAT(claimed["secret"].text(), MatchesRegex("[0-9a-f]{64}"));
    EXPECT_EQ(claimed["userData"], adaBefore);
    secrets.clear();
    EXPECT_EQ(status(ada.id, "vt3q4vt3", Value::object({{"token", ada.token}})), 401);

    EXPECT_FALSE(server->claimUnprovenAccount("GUEST0"));
    EXPECT_FALSE(server->claimUnprovenAccount(ada.id));
    const std::optional<std::string> secret = server->claimUnprovenAccount(guest);
    ASSERT_TRUE(secret);
    EXPECT_FALSE(server->claimUnprovenAccount(guest));
    secrets[guest] = *secret;
    EXPECT_EQ(user(guest), guestBefore);
}

TEST_F(WebApiTest, RefusesABadEnvelopeAndChangesNothing)
{
    const std::string guest = newGuest();
    const std::string spend = REMOVE_COIN;
    const auto status = [&](const std::function<void(WebLine::Request&)>& spoil) {
        WebLine::Request call = envelope(guest, "processCalls", spend);
        spoil(call);
        return request(call).status;
    };

    EXPECT_EQ(status([](auto& call) { call.headers[1].second[0] ^= 1; }), 401);
    EXPECT_EQ(status([](auto& call) { call.headers.erase(call.headers.begin() + 1); }), 401);
    EXPECT_EQ(status([](auto& call) { call.headers.emplace_back("MESSAGEID", "unsigned"); }), 401);
    EXPECT_EQ(status([&](auto& call) { call.headers[0].second = newGuest(); }), 401);
    EXPECT_EQ(status([&](auto& call) { call = envelope("nobody", "processCalls", spend); }), 401);
    EXPECT_EQ(status([](auto& call) { call.body = "data=%%%"; }), 400);
    EXPECT_EQ(status([&](auto& call) { call = envelope(guest, "processCalls", "[{"); }), 400);
    EXPECT_EQ(status([&](auto& call) { call = envelope(guest, "processCalls", "{}"); }), 400);
    EXPECT_EQ(status([](auto& call) { call.body += "&more=" + std::string(Listener::MAX_BODY, 'x'); }), 413);
    EXPECT_EQ(status([&](auto& call) {
                  Value calls = json::parse(spend);
                  while (calls.size() <= Batch::MAX_CALLS)
                      calls.push(calls[0]);
                  call = envelope(guest, "processCalls", json::stringify(calls));
              }),
              413);
    // Too long to be a batch, before anything of it is read; the same is not too long for another call.
    const std::string tooLong = "data=" + std::string(Batch::MAX_DATA + 4, 'A');
    EXPECT_EQ(status([&](auto& call) { call.body = tooLong; }), 413);
    EXPECT_EQ(status([&](auto& call) { call = envelope(guest, "vt3q4vt3", "{}"), call.body = tooLong; }), 401);
    EXPECT_EQ(status([](auto& call) { call.path = "/api/removeCoins"; }), 404);
    EXPECT_EQ(coins(guest), 500);
    EXPECT_EQ(status([](auto&) {}), 200);
    EXPECT_EQ(coins(guest), 499);
}

TEST_F(WebApiTest, PaysTheDailyBonusOnceADay)
{
    const std::string guest = newGuest();
    EXPECT_THAT(call(guest, "9M2qNgJn"), Has(R"({"award": {"coins": 250, "cash": 5}, "cooldown": 86400})"));
    skip(23h);
    EXPECT_FALSE(call(guest, "9M2qNgJn"));
    EXPECT_EQ(init(guest)["dailyBonus"]["cooldown"], 3600);
    skip(1h);
    EXPECT_FALSE(call(guest, "9M2qNgJn", Value::object({{"token", "forged"}})));
    EXPECT_TRUE(call(guest, "9M2qNgJn"));
    EXPECT_THAT(user(guest), Has(R"({"coins": 1000, "cash": 30})"));

    skip(-1000h);
    EXPECT_EQ(init(guest)["dailyBonus"]["cooldown"], 86400);
}

TEST_F(WebApiTest, KeepsStatisticsFunnelAndErrorsWithoutTheToken)
{
    const auto [id, token] = newMember("Ada");
    const auto postStats = [&, id = id](const std::string& shown) {
        const url::Form form{{"userId", id},
                             {"token", shown},
                             {"hash", crypto::toHex(crypto::md5(shown + id))},
                             {"data", R"([{"type": "attempts"}])"}};
        return request({"/stats", url::encodeForm(form)}).status;
    };
    EXPECT_EQ(postStats(token), 200);
    EXPECT_EQ(postStats("null"), 200);
    EXPECT_EQ(postStats("forged"), 401);
    EXPECT_EQ(request({"/funnel/loadingStart/lunaveil"}).status, 200);
    EXPECT_EQ(request({"/errors", "log=Merge+Error%0Aforged+line&ver=v1"}).status, 200);

    const auto log = [&](const char* name) { return files::read(options.dataFolder / "logs" / name); };
    EXPECT_THAT(log("stats.jsonl"), AllOf(HasSubstr("attempts"), Not(HasSubstr(token))));
    EXPECT_EQ(std::ranges::count(log("stats.jsonl"), '\n'), 2);
    EXPECT_EQ(json::parse(log("funnel.jsonl"))["step"], "loadingStart");
    EXPECT_EQ(json::parse(log("errors.jsonl"))["log"], "Merge Error\nforged line");

    files::write(options.dataFolder / "logs/errors.jsonl", std::string(Journal::MAX_SIZE, ' '));
    request({"/errors", "log=next"});
    EXPECT_LT(log("errors.jsonl").size(), 200u);
    EXPECT_EQ(log("errors.jsonl.old").size(), Journal::MAX_SIZE);
}

} // namespace
} // namespace lunaveil
