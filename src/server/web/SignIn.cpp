#include "server/web/SignIn.h"

#include "platform/base/Crypto.h"
#include "platform/base/Loop.h"
#include "platform/base/Utf8.h"
#include "server/Refusal.h"
#include "server/Secrets.h"

#include <openssl/evp.h>

namespace lunaveil {

namespace {

/// Passphrases checked at once, in all and from one address: so one caller can't keep the others waiting.
constexpr size_t MAX_UNDER_WAY = 8;
constexpr size_t MAX_UNDER_WAY_PER_PEER = 2;
constexpr int FREE_TRIES_PER_NAME = 3;
/// Several players may share an address.
constexpr int FREE_TRIES_PER_PEER = 10;
constexpr Micros LONGEST_LOCK = 5min;
constexpr Micros FORGIVEN_AFTER = 1h;

/// 32 MB and about a tenth of a second. Stored hashes depend on these numbers.
std::string scrypt(std::string_view passphrase, std::string_view salt)
{
    Bytes hash(32, '\0');
    const bool done = EVP_PBE_scrypt(passphrase.data(), passphrase.size(),
                                     reinterpret_cast<const unsigned char*>(salt.data()), salt.size(), 1 << 15, 8, 1,
                                     64 << 20, reinterpret_cast<unsigned char*>(hash.data()), hash.size());
    return done ? crypto::toHex(hash) : "";
}

std::string lowerCase(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

/// Letters, digits and a little punctuation: nothing that is invisible or turns the direction of a line.
bool fitsInName(char32_t c)
{
    if (c < 0x80)
        return std::isalnum(static_cast<int>(c)) || std::u32string_view(U" -_.'").find(c) != std::u32string_view::npos;
    return (c >= 0xC0 && c < 0x2B0) || (c >= 0x370 && c < 0x530) || (c >= 0x1E00 && c < 0x2000);
}

bool isGoodName(const std::string& name)
{
    const std::u32string characters = utf8::decode(name);
    // The chat shows the moderator's lines under "Admin".
    return characters.size() >= 3 && characters.size() <= 20 && std::ranges::all_of(characters, fitsInName) &&
           name.front() != ' ' && name.back() != ' ' && lowerCase(name) != "admin";
}

Value failure(std::string_view reason)
{
    return Value::object({{"error", reason}});
}

} // namespace

void SignIn::signIn(const WebCall& call, const Answerer& answer)
{
    const std::string name = call.field("name");
    const std::string passphrase = call.field("passphrase");
    const auto attempt = make<Attempt>(name, call.peer, "name " + lowerCase(name), "peer " + call.peer);
    attempt->replaced = call.field("secret");
    if (!isGoodName(name))
        return answer(WebAnswer::json(failure("badName")));
    if (const size_t length = utf8::length(passphrase); length < 8 || length > 200)
        return answer(WebAnswer::json(failure("weakPassphrase")));
    if (isLocked(attempt->nameKey) || isLocked(attempt->peerKey))
        return answer(WebAnswer::json(failure("tooManyTries")));

    attempt->login = _store.credentials.findLogin(name).value_or(Credentials::Login{.salt = unguessableId()});
    // A new name is a new account, with its purse and its place among everyone's friends.
    if (attempt->login.userId.empty() && !_newAccounts.hasRoom(call.peer))
        return answer(WebAnswer::json(failure("tooManyTries")));
    // One at a time for each name, or guesses made side by side would outrun the lock.
    const auto fromPeer = _underWayByPeer.find(attempt->peerKey);
    if (_underWay.size() >= MAX_UNDER_WAY ||
        (fromPeer != _underWayByPeer.end() && fromPeer->second >= MAX_UNDER_WAY_PER_PEER) ||
        !_underWay.emplace(attempt->nameKey, answer).second)
        return answer(WebAnswer::json(failure("busy")));
    ++_underWayByPeer[attempt->peerKey];

    Loop::current().background(
        _scope, [attempt, passphrase] { attempt->hash = scrypt(passphrase, attempt->login.salt); },
        [this, attempt] { onHashed(*attempt); });
}

void SignIn::onHashed(Attempt& attempt)
{
    const Answerer answer = std::move(_underWay.extract(attempt.nameKey).mapped());
    if (const auto fromPeer = _underWayByPeer.find(attempt.peerKey); --fromPeer->second == 0)
        _underWayByPeer.erase(fromPeer);
    answerOrExplain(answer, [&] { answer(WebAnswer::json(conclude(attempt))); });
}

Value SignIn::conclude(Attempt& attempt)
{
    Credentials::Login& login = attempt.login;
    if (attempt.hash.empty())
        return failure("busy");
    if (!login.userId.empty() && !crypto::equalInConstantTime(attempt.hash, login.hash)) {
        countFailure(attempt.nameKey, FREE_TRIES_PER_NAME);
        countFailure(attempt.peerKey, FREE_TRIES_PER_PEER);
        return failure("wrongPassphrase");
    }
    _failures.erase(attempt.nameKey);
    // Others from the address may have used up its share while this one was being hashed.
    if (login.userId.empty() && !_newAccounts.take(attempt.peer))
        return failure("tooManyTries");

    Value session;
    _store.database.transaction([&] {
        if (login.userId.empty()) {
            login.userId = _store.accounts.createSignedIn(attempt.name, _catalogue.startingPurse).id();
            login.hash = attempt.hash;
            _store.credentials.addLogin(attempt.name, login);
        }
        const Credentials::Token token = _store.credentials.issueToken(login.userId);
        const std::string secret = _store.credentials.issueSecret(login.userId, token.text);
        _store.credentials.supersede(login.userId, attempt.replaced, secret);
        session = Value::object({{"userId", login.userId},
                                 {"token", token.text},
                                 {"expires", token.expires.count()},
                                 {"name", _store.accounts.find(login.userId).value().user.username},
                                 {"secret", secret}});
    });
    return session;
}

void SignIn::signOut(const WebCall& call, const Answerer& answer)
{
    _store.database.transaction([&] {
        Refusal::unless(_store.credentials.signOut(call.field("secret"), call.field("token")), "no proof of the player",
                        Refusal::unauthorized);
    });
    answer(WebAnswer::json(Value::object()));
}

bool SignIn::isLocked(const std::string& key) const
{
    const auto failures = _failures.find(key);
    return failures != _failures.end() && Loop::current().now() < failures->second.lockedUntil;
}

void SignIn::countFailure(const std::string& key, int freeTries)
{
    const Micros now = Loop::current().now();
    std::erase_if(_failures, [&](const auto& entry) { return entry.second.lockedUntil + FORGIVEN_AFTER < now; });

    Failures& failures = _failures[key];
    const int beyond = ++failures.count - freeTries;
    failures.lockedUntil = now + (beyond < 0 ? 0s : std::min<Micros>(5s * (1 << std::min(beyond, 10)), LONGEST_LOCK));
}

} // namespace lunaveil
