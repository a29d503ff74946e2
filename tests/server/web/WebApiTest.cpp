/*
 * Drives a running server through its web interface and judges it by the status of its answers,
 * the state of the accounts afterwards and the files in its data folder. Much turns on the secret
 * that proves an account: the tests hold one per account in `secrets`, and changing or erasing an
 * entry changes what the next call can prove. Restarts and databases altered by hand show what
 * outlives the server. The report tests read the logs back line by line, and use proxies on other
 * loopback addresses to pose as several senders. Days pass at once through skip().
 */
#include "core/utils/PayloadCipher.h"
#include "platform/base/Crypto.h"
#include "server/store/Store.h"
#include "server/support/ServerTest.h"
#include "server/web/Batch.h"
#include "server/web/Journal.h"
#include "server/web/Listener.h"
#include "server/web/Telemetry.h"
#include "support/TcpProxy.h"

#include <arpa/inet.h>
#include <list>
#include <sys/socket.h>
#include <unistd.h>

namespace lunaveil {
namespace {

using WebApiTest = ServerTest;
using testing::HasSubstr;
using testing::MatchesRegex;
using testing::Not;

// One batch that takes one coin. A new guest has 500, so 499 afterwards tells that the batch was
// booked, and 500 that it was not.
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

    // Only what was stored survives this, so the equal user data below can't come from the memory
    // of the first server.
    restart();
    const Value again = call(guest["userId"].text(), "multi/initGame");
    EXPECT_EQ(again["userData"], guest);
    // The secret is handed out with the new account and not repeated, so a device that loses it
    // can't get it by asking again.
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
    // Among the wrong secrets are one that is valid for another account, the account's own id, and
    // the right one with a character too many, which a comparison of the beginning alone would
    // accept.
    for (const std::string& wrong : {std::string(), secrets[ada.id], std::string(64, '0'), guest, own + "0"}) {
        secrets[guest] = wrong;
        // Five secrets and five calls make 25 attempts. Each has to fail by itself, as one success
        // would alter the account for those that follow.
        for (const auto& [endpoint, params] : calls)
            EXPECT_EQ(status(guest, endpoint, json::parse(params)), 401) << endpoint << ' ' << wrong;
    }
    secrets[guest] = own;
    // A status of 401 doesn't prove that nothing was booked. A batch that slipped through would
    // show here as 499 coins, the locale "de" or a tutorial step, and a paid bonus as a cooldown
    // above 0.
    const Value reply = init(guest);
    EXPECT_THAT(reply["userData"], Has(R"({"coins": 500, "locale": "en"})"));
    EXPECT_THAT(reply, Has(R"({"tutorials": {}, "dailyBonus": {"cooldown": 0}})"));
}

TEST_F(WebApiTest, WithoutAnAccountOnlyANewGuestAndTheBoardsAreOpen)
{
    const Member ada = newMember("Ada");
    // Gives the board a winner, so that the open call below has a first row to show.
    winBotDuel(ada.id);
    for (const auto& [endpoint, params] : std::initializer_list<std::pair<const char*, const char*>>{
             {"21ZLvsKc", R"([{"endpoint": "removeCoins", "params": {"amount": 1}}])"},
             {"9M2qNgJn", "{}"},
             {"iQL4qic5", "{}"},
             {"4w00vUcI", R"({"guestId": "GUEST0"})"}})
        EXPECT_EQ(status("unidentified", endpoint, json::parse(params)), 401) << endpoint;
    // Ada's token is genuine, but it doesn't stand in for the id and secret of an account.
    EXPECT_EQ(status("unidentified", "vt3q4vt3", Value::object({{"token", ada.token}})), 401);
    const Value board = call("unidentified", "8t2fUkq1",
                             json::parse(R"({"metric": "wins", "period": "allTime", "country": "global"})"));
    EXPECT_EQ(board["leaderboard"][0]["userName"], "Ada");
    // The board itself is public, while the part about the caller stays null because no account is
    // known to fill it.
    EXPECT_TRUE(board["user_data"].isNull());
    EXPECT_TRUE(call("unidentified", "QKJxDO6Q").has("history_wins"));
}

TEST_F(WebApiTest, CarriesAnOldDatabaseOverAndLetsOnlyTheDeviceOfAnAccountClaimIt)
{
    const std::string guest = newGuest();
    winBotDuel(guest);
    const Member ada = newMember("Ada");
    winBotDuel(ada.id);
    // A second valid token of the same account, taken before the database is set back, to be tried
    // once the first has made its claim.
    const std::string othersToken = signIn("Ada")["token"].text();
    const Value guestBefore = user(guest);
    const Value adaBefore = user(ada.id);

    // The database as the first version of the server left it, whose accounts have no secret.
    server.reset();
    // The server has to be gone before its database is altered. This Store is a temporary that
    // ends with the statement, so the file is closed again before the restart, which finds version
    // 1 and has to bring it up to date.
    Store(options.dataFolder / "server.db")
        .database.script("DROP TABLE secrets; DROP TABLE receipts; DROP TABLE unclaimed; PRAGMA user_version = 1");
    // The test forgets its secrets as well, since a device of that time would have none to send.
    secrets.clear();
    restart();

    // A guest's device holds nothing but the id, and a signed-in one needs its token.
    for (const std::string& id : {guest, ada.id}) {
        // Knowing the id is not enough, not even for a guest. Neither refusal may use up the
        // claim, which still succeeds below.
        EXPECT_EQ(status(id, "vt3q4vt3"), 401);
        EXPECT_EQ(status(id, "vt3q4vt3", json::parse(R"({"token": "forged"})")), 401);
    }
    // The genuine token claims the account and brings its first secret, with the user data as it
    // was before the change of version.
    const Value claimed = init(ada.id, ada.token);
    EXPECT_THAT(claimed["secret"].text(), MatchesRegex("[0-9a-f]{64}"));
    EXPECT_EQ(claimed["userData"], adaBefore);
    // Without the new secret the device is back to its token alone, which worked a moment ago and
    // must not work twice.
    secrets.clear();
    EXPECT_EQ(status(ada.id, "vt3q4vt3", Value::object({{"token", ada.token}})), 401);
    // Once, whatever becomes of its secret, and however many old tokens are about.
    EXPECT_EQ(signOut("", claimed["secret"].text()), 200);
    EXPECT_EQ(status(ada.id, "vt3q4vt3", Value::object({{"token", othersToken}})), 401);

    // Claims made on the server itself, without a token. An unknown id and an account that was
    // already claimed get nothing, and the guest gets a secret exactly once.
    EXPECT_FALSE(server->claimUnprovenAccount("GUEST0"));
    EXPECT_FALSE(server->claimUnprovenAccount(ada.id));
    const std::optional<std::string> secret = server->claimUnprovenAccount(guest);
    ASSERT_TRUE(secret);
    EXPECT_FALSE(server->claimUnprovenAccount(guest));
    secrets[guest] = *secret;
    EXPECT_EQ(user(guest), guestBefore);
    // Signing out ends the guest's secret but doesn't make the account claimable again.
    EXPECT_EQ(signOut("", *secret), 200);
    EXPECT_FALSE(server->claimUnprovenAccount(guest));
    // An account made since never was one to claim.
    const std::string fresh = newGuest();
    // This leaves the account without a secret, as the old ones were. Having none is therefore not
    // what makes an account claimable.
    EXPECT_EQ(signOut("", secrets[fresh]), 200);
    EXPECT_FALSE(server->claimUnprovenAccount(fresh));
}

TEST_F(WebApiTest, CarriesTheSecretsOfTheSecondVersionOver)
{
    const std::string guest = newGuest();
    const Member ada = newMember("Ada");
    const std::string adasSecret = secrets[ada.id];
    const Member bea = newMember("Bea");

    // As the second version of the server left them: neither their use nor their token is known. Bea's account
    // came from the first, and nobody has claimed it yet.
    server.reset();
    // Only Bea's secret is deleted, so the guest and Ada arrive with one and she without. The
    // order of the script matters: SQLite refuses to drop a column that an index still uses, so
    // the indexes go before the columns.
    Store(options.dataFolder / "server.db")
        .database.script(fmt::format(R"(
        DELETE FROM secrets WHERE account = '{}';
       
        DROP TABLE unclaimed;
        DROP TABLE receipts;
        DROP INDEX secretsByUse;
        DROP INDEX secretsBySuccessor;
        ALTER TABLE secrets DROP COLUMN used;
        ALTER TABLE secrets DROP COLUMN token;
        ALTER TABLE secrets DROP COLUMN supersededBy;
        CREATE INDEX secretsByAccount ON secrets (account);
        PRAGMA user_version = 2)",
                                     bea.id)
                             .c_str());
    restart();
    // The secrets kept from version 2 still prove their accounts, without a new claim.
    EXPECT_TRUE(init(guest));
    EXPECT_TRUE(init(ada.id, ada.token));
    // Both now come with a token alone. Ada is refused because her account has a secret in the
    // database, while Bea's has none and may be claimed.
    secrets.erase(ada.id);
    secrets.erase(bea.id);
    EXPECT_EQ(status(ada.id, "vt3q4vt3", Value::object({{"token", ada.token}})), 401);
    EXPECT_TRUE(init(bea.id, bea.token)["secret"].isText());
    secrets[ada.id] = adasSecret;

