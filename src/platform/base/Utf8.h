#pragma once

#include <string>
#include <string_view>

/// All text in the game is UTF-8. Malformed input decodes to the replacement character.
namespace lunaveil::utf8 {

inline constexpr char32_t REPLACEMENT = 0xFFFD;

/// Decodes the character at `position`, which must lie inside the text, and steps over it.
char32_t next(std::string_view text, size_t& position);
void append(std::string& text, char32_t character);

bool isValid(std::string_view text);
/// In characters.
size_t length(std::string_view text);
std::string_view truncate(std::string_view text, size_t maxCharacters);

/// The marks, embeddings, overrides and isolates that set the direction of what follows them.
constexpr bool turnsDirection(char32_t character)
{
    return character == 0x061C || character == 0x200E || character == 0x200F ||
           (character >= 0x202A && character <= 0x202E) || (character >= 0x2066 && character <= 0x2069);
}

std::u32string decode(std::string_view text);
std::string encode(std::u32string_view characters);

std::u16string toUtf16(std::string_view text);
/// An unpaired surrogate becomes the replacement character.
std::string fromUtf16(std::u16string_view units);

} // namespace lunaveil::utf8
