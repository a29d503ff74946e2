#include "server/store/Store.h"

#include "platform/base/Crypto.h"

namespace lunaveil {

namespace {

constexpr int64_t SCHEMA_VERSION = 4;

/// A new database starts as the second version laid it out, and is brought up to date as an older one is.
constexpr const char* SCHEMA = R"(
    CREATE TABLE accounts (id TEXT PRIMARY KEY, name TEXT, signedIn INT, lastActive INT, user TEXT, books TEXT);
    CREATE INDEX accountsByName ON accounts (name);
    CREATE INDEX accountsByActivity ON accounts (lastActive) WHERE signedIn;
    CREATE TABLE mergedGuests (guest TEXT PRIMARY KEY, heir TEXT) WITHOUT ROWID;
    CREATE TABLE stakes (account TEXT PRIMARY KEY, roomType TEXT, coins INT, cash INT) WITHOUT ROWID;

    CREATE TABLE logins (name TEXT PRIMARY KEY COLLATE NOCASE, account TEXT, salt TEXT, hash TEXT) WITHOUT ROWID;
    CREATE TABLE tokens (hash TEXT PRIMARY KEY, account TEXT, expires INT) WITHOUT ROWID;
    CREATE TABLE secrets (hash TEXT PRIMARY KEY, account TEXT) WITHOUT ROWID;
    CREATE INDEX secretsByAccount ON secrets (account);

    CREATE TABLE scores (day INT, account TEXT, country TEXT, wins INT, coins INT, UNIQUE (day, account));
    CREATE INDEX scoresByWins ON scores (day, wins DESC);
    CREATE INDEX scoresByCoins ON scores (day, coins DESC);
    CREATE INDEX scoresByCountryWins ON scores (day, country, wins DESC);
    CREATE INDEX scoresByCountryCoins ON scores (day, country, coins DESC);
    CREATE TABLE bands (day INT, metric TEXT, country TEXT, lowest INT, players INT,
                        PRIMARY KEY (day, metric, country, lowest)) WITHOUT ROWID;
    CREATE TABLE ties (day INT, metric TEXT, country TEXT, result INT, block INT, players INT,
                       PRIMARY KEY (day, metric, country, result, block)) WITHOUT ROWID;
    CREATE TABLE champions (metric TEXT, day INT, account TEXT, country TEXT, wins INT, coins INT,
                            PRIMARY KEY (metric, day)) WITHOUT ROWID;

    CREATE TABLE gameData (revision INTEGER PRIMARY KEY, digest TEXT);
    PRAGMA user_version = 2;
)";

/// Brings a database of each earlier version up to the next.
constexpr const char* UPGRADES[] = {
    // The accounts that it holds have no secret yet.
    R"(
    CREATE TABLE secrets (hash TEXT PRIMARY KEY, account TEXT) WITHOUT ROWID;
    CREATE INDEX secretsByAccount ON secrets (account);
    PRAGMA user_version = 2;
)",
    // Its secrets count as the least recently used, and are bound to no token. The accounts that have none yet are
    // those from before secrets, each of which may still be claimed once.
    R"(
    CREATE TABLE unclaimed (account TEXT PRIMARY KEY) WITHOUT ROWID;
    INSERT INTO unclaimed SELECT id FROM accounts WHERE id NOT IN (SELECT account FROM secrets);
    ALTER TABLE secrets ADD COLUMN used INT NOT NULL DEFAULT 0;
    ALTER TABLE secrets ADD COLUMN token TEXT;
    ALTER TABLE secrets ADD COLUMN supersededBy TEXT;
    DROP INDEX secretsByAccount;
    CREATE INDEX secretsByUse ON secrets (account, used);
    CREATE INDEX secretsBySuccessor ON secrets (supersededBy) WHERE supersededBy IS NOT NULL;
    PRAGMA user_version = 3;
)",
    // It has booked no batch under an id.
    R"(
    CREATE TABLE receipts (account TEXT, batch TEXT, number INT, answered INT, answer TEXT,
                           PRIMARY KEY (account, batch)) WITHOUT ROWID;
    CREATE INDEX receiptsInOrder ON receipts (account, number);
    CREATE INDEX receiptsByAge ON receipts (answered);
    PRAGMA user_version = 4;
)"};

} // namespace

Store::Store(const files::Path& file) : database(file)
{
    const auto version = database.number("PRAGMA user_version");
    if (version > SCHEMA_VERSION)
        throw std::runtime_error(file.string() + ": written by a newer version of the server");
    int64_t from = *version;
    if (from == 0) {
        database.transaction([this] { database.script(SCHEMA); });
        from = 2;
    }
    for (; from < SCHEMA_VERSION; ++from)
        database.transaction([&] { database.script(UPGRADES[from - 1]); });
}

int64_t Store::revisionOf(ByteView gameData)
{
    const std::string digest = crypto::toHex(crypto::sha256(gameData));
    if (database.text("SELECT digest FROM gameData ORDER BY revision DESC LIMIT 1") != digest)
        database.run("INSERT INTO gameData (digest) VALUES (?)", {digest});
    return *database.number("SELECT max(revision) FROM gameData");
}

} // namespace lunaveil
