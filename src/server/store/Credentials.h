#pragma once

#include "platform/base/Time.h"
#include "server/store/Database.h"

namespace lunaveil {

/// What proves who a player is. Neither a passphrase, a token nor an account's secret is ever stored, only their
/// hashes.
///
/// Every account has a secret for each device that made it or signed into it, and only that device is told it. A
/// call for an account is taken only with one of its secrets.
class Credentials {
public:
    static constexpr Millis TOKEN_LIFETIME = std::chrono::days(90);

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

    /// Names match whatever the case of their ASCII letters.
    std::optional<Login> findLogin(std::string_view name);
    void addLogin(std::string_view name, const Login& login);

    Token issueToken(std::string_view userId);
    void revokeToken(std::string_view token);
    /// The id of the token's player. Refuses a token that is unknown or has expired.
    std::string ownerOf(std::string_view token);
    /// The same, or nothing.
    std::optional<std::string> findOwner(std::string_view token);

    /// A new secret of the account's, to be handed to the one device that is to act for it.
    std::string issueSecret(std::string_view userId);
    /// Whether `secret` is one of the account's. False for an empty one.
    bool proves(std::string_view userId, std::string_view secret);
    /// Whether the account has a secret at all: those made before there were secrets have none until they are claimed.
    bool hasSecret(std::string_view userId);
    void revokeSecret(std::string_view secret);
    /// A merged guest's secrets prove the account that took the guest in from then on.
    void passSecrets(std::string_view guestId, std::string_view heirId);

private:
    Database& _database;
};

} // namespace lunaveil
