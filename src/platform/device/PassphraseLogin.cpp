#include "platform/device/PassphraseLogin.h"

#include "platform/base/Diagnostics.h"
#include "platform/base/Json.h"
#include "platform/base/Loop.h"
#include "platform/base/Url.h"
#include "platform/base/ValueShape.h"
#include "platform/device/Device.h"
#include "platform/net/HttpClient.h"

#include <fmt/format.h>

namespace lunaveil {
namespace {

HttpRequest formPost(std::string address, const url::Form& fields)
{
    return {.url = std::move(address),
            .method = "POST",
            .headers = {{"Content-Type", "application/x-www-form-urlencoded"}},
            .body = url::encodeForm(fields)};
}

Value parseOrNull(std::string_view text)
{
    try {
        return json::parse(text);
    } catch (const DecodeError&) {
        return {};
    }
}

/// The session that `record` holds, or nothing after naming on the console the first field of it that is unusable.
std::optional<AccessToken> sessionIn(const Value& record, std::string_view source)
{
    const std::pair<const char*, bool> fields[] = {{"token", shape::isName(record["token"])},
                                                   {"userId", shape::isName(record["userId"])},
                                                   {"expires", shape::isCount(record["expires"], INT64_MAX)}};
    for (const auto& [field, isSound] : fields) {
        if (!isSound) {
            console::unusable(source, field);
            return std::nullopt;
        }
    }
    return AccessToken{record["token"].text(), record["userId"].text(), Millis(record["expires"].toInt64())};
}

SignInRefusal refusalFor(std::string_view error)
{
    if (error == "badName")
        return SignInRefusal::badName;
    if (error == "weakPassphrase")
        return SignInRefusal::badPassphrase;
    if (error == "wrongPassphrase")
        return SignInRefusal::wrongPassphrase;
    if (error == "tooManyTries" || error == "busy")
        return SignInRefusal::tooManyTries;
    return SignInRefusal::unreachable;
}

} // namespace

PassphraseLogin::PassphraseLogin(std::string api, files::Path sessionFile, Ref<ISignInPrompt> prompt)
    : _api(std::move(api)), _sessionFile(std::move(sessionFile)), _prompt(std::move(prompt))
{
}

void PassphraseLogin::initialise()
{
    try {
        // Signing out leaves an empty record, which is no session rather than a damaged one.
        const Value saved = json::parse(files::readIfPresent(_sessionFile).value_or("{}"));
        if (!saved.isObject() || saved.size() > 0)
            _session = sessionIn(saved, "saved sign-in");
    } catch (const std::runtime_error& error) {
        console::print(fmt::format("The saved sign-in cannot be read: {}", error.what()));
    }
}

std::optional<AccessToken> PassphraseLogin::accessToken() const
{
    return _session && _session->expires > Loop::current().wallTime() ? _session : std::nullopt;
}

void PassphraseLogin::login(const std::vector<std::string>&)
{
    if (!_prompt)
        return dispatchEvent(LoginEvent(LoginEvent::ERROR));
    if (std::exchange(_isPromptOpen, true))
        return;

    const auto onSubmit = [this](const std::string& name, const std::string& passphrase) { submit(name, passphrase); };
    const auto onCancel = [this] {
        closePrompt();
        dispatchEvent(LoginEvent(LoginEvent::CANCELLED));
    };
    // Closing the prompt may destroy the callback that asked for it, so that happens a turn later.
    _prompt->open(_dialog.guard(onSubmit), _dialog.guard([this, onCancel] { _dialog.post(onCancel); }));
}

void PassphraseLogin::logout()
{
    if (!_session)
        return;
    // Both proofs are revoked on the server, and neither stays on the device.
    AccountSecrets& secrets = Device::current().secrets();
    const std::string secret = secrets.of(_session->userId).value_or("");
    HttpClient& client = HttpClient::current();
    client.send(client.scope(), formPost(_api + "/signOut", {{"token", _session->token}, {"secret", secret}}),
                [](HttpResponse&) {});
    secrets.forget(_session->userId);
    setSession(std::nullopt);
}

void PassphraseLogin::submit(const std::string& name, const std::string& passphrase)
{
    _try.clear();
    url::Form fields{{"name", name}, {"passphrase", passphrase}};
    // The server revokes the secret that the new one replaces, where the name is that account's.
    if (const std::optional<std::string> held =
            _session ? Device::current().secrets().of(_session->userId) : std::nullopt)
        fields.emplace_back("secret", *held);
    HttpClient::current().send(_try, formPost(_api + "/signIn", fields),
                               [this](HttpResponse& response) { onAnswer(response); });
}

void PassphraseLogin::onAnswer(const HttpResponse& response)
{
    if (!response.ok())
        return _prompt->refuse(SignInRefusal::unreachable);
    // A refusal names its reason; any other reply must be a whole session, or it is taken as no answer.
    const Value answer = parseOrNull(response.body);
    if (answer.isObject() && !answer["error"].isNull())
        return _prompt->refuse(refusalFor(answer["error"].text()));
    const auto session = sessionIn(answer, "sign-in reply");
    if (!session)
        return _prompt->refuse(SignInRefusal::unreachable);

    // The secret is this device's proof of the account, which it will need as soon as the session is announced.
    Device::current().secrets().keepOffered(session->userId, answer, "sign-in reply");
    closePrompt();
    setSession(session);
    dispatchEvent(LoginEvent(LoginEvent::SUCCESS, session->userId));
}

void PassphraseLogin::closePrompt()
{
    _isPromptOpen = false;
    _dialog.clear();
    _try.clear();
    _prompt->close();
}

void PassphraseLogin::setSession(std::optional<AccessToken> session)
{
    const std::string oldId = _session ? _session->userId : "";
    const std::string newId = session ? session->userId : "";
    _session = std::move(session);

    Value record = Value::object();
    if (_session)
        record = Value::object({{"userId", newId}, {"token", _session->token}, {"expires", _session->expires.count()}});
    try {
        files::replaceAtomically(_sessionFile, json::stringify(record), files::Access::ownerOnly);
    } catch (const files::FileError& error) {
        console::print(fmt::format("The sign-in cannot be saved: {}", error.what()));
    }

    dispatchEvent(LoginEvent(LoginEvent::ACCESS_TOKEN_CHANGED, newId));
    if (newId != oldId)
        dispatchEvent(LoginEvent(LoginEvent::PROFILE_CHANGED, newId, oldId));
}

} // namespace lunaveil
