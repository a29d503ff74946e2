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
/// Those that wait for their turn, from one address and in all: a few seconds of checking.
constexpr size_t MAX_WAITING_PER_PEER = 4;
constexpr size_t MAX_WAITING = 64;
/// Failures for a name, from any address, beyond which it is locked to the addresses that have used up their own.
constexpr int FREE_TRIES_PER_NAME = 3;
/// Tries of each address at a name that its lock doesn't hold, so that others' guesses can't keep the owner out, nor
/// one typo of hers. Checks for them go through the name's gate, one at a time and each address in turn, so that
/// guesses from ever new addresses come no faster than the gate opens.
constexpr int OWN_TRIES_AT_A_NAME = 2;
constexpr Micros GATE_INTERVAL = 1s;
constexpr Micros LONGEST_WAIT = 60s;
/// The addresses that are remembered to have failed, at a name and in all; one forgotten has its own tries again.
constexpr size_t MOST_REMEMBERED_PER_NAME = 1024;
constexpr size_t MOST_REMEMBERED = 8192;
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

SignIn::SignIn(Store& store, const Catalogue& catalogue, NewAccounts& newAccounts)
    : _store(store), _catalogue(catalogue), _newAccounts(newAccounts), _waiting({MAX_WAITING_PER_PEER, MAX_WAITING}),
      _checking({.perAddress = MAX_UNDER_WAY_PER_PEER})
{
}

void SignIn::Turn::evicted()
{
    if (const Answerer told = std::exchange(answer, nullptr))
        told(WebAnswer::json(failure("busy")));
}

void SignIn::signIn(const WebCall& call, const Answerer& answer)
{
    const std::string name = call.field("name");
    const auto attempt = make<Attempt>(name, call.peer, "name " + lowerCase(name), "peer " + call.peer);
    attempt->replaced = call.field("secret");
    if (!isGoodName(name))
        return answer(WebAnswer::json(failure("badName")));
    const std::string passphrase = call.field("passphrase");
    if (const size_t length = utf8::length(passphrase); length < 8 || length > 200)
        return answer(WebAnswer::json(failure("weakPassphrase")));
    if (isLocked(*attempt))
        return answer(WebAnswer::json(failure("tooManyTries")));
    // A new name is a new account, with its purse and its place among everyone's friends.
    if (!_store.credentials.findLogin(name) && !_newAccounts.hasRoom(call.peer))
        return answer(WebAnswer::json(failure("tooManyTries")));

    const auto turn = make<Turn>();
    turn->attempt = attempt;
    turn->passphrase = passphrase;
    turn->answer = answer;
    turn->queued = Loop::current().now();
    turn->place = _waiting.take(call.peer, *turn);
    if (!turn->place)
        return answer(WebAnswer::json(failure("busy")));
    _queue.push_back(turn);
    startNext();
}

void SignIn::startNext()
{
    const Micros now = Loop::current().now();
    for (auto waiting = _queue.begin(); waiting != _queue.end();) {
        if ((*waiting)->answer && (*waiting)->queued + LONGEST_WAIT <= now)
            (*waiting)->evicted();
        waiting = (*waiting)->answer ? std::next(waiting) : _queue.erase(waiting);
    }
    std::erase_if(_lastTurn,
                  [this](const auto& last) { return !_waiting.heldBy(last.first) && !_checking.heldBy(last.first); });
    _wake.cancel();
    if (!_queue.empty())
        _wake = _scope.after(GATE_INTERVAL, [this] { startNext(); });
    while (_checking.held() < MAX_UNDER_WAY) {
        // The longest since its address's last turn, and of those the first to come.
        auto next = _queue.end();
        uint64_t since = UINT64_MAX;
        for (auto waiting = _queue.begin(); waiting != _queue.end(); ++waiting) {
            const auto last = _lastTurn.find((*waiting)->attempt->peer);
            const uint64_t turn = last == _lastTurn.end() ? 0 : last->second;
            if (turn < since && mayStart(**waiting)) {
                next = waiting;
                since = turn;
            }
        }
        if (next == _queue.end())
            return;
        const Ref<Turn> turn = std::move(*next);
        _queue.erase(next);
        turn->place.reset();
        start(turn);
    }
}

void SignIn::start(const Ref<Turn>& turn)
{
    const Ref<Attempt>& attempt = turn->attempt;
    // Others may have failed at the name meanwhile, or registered it.
    if (isLocked(*attempt))
        return std::exchange(turn->answer, nullptr)(WebAnswer::json(failure("tooManyTries")));
    attempt->login = _store.credentials.findLogin(attempt->name).value_or(Credentials::Login{.salt = unguessableId()});

    if (hasOwnTries(*attempt))
        _failures[attempt->nameKey].nextOwnTry = Loop::current().now() + GATE_INTERVAL;
    _lastTurn[attempt->peer] = ++_turns;
    turn->place = _checking.take(attempt->peer, *turn);
    _underWay.emplace(attempt->nameKey, turn);
    Loop::current().background(
        _scope,
        [attempt, passphrase = std::move(turn->passphrase)] {
            attempt->hash = scrypt(passphrase, attempt->login.salt);
        },
        [this, attempt] { onHashed(*attempt); });
}