    // The token that a device sends with such a secret is its own, and goes with it.
    const Value other = signIn("Ada");
    // Ada's earlier call sent this token along with the old secret, which tied the two together.
    // Signing out ends both, and the token of the other sign-in goes on working.
    EXPECT_EQ(request({"/api/signOut", url::encodeForm({{"token", ada.token}, {"secret", adasSecret}})}).status, 200);
    EXPECT_FALSE(init(ada.id, ada.token));
    EXPECT_TRUE(init(ada.id, other["token"]));
}

TEST_F(WebApiTest, RefusesABadEnvelopeAndChangesNothing)
{
    const std::string guest = newGuest();
    const std::string spend = REMOVE_COIN;
    // Hides the fixture's status() on purpose of this test: each call starts from a fresh, valid
    // envelope and gets one defect, so a refusal can only come from that defect. The last use,
    // without a defect, proves that the envelope is good.
    const auto status = [&](const std::function<void(WebLine::Request&)>& spoil) {
        WebLine::Request call = envelope(guest, "processCalls", spend);
        spoil(call);
        return request(call).status;
    };

    // Flips a single bit of the header's first character.
    EXPECT_EQ(status([](auto& call) { call.headers[1].second[0] ^= 1; }), 401);
    EXPECT_EQ(status([](auto& call) { call.headers.erase(call.headers.begin() + 1); }), 401);
    // The envelope is complete before this second MESSAGEID is added, so it must not be taken for
    // a part of it.
    EXPECT_EQ(status([](auto& call) { call.headers.emplace_back("MESSAGEID", "unsigned"); }), 401);
    // The other account exists, but the envelope was made for the first one and doesn't carry
    // over.
    EXPECT_EQ(status([&](auto& call) { call.headers[0].second = newGuest(); }), 401);
    EXPECT_EQ(status([&](auto& call) { call = envelope("nobody", "processCalls", spend); }), 401);
    EXPECT_EQ(status([](auto& call) { call.body = "data=%%%"; }), 400);
    // These two are properly made by envelope(), so they pass as coming from the guest and fail on
    // their content: JSON that breaks off, then an object where a list is expected.
    EXPECT_EQ(status([&](auto& call) { call = envelope(guest, "processCalls", "[{"); }), 400);
    EXPECT_EQ(status([&](auto& call) { call = envelope(guest, "processCalls", "{}"); }), 400);
    EXPECT_EQ(status([](auto& call) { call.body += "&more=" + std::string(Listener::MAX_BODY, 'x'); }), 413);
    EXPECT_EQ(status([&](auto& call) {
                  Value calls = json::parse(spend);
                  // Stops at MAX_CALLS + 1 entries, the smallest batch that is too large.
                  while (calls.size() <= Batch::MAX_CALLS)
                      calls.push(calls[0]);
                  call = envelope(guest, "processCalls", json::stringify(calls));
              }),
              413);
    // Too long to be a batch, before anything of it is read; the same is not too long for another call.
    const std::string tooLong = "data=" + std::string(Batch::MAX_DATA + 4, 'A');
    EXPECT_EQ(status([&](auto& call) { call.body = tooLong; }), 413);
    // The 401 shows that this call got as far as the check of its sender, where the replaced body
    // no longer fits the envelope. The limit on the data is thus one for batches.
    EXPECT_EQ(status([&](auto& call) { call = envelope(guest, "vt3q4vt3", "{}"), call.body = tooLong; }), 401);
    EXPECT_EQ(status([](auto& call) { call.path = "/api/removeCoins"; }), 404);
    // None of the refused requests took a coin. The unspoiled one then takes exactly one.
    EXPECT_EQ(coins(guest), 500);
    EXPECT_EQ(status([](auto&) {}), 200);
    EXPECT_EQ(coins(guest), 499);
}

