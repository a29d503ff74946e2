/*
 * Runs a server process on a data folder and acts as one device that calls its web API. A start
 * blocks until the server reports that it is ready, and then reads the access data that the calls
 * rely on. Secrets gathered from replies, or issued straight in the database, are kept by user id
 * in _secrets, where envelope finds them for later calls. They outlast a kill and a restart, as do
 * the folder and the ports.
 */
#include "processes/RunningServer.h"

#include "core/utils/PayloadCipher.h"
#include "platform/base/Json.h"
#include "platform/base/Loop.h"
#include "server/store/Store.h"

namespace lunaveil {

RunningServer::RunningServer(files::Path folder, std::string_view config) : _folder(std::move(folder))
{
    files::write(_folder / "config.json", config);
    start();
}

void RunningServer::start()
{
    _process.emplace("lunaveil-server",
                     std::vector<std::string>{"--data-dir", _folder, "--config", _folder / "config.json", "--web-port",
                                              std::to_string(_ports.web.number()), "--game-port",
                                              std::to_string(_ports.game.number())},
                     _folder / "log");
    // client.json is read only after the ready line, and again at each start, so that _access
    // belongs to the process now running.
    if (const std::string line = _process->readLine(); !line.starts_with("ready"))
        throw std::runtime_error("The server began with: " + line);
    _access = ServerAccess::read(_folder / "client.json");
}

std::string RunningServer::registerName(const std::string& name, const std::string& passphrase)
{
    const Value answer =
        json::parse(request({"/api/signIn", url::encodeForm({{"name", name}, {"passphrase", passphrase}})}));
    _secrets[answer["userId"].text()] = answer["secret"].text();
    return answer["userId"].text();
}

Value RunningServer::booksOf(const std::string& userId)
{
    // A game holds the secret of the account that it made; to look, the test gives the account one of its own.
    if (userId != "unidentified" && secretOf(userId).empty()) {
        // The store is opened on the server's own database file and closed at the end of this
        // block, before the web call below. An id without an account gets no secret, and the call
        // then goes out without one.
        Store store(databaseFile());
        if (const std::optional<Account> account = store.accounts.find(userId))
            _secrets[userId] = store.credentials.issueSecret(account->id());
    }
    const Value books =
        json::parse(PayloadCipher::decode(request(envelope(userId, "multi/initGame", "{}")), _access.cipherKey));
    // The id is taken from the reply, since the one asked for may have been "unidentified".
    if (books["secret"].isText())
        _secrets[books["userData"]["userId"].text()] = books["secret"].text();
    return books;
}

std::string RunningServer::secretOf(const std::string& userId) const
{
    const auto found = _secrets.find(userId);
    return found == _secrets.end() ? "" : found->second;
}

WebLine::Request RunningServer::envelope(const std::string& userId, std::string_view endpoint,
                                         std::string_view json) const
{
    // The signature covers the user id and the plain JSON, while the body carries the same JSON
    // encoded; a change to one must reach both.
    url::Form headers{{"USERID", userId}, {"SIGNATURE", PayloadCipher::sign(_access.apiKey, userId, json)}};
    if (const std::string secret = secretOf(userId); !secret.empty())
        headers.emplace_back("SECRET", secret);
    return {fmt::format("/api/{}", endpoint),
            url::encodeForm({{"data", PayloadCipher::encode(json, _access.cipherKey)}}), std::move(headers)};
}

std::string RunningServer::request(WebLine::Request request)
{
    // `polling` is declared after the dialer and the answer, so it is destroyed before them; the
    // poller and the callback refer to these locals.
    Dialer dialer(_access.certificate);
    std::optional<std::pair<int, std::string>> answer;
    const Ref<WebLine> line = dialer.openWebLine("127.0.0.1", _access.tunnelPort);
    line->request(std::move(request), [&](int status, std::string body) { answer.emplace(status, std::move(body)); });

    Scope polling;
    Loop::current().addPoller(polling, [&] { return dialer.poll() ? Activity::worked : Activity::idle; });
    // Both a missing answer after 60 seconds and a status other than 200 throw; the message ends
    // with the body if one came.
    if (!Loop::current().advanceUntil([&] { return answer.has_value(); }, 60s) || answer->first != 200)
        throw std::runtime_error("A web call failed. " + (answer ? answer->second : ""));
    return answer->second;
}

} // namespace lunaveil
