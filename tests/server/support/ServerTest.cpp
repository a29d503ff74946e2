/*
 * Runs a real server for the tests and speaks its web API as a client would. restart() builds the
 * server and reads the ports and keys to reach it with. Calls go from envelope(), which encodes
 * and signs, through request(), which drives the loop until the traffic settles, to call(), which
 * decodes the reply and keeps a secret it hands over for the envelopes that follow.
 */
#include "server/support/ServerTest.h"

#include "core/utils/PayloadCipher.h"
#include "support/SmallAssets.h"

namespace lunaveil {

ServerTest::ServerTest()
{
    // The assets must be in place before restart() starts a server on that folder.
    writeSmallAssets(options.assetsFolder);
    restart();
}

void ServerTest::restart(std::string_view config)
{
    options.config = json::parse(config);
    server.reset();
    server.emplace(options);
    // Read afresh after each start. The secrets are left alone, so players can go on calling the
    // new server.
    access = ServerAccess::read(options.dataFolder / "client.json");
}

ServerTest::Answer ServerTest::request(WebLine::Request request, uint16_t port, Seconds patience)
{
    Dialer dialer(access.certificate);
    std::optional<Answer> answer;
    const Ref<WebLine> line = dialer.openWebLine("127.0.0.1", port ? port : access.tunnelPort);
    line->request(std::move(request), [&](int status, std::string body) { answer = {status, std::move(body)}; });

    // Declared after the dialer and the answer, which the poller refers to, so the poller ends
    // before them.
    Scope scope;
    loop.addPoller(scope, [&] {
        // Waiting tells the loop that an answer is still due, which idle would not.
        return dialer.poll() ? Activity::worked : answer ? Activity::idle : Activity::waiting;
    });
    loop.settle();
    // Virtual time moves on just for a caller with patience. If no answer comes, the result has
    // status 0 and an empty body.
    if (!answer && patience > 0s)
        loop.advanceUntil([&] { return answer.has_value(); }, patience);
    return answer.value_or(Answer());
}

WebLine::Request ServerTest::envelope(const std::string& userId, std::string_view endpoint, std::string_view json,
                                      std::string_view messageId) const
{
    // Without a message id the signature is made without one and the header is left out. The
    // signature covers the plain JSON, not the encoded form.
    const std::optional<std::string_view> id = messageId.empty() ? std::nullopt : std::optional(messageId);
    WebLine::Request request{fmt::format("/api/{}", endpoint),
                             url::encodeForm({{"data", PayloadCipher::encode(json, access.cipherKey)}}),
                             {{"USERID", userId}, {"SIGNATURE", PayloadCipher::sign(access.apiKey, userId, json, id)}}};
    if (id)
        request.headers.emplace_back("MESSAGEID", messageId);
    if (const auto secret = secrets.find(userId); secret != secrets.end())
        request.headers.emplace_back("SECRET", secret->second);
    return request;
}

Value ServerTest::call(const std::string& userId, std::string_view endpoint, const Value& params,
                       std::string_view messageId)
{
    const Answer answer = request(envelope(userId, endpoint, json::stringify(params), messageId));
    if (answer.status != 200)
        return {};
    Value reply = json::parse(PayloadCipher::decode(answer.body, access.cipherKey));
    if (reply["secret"].isText()) {
        secrets[userId] = reply["secret"].text();
        // Kept under both ids, since a new guest calls as "unidentified" and later under the id it
        // was given.
        secrets[reply["userData"]["userId"].text()] = reply["secret"].text();
    }
    return reply;
}

int ServerTest::status(const std::string& userId, std::string_view endpoint, const Value& params)
{
    return request(envelope(userId, endpoint, json::stringify(params))).status;
}

Value ServerTest::init(const std::string& userId, const Value& token)
{
    return call(userId, "vt3q4vt3", Value::object({{"token", token}}));
}

Value ServerTest::signIn(const std::string& name, const std::string& passphrase, const std::string& held)
{
    url::Form form{{"name", name}, {"passphrase", passphrase}};
    if (!held.empty())
        form.emplace_back("secret", held);
    // Two seconds of patience, as the answer to a sign-in may wait on a timer.
    Value session = json::parse(request({"/api/signIn", url::encodeForm(form)}, 0, 2s).body);
    if (session["secret"].isText())
        secrets[session["userId"].text()] = session["secret"].text();
    return session;
}

int ServerTest::signOut(const std::string& token, const std::string& secret)
{
    return request({"/api/signOut", url::encodeForm({{"token", token}, {"secret", secret}})}).status;
}

ServerTest::Member ServerTest::newMember(const std::string& name)
{
    const Value session = signIn(name);
    return {session["userId"].text(), session["token"].text()};
}

std::string ServerTest::batchOf(const std::string& userId, const Calls& calls)
{
    Value list = Value::list();
    // A copy of each pair, so the caller's list keeps its "ME".
    for (auto [endpoint, params] : calls) {
        for (size_t at; (at = params.find("\"ME\"")) != params.npos;)
            params.replace(at + 1, 2, userId);
        list.push(Value::object({{"endpoint", endpoint}, {"params", json::parse(params)}}));
    }
    return json::stringify(list);
}

std::string ServerTest::batch(const std::string& userId, const Calls& calls, std::string_view messageId)
{
    std::string marks;
    const Value results = call(userId, "21ZLvsKc", json::parse(batchOf(userId, calls)), messageId);
    // A refused batch comes back as null, which has no items, and so leaves the marks empty.
    for (const Value& result : results.items())
        marks += result["ok"] ? '+' : '-';
    return marks;
}

void ServerTest::winBotDuel(const std::string& userId)
{
    // The start comes first in the batch, as the end refers to the duel it opens.
    EXPECT_EQ(batch(userId, {{"multi/startGame", R"({"roomId": "duel"})"},
                             {"multi/endDuelGame", R"({"roomId": "duel", "winner": "ME", "progress": {"ME": 0.5}})"}}),
              "++");
}

} // namespace lunaveil
