/*
 * Percent-encodes single texts and builds and splits form bodies from them; because encode escapes
 * & and =, those two can serve as separators, and decodeForm has to split before it decodes.
 */
#include "platform/base/Url.h"

#include <charconv>

namespace lunaveil::url {
namespace {

bool isUnreserved(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

} // namespace

std::string encode(std::string_view text)
{
    constexpr std::string_view DIGITS = "0123456789ABCDEF";
    std::string encoded;
    for (const char character : text) {
        // The mask drops the sign bits that shifting a negative char brings in, so the byte C3
        // becomes %C3.
        if (isUnreserved(character))
            encoded += character;
        else
            encoded += {'%', DIGITS[character >> 4 & 15], DIGITS[character & 15]};
    }
    return encoded;
}

std::string decode(std::string_view text)
{
    std::string decoded;
    for (size_t i = 0; i < text.size(); ++i) {
        const char* digits = text.data() + i + 1;
        unsigned char byte = 0;
        // Both hex digits must be there and be consumed. Otherwise the % is copied and what
        // follows is read on its own, so %4G stays %4G.
        if (text[i] == '%' && i + 2 < text.size() && std::from_chars(digits, digits + 2, byte, 16).ptr == digits + 2) {
            decoded += static_cast<char>(byte);
            i += 2;
        } else {
            decoded += text[i] == '+' ? ' ' : text[i];
        }
    }
    return decoded;
}

std::string encodeForm(const Form& fields)
{
    std::string body;
    for (const auto& [name, value] : fields)
        body += (body.empty() ? "" : "&") + encode(name) + '=' + encode(value);
    return body;
}

Form decodeForm(std::string_view body)
{
    Form fields;
    while (!body.empty()) {
        const std::string_view field = body.substr(0, body.find('&'));
        // The last field has no & behind it, so the removal is capped at what is left.
        body.remove_prefix(std::min(field.size() + 1, body.size()));
        const size_t equals = field.find('=');
        if (!field.empty())
            fields.emplace_back(decode(field.substr(0, equals)),
                                equals == field.npos ? "" : decode(field.substr(equals + 1)));
    }
    return fields;
}

} // namespace lunaveil::url
