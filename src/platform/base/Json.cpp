/*
 * Turns JSON text into a Value and back. Reading is recursive descent over one string and one
 * position: `value` picks a branch by the next character, and lists and objects call it again one
 * level deeper. The first mistake throws and ends the parse. Writing walks the Value recursively
 * and appends to a single string. Both directions copy plain stretches of text in runs through
 * `takePlainRun` and handle just the remaining characters one at a time.
 */
#include "platform/base/Json.h"

#include "platform/base/Utf8.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>

namespace lunaveil::json {
namespace {

// Bounds the recursion, so that deeply nested input ends in a DecodeError instead of exhausting
// the stack. The outermost value has depth 0.
constexpr int MAX_DEPTH = 100;
/// Of a message or a record.
constexpr size_t USUAL_LENGTH = 500;

// The characters that have a short escape, and the letters that stand for them.
constexpr std::string_view ESCAPED = "\"\\\b\f\n\r\t";
// Both strings must keep the same order, because an index found in one is used in the other: index
// 4 pairs the newline with `n`.
constexpr std::string_view ESCAPES = "\"\\bfnrt";

/// Whether a byte of a text is the same in JSON. Nearly all are, and they are copied in runs.
bool standsAsItIs(char c)
{
    // The cast matters where `char` is signed: bytes from 0x80 up would otherwise be negative.
    const auto code = static_cast<unsigned char>(c);
    return code >= ' ' && code < 0x80 && c != '"' && c != '\\';
}

/// Returns the bytes from `position` on that stand as they are, and moves it past them.
std::string_view takePlainRun(std::string_view text, size_t& position)
{
    const size_t start = position;
    size_t end = start;
    while (end < text.size() && standsAsItIs(text[end]))
        ++end;
    position = end;
    return text.substr(start, end - start);
}

class Parser {
public:
    explicit Parser(std::string_view text) : _text(text) {}

    Value document()
    {
        Value result = value(0);
        skipBlanks();
        // One document is one value, so `1 2` fails here, and so does `01`, whose number ends
        // after the zero.
        if (_position < _text.size())
            fail("text after the end");
        return result;
    }

private:
    [[noreturn]] void fail(std::string_view reason) const
    {
        throw DecodeError(fmt::format("Invalid JSON at byte {}: {}", _position, reason));
    }

    // The end of the text reads as a zero byte, which no rule of the grammar accepts, so callers
    // need no bounds check of their own.
    char peek() const { return _position < _text.size() ? _text[_position] : '\0'; }

    void skipBlanks()
    {
        for (char c; (c = peek()) == ' ' || c == '\n' || c == '\t' || c == '\r';)
            ++_position;
    }

    bool accept(char character)
    {
        const bool found = peek() == character;
        _position += found;
        return found;
    }

    bool accept(std::string_view token)
    {
        // Comparing the first character first spares the longer comparison in most calls; the
        // token must not be empty.
        const bool found = peek() == token.front() && _text.substr(_position).starts_with(token);
        _position += found ? token.size() : 0;
        return found;
    }

    bool acceptMark(char mark)
    {
        skipBlanks();
        return accept(mark);
    }

    void expectMark(char mark)
    {
        if (!acceptMark(mark))
            fail(std::string("expected ") + mark);
    }

    Value value(int depth)
    {
        if (depth > MAX_DEPTH)
            fail("nested too deeply");
        // This call skips the blanks before the value, so the checks below can look at the current
        // character directly.
        if (acceptMark('{'))
            return object(depth);
        if (accept('['))
            return list(depth);
        if (accept('"'))
            return text();
        if (accept("true"))
            return true;
        if (accept("false"))
            return false;
        return accept("null") ? Value() : number();
    }

    Value object(int depth)
    {
        Value result;
        Value::Object& members = result.editMembers();
        if (acceptMark('}'))
            return result;
        do {
            // A key must follow each comma, so `{"a":1,}` fails here at the closing brace.
            expectMark('"');
            Value& member = members[text()];
            expectMark(':');
            member = value(depth + 1);
        } while (acceptMark(','));
        expectMark('}');
        return result;
    }

    Value list(int depth)
    {
        Value result = Value::list();
        if (acceptMark(']'))
            return result;
        do
            result.push(value(depth + 1));
        while (acceptMark(','));
        expectMark(']');
        return result;
    }

    std::string text()
    {
        std::string result(takePlainRun(_text, _position));
        while (!accept('"')) {
            // Covers the end of the text, which peeks as zero, as well as raw control characters,
            // which JSON wants escaped.
            if (static_cast<unsigned char>(peek()) < ' ')
                fail("unfinished text");
            if (accept('\\'))
                escape(result);
            else
                utf8::append(result, utf8::next(_text, _position));
            result += takePlainRun(_text, _position);
        }
        return result;
    }

