#include "core/utils/PayloadCipher.h"

#include "platform/base/Crypto.h"
#include "platform/base/Utf8.h"

#include <algorithm>
#include <cstring>
#include <fmt/format.h>
#include <span>

namespace lunaveil {

namespace {

using Word = uint64_t;

Word wordAt(const char* bytes)
{
    Word word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

bool isAscii(char c)
{
    return static_cast<unsigned char>(c) < 0x80;
}

/// The number of ASCII characters with which the text begins.
size_t asciiLength(std::string_view text)
{
    size_t length = 0;
    while (length + sizeof(Word) <= text.size() && (wordAt(&text[length]) & 0x8080'8080'8080'8080) == 0)
        length += sizeof(Word);
    while (length < text.size() && isAscii(text[length]))
        ++length;
    return length;
}

/// XORs `bytes` with the key, repeated, and returns where in the key the next character falls.
size_t flipBytes(std::span<char> bytes, std::string_view key, size_t keyIndex)
{
    for (size_t at = 0, step; at < bytes.size(); at += step) {
        step = at + sizeof(Word) <= bytes.size() && keyIndex + sizeof(Word) <= key.size() ? sizeof(Word) : 1;
        if (step == 1) {
            bytes[at] ^= key[keyIndex];
        } else {
            const Word flipped = wordAt(&bytes[at]) ^ wordAt(&key[keyIndex]);
            std::memcpy(&bytes[at], &flipped, sizeof flipped);
        }
        keyIndex = keyIndex + step == key.size() ? 0 : keyIndex + step;
    }
    return keyIndex;
}

// An ASCII key flips only a unit's low bits, so surrogate pairs stay pairs and survive the trip through UTF-8.
std::string applyKey(std::string_view text, std::string_view key)
{
    const std::u16string keyUnits = utf8::toUtf16(key);
    if (keyUnits.empty())
        return std::string(text);

    // Under such a key an ASCII character stays one byte, which spares nearly all of a long reply the trip.
    const bool asciiKey = asciiLength(key) == key.size();
    size_t keyIndex = 0;
    std::string result;
    result.reserve(text.size());
    while (!text.empty()) {
        const size_t plain = asciiKey ? asciiLength(text) : 0;
        result += text.substr(0, plain);
        keyIndex = flipBytes(std::span(result).last(plain), key, keyIndex);
        text.remove_prefix(plain);

        const auto wide =
            asciiKey ? static_cast<size_t>(std::ranges::find_if(text, isAscii) - text.begin()) : text.size();
        std::u16string units = utf8::toUtf16(text.substr(0, wide));
        for (char16_t& unit : units) {
            unit ^= keyUnits[keyIndex];
            keyIndex = (keyIndex + 1) % keyUnits.size();
        }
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
