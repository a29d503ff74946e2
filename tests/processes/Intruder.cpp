#include "processes/Intruder.h"

#include "core/utils/PayloadCipher.h"
#include "platform/base/Json.h"
#include "platform/wire/LoginPassword.h"

namespace lunaveil {
namespace {

/// The path of the API's address: "/api" of "https://localhost:8443/api".
std::string pathOf(const std::string& api)
{
    const size_t host = api.find("//");
    const size_t path = api.find('/', host == std::string::npos ? 0 : host + 2);
    return path == std::string::npos ? "" : api.substr(path);
}

} // namespace

Intruder::Intruder(ServerAccess access)
    : _access(std::move(access)), _apiPath(pathOf(_access.api)), _dialer(std::make_unique<Dialer>(_access.certificate))
{
    Loop::current().addPoller(_polling, [this] { return _dialer->poll() ? Activity::worked : Activity::idle; });
}

Intruder::~Intruder() = default;

WebLine::Request Intruder::envelope(std::string_view userId, std::string_view endpoint, const Value& params,
                                    std::string_view secret) const
{
    const std::string json = json::stringify(params);
    url::Form headers{{"USERID", std::string(userId)},
                      {"SIGNATURE", PayloadCipher::sign(_access.apiKey, userId, json)}};
    if (!secret.empty())
        headers.emplace_back("SECRET", secret);
    return {fmt::format("{}/{}", _apiPath, endpoint),
            url::encodeForm({{"data", PayloadCipher::encode(json, _access.cipherKey)}}), std::move(headers)};
}

WebLine::Request Intruder::form(std::string_view endpoint, const url::Form& fields) const
{
    return {fmt::format("{}/{}", _apiPath, endpoint), url::encodeForm(fields)};
}

Intruder::Answer Intruder::send(WebLine::Request request)
{
    std::vector<WebLine::Request> one;
    one.push_back(std::move(request));
    return sendTogether(std::move(one)).front();
}

std::vector<Intruder::Answer> Intruder::sendTogether(std::vector<WebLine::Request> requests, Seconds patience)
{
    std::vector<Answer> answers(requests.size());
    std::vector<Ref<WebLine>> lines;
    size_t pending = requests.size();
    for (size_t i = 0; i < requests.size(); ++i) {
        const Ref<WebLine>& line = lines.emplace_back(openLine());
        line->request(std::move(requests[i]), [&, i](int status, std::string body) {
            Answer& answer = answers[i];
            answer.status = status;
            if (status == 200) {
                try {
                    const bool plain = body.starts_with('{') || body.starts_with('[');
                    answer.json = json::parse(plain ? body : PayloadCipher::decode(body, _access.cipherKey));
                } catch (const std::exception&) {
                }
            }
            answer.body = std::move(body);
            --pending;
        });
    }
    Loop::current().advanceUntil([&] { return pending == 0; }, patience, 1ms);
    for (const Ref<WebLine>& line : lines)
        line->close();
    return answers;
}

Intruder::Account Intruder::newGuest()
{
    const Answer answer = call("unidentified", "multi/initGame", Value::object({{"token", nullptr}}));
    if (answer.status != 200)
        throw std::runtime_error(fmt::format("No new guest: {} {}", answer.status, answer.body));
    return {answer.json["userData"]["userId"].text(), answer.json["secret"].text(), ""};
}

Intruder::Account Intruder::signIn(std::string_view name, std::string_view passphrase)
{
    const Answer answer = send(form("signIn", {{"name", std::string(name)}, {"passphrase", std::string(passphrase)}}));
    if (answer.status != 200 || !answer.json["token"].isText())
        throw std::runtime_error(fmt::format("No sign-in: {} {}", answer.status, answer.body));
    return {answer.json["userId"].text(), answer.json["secret"].text(), answer.json["token"].text()};
}

Value Intruder::booksOf(const Account& account)
{
    const Value token = account.token.empty() ? Value() : Value(account.token);
    const Answer answer = call(account.id, "multi/initGame", Value::object({{"token", token}}), account.secret);
    if (answer.status != 200)
        throw std::runtime_error(fmt::format("The books are shut: {} {}", answer.status, answer.body));
    return answer.json;
}

Intruder::Seat::Seat(Intruder& intruder, uint16_t gamePort)
    : _intruder(intruder),
      _session(std::make_unique<ClientSession>(*intruder._dialer, ClientSession::Address{"127.0.0.1", gamePort, 0},
                                               static_cast<ClientSession::Observer&>(*this)))
{
}

Intruder::Seat::~Seat()
{
    if (!endReason)
        _session->sayGoodbye();
}

void Intruder::Seat::login(std::string_view userId, std::string_view secret, bool skipLobby)
{
    // Made-up figures: the password is signed under the key that every player has.
    Value params = Value::object({{"userId", userId},
                                  {"username", "Mallory"},
                                  {"xpPoints", 0},
                                  {"coins", 0},
                                  {"cash", 0},
                                  {"winnings", 0},
                                  {"friends", Value::list()}});
    params.set("skipLobby", skipLobby);
    Value message = Value::object({{"type", "login"},
                                   {"zone", "Solitaire"},
                                   {"name", userId},
                                   {"password", loginPassword(_intruder._access.gameKey, userId, params)},
                                   {"params", params}});
    if (!secret.empty())
        message.set("secret", secret);
    _session->send(message);
}

void Intruder::Seat::request(std::string_view command, const Value& params)
{
    _session->send(Value::object({{"type", "request"}, {"command", command}, {"params", params}}));
}

Value Intruder::Seat::await(const std::function<bool(const Value& message)>& condition, Seconds patience)
{
    Value found;
    Loop::current().advanceUntil(
        [&] {
            for (; _seen < messages.size() && found.isNull(); ++_seen) {
                if (condition(messages[_seen]))
                    found = messages[_seen];
            }
            return !found.isNull() || endReason.has_value();
        },
        patience, 1ms);
    return found;
}

Value Intruder::Seat::awaitResponse(std::string_view command, Seconds patience)
{
    return await(
        [&](const Value& message) {
            return message["type"].text() == "response" && message["command"].text() == command;
        },
        patience)["params"];
}

Value Intruder::Seat::awaitAnswer(std::string_view gameCommand, Seconds patience)
{
    return await(
        [&](const Value& message) {
            return message["command"].text() == "serverCommand" && message["params"]["command"].text() == gameCommand;
        },
        patience)["params"]["params"];
}

Value Intruder::Seat::received(std::string_view type) const
{
    for (const Value& message : messages) {
        if (message["type"].text() == type)
            return message;
    }
    return {};
}

std::string Intruder::Seat::awaitLogin(Seconds patience)
{
    Loop::current().advanceUntil([&] { return endReason.has_value() || loggedIn(); }, patience, 1ms);
    return loggedIn() ? "login" : endReason.value_or("");
}

} // namespace lunaveil