TEST_F(WebApiTest, PaysTheDailyBonusOnceADay)
{
    const std::string guest = newGuest();
    EXPECT_THAT(call(guest, "9M2qNgJn"), Has(R"({"award": {"coins": 250, "cash": 5}, "cooldown": 86400})"));
    // 23 of the 24 hours leave a cooldown of 3600 seconds.
    skip(23h);
    EXPECT_FALSE(call(guest, "9M2qNgJn"));
    EXPECT_EQ(init(guest)["dailyBonus"]["cooldown"], 3600);
    skip(1h);
    // The bonus is due by now, so it is the forged token that is refused. The attempt must not
    // start a new cooldown, or the next call would go unpaid.
    EXPECT_FALSE(call(guest, "9M2qNgJn", Value::object({{"token", "forged"}})));
    EXPECT_TRUE(call(guest, "9M2qNgJn"));
    // Two payments in all: 500 + 2 * 250 coins and 20 + 2 * 5 cash.
    EXPECT_THAT(user(guest), Has(R"({"coins": 1000, "cash": 30})"));

    // With the clock set back, the last payment lies 1000 hours ahead. Plain subtraction would
    // give a wait of 3,686,400 seconds, but a full day is the most that a player is told to wait.
    skip(-1000h);
    EXPECT_EQ(init(guest)["dailyBonus"]["cooldown"], 86400);
}

