#pragma once

#include "platform/base/Files.h"
#include "platform/base/Value.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace lunaveil {

/// What proves this device's accounts to their server: a secret for each account id, given by the server to this
/// device alone. They live in a file of their own, apart from the players' records, that only its owner can read,
/// and go nowhere else: never to the console, and to a report only as its header, over TLS.
class AccountSecrets {
public:
    /// Holds its secrets for this run only.
    AccountSecrets() = default;
    /// Takes up those of the file, which is one server's.
    explicit AccountSecrets(files::Path file);

    /// 64 lower-case hexadecimal digits, as a server hands them out.
    static bool isSecret(std::string_view text);

    std::optional<std::string> of(std::string_view userId) const;
    bool holds(std::string_view userId) const { return of(userId).has_value(); }
    /// The ids whose secrets are held, in order.
    std::vector<std::string> ids() const;

    /// Replaces whatever was held for that account. False, after saying so, when the file could not be written:
    /// the secret is then held for this run only.
    bool keep(const std::string& userId, const std::string& secret);
    /// Keeps the `secret` that a server's reply brings for that account, or names the field on the console as one of
    /// `source` when it is unusable. False when the reply brings none.
    bool keepOffered(const std::string& userId, const Value& reply, std::string_view source);
    void forget(std::string_view userId);

private:
    bool save() const;

    std::optional<files::Path> _file;
    std::map<std::string, std::string, std::less<>> _secrets;
};

} // namespace lunaveil
