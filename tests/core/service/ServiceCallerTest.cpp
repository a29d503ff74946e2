/*
 * Checks what a ServiceCaller sends, and what it keeps on the disk, against a fake HTTP client
 * that the tests answer by hand. Direct calls go out at once, while posted calls pass through a
 * queue: they are saved in the player's record, gathered into a batch with an id, saved again and
 * only then sent. One batch travels at a time, and it goes again unchanged until it is answered or
 * refused for good. The fixture keeps memory and disk apart, so restart() can play a crash at any
 * point. Most tests rely on the exact order of posting, answering and restarting.
 */
#include "core/service/ServiceCaller.h"

#include "core/service/XORcipher.h"
#include "platform/base/Json.h"
#include "platform/base/Loop.h"
#include "platform/device/ScriptedDevice.h"
#include "support/FakeHttpClient.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <set>

namespace lunaveil {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class ServiceCallerTest : public testing::Test {
protected:
    ServiceCallerTest()
    {
        // These are statics, and some tests change them, so they are set anew for each test.
        ServiceCaller::API_PATH = "https://host/api";
        ServiceCaller::KEY = "00ff00ff";
        ServiceCaller::ROUTER_FILE = "";
        ServiceCaller::BATCH_ENDPOINT = "processCalls";
        ServiceCaller::USE_SIGNATURE = ServiceCaller::USE_CIPHER = true;
        ServiceCaller::USE_MESSAGE_ID = false;
        XORcipher::KEY = "Zx9Qw3";
        // Drops the watcher of an earlier test, whose callbacks refer to variables that no longer
        // exist.
        ServiceCaller::watch({});
        restart();
    }

    /// Forgets all that is not on the disk, as a crash does.
    void restart()
    {
        records = disk.clone();
        // The only way from records to disk. When the disk is full it changes nothing and returns
        // false, which the caller must take as not saved.
        const auto flush = [this] {
            if (!isDiskFull)
                disk = records.clone();
            return !isDiskFull;
        };
        const auto secretOf = [this](const std::string& userId) -> std::optional<std::string> {
            const auto found = secrets.find(userId);
            return found == secrets.end() ? std::nullopt : std::optional(found->second);
        };
        // The callbacks look at activeUser and isOffline whenever they are called, so a test can
        // switch either of them without building a new caller.
        caller.emplace([this] { return records[activeUser]; }, flush, [this] { return isOffline; }, secretOf);
        caller->setUserId("u1");
    }

    std::vector<std::string> lastBatch()
    {
        // Deciphers the body, so it works only for requests sent while USE_CIPHER is on.
        const Value batch = json::parse(XORcipher::decode(http.last().formField("data")));
        std::vector<std::string> endpoints;
        for (const Value& call : batch.items())
            endpoints.push_back(call["endpoint"].text());
        return endpoints;
    }

    // Answers the newest request. Where calls are waiting, this sends the next batch before it
    // returns, so http.last() is a different request afterwards.
    void answer(std::string_view plain = "{}") { http.last().answer(XORcipher::encode(plain)); }

