#pragma once

#include "platform/base/Time.h"
#include "server/store/Database.h"

namespace lunaveil {

/// What proves who a signed-in player is. Neither a passphrase nor a token is ever stored, only their hashes.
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

private:
    Database& _database;
};

} // namespace lunaveil
