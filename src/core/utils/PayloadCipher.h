#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lunaveil {

/// The cipher and the signature of the web API's envelope, shared by the game and the server.
/// The cipher only obscures; it is TLS that keeps a call private.
class PayloadCipher {
public:
    /// XORs the text's UTF-16 units with the repeating key, and gives the result's UTF-8 in Base64.
    static std::string encode(std::string_view text, std::string_view key);
    /// Throws DecodeError.
    static std::string decode(std::string_view base64, std::string_view key);

    /// The SIGNATURE header, in hexadecimal. It covers the plain JSON; "null" stands for a missing message id.
    static std::string sign(std::string_view apiKey, std::string_view userId, std::string_view json,
                            std::optional<std::string_view> messageId = {});
};

} // namespace lunaveil