/// Reports go as the game sends them: its form, and the account's secret in a header where the device holds one.
struct ReportsTest : ServerTest {
    // An empty secret sends no header at all. A `port` other than 0 is that of a proxy, through
    // which the report comes from another address.
    Answer report(std::string_view path, const url::Form& form, const std::string& secret = {}, uint16_t port = 0)
    {
        WebLine::Request posted{std::string(path), url::encodeForm(form)};
        if (!secret.empty())
            posted.headers.emplace_back("SECRET", secret);
        return request(std::move(posted), port);
    }

    /// As the game sends them, with the events in `data`.
    url::Form stats(const std::string& userId, const std::string& token, const std::string& data)
    {
        // The hash is made of two fields that are sent beside it, so it can be right for the token
        // "null" too and proves nothing about the sender.
        return {
            {"userId", userId}, {"token", token}, {"hash", crypto::toHex(crypto::md5(token + userId))}, {"data", data}};
    }

    std::vector<Value> lines(const char* name)
    {
        // A log holds one JSON value per line. A line break that got into it unescaped would split
        // a record here, and the parsing or the counts in the tests would fail.
        std::vector<Value> records;
        std::istringstream file(files::read(options.dataFolder / "logs" / name));
        for (std::string line; std::getline(file, line);)
            records.push_back(json::parse(line));
        return records;
    }
};

