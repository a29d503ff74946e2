/*
 * Loads a server's description from JSON and refuses it whole when a checked value has the wrong
 * form. Each check names its field in a DecodeError, to which read adds the path as it turns it
 * into a FileError. Called alone, checkKeys lets the DecodeError through.
 */
#include "platform/wire/ServerAccess.h"

#include "platform/base/Crypto.h"
#include "platform/base/Json.h"

#include <algorithm>
#include <fmt/format.h>

namespace lunaveil {

namespace {

void require(bool holds, std::string_view name, std::string_view expected)
{
    if (!holds)
        throw DecodeError(fmt::format("\"{}\" must be {}", name, expected));
}

bool consistsOf(std::string_view text, size_t length, int (*allowed)(int))
{
    // Taken as unsigned char, since the ctype functions are undefined for a negative char.
    return text.size() == length && std::ranges::all_of(text, [&](unsigned char c) { return allowed(c) != 0; });
}

} // namespace

ServerAccess ServerAccess::read(const files::Path& path)
{
    try {
        const Value plain = json::parse(files::read(path));
        const auto access = fromValue<ServerAccess>(plain);
        require(access.api.starts_with("https://"), "api", "an https address");
        // Looks at the plain JSON, as a uint16_t can't hold 65536 to show that it was too large.
        for (const char* name : {"gamePort", "tunnelPort"})
            require(plain[name].isInt() && plain[name].toInt64() > 0 && plain[name].toInt64() <= 65535, name,
                    "a port number");
        require(access.certificate.starts_with("-----BEGIN CERTIFICATE-----"), "certificate", "in PEM form");
        access.checkKeys();
        return access;
    } catch (const DecodeError& error) {
        throw files::FileError(fmt::format("{}: {}", path.string(), error.what()));
    }
}

void ServerAccess::checkKeys() const
{
    require(consistsOf(apiKey, 64, std::isxdigit), "apiKey", "64 hexadecimal digits");
    require(consistsOf(cipherKey, 64, std::isalnum), "cipherKey", "64 letters and digits");
    require(consistsOf(gameKey, 40, std::isalnum), "gameKey", "40 letters and digits");
}

std::string ServerAccess::serverId() const
{
    // The first 16 of 64 hex digits, or 8 bytes; only another apiKey changes them.
    return crypto::toHex(crypto::hmacSha256(apiKey, "server id")).substr(0, 16);
}

} // namespace lunaveil
