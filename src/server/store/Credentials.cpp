/*
 * Issues, checks and revokes the tokens and secrets that prove a player, and keeps the logins.
 * Tokens and secrets are found by their hash. A secret's row also holds its account, its last use,
 * its device's token and, in `supersededBy`, the secret that is to replace it. These links form
 * chains, which `supersede` lengthens at the top, while `passSecrets` hangs a guest's secrets
 * under one of the heir's. Secrets are deleted only in `revoke`, which follows the links down,
 * deletes the bound tokens and tells the listener.
 */
#include "server/store/Credentials.h"

#include "platform/base/Crypto.h"
#include "platform/base/Loop.h"
#include "server/Refusal.h"

namespace lunaveil {

namespace {

std::string hashOf(std::string_view token)
{
    // Unsalted, so that the same text gives the same key and a row can be looked up by it.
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
    // Expired tokens are cleared out only when a new one is issued. Until then they stay in the
    // table, which is why `findOwner` compares the time as well. A token that expires at this very
    // millisecond counts as expired in both places.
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

std::string Credentials::keyOf(std::string_view secret)
{
    return hashOf(secret);
}

std::string Credentials::issueSecret(std::string_view userId, std::string_view token)
{
    std::string secret = crypto::toHex(crypto::randomBytes(32));
    const std::string key = hashOf(secret);
    _database.run("INSERT INTO secrets (hash, account, used, token) VALUES (?, ?, ?, ?)",
                  {key, userId, Loop::current().wallTime().count(), token.empty() ? "" : hashOf(token)});
    // However it came by a secret, an account from before them is no longer there to claim.
    _database.run("DELETE FROM unclaimed WHERE account = ?", {userId});
    // The new secret is exempt by its key, not by its time: after the clock has been set back it
    // could otherwise pass for the least recently used and go at once.
    keepTheMostRecent(userId, key);
    return secret;
}

bool Credentials::proves(std::string_view userId, std::string_view secret, bool settles)
{
    if (secret.empty() || userId.empty())
        return false;
    // The hash is looked up, so a wrong guess takes no longer or shorter than a right one.
    const std::string key = hashOf(secret);
    // These outlive the block below, at whose end the rows are closed, before the same table is
    // written to.
    int64_t used = 0;
    bool supersedes = false;
    {
        auto row = _database.query(
            "SELECT account, used, EXISTS (SELECT 1 FROM secrets WHERE supersededBy = ?1) FROM secrets WHERE hash = ?1",
            {key});
        // A secret that exists but belongs to another account proves nothing. After `passSecrets`
        // a guest's secret belongs to the heir, and no longer matches the guest's id.
        if (!row.next() || row.text(0) != userId)
            return false;
        used = row.number(1);
        supersedes = row.number(2) != 0;
    }

    const int64_t now = Loop::current().wallTime().count();
    // A use noted at 0 s is left as it is at 59 s and rewritten at 60 s. A noted use that lies in
    // the future, after the clock was set back, is corrected at once, or the secret would rank as
    // the most recent until the clock caught up.
    if (now < used || now - used >= USE_GRAIN.count())
        _database.run("UPDATE secrets SET used = ? WHERE hash = ?", {now, key});
    // Selects what hangs directly under this secret; `revoke` adds what hangs further down. The
    // secret itself stays.
    if (supersedes && settles)
        revoke("SELECT hash FROM secrets WHERE supersededBy = ?", {key});
    return true;
}

bool Credentials::isUnclaimed(std::string_view userId)
{
    return _database.number("SELECT 1 FROM unclaimed WHERE account = ?", {userId}).has_value();
}

std::optional<std::string> Credentials::claim(std::string_view userId, std::string_view token)
{
    if (!isUnclaimed(userId))
        return std::nullopt;
    // This also deletes the account's row in `unclaimed`, so a second claim finds nothing.
    return issueSecret(userId, token);
}

// A secret that was handed in twice, the first answer having gone astray, is under the first successor, and that
// under the second: revoking either takes the secret, and the second takes the first as well.
void Credentials::supersede(std::string_view userId, std::string_view secret, std::string_view successor)
{
    if (secret.empty())
        return;
    // Climbs from the secret to the top of its chain and links that to the successor. If A is
    // handed in and answered with B, A points to B; if A is handed in again and answered with C,
    // the climb ends at B, which then points to C. A secret of another account selects no row, and
    // nothing changes.
    _database.run(
        "WITH RECURSIVE above (hash, next) AS ("
        "  SELECT hash, supersededBy FROM secrets WHERE hash = ?1 AND account = ?2"
        "  UNION SELECT secrets.hash, secrets.supersededBy FROM secrets JOIN above ON secrets.hash = above.next)"
        " UPDATE secrets SET supersededBy = ?3 WHERE hash IN (SELECT hash FROM above WHERE next IS NULL)",
        {hashOf(secret), userId, hashOf(successor)});
}

bool Credentials::signOut(std::string_view secret, std::string_view token)
{
    if (secret.empty())
        return false;
    const std::string key = hashOf(secret);
    const std::vector<Revoked> revoked = revoke("SELECT hash FROM secrets WHERE hash = ?", {key});
    // The result may also hold secrets that this one was to replace, in no promised order, so its
    // own entry is searched for by key.
    const auto own = std::ranges::find(revoked, key, &Revoked::key);
    if (own == revoked.end())
        return false;
    // Before tokens were bound to secrets, the device's own was the one that it sends.
    if (own->token.empty() && findOwner(token) == own->account)
        revokeToken(token);
    return true;
}

void Credentials::passSecrets(std::string_view guestId, std::string_view heirId, std::string_view merging)
{
    const std::string key = hashOf(merging);
    // Links among the guest's secrets are overwritten: each now hangs directly under `merging`,
    // whose next settling use revokes them all.
    _database.run("UPDATE secrets SET account = ?, supersededBy = ? WHERE account = ?", {heirId, key, guestId});
    keepTheMostRecent(heirId, key);
}

std::vector<Credentials::Revoked> Credentials::revoke(std::string_view chosen, Database::Parameters parameters)
{
    std::vector<Revoked> revoked;
    // `chosen` becomes part of the SQL, so it must be a query of one column that takes its values
    // from `parameters`. The recursion adds each secret whose `supersededBy` is already doomed,
    // and `UNION` drops repeats, so it comes to an end.
    const std::string deletion =
        fmt::format("WITH RECURSIVE doomed (hash) AS ({}"
                    "  UNION SELECT secrets.hash FROM secrets JOIN doomed ON secrets.supersededBy = doomed.hash)"
                    " DELETE FROM secrets WHERE hash IN (SELECT hash FROM doomed) RETURNING hash, account, token",
                    chosen);
    // A statement that returns rows has made all its changes by the first.
    for (auto rows = _database.query(deletion, parameters); rows.next();)
        revoked.push_back({std::string(rows.text(0)), std::string(rows.text(1)), std::string(rows.text(2))});
    // By now the rows are closed and the secrets deleted, so a listener that asks about a key no
    // longer finds it.
    for (const Revoked& each : revoked) {
        if (!each.token.empty())
            _database.run("DELETE FROM tokens WHERE hash = ?", {each.token});
        if (_onRevoked)
            _onRevoked(each.key);
    }
    return revoked;
}

void Credentials::keepTheMostRecent(std::string_view userId, std::string_view kept)
{
    // Of 33 secrets, 32 are not `kept`; the offset skips the 31 most recent of these and the last
    // one goes, along with any that it was to replace. SQLite takes an offset only after a limit,
    // and -1 means none. The outer `SELECT` is needed because the ordered query becomes one side
    // of a `UNION`.
    revoke("SELECT * FROM (SELECT hash FROM secrets WHERE account = ?1 AND hash != ?2"
           " ORDER BY used DESC LIMIT -1 OFFSET ?3)",
           {userId, kept, MOST_SECRETS - 1});
}

} // namespace lunaveil
