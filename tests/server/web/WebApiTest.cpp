#include "platform/base/Crypto.h"
#include "server/support/ServerTest.h"
#include "server/web/Journal.h"
#include "server/web/Listener.h"

namespace lunaveil {
namespace {

using WebApiTest = ServerTest;
using testing::HasSubstr;
using testing::MatchesRegex;
using testing::Not;

TEST_F(WebApiTest, GivesANewDeviceAGuestAndKnowsItAgain)
{
    const Value reply = init("unidentified");
    const Value& guest = reply["userData"];
    EXPECT_THAT(guest["userId"].text(), MatchesRegex("GUEST[0-9a-f]{32}"));
    EXPECT_THAT(guest, Has(R"({"coins": 500, "cash": 20, "xpLevel": 1})"));
    EXPECT_THAT(reply, Has(R"({"firstRun": true, "servers": ["127.0.0.1"], "dailyBonus": {"cooldown": 0}})"));
    EXPECT_NE(user("unidentified")["username"], guest["username"]);

    restart();
    EXPECT_EQ(call(guest["userId"].text(), "multi/initGame")["userData"], guest);
}

TEST_F(WebApiTest, RefusesABadEnvelopeAndChangesNothing)
{
    const std::string guest = newGuest();
    const std::string spend = R"([{"endpoint": "removeCoins", "params": {"amount": 1}}])";
    const auto status = [&](const std::function<void(WebLine::Request&)>& spoil) {
        WebLine::Request call = envelope(guest, "processCalls", spend);
        spoil(call);
        return request(call).status;
    };

    EXPECT_EQ(status([](auto& call) { call.headers[1].second[0] ^= 1; }), 401);
    EXPECT_EQ(status([](auto& call) { call.headers.pop_back(); }), 401);
    EXPECT_EQ(status([](auto& call) { call.headers.emplace_back("MESSAGEID", "unsigned"); }), 401);
    EXPECT_EQ(status([&](auto& call) { call.headers[0].second = newGuest(); }), 401);
    EXPECT_EQ(status([&](auto& call) { call = envelope("nobody", "processCalls", spend); }), 401);
    EXPECT_EQ(status([](auto& call) { call.body = "data=%%%"; }), 400);
    EXPECT_EQ(status([&](auto& call) { call = envelope(guest, "processCalls", "[{"); }), 400);
    EXPECT_EQ(status([&](auto& call) { call = envelope(guest, "processCalls", "{}"); }), 400);
    EXPECT_EQ(status([](auto& call) { call.body += "&more=" + std::string(Listener::MAX_BODY, 'x'); }), 413);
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