TEST_F(ReportsTest, KeepReportsUnderAnAccountOnlyWithItsSecret)
{
    const auto [ada, token] = newMember("Ada");
    const std::string bea = newMember("Bea").id;
    // The events name Bea in three fields although Ada sends them. The doubled braces are fmt's
    // way to write single ones.
    const std::string events =
        fmt::format(R"([{{"type": "attempts", "uid": "{0}", "userId": "{0}", "guestId": "{0}"}}])", bea);
    // The token, another's secret, a wrong one or none prove nothing.
    const std::pair<std::string, std::string> unproven[] = {
        {token, ""}, {"null", ""}, {token, secrets[bea]}, {"null", std::string(64, '0')}};
    // Such reports are taken with 200 all the same, and merely lose the name of the account.
    for (const auto& [shown, secret] : unproven)
        EXPECT_EQ(report("/stats", stats(ada, shown, events), secret).status, 200);
    EXPECT_EQ(report("/promotionStats", stats(ada, "null", events), secrets[ada]).status, 200);
    // The text holds a line break, with which a sender could try to add a line of its own to the
    // log.
    EXPECT_EQ(report("/errors", {{"log", "Merge Error\nforged line"}, {"userId", ada}}).status, 200);
    EXPECT_EQ(report("/errors", {{"log", "Uncaught Error"}, {"userId", ada}, {"ver", "v1"}}, secrets[ada]).status, 200);
    EXPECT_EQ(report("/funnel/loadingStart/lunaveil", {}).status, 200);
    EXPECT_EQ(report("/stats", stats(ada, "null", "[1]"), secrets[ada]).status, 400);

    const std::vector<Value> kept = lines("stats.jsonl");
    // Four unproven reports and the one to /promotionStats. The events "[1]" were refused and left
    // no line.
    ASSERT_EQ(kept.size(), 5u);
    for (size_t line = 0; line < std::size(unproven); ++line)
        EXPECT_FALSE(kept[line].has("userId")) << line;
    EXPECT_THAT(kept[4], Has(fmt::format(R"({{"relay": "promotionStats", "userId": "{}"}})", ada)));
    // The ids inside the events are dropped even from the report that came with a valid secret,
    // since that secret vouches for Ada and not for whom the events name.
    for (const Value& record : kept)
        EXPECT_EQ(record["events"], json::parse(R"([{"type": "attempts"}])"));
    EXPECT_THAT(files::read(options.dataFolder / "logs/stats.jsonl"), Not(HasSubstr(token)));

    const std::vector<Value> errors = lines("errors.jsonl");
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_THAT(errors[0], Has(R"({"log": "Merge Error\nforged line"})"));
    EXPECT_FALSE(errors[0].has("userId"));
    EXPECT_THAT(errors[1], Has(fmt::format(R"({{"log": "Uncaught Error", "userId": "{}", "ver": "v1"}})", ada)));
    EXPECT_EQ(lines("funnel.jsonl").at(0)["step"], "loadingStart");
}

