/*
 * Converts between UTF-8, code points and UTF-16. All reading of UTF-8 goes through next and all
 * writing of it through append. Both put the replacement character in place of what is not a
 * character, so the other functions need no error path.
 */
#include "platform/base/Utf8.h"

namespace lunaveil::utf8 {
namespace {

bool isCharacter(char32_t code)
{
    return code < 0xD800 || (code > 0xDFFF && code <= 0x10FFFF);
}

} // namespace

char32_t next(std::string_view text, size_t& position)
{
    const auto lead = static_cast<unsigned char>(text[position++]);
    if (lead < 0x80)
        return lead;
    if (lead < 0xC0 || lead >= 0xF8)
        return REPLACEMENT;

    const int followers = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
    // The lead byte carries fewer bits as the sequence grows. For E2 82 AC, 2 followers leave the
    // mask 0F, and the parts 2, 02 and 2C join to 20AC.
    char32_t code = lead & (0x3F >> followers);
    for (int i = 0; i < followers; ++i) {
        // The offending byte is not consumed, so it starts the next character: C3 41 reads as a
        // replacement and then A.
        if (position == text.size() || (text[position] & 0xC0) != 0x80)
            return REPLACEMENT;
        code = code << 6 | (text[position++] & 0x3F);
    }
    constexpr char32_t SMALLEST[] = {0, 0x80, 0x800, 0x10000};
    // Overlong forms are refused: C0 80 would decode to 0, below the 0x80 that two bytes must
    // reach.
    return code >= SMALLEST[followers] && isCharacter(code) ? code : REPLACEMENT;
}

void append(std::string& text, char32_t character)
{
    if (!isCharacter(character))
        character = REPLACEMENT;
    const int followers = (character >= 0x80) + (character >= 0x800) + (character >= 0x10000);
    constexpr char32_t LEAD[] = {0, 0xC0, 0xE0, 0xF0};
    text += static_cast<char>(LEAD[followers] | character >> 6 * followers);
    for (int i = followers - 1; i >= 0; --i)
        text += static_cast<char>(0x80 | (character >> 6 * i & 0x3F));
}

bool isValid(std::string_view text)
{
    // Each malformed piece is encoded again as EF BF BD and so differs from the input, while a
    // real U+FFFD comes back unchanged.
    return encode(decode(text)) == text;
}

size_t length(std::string_view text)
{
    size_t count = 0;
    for (size_t position = 0; position < text.size(); ++count)
        next(text, position);
    return count;
}

std::string_view truncate(std::string_view text, size_t maxCharacters)
{
    size_t position = 0;
    for (; maxCharacters > 0 && position < text.size(); --maxCharacters)
        next(text, position);
    return text.substr(0, position);
}

std::u32string decode(std::string_view text)
{
    std::u32string characters;
    for (size_t position = 0; position < text.size();)
        characters += next(text, position);
    return characters;
}

std::string encode(std::u32string_view characters)
{
    std::string text;
    for (const char32_t character : characters)
        append(text, character);
    return text;
}

std::u16string toUtf16(std::string_view text)
{
    std::u16string units;
    for (const char32_t code : decode(text)) {
        // D7C0 is D800 less 0x10000 shifted down by 10, the offset that surrogate pairs leave out:
        // 1F600 becomes D83D DE00.
        if (code < 0x10000)
            units += static_cast<char16_t>(code);
        else
            units += {static_cast<char16_t>(0xD7C0 + (code >> 10)), static_cast<char16_t>(0xDC00 | (code & 0x3FF))};
    }
    return units;
}

std::string fromUtf16(std::u16string_view units)
{
    std::string text;
    for (size_t i = 0; i < units.size(); ++i) {
        char32_t code = units[i];
        if ((code & 0xFC00) == 0xD800 && i + 1 < units.size() && (units[i + 1] & 0xFC00) == 0xDC00)
            code = (code - 0xD7C0) << 10 | (units[++i] & 0x3FF);
        append(text, code);
    }
    return text;
}

} // namespace lunaveil::utf8
