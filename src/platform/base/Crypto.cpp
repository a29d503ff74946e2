/*
 * Computes digests, HMACs and random bytes with OpenSSL and turns bytes into hex or Base64 and
 * back from Base64. The public digest functions just choose an algorithm; digest and hmac size the
 * result by it and do the work. The raw overloads bridge the char of Bytes and the unsigned char
 * of OpenSSL. Failures of OpenSSL that are checked throw a runtime_error, malformed Base64 a
 * DecodeError.
 */
#include "platform/base/Crypto.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <array>
#include <cstring>

namespace lunaveil::crypto {
namespace {

constexpr std::string_view BASE64_DIGITS = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Overload for output buffers: a non-const Bytes lands here, a view in the read-only one below.
unsigned char* raw(Bytes& bytes)
{
    return reinterpret_cast<unsigned char*>(bytes.data());
}

const unsigned char* raw(ByteView bytes)
{
    // OpenSSL gives a null pointer meanings of its own, even with a length of 0.
    return reinterpret_cast<const unsigned char*>(bytes.empty() ? "" : bytes.data());
}

Bytes digest(const EVP_MD* algorithm, ByteView message)
{
    // EVP_Digest is not told how large the buffer is, so it must have the algorithm's full size:
    // 16 bytes for MD5, 32 for SHA-256.
    Bytes result(EVP_MD_get_size(algorithm), '\0');
    if (!EVP_Digest(raw(message), message.size(), raw(result), nullptr, algorithm, nullptr))
        throw std::runtime_error("OpenSSL cannot compute a digest");
    return result;
}

Bytes hmac(const EVP_MD* algorithm, ByteView key, ByteView message)
{
    Bytes result(EVP_MD_get_size(algorithm), '\0');
    if (!HMAC(algorithm, raw(key), static_cast<int>(key.size()), raw(message), message.size(), raw(result), nullptr))
        throw std::runtime_error("OpenSSL cannot compute an HMAC");
    return result;
}

} // namespace

Bytes md5(ByteView message)
{
    return digest(EVP_md5(), message);
}

Bytes sha256(ByteView message)
{
    return digest(EVP_sha256(), message);
}

Bytes hmacMd5(ByteView key, ByteView message)
{
    return hmac(EVP_md5(), key, message);
}

Bytes hmacSha256(ByteView key, ByteView message)
{
    return hmac(EVP_sha256(), key, message);
}

Bytes randomBytes(size_t count)
{
    Bytes result(count, '\0');
    // Failure can be 0 or -1, so a mere truth test would take -1 for success.
    if (RAND_bytes(raw(result), static_cast<int>(count)) != 1)
        throw std::runtime_error("OpenSSL has no randomness");
    return result;
}

bool equalInConstantTime(ByteView a, ByteView b)
{
    // CRYPTO_memcmp takes one length for both sides, so unequal lengths must be ruled out first.
    return a.size() == b.size() && CRYPTO_memcmp(raw(a), raw(b), a.size()) == 0;
}

std::string toHex(ByteView bytes)
{
    constexpr std::string_view DIGITS = "0123456789abcdef";
    std::string text;
    // With a signed char, a byte from 0x80 up would give a negative index. 0xAB becomes "ab".
    for (const unsigned char byte : bytes)
        text += {DIGITS[byte >> 4], DIGITS[byte & 15]};
    return text;
}

std::string toBase64(ByteView bytes)
{
    // Every reply of the server passes through here, and two digits at a time take less than half of OpenSSL's time.
    static constexpr auto PAIRS = [] {
        // Indexed by 12 bits, the upper six for the first digit and the lower six for the second.
        std::array<std::array<char, 2>, 64 * 64> pairs{};
        for (size_t bits = 0; bits < pairs.size(); ++bits)
            pairs[bits] = {BASE64_DIGITS[bits / 64], BASE64_DIGITS[bits % 64]};
        return pairs;
    }();

    // Four digits for each group of three bytes, begun or full, plus one for the terminator that
    // EVP_EncodeBlock writes: 4 bytes need 8 + 1.
    std::string text((bytes.size() + 2) / 3 * 4 + 1, '\0');
    const unsigned char* in = raw(bytes);
    unsigned char* out = raw(text);
    for (size_t groups = bytes.size() / 3; groups > 0; --groups, in += 3, out += 4) {
        // "Man" is 0x4D616E: the upper half 0x4D6 gives "TW", the lower half 0x16E gives "Fu".
        const size_t bits = in[0] << 16 | in[1] << 8 | in[2];
        std::memcpy(out, &PAIRS[bits >> 12], 2);
        std::memcpy(out + 2, &PAIRS[bits & 0xfff], 2);
    }
    // Encodes the last one or two bytes with padding. With none left it writes just the
    // terminator, which pop_back then removes.
    EVP_EncodeBlock(out, in, static_cast<int>(bytes.size() % 3));
    text.pop_back();
    return text;
}

Bytes fromBase64(std::string_view text)
{
    Bytes bytes;
    uint32_t bits = 0;
    int bitCount = 0;
    bool padded = false;
    for (const char character : text) {
        // After the first '=' more padding and white space may follow, but no further digit.
        // Padding may also be absent.
        padded |= character == '=';
        if (character == '=' || character == ' ' || (character >= '\t' && character <= '\r'))
            continue;
        const size_t digit = BASE64_DIGITS.find(character);
        if (digit == BASE64_DIGITS.npos || padded)
            throw DecodeError("Invalid Base64");
        bits = bits << 6 | static_cast<uint32_t>(digit);
        // Older bits stay above the wanted byte, and the cast drops them. For "TQ==", 19 and 16
        // make 1232 with 12 bits; shifted by 4 that is 77, "M".
        if ((bitCount += 6) >= 8)
            bytes += static_cast<char>(bits >> (bitCount -= 8));
    }
    // Six bits left over mean a lone digit in the last group, too little for a byte.
    if (bitCount == 6)
        throw DecodeError("Invalid Base64: truncated");
    return bytes;
}

} // namespace lunaveil::crypto
