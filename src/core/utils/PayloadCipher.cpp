#include "core/utils/PayloadCipher.h"

#include "platform/base/Crypto.h"
#include "platform/base/Utf8.h"

#include <fmt/format.h>

namespace lunaveil {

namespace {

// An ASCII key flips only a unit's low bits, so surrogate pairs stay pairs and survive the trip through UTF-8.
std::string applyKey(std::string_view text, std::string_view key)
{
    const std::u16string keyUnits = utf8::toUtf16(key);
    std::u16string units = utf8::toUtf16(text);
    for (size_t i = 0; i < units.size() && !keyUnits.empty(); ++i)
        units[i] ^= keyUnits[i % keyUnits.size()];
    return utf8::fromUtf16(units);
}

} // namespace

std::string PayloadCipher::encode(std::string_view text, std::string_view key)
{
    return crypto::toBase64(applyKey(text, key));
}

std::string PayloadCipher::decode(std::string_view base64, std::string_view key)
{
    const Bytes bytes = crypto::fromBase64(base64);
    if (!utf8::isValid(bytes))
        throw DecodeError("the payload is not UTF-8");
    return applyKey(bytes, key);
}

std::string PayloadCipher::sign(std::string_view apiKey, std::string_view userId, std::string_view json,
                                std::optional<std::string_view> messageId)
{
    return crypto::toHex(crypto::hmacSha256(apiKey, fmt::format("{}{}{}", userId, json, messageId.value_or("null"))));
}

} // namespace lunaveil
