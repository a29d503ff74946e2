#include "core/utils/PayloadCipher.h"

#include "platform/base/Crypto.h"
#include "platform/base/Utf8.h"

#include <algorithm>
#include <fmt/format.h>
#include <span>

namespace lunaveil {

namespace {

// An ASCII key flips only a unit's low bits, so surrogate pairs stay pairs and survive the trip through UTF-8.
std::string applyKey(std::string_view text, std::string_view key)
{
    const std::u16string keyUnits = utf8::toUtf16(key);
    if (keyUnits.empty())
        return std::string(text);
    size_t keyIndex = 0;
    const auto nextKeyUnit = [&] {
        if (keyIndex == keyUnits.size())
            keyIndex = 0;
        return keyUnits[keyIndex++];
    };

    // Under such a key an ASCII character stays one byte, which spares nearly all of a long reply the trip.
    const auto isAscii = [](char c) { return static_cast<unsigned char>(c) < 0x80; };
    const bool asciiKey = std::ranges::all_of(key, isAscii);
    std::string result;
    result.reserve(text.size());
    while (!text.empty()) {
        const auto plain = asciiKey ? static_cast<size_t>(std::ranges::find_if_not(text, isAscii) - text.begin()) : 0;
        result += text.substr(0, plain);
        for (char& c : std::span(result).last(plain))
            c = static_cast<char>(c ^ nextKeyUnit());
        text.remove_prefix(plain);

        const auto wide =
            asciiKey ? static_cast<size_t>(std::ranges::find_if(text, isAscii) - text.begin()) : text.size();
        std::u16string units = utf8::toUtf16(text.substr(0, wide));
        for (char16_t& unit : units)
            unit ^= nextKeyUnit();
        result += utf8::fromUtf16(units);
        text.remove_prefix(wide);
    }
    return result;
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
