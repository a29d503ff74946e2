#include "core/utils/StringUtil.h"

#include "core/utils/MathUtil.h"
#include "platform/base/Crypto.h"
#include "platform/base/Utf8.h"

#include <clocale>
#include <cwctype>
#include <fmt/format.h>

namespace lunaveil {

namespace {

bool isBlank(char c)
{
    return static_cast<unsigned char>(c) <= ' ';
}

char32_t toUpper(char32_t character)
{
    // The process's own locale may know nothing beyond ASCII.
    static const locale_t unicode = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
    return unicode ? towupper_l(character, unicode) : std::towupper(character);
}

void removeFirst(std::string& text, std::string_view search)
{
    if (const size_t at = text.find(search); at != text.npos)
        text.erase(at, search.size());
}

double leadingWholeNumber(std::string_view part)
{
    const std::string text = StringUtil::ltrim(part);
    const size_t first = text.starts_with('-') || text.starts_with('+') ? 1 : 0;
    const std::string digits = text.substr(first, text.find_first_not_of("0123456789", first) - first);
    if (digits.empty())
        return NAN;
    return (text.starts_with('-') ? -1 : 1) * Value(digits).toReal();
}

} // namespace

bool StringUtil::stringsAreEqual(std::string_view s1, std::string_view s2, bool caseSensitive)
{
    return caseSensitive ? s1 == s2 : toUpperCase(s1) == toUpperCase(s2);
}

std::string StringUtil::getRandomString(size_t length)
{
    constexpr std::string_view alphabet = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string text;
    while (text.size() < length) {
        // Drawing again, rather than wrapping round, keeps every character equally likely.
        for (const char byte : crypto::randomBytes(length - text.size()))
            if (const size_t index = byte & 63; index < alphabet.size())
                text += alphabet[index];
    }
    return text;
}

std::string StringUtil::trim(std::string_view text)
{
    return ltrim(rtrim(text));
}

std::string StringUtil::ltrim(std::string_view text)
{
    return {std::ranges::find_if_not(text, isBlank), text.end()};
}

std::string StringUtil::rtrim(std::string_view text)
{
    return {text.begin(), std::find_if_not(text.rbegin(), text.rend(), isBlank).base()};
}

std::string StringUtil::replace(std::string_view input, std::string_view search, std::string_view replacement)
{
    std::string output;
    size_t from = 0;
    if (search.empty()) {
        while (from < input.size()) {
            if (from > 0)
                output += replacement;
            utf8::append(output, utf8::next(input, from));
        }
        return output;
    }
    for (size_t at; (at = input.find(search, from)) != input.npos; from = at + search.size())
        output.append(input, from, at - from).append(replacement);
    return output.append(input, from);
}

std::string StringUtil::escapeHTMLText(std::string_view text)
{
    static constexpr std::pair<std::string_view, std::string_view> entities[] = {
        {"&", "&amp;"}, {"<", "&lt;"}, {">", "&gt;"}, {"'", "&apos;"}, {"\"", "&quot;"}};
    std::string escaped(text);
    for (const auto& [character, entity] : entities)
        escaped = replace(escaped, character, entity);
    return escaped;
}

std::string StringUtil::stripHtml(std::string_view text)
{
    std::string stripped;
    size_t tagStart = stripped.npos;
    for (const char c : text) {
        if (c == '>' && tagStart != stripped.npos) {
            stripped.resize(std::exchange(tagStart, stripped.npos));
            continue;
        }
        if (c == '<')
            tagStart = std::min(tagStart, stripped.size());
        else if (c == '\n' || c == '\r')
            tagStart = stripped.npos;
        stripped += c;
    }
    return stripped;
}

std::string StringUtil::toUpperCase(std::string_view text)
{
    std::u32string characters = utf8::decode(text);
    std::ranges::transform(characters, characters.begin(), toUpper);
    return utf8::encode(characters);
}

std::string StringUtil::toLowerCase(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c += 'a' - 'A';
    return lower;
}

std::string StringUtil::capitalize(std::string_view text)
{
    const std::string_view first = utf8::truncate(text, 1);
    return toUpperCase(first).append(text, first.size());
}

std::string StringUtil::formatTime(double seconds, std::string_view pattern)
{
    if (pattern != MM_SS_FORMAT)
        return {};
    const int64_t time = Value(seconds).toInt();
    const int64_t rest = (time % 3600 + 3600) % 3600;
    const int64_t hours = (time - rest) / 3600;
    const std::string clock = fmt::format("{:02}:{:02}", rest / 60, rest % 60);
    return hours == 0 ? clock : fmt::format("{}:{}", hours, clock);
}

std::string StringUtil::formatTime(Seconds time, std::string_view pattern)
{
    return formatTime(time.count(), pattern);
}

std::string StringUtil::addDigitSeparators(const Value& value, std::string_view separator)
{
    const std::u32string characters = utf8::decode(value.toText());
    std::string text;
    for (size_t i = 0; i < characters.size(); ++i) {
        if (i > 0 && (characters.size() - i) % 3 == 0)
            text += separator;
        utf8::append(text, characters[i]);
    }
    return text;
}

std::string StringUtil::compressNumber(int64_t number)
{
    for (const auto& [unit, suffix] : {std::pair{1'000'000, 'M'}, {1'000, 'k'}})
        if (number > unit)
            return fmt::format("{}{}", MathUtil::roundNumber(static_cast<double>(number) / unit, 1), suffix);
    return std::to_string(number);
}

std::string StringUtil::addLeadingZero(double n)
{
    return (n > -1 && n < 10 ? "0" : "") + Value(n).toText();
}

double StringUtil::getVersionNumber(std::string_view version)
{
    std::string text(version);
    removeFirst(text, "ver");
    removeFirst(text, "v");

    double number = 0;
    std::string_view rest = text;
    for (const double weight : {1e6, 1e3, 1.0}) {
        const size_t point = rest.find('.');
        number += weight * leadingWholeNumber(rest.substr(0, point));
        if (point == rest.npos)
            break;
        rest.remove_prefix(point + 1);
    }
    return number;
}

bool StringUtil::isMailAddress(std::string_view text)
{
    constexpr size_t LONGEST = 254;
    const size_t at = text.find('@');
    if (text.size() > LONGEST || at == 0 || at == text.npos || at + 1 == text.size())
        return false;
    const auto isWordPart = [](unsigned char c) { return std::isalnum(c) || c == '.' || c == '-'; };
    const std::string_view name = text.substr(0, at);
    const std::string_view host = text.substr(at + 1);
    return std::ranges::all_of(name, [&](unsigned char c) { return isWordPart(c) || c == '_' || c == '+'; }) &&
           std::ranges::all_of(host, isWordPart) && host.front() != '.' && host.back() != '.';
}

bool StringUtil::isSecureWebAddress(std::string_view text)
{
    constexpr size_t LONGEST = 2000;
    constexpr std::string_view SCHEME = "https://";
    const auto isPrintable = [](unsigned char c) { return c > ' ' && c < 0x7F && c != '"' && c != '<' && c != '>'; };
    return text.size() > SCHEME.size() && text.size() <= LONGEST && text.starts_with(SCHEME) &&
           std::ranges::all_of(text, isPrintable);
}

std::string StringUtil::getMajorVersion(std::string_view version)
{
    if (const size_t point = version.rfind('.'); point != version.npos || version.empty())
        return std::string(version.substr(0, point));
    return std::string(utf8::truncate(version, utf8::length(version) - 1));
}

} // namespace lunaveil
