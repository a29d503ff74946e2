/*
 * Signs a login with HMAC-MD5 over the name, the username, four numbers and the user id, in that
 * order, and returns it in hex.
 */
#include "platform/wire/LoginPassword.h"

#include "platform/base/Crypto.h"

namespace lunaveil {

std::string loginPassword(std::string_view gameKey, std::string_view name, const Value& params)
{
    Bytes message = Bytes(name) + params["username"].text();
    for (const char* key : {"xpPoints", "coins", "cash", "winnings"}) {
        // The highest byte goes first: 258 adds 00 00 01 02.
        for (int shift = 24; shift >= 0; shift -= 8)
            message += static_cast<char>(params[key].toUint() >> shift);
    }
    message += params["userId"].text();
    return crypto::toHex(crypto::hmacMd5(gameKey, message));
}

} // namespace lunaveil