    void escape(std::string& result)
    {
        if (peek() == 'u') {
            std::u16string units;
            for (--_position; accept("\\u");)
                units += unit();
            result += utf8::fromUtf16(units);
        } else if (accept('/')) {
            // The slash may be escaped in input, but is written bare, so it is missing from the
            // two tables.
            result += '/';
        } else if (const size_t index = ESCAPES.find(peek()); index != ESCAPES.npos) {
            result += ESCAPED[index];
            ++_position;
        } else {
            fail("unknown escape");
        }
    }

    char16_t unit()
    {
        const std::string_view hex = _text.substr(_position, 4);
        uint16_t code = 0;
        // The distance check catches both a foreign character among the four and a text that ends
        // too early.
        if (std::from_chars(hex.data(), hex.data() + hex.size(), code, 16).ptr - hex.data() != 4)
            fail("expected four hexadecimal digits");
        _position += 4;
        return code;
    }

    void digits()
    {
        const size_t start = _position;
        while (peek() >= '0' && peek() <= '9')
            ++_position;
        if (_position == start)
            fail("expected a value");
    }

    Value number()
    {
        const char* first = _text.data() + _position;
        accept('-');
        // A leading zero stands alone, as JSON demands; any other whole part needs at least one
        // digit.
        if (!accept('0'))
            digits();
        if (accept('.'))
            digits();
        if (accept('e') || accept('E')) {
            if (!accept('+'))
                accept('-');
            digits();
        }
        const char* last = _text.data() + _position;

        int64_t whole = 0;
        // Becomes an integer only if the whole token was consumed and fits 64 bits. `1.0` and
        // `1e2` stop early, and 9223372036854775808 is one too large, so these become reals.
        if (const auto result = std::from_chars(first, last, whole); result.ec == std::errc() && result.ptr == last)
            return whole;
        double real = 0;
        if (std::from_chars(first, last, real).ec != std::errc())
            fail("number out of range");
        return real;
    }

    std::string_view _text;
    size_t _position = 0;
};

void writeText(std::string& out, std::string_view text)
{
    out += '"';
    size_t position = 0;
    out += takePlainRun(text, position);
    while (position < text.size()) {
        const char32_t character = utf8::next(text, position);
        if (character >= 0x80)
            utf8::append(out, character);
        else if (const size_t index = ESCAPED.find(static_cast<char>(character)); index != ESCAPED.npos)
            out += {'\\', ESCAPES[index]};
        else
            out += fmt::format("\\u{:04x}", static_cast<unsigned>(character));
        out += takePlainRun(text, position);
    }
    out += '"';
}

void writeInteger(std::string& out, int64_t integer)
{
    const fmt::format_int digits(integer);
    out.append(digits.data(), digits.size());
}

void writeReal(std::string& out, double real)
{
    const std::string digits = std::isfinite(real) ? fmt::to_string(real) : "null";
    out += digits;
    // Digits alone would be read back as an integer, so 3 becomes `3.0`. A fraction, an exponent
    // or `null` contains another character and stays as it is.
    if (digits.find_first_not_of("-0123456789") == digits.npos)
        out += ".0";
}

/// Ends a list or an object, in which each entry was written with a comma after it.
void close(std::string& out, char bracket)
{
    // An empty list or object still ends in its opening bracket. A comma inside a text can't be
    // mistaken for a separator, since its closing quote follows it.
    if (out.back() == ',')
        out.pop_back();
    out += bracket;
}

void write(std::string& out, const Value& value, int depth)
{
    // Twice the parser's limit, so that whatever was read can be written inside an envelope.
    if (depth > 2 * MAX_DEPTH)
        throw std::invalid_argument("A cyclic value has no JSON form");

    switch (value.kind()) {
    case Value::Kind::text:
        return writeText(out, value.text());
    case Value::Kind::integer:
        return writeInteger(out, value.toInt64());
    case Value::Kind::real:
        return writeReal(out, value.toReal());
    case Value::Kind::list:
        out += '[';
        for (const Value& item : value.items()) {
            write(out, item, depth + 1);
            out += ',';
        }
        return close(out, ']');
    case Value::Kind::object:
        out += '{';
        for (const auto& [key, member] : value.members()) {
            writeText(out, key);
            out += ':';
            write(out, member, depth + 1);
            out += ',';
        }
        return close(out, '}');
    default:
        out += value.toText("null");
    }
}

} // namespace

Value parse(std::string_view text)
{
    return Parser(text).document();
}

std::string stringify(const Value& value)
{
    std::string out;
    out.reserve(USUAL_LENGTH);
    write(out, value, 0);
    return out;
}

} // namespace lunaveil::json