    // disk is what survives a restart, records is what the caller works on. They are separate
    // copies, not two names for one value.
    Value disk = json::parse(R"({"guest":{},"member":{}})");
    Value records;
    std::string activeUser = "guest";
    bool isOffline = false;
    bool isDiskFull = false;
    // "unidentified" has an entry here on purpose, to show that the secret of such a user isn't
    // sent even if there is one.
    std::map<std::string, std::string> secrets{{"u1", "s1"}, {"unidentified", "never sent"}};
    Loop loop{Loop::Clock::virtual_, 1};
    FakeHttpClient http;
    // Last, so that it is destroyed first, while all that its callbacks refer to still exists.
    std::optional<ServiceCaller> caller;
};

TEST_F(ServiceCallerTest, AnAnsweredCallIsCipheredAndSigned)
{
    // Being offline holds back the queue only; a direct call goes out regardless.
    isOffline = true;
    caller->callAPI("multi/initGame");
    EXPECT_EQ(http[0].request.url, "https://host/api/multi/initGame");
    EXPECT_EQ(http[0].request.method, "POST");
    EXPECT_EQ(http[0].request.body, "data=IQU%3D");
    EXPECT_EQ(http[0].header("USERID"), "u1");
    // The signature covers the user id and the plain payload, not the ciphered text in the body.
    EXPECT_EQ(http[0].header("SIGNATURE"), PayloadCipher::sign("00ff00ff", "u1", "{}"));
    EXPECT_EQ(http[0].header("MESSAGEID"), "<none>");

    ServiceCaller::USE_MESSAGE_ID = true;
    ServiceCaller::USE_CIPHER = false;
    ServiceCaller::ROUTER_FILE = "router";
    caller->callAPI("x", Value::list({1}));
    // The router's name goes between the API path and the endpoint.
    EXPECT_EQ(http[1].request.url, "https://host/api/router/x");
    EXPECT_EQ(http[1].formField("data"), "[1]");
    EXPECT_EQ(http[1].header("MESSAGEID").size(), 8u);
    // Once there is a message id it is signed as well, so it can't be exchanged without spoiling
    // the signature.
    EXPECT_EQ(http[1].header("SIGNATURE"), PayloadCipher::sign("00ff00ff", "u1", "[1]", http[1].header("MESSAGEID")));
}

TEST_F(ServiceCallerTest, EveryCallForAnAccountCarriesItsSecretAndNoOtherDoes)
{
    const std::pair<std::string, std::string> cases[] = {{"u1", "s1"}, {"u2", "<none>"}, {"unidentified", "<none>"}};
    for (const auto& [userId, secret] : cases) {
        caller->setUserId(userId);
        caller->callAPI("multi/initGame");
        EXPECT_EQ(http.last().header("SECRET"), secret) << userId;
        caller->postAPI("removeCoins");
        EXPECT_EQ(http.last().header("SECRET"), secret) << userId;
        // Settles the posted call. Otherwise it would still be under way for the next user, whose
        // own call would have to wait.
        http.last().answer(XORcipher::encode("[]"));
    }
}

TEST_F(ServiceCallerTest, OnlyAReplyThatCountsAsTrueIsAnAnswer)
{
    const auto ciphered = XORcipher::encode;
    // An empty object or list counts as an answer. False, zero, null, an empty text and whatever
    // can't be deciphered or parsed run the error callback instead.
    const std::pair<std::string, std::string> cases[] = {
        {ciphered("{}"), "12"},  {ciphered("[]"), "12"},  {ciphered("false"), "e"}, {ciphered("0"), "e"},
        {ciphered("null"), "e"}, {ciphered("\"\""), "e"}, {ciphered("{"), "e"},     {"", "e"},
        {"<html>", "e"},
    };
    for (const auto& [reply, expected] : cases) {
        std::string ran;
        // The digits show that the first callback runs before the third. The one between them may
        // be null, and the error callback doesn't run beside them.
        caller->callAPI("x", {}, {[&](const Value&) { ran += '1'; }, nullptr, [&](const Value&) { ran += '2'; }},
                        [&] { ran += 'e'; });
        http.last().answer(reply);
        EXPECT_EQ(ran, expected) << reply;
    }
}

TEST_F(ServiceCallerTest, ARawRequestsBodyFollowsItsVariables)
{
    // The type of the variables chooses the body: nothing at all, a text taken as JSON, raw bytes,
    // or an object sent as a form. In a form the & inside a value must be escaped, or it would
    // begin a new field.
    const std::tuple<ServiceCaller::Variables, std::string, std::string> cases[] = {
        {Value(), "<none>", ""},
        {Value("[1]"), "application/json", "[1]"},
        {ServiceCaller::Binary{"\x01"}, "application/octet-stream", "\x01"},
        {Value::object({{"a", "x&y"}, {"b", true}}), "application/x-www-form-urlencoded", "a=x%26y&b=true"},
    };
    for (const auto& [variables, type, body] : cases) {
        ServiceCaller::call("https://host/log", {}, {}, variables);
        EXPECT_EQ(http.last().header("Content-Type"), type);
        EXPECT_EQ(http.last().request.body, body);
    }
    ServiceCaller::call("");
    EXPECT_EQ(http.count(), std::size(cases));
}

TEST_F(ServiceCallerTest, AReportCarriesTheAccountsSecretOnlyOverTlsAndOnlyInItsHeader)
{
    ScriptedDevice device;
    const std::string secret(64, 'a');
    device.secrets().keep("u1", secret);
    // The secret goes only where the address is https and the device holds one for that very user.
    // Each of the other two cases lacks one of these conditions.
    const std::tuple<const char*, const char*, std::string> cases[] = {{"https://host/stats", "u1", secret},
                                                                       {"http://host/stats", "u1", "<none>"},
                                                                       {"https://host/stats", "u2", "<none>"}};
    for (const auto& [url, userId, shown] : cases) {
        ServiceCaller::report(url, userId, Value::object({{"userId", userId}, {"log", "x"}}));
        EXPECT_EQ(http.last().header("SECRET"), shown) << url << ' ' << userId;
        EXPECT_EQ(http.last().formField("userId"), userId);
        // Holds in each case, also where the header carries the secret.
        EXPECT_EQ(http.last().request.body.find(secret), std::string::npos);
    }
}

TEST_F(ServiceCallerTest, QueuedCallsTravelInOrderOneBatchAtATimeEachUnderItsOwnSignedId)
{
    // The last argument keeps the call in the queue without sending it. It is on the disk already,
    // as the next check shows.
    caller->postAPI("a", Value::object({{"n", 1}}), true);
    EXPECT_EQ(disk["guest"]["callsQueue"],
              json::parse(R"([{"endpoint":"a","params":{"n":1},"isEncrypted":true,"pendingAnswer":false}])"));
    // This one may go and takes the waiting "a" along. "c" then has to wait, because a batch is
    // under way.
    caller->postAPI("b");
    caller->postAPI("c");
    ASSERT_EQ(http.count(), 1u);
    EXPECT_EQ(http[0].request.url, "https://host/api/processCalls");
    EXPECT_THAT(lastBatch(), ElementsAre("a", "b"));
    const std::string id = http[0].header("MESSAGEID");
    EXPECT_THAT(id, testing::MatchesRegex("[0-9a-f]{32}"));
    // The signature is made over the deciphered list of calls together with the batch's id.
    EXPECT_EQ(http[0].header("SIGNATURE"),
              PayloadCipher::sign("00ff00ff", "u1", XORcipher::decode(http[0].formField("data")), id));
    // Until it is answered, the batch is on the disk with its id.
    EXPECT_EQ(disk["guest"]["callsBatch"][0]["messageId"], id);

    answer();
    EXPECT_THAT(lastBatch(), ElementsAre("c"));
    // Each batch has an id of its own; only a repeated batch keeps its id.
    EXPECT_NE(http.last().header("MESSAGEID"), id);
    caller->postAPI("d");
    // Posting "d" doesn't start a second request beside the one under way.
    EXPECT_THAT(lastBatch(), ElementsAre("c"));
    answer();
    EXPECT_THAT(lastBatch(), ElementsAre("d"));
    answer();
    EXPECT_FALSE(caller->hasCallsInQueue());
    EXPECT_THAT(disk["guest"]["callsQueue"].items(), IsEmpty());
    // After the last answer the queue is an empty list, while the entry for batches is removed
    // altogether.
    EXPECT_FALSE(disk["guest"].has("callsBatch"));
}

TEST_F(ServiceCallerTest, ABatchThatWasNotAnsweredGoesAgainAsItIsWhenItCan)
{
    using Exchange = FakeHttpClient::Exchange;
    // One way for a request to go wrong, and whether the caller must then keep its pause.
    struct Case {
        const char* what;
        std::function<void(Exchange&)> fault;
        /// Else the next occasion sends it before the pause has ended.
        bool goesAfterAPause;
    };
    const Case cases[] = {
        {"line cut or answer lost", [](Exchange& e) { e.fail(); }, false},
        {"unreadable answer", [](Exchange& e) { e.answer("<html>"); }, false},
        {"429", [](Exchange& e) { e.refuse(429); }, true},
        {"500", [](Exchange& e) { e.refuse(500); }, false},
        {"401", [](Exchange& e) { e.refuse(401); }, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        caller->postAPI("a");
        // Queued while "a" is under way, so it belongs to the next batch and must not slip into
        // the repeated one.
        caller->postAPI("b", {}, true);
        const size_t sent = http.count();
        const std::string id = http.last().header("MESSAGEID");
        const std::string body = http.last().request.body;
        test.fault(http.last());
        // The failure leaves the batch on the disk under its id.
        EXPECT_EQ(disk["guest"]["callsBatch"][0]["messageId"], id);
        EXPECT_EQ(http.count(), sent);

        // Calls in the meantime never overtake it, and hasten it unless the server asked for a pause.
        caller->postAPI("c");
        // One millisecond short of the pause. After most faults posting "c" has already sent the
        // batch again; after a 429 it is still held until the last millisecond has passed.
        loop.advance(ServiceCaller::FIRST_PAUSE - 1ms);
        EXPECT_EQ(http.count(), sent + (test.goesAfterAPause ? 0 : 1));
        if (test.goesAfterAPause) {
            loop.advance(1ms);
            ASSERT_EQ(http.count(), sent + 1);
        }
        // Id and body must be the same as before. A server that did book the batch, but whose
        // answer was lost, can then recognise it.
        EXPECT_EQ(http.last().header("MESSAGEID"), id);
        EXPECT_EQ(http.last().request.body, body);
        answer();
        // "c" was posted during the failure and still comes after "b".
        EXPECT_THAT(lastBatch(), ElementsAre("b", "c"));
        answer();
        EXPECT_FALSE(caller->hasCallsInQueue());
    }
}

TEST_F(ServiceCallerTest, ThePauseGrowsWithEachFailureAndEndsWithAnAnswer)
{
    caller->postAPI("a");
    std::vector<Seconds> pauses;
    for (int failure = 0; failure < 7; ++failure) {
        http.last().refuse(503);
        const size_t sent = http.count();
        Seconds waited = 0s;
        // Counts whole seconds until the batch goes again by itself.
        while (http.count() == sent) {
            loop.advance(1s);
            waited += 1s;
        }
        pauses.push_back(waited);
    }
    // The pause doubles from 2 seconds and stays at 64 from the sixth failure on.
    EXPECT_THAT(pauses, ElementsAre(2s, 4s, 8s, 16s, 32s, 64s, 64s));
    answer();
    caller->postAPI("b");
    http.last().fail();
    loop.advance(ServiceCaller::FIRST_PAUSE);
    EXPECT_THAT(lastBatch(), ElementsAre("b"));
}

TEST_F(ServiceCallerTest, AWatcherHearsOfEachBatchOnceWhenItIsFormedNotWhenItGoesAgain)
{
    // Both counters are caught by reference in a static watcher, which the next fixture replaces
    // before it could use them.
    size_t queued = 0;
    std::vector<std::pair<std::string, size_t>> formed;
    ServiceCaller::watch(
        {.onQueued = [&] { ++queued; },
         .onFormed = [&](const CallsBatch& batch) { formed.emplace_back(batch.messageId, batch.calls.size()); }});
    caller->postAPI("a");
    // "b" and "c" wait while "a" is under way. They go together in the second batch, once "a" has
    // been answered.
    caller->postAPI("b", {}, true);
    caller->postAPI("c", {}, true);
    http.last().fail();
    // The waiting time makes "a" go again, which must not be reported as a new batch.
    loop.advance(ServiceCaller::LONGEST_PAUSE);
    answer();
    // Too large for the server: the batch of two is taken apart and "b" goes alone, as a newly
    // formed batch with its own id.
    http.last().refuse(413);
    EXPECT_THAT(lastBatch(), ElementsAre("b"));
    answer();
    answer();
    EXPECT_FALSE(caller->hasCallsInQueue());
    EXPECT_EQ(queued, 3u);
    // The batches are a, then b with c, then b, then c. Five requests were sent, since "a" went
    // twice, so the last batch is http[4].
    ASSERT_EQ(formed.size(), 4u);
    EXPECT_EQ(formed[0].first, http[0].header("MESSAGEID"));
    EXPECT_EQ(formed[1].second, 2u);
    EXPECT_EQ(formed[3].first, http[4].header("MESSAGEID"));
}

TEST_F(ServiceCallerTest, AMalformedBatchIsSetAsideWithItsErrorAndOneTooLargeGoesInSmallerOnes)
{
    for (int index = 0; index < 4; ++index)
        caller->postAPI(fmt::format("c{}", index), {}, true);
    caller->executePostCalls();
    // Status 413 halves the batch: four calls become two, then one.
    http.last().refuse(413);
    EXPECT_THAT(lastBatch(), ElementsAre("c0", "c1"));
    http.last().refuse(413);
    EXPECT_THAT(lastBatch(), ElementsAre("c0"));
    // A single call that is still too large can never go.
    http.last().refuse(413);
    EXPECT_THAT(lastBatch(), ElementsAre("c1"));
    // Status 400 means the content is wrong, so repeating it is no use. The batch is set aside
    // with the server's error, and the queue moves on.
    http.last().refuse(400, R"({"error": "the calls must be a list"})");
    EXPECT_THAT(lastBatch(), ElementsAre("c2"));
    // Each answer lets the batches grow back.
    for (int index = 4; index < 8; ++index)
        caller->postAPI(fmt::format("c{}", index), {}, true);
    // The size doubles with each answer: after the single "c2" come two calls, then room for four,
    // which the remaining three don't fill.
    answer("[]");
    EXPECT_THAT(lastBatch(), ElementsAre("c3", "c4"));
    answer("[{}, {}]");
    EXPECT_THAT(lastBatch(), ElementsAre("c5", "c6", "c7"));
    answer("[{}, {}, {}]");
    EXPECT_FALSE(caller->hasCallsInQueue());

    const Value setAside = disk["guest"]["refusedCalls"];
    // The two refused calls are kept in the player's record in the order of their refusal, and
    // nothing else is.
    ASSERT_EQ(setAside.size(), 2u);
    EXPECT_EQ(setAside[0]["calls"][0]["endpoint"], "c0");
    EXPECT_EQ(setAside[1]["calls"][0]["endpoint"], "c1");
    EXPECT_EQ(setAside[1]["error"], "the calls must be a list");
    EXPECT_THAT(setAside[1]["messageId"].text(), testing::MatchesRegex("[0-9a-f]{32}"));
}

TEST_F(ServiceCallerTest, TheBatchsCallbackRunsAfterAnAnswerOrWhenNothingCanBeSent)
{
    std::string ran;
    const auto execute = [&] { caller->executePostCalls([&] { ran += 'c'; }, [&] { ran += 'f'; }); };
    // With nothing to send the callback runs at once, which gives the first "c" of the result.
    execute();
    for (const char* reply : {"{}", "false"}) {
        caller->postAPI("a", {}, true);
        execute();
        // The dot is written before the answer, so it shows that neither callback ran too early.
        // The reply "false" then leads to "f".
        ran += '.';
        answer(reply);
    }
    EXPECT_EQ(ran, "c.c.f");
}

TEST_F(ServiceCallerTest, ALongQueueGoesInBatchesOfAtMost200EachBookedOnceAcrossFailuresAndACrash)
{
    for (int index = 0; index < 450; ++index)
        caller->postAPI(fmt::format("c{}", index), {}, true);
    // A server that books each batch id once, as it should.
    std::vector<std::string> booked;
    std::set<std::string> ids;
    // Returns how many calls the batch holds, but books them only if its id is new. A batch that
    // is sent twice is thus counted here and not booked again.
    const auto book = [&] {
        const std::vector<std::string> batch = lastBatch();
        if (ids.insert(http.last().header("MESSAGEID")).second)
            booked.insert(booked.end(), batch.begin(), batch.end());
        return batch.size();
    };

    caller->executePostCalls();
    // 450 calls go as 200, 200 and 50.
    EXPECT_EQ(book(), 200u);
    http.last().answer(XORcipher::encode("[]"));
    // The second batch goes by itself, and its answer is lost; the game is killed before it can go again.
    ASSERT_EQ(http.count(), 2u);
    EXPECT_TRUE(caller->hasPendingCalls());
    // Booked by the server, although the caller never hears of it because the request fails next.
    EXPECT_EQ(book(), 200u);
    http.last().fail();
    restart();

    // The new caller finds the second batch on the disk and sends it under its old id. The set
    // refuses that id, so its 200 calls aren't booked a second time.
    caller->executePostsFromDisk();
    ASSERT_EQ(http.count(), 3u);
    EXPECT_EQ(book(), 200u);
    http.last().answer(XORcipher::encode("[]"));
    EXPECT_EQ(book(), 50u);
    // The third is cut off, and the game is killed after it went again.
    http.last().fail();
    // Long enough for whatever pause applies, so the last batch goes again before the next crash.
    loop.advance(ServiceCaller::LONGEST_PAUSE);
    EXPECT_EQ(book(), 50u);
    restart();
    caller->executePostsFromDisk();
    EXPECT_EQ(book(), 50u);
    http.last().answer(XORcipher::encode("[]"));
    EXPECT_FALSE(caller->hasCallsInQueue());
    EXPECT_THAT(disk["guest"]["callsQueue"].items(), IsEmpty());

    // Each call was booked once and in its original order, in spite of one lost answer, one failed
    // request and two restarts.
    ASSERT_EQ(booked.size(), 450u);
    for (int index = 0; index < 450; ++index)
        EXPECT_EQ(booked[static_cast<size_t>(index)], fmt::format("c{}", index));
}

TEST_F(ServiceCallerTest, CallsThatNeverLeftWaitForTheNextOccasionAcrossRuns)
{
    // Offline, the call is only saved. Nothing sends it by itself when the connection is back; it
    // needs the next occasion.
    isOffline = true;
    caller->postAPI("offline");
    isOffline = false;
    restart();

    caller->postAPI("connecting");
    // Forgets the request under way, which was never answered, so its calls have to be taken from
    // the disk again.
    restart();
    caller->executePostsFromDisk();
    EXPECT_THAT(lastBatch(), ElementsAre("offline", "connecting"));
}

TEST_F(ServiceCallerTest, ABatchGoesOnlyOnceItIsOnTheDiskWithItsId)
{
    // The batch couldn't be saved, so it must not go. If it did and the game then crashed, the
    // calls could be sent again under another id and be booked twice.
    isDiskFull = true;
    caller->postAPI("a");
    EXPECT_EQ(http.count(), 0u);

    isDiskFull = false;
    // The call was kept in memory, and the next occasion tries both saving and sending again.
    caller->executePostCalls();
    EXPECT_THAT(lastBatch(), ElementsAre("a"));
    EXPECT_EQ(disk["guest"]["callsBatch"][0]["messageId"], http.last().header("MESSAGEID"));
}

TEST_F(ServiceCallerTest, AQueueLeftBehindStaysWithItsPlayerEvenWithABatchUnderWay)
{
    activeUser = "member";
    caller->postAPI("member's");
    caller->postAPI("member's later", {}, true);
    const std::string id = http.last().header("MESSAGEID");
    // Called while the member's record is still the active one, before the guest takes over.
    caller->leaveQueueBehind();
    activeUser = "guest";
    caller->setUserId("u2");
    caller->postAPI("guest's");
    // The guest's call waits although the batch under way isn't the guest's, as there is only one
    // request at a time.
    EXPECT_EQ(http.count(), 1u);

    // Signing out revoked the proof that the batch carried; its answer still lands in the member's record.
    http.last().refuse(401);
    EXPECT_THAT(lastBatch(), ElementsAre("guest's"));
    EXPECT_EQ(http.last().header("USERID"), "u2");
    answer();
    EXPECT_FALSE(caller->hasCallsInQueue());
    // The refused batch stays in the member's record under its id, and the call behind it stays in
    // the queue there.
    EXPECT_EQ(disk["member"]["callsBatch"][0]["messageId"], id);
    EXPECT_EQ(disk["member"]["callsQueue"][0]["endpoint"], "member's later");

    activeUser = "member";
    caller->setUserId("u1");
    // Back with the member, the old batch goes first under its old id, and the queued call follows
    // once that has been answered.
    caller->executePostCalls();
    EXPECT_EQ(http.last().header("MESSAGEID"), id);
    EXPECT_THAT(lastBatch(), ElementsAre("member's"));
    answer();
    EXPECT_THAT(lastBatch(), ElementsAre("member's later"));
}

TEST_F(ServiceCallerTest, TheQueueMovesWithThePlayerAndLeavesNoCopyBehind)
{
    // The 7 isn't a call and is dropped on reading, so it doesn't appear in the batch below.
    records.editMembers()["member"].set("callsQueue", json::parse(R"([{"endpoint":"old"}, 7])"));
    caller->postAPI("guest's", {}, true);
    // The player changes without leaveQueueBehind(), so the queue comes along. The calls already
    // in the member's record go first, then those brought from the guest, then the new one.
    activeUser = "member";
    caller->postAPI("new");
    EXPECT_THAT(lastBatch(), ElementsAre("old", "guest's", "new"));
    answer();

    activeUser = "guest";
    // Reads the guest's record afresh. A copy left there would be sent a second time.
    restart();
    EXPECT_FALSE(caller->hasCallsInQueue());
}

TEST_F(ServiceCallerTest, AHandedOverQueueGoesFirstWithItsBatchesUnderTheirIdsWhateverTheAnswerAndARestart)
{
    // The member's record from before there could be several batches: one, as an object.
    disk.editMembers()["member"].set("callsBatch",
                                     json::parse(R"({"messageId":"m1","calls":[{"endpoint":"member's batch"}]})"));
    disk.editMembers()["member"].set("callsQueue", json::parse(R"([{"endpoint":"member's"}])"));
    // Needed because the lines above changed the disk only; the records are read from it here.
    restart();
    caller->postAPI("guest's batch");
    const std::string id = http.last().header("MESSAGEID");
    caller->postAPI("guest's", {}, true);
    // Moves the batch under way and the queue into the member's record, and clears both from the
    // guest's on the disk.
    caller->handOverTo(records["member"], "member");
    activeUser = "member";
    EXPECT_FALSE(disk["guest"].has("callsBatch"));
    EXPECT_THAT(disk["guest"]["callsQueue"].items(), IsEmpty());

    // The first round loses the answer, the second crashes. Either way the guest's batch must go
    // again under its id, ahead of the member's own.
    for (const bool crashes : {false, true}) {
        SCOPED_TRACE(crashes);
        if (crashes)
            restart(), caller->executePostCalls();
        else
            http.last().fail();
        loop.advance(ServiceCaller::LONGEST_PAUSE);
        EXPECT_EQ(http.last().header("MESSAGEID"), id);
        EXPECT_THAT(lastBatch(), ElementsAre("guest's batch"));
    }
    answer();
    // The batch that the member already had comes next under its own id, and only then the loose
    // calls of both, the guest's first.
    EXPECT_EQ(http.last().header("MESSAGEID"), "m1");
    answer();
    EXPECT_THAT(lastBatch(), ElementsAre("guest's", "member's"));
    answer();
    EXPECT_FALSE(caller->hasCallsInQueue());
    // The guest's batch went three times, "m1" once and the last batch once.
    EXPECT_EQ(http.count(), 5u);
}

TEST_F(ServiceCallerTest, AHandedOverBatchAnsweredLaterIsSettledInItsNewRecord)
{
    caller->postAPI("guest's batch");
    caller->handOverTo(records["member"], "member");
    activeUser = "member";
    // The batch was sent as the guest's but is answered after the move, so it has to be removed
    // from the member's record. Otherwise the restart below would find it and send it again.
    answer();
    EXPECT_FALSE(caller->hasCallsInQueue());
    EXPECT_FALSE(disk["member"].has("callsBatch"));
    restart();
    EXPECT_FALSE(caller->hasCallsInQueue());
}

} // namespace
} // namespace lunaveil
