#include "server/store/Credentials.h"

#include "platform/base/Crypto.h"
#include "platform/base/Loop.h"
#include "server/Refusal.h"

namespace lunaveil {

namespace {

std::string hashOf(std::string_view token)
{
    return crypto::toHex(crypto::sha256(token));
}

} // namespace

std::optional<Credentials::Login> Credentials::findLogin(std::string_view name)
{
    auto row = _database.query("SELECT account, salt, hash FROM logins WHERE name = ?", {name});
    if (!row.next())
        return std::nullopt;
    return Login{std::string(row.text(0)), std::string(row.text(1)), std::string(row.text(2))};
}

void Credentials::addLogin(std::string_view name, const Login& login)
{
    _database.run("INSERT INTO logins (name, account, salt, hash) VALUES (?, ?, ?, ?)",
                  {name, login.userId, login.salt, login.hash});
}

Credentials::Token Credentials::issueToken(std::string_view userId)
{
    const Millis now = Loop::current().wallTime();
    const Token token{crypto::toHex(crypto::randomBytes(32)), now + TOKEN_LIFETIME};
    _database.run("DELETE FROM tokens WHERE expires <= ?", {now.count()});
    _database.run("INSERT INTO tokens (hash, account, expires) VALUES (?, ?, ?)",
                  {hashOf(token.text), userId, token.expires.count()});
    return token;
}

void Credentials::revokeToken(std::string_view token)
{
    _database.run("DELETE FROM tokens WHERE hash = ?", {hashOf(token)});
}

std::string Credentials::ownerOf(std::string_view token)
{
    std::optional<std::string> owner = findOwner(token);
    Refusal::unless(owner.has_value(), "invalid token", Refusal::unauthorized);
    return std::move(*owner);
}

std::optional<std::string> Credentials::findOwner(std::string_view token)
{
    return _database.text("SELECT account FROM tokens WHERE hash = ? AND expires > ?",
                          {hashOf(token), Loop::current().wallTime().count()});
}

std::string Credentials::issueSecret(std::string_view userId)
{
    std::string secret = crypto::toHex(crypto::randomBytes(32));
    _database.run("INSERT INTO secrets (hash, account) VALUES (?, ?)", {hashOf(secret), userId});
    return secret;
}

bool Credentials::proves(std::string_view userId, std::string_view secret)
{
    if (secret.empty() || userId.empty())
        return false;
    // The hash is looked up, so a wrong guess takes no longer or shorter than a right one.
    const auto owner = _database.text("SELECT account FROM secrets WHERE hash = ?", {hashOf(secret)});
    return owner && *owner == userId;
}

bool Credentials::hasSecret(std::string_view userId)
{
    return _database.number("SELECT 1 FROM secrets WHERE account = ? LIMIT 1", {userId}).has_value();
}

void Credentials::revokeSecret(std::string_view secret)
{
    _database.run("DELETE FROM secrets WHERE hash = ?", {hashOf(secret)});
}

void Credentials::passSecrets(std::string_view guestId, std::string_view heirId)
{
    _database.run("UPDATE secrets SET account = ? WHERE account = ?", {heirId, guestId});
}

} // namespace lunaveil
