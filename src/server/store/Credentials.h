#pragma once

#include "platform/base/Time.h"
#include "server/store/Database.h"

namespace lunaveil {

/// What proves who a player is. Neither a passphrase, a token nor an account's secret is ever stored, only their
/// hashes.
///
/// Every account has a secret for each device that made it or signed into it, and only that device is told it. A
/// call for an account is taken only with one of its secrets. A secret lasts until its device signs out or in again,
/// or is the least recently used of more than `MOST_SECRETS`; a merged guest's, until its device calls as the account.
/// One that is to be replaced goes, in any case, with the one that replaces it.
class Credentials {
public:
    static constexpr Millis TOKEN_LIFETIME = std::chrono::days(90);
    static constexpr int64_t MOST_SECRETS = 32;
    /// A secret's use is written down at most once in this time, which is as finely as their order is known.
    static constexpr Millis USE_GRAIN = std::chrono::minutes(1);

    struct Login {
        std::string userId;
        std::string salt;
        std::string hash;
    };

    struct Token {
        std::string text;
        /// Since 1970.
        Millis expires;
    };

    explicit Credentials(Database& database) : _database(database) {}

    /// Hears of each secret that stops proving its account, by its key, as soon as it is revoked.
    void whenRevoked(std::function<void(std::string_view key)> listener) { _onRevoked = std::move(listener); }
    /// What stands for a secret wherever it is kept: its hash.
    static std::string keyOf(std::string_view secret);

    /// Names match whatever the case of their ASCII letters.
    std::optional<Login> findLogin(std::string_view name);
    void addLogin(std::string_view name, const Login& login);

    Token issueToken(std::string_view userId);
    void revokeToken(std::string_view token);
    /// The id of the token's player. Refuses a token that is unknown or has expired.
    std::string ownerOf(std::string_view token);
    /// The same, or nothing.
    std::optional<std::string> findOwner(std::string_view token);

    /// A new secret of the account's, to be handed to the one device that is to act for it, and that holds `token`
    /// if any. Beyond `MOST_SECRETS` the least recently used go.
    std::string issueSecret(std::string_view userId, std::string_view token = {});
    /// Whether `secret` is one of the account's. False for an empty one. Notes its use and, where the call `settles`,
    /// revokes the secrets that it supersedes: its device has heard of it, and proves the account with this one from
    /// then on. A merge doesn't settle, nor does a report, which may leave before the merge has been confirmed.
    bool proves(std::string_view userId, std::string_view secret, bool settles = true);
    /// Whether the account was made before there were secrets, and has had none since: it may then be claimed.
    bool isUnclaimed(std::string_view userId);
    /// The first secret of such an account, for the device that holds `token` if any. Nothing for any other: an
    /// account is claimed once, whatever becomes of that secret.
    std::optional<std::string> claim(std::string_view userId, std::string_view token = {});
    /// Where `secret` is one of the account's, it goes once `successor` is first used, or is revoked: a device that
    /// never heard of its new secret keeps the one that it holds.
    void supersede(std::string_view userId, std::string_view secret, std::string_view successor);
    /// Revokes the secret and its device's token: the one that was handed out with it, else `token` where it is the
    /// account's. False, changing nothing, when the secret proves no account.
    bool signOut(std::string_view secret, std::string_view token);
    /// A merged guest's secrets prove the account that took the guest in, and are superseded by `merging`, the
    /// account's own secret that the merge came with.
    void passSecrets(std::string_view guestId, std::string_view heirId, std::string_view merging);

private:
    struct Revoked {
        std::string key;
        std::string account;
        /// The key of the token that was handed out with the secret; empty for a secret from before that.
        std::string token;
    };

    /// Revokes the secrets whose hashes the query selects, and those that they were to replace in turn, with their
    /// tokens: it returns the hash, the account and the token of each.
    std::vector<Revoked> revoke(std::string_view chosen, Database::Parameters parameters);
    /// Revokes the least recently used beyond the most that an account may hold, other than `kept`.
    void keepTheMostRecent(std::string_view userId, std::string_view kept);

    Database& _database;
    std::function<void(std::string_view key)> _onRevoked;
};

} // namespace lunaveil