void SignIn::onHashed(Attempt& attempt)
{
    const Ref<Turn> turn = std::move(_underWay.extract(attempt.nameKey).mapped());
    turn->place.reset();
    const Answerer answer = std::exchange(turn->answer, nullptr);
    answerOrExplain(answer, [&] { answer(WebAnswer::json(conclude(attempt))); });
    startNext();
}

Value SignIn::conclude(Attempt& attempt)
{
    Credentials::Login& login = attempt.login;
    if (attempt.hash.empty())
        return failure("busy");
    if (!login.userId.empty() && !crypto::equalInConstantTime(attempt.hash, login.hash)) {
        countFailureFrom(attempt);
        return failure("wrongPassphrase");
    }
    // The owner's address is let go; those of others who failed are held as long as the name's failures count.
    forget(attempt.nameKey, attempt.peer);
    if (const auto failures = _failures.find(attempt.nameKey);
        failures != _failures.end() && failures->second.from.empty())
        _failures.erase(failures);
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

bool SignIn::isLocked(const Attempt& attempt) const
{
    const auto name = _failures.find(attempt.nameKey);
    return isLocked(attempt.peerKey) ||
           (!hasOwnTries(attempt) && name != _failures.end() && Loop::current().now() < name->second.lockedUntil);
}

bool SignIn::hasOwnTries(const Attempt& attempt) const
{
    const auto name = _failures.find(attempt.nameKey);
    if (name == _failures.end())
        return true;
    const auto tries = name->second.from.find(attempt.peer);
    return tries == name->second.from.end() || tries->second.failed < OWN_TRIES_AT_A_NAME;
}

bool SignIn::mayStart(const Turn& turn) const
{
    const Attempt& attempt = *turn.attempt;
    if (_underWay.contains(attempt.nameKey) || !_checking.hasRoom(attempt.peer))
        return false;
    const auto name = _failures.find(attempt.nameKey);
    return !hasOwnTries(attempt) || name == _failures.end() || name->second.nextOwnTry <= Loop::current().now();
}

bool SignIn::isLocked(const std::string& key) const
{
    const auto failures = _failures.find(key);
    return failures != _failures.end() && Loop::current().now() < failures->second.lockedUntil;
}

void SignIn::countFailure(const std::string& key, int freeTries)
{
    const Micros now = Loop::current().now();
    for (auto entry = _failures.begin(); entry != _failures.end();) {
        if (entry->second.lockedUntil + FORGIVEN_AFTER >= now || entry->second.nextOwnTry > now) {
            ++entry;
            continue;
        }
        for (const auto& [peer, tries] : entry->second.from)
            _tries.erase(tries.serial);
        entry = _failures.erase(entry);
    }

    Failures& failures = _failures[key];
    const int beyond = ++failures.count - freeTries;
    failures.lockedUntil = now + (beyond < 0 ? 0s : std::min<Micros>(5s * (1 << std::min(beyond, 10)), LONGEST_LOCK));
}

void SignIn::countFailureFrom(const Attempt& attempt)
{
    countFailure(attempt.nameKey, FREE_TRIES_PER_NAME);
    countFailure(attempt.peerKey, FREE_TRIES_PER_PEER);
    Failures& name = _failures[attempt.nameKey];
    Tries& tries = name.from[attempt.peer];
    _tries.erase(tries.serial);
    ++tries.failed;
    tries.serial = ++_lastTry;
    _tries.emplace(tries.serial, std::pair(attempt.nameKey, attempt.peer));

    if (name.from.size() > MOST_REMEMBERED_PER_NAME) {
        const auto oldest =
            std::ranges::min_element(name.from, {}, [](const auto& entry) { return entry.second.serial; });
        forget(attempt.nameKey, std::string(oldest->first));
    }
    while (_tries.size() > MOST_REMEMBERED) {
        const auto [nameKey, peer] = _tries.begin()->second;
        forget(nameKey, peer);
    }
}

void SignIn::forget(const std::string& nameKey, const std::string& peer)
{
    const auto name = _failures.find(nameKey);
    if (name == _failures.end())
        return;
    if (const auto tries = name->second.from.find(peer); tries != name->second.from.end()) {
        _tries.erase(tries->second.serial);
        name->second.from.erase(tries);
    }
}

} // namespace lunaveil