TEST_F(ReportsTest, AnAddressFillsOnlyItsShareOfALog)
{
    // The form puts the four characters "log=" before the text, so this body is exactly MAX_REPORT
    // long, and the next one, four longer, is refused.
    const url::Form largest{{"log", std::string(Telemetry::MAX_REPORT - 4, 'x')}};
    EXPECT_EQ(report("/errors", {{"log", std::string(Telemetry::MAX_REPORT, 'x')}}).status, 413);
    size_t taken = 0;
    // The first condition ends the loop even if nothing is ever refused, once more has been taken
    // than a whole file could hold.
    while (taken <= Journal::MAX_SIZE / Telemetry::MAX_REPORT && report("/errors", largest).status == 200)
        ++taken;
    // A record is longer than the report it keeps, because of the JSON around the text, so one
    // fewer fits than the division gives.
    EXPECT_EQ(taken, Journal::SHARE / Telemetry::MAX_REPORT - 1);
    EXPECT_EQ(report("/errors", largest).status, 429);
    // The share is counted for each log separately, so a sender who has used up one can still
    // write to another.
    EXPECT_EQ(report("/stats", stats("", "null", "[]")).status, 200);

    // Whoever else reports is heard all the same, and the file keeps every line until it is full.
    const TcpProxy elsewhere(access.tunnelPort, "127.0.0.2");
    EXPECT_EQ(report("/errors", {{"log", "mine"}}, {}, elsewhere.port()).status, 200);
    // The refused reports left nothing behind: the file has the `taken` lines and the one from the
    // other address.
    EXPECT_EQ(lines("errors.jsonl").size(), taken + 1);
    // A new day brings the address a new share, though its old lines are still in the file.
    skip(24h);
    EXPECT_EQ(report("/errors", largest).status, 200);

    // A full file gives way only as a day begins.
    files::write(options.dataFolder / "logs/errors.jsonl", std::string(Journal::MAX_SIZE, ' '));
    report("/errors", {{"log", "same day"}});
    EXPECT_FALSE(exists(options.dataFolder / "logs/errors.jsonl.old"));
    skip(24h);
    report("/errors", {{"log", "next"}});
    // The old lines moved away as a whole and the new file starts with "next" alone. "same day" is
    // found in the old one, so it was still written to the full file.
    EXPECT_LT(files::read(options.dataFolder / "logs/errors.jsonl").size(), 200u);
    EXPECT_THAT(files::read(options.dataFolder / "logs/errors.jsonl.old"), HasSubstr("same day"));
}

TEST_F(ReportsTest, ManyAddressesTogetherPushOutNobodysLines)
{
    const TcpProxy quiet(access.tunnelPort, "127.0.1.100");
    ASSERT_EQ(report("/errors", {{"log", "quiet"}}, {}, quiet.port()).status, 200);

    const url::Form large{{"log", std::string(63 << 10, 'x')}};
    // A list never moves its elements, so each proxy stays in place as others are added. They live
    // on to the end, as the first is needed again below.
    std::list<TcpProxy> flooders;
    size_t taken = 0;
    size_t refused = 0;
    // 40 addresses with nine reports of 64,512 characters each offer about 22 MiB.
    for (int address = 1; address <= 40; ++address) {
        const TcpProxy& from = flooders.emplace_back(access.tunnelPort, fmt::format("127.0.1.{}", address));
        for (int sent = 0; sent < 9; ++sent)
            (report("/errors", large, {}, from.port()).status == 200 ? taken : refused) += 1;
    }
    // The first fill the day's total, each to its own share; the others are heard until each holds its fair part.
    EXPECT_GT(refused, 40u * 3);
    // More was taken than fits within MAX_SIZE, so the limit was passed without shutting out the
    // later addresses.
    EXPECT_GT(taken, Journal::MAX_SIZE / (63 << 10));

    const TcpProxy newcomer(access.tunnelPort, "127.0.1.200");
    // Even with the log over its total, an address that has written nothing is heard, while the
    // first of the flooders stays refused.
    EXPECT_EQ(report("/errors", {{"log", "newcomer"}}, {}, newcomer.port()).status, 200);
    EXPECT_EQ(report("/errors", large, {}, flooders.front().port()).status, 429);
    EXPECT_FALSE(exists(options.dataFolder / "logs/errors.jsonl.old"));
    const std::vector<Value> kept = lines("errors.jsonl");
    // Every accepted line is still there, with the quiet one first and the newcomer's last, so no
    // sender's lines made way for another's.
    ASSERT_EQ(kept.size(), taken + 2);
    EXPECT_EQ(kept.front()["log"], "quiet");
    EXPECT_EQ(kept.back()["log"], "newcomer");
}

} // namespace
} // namespace lunaveil
