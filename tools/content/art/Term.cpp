/*
 * Holds the values that expressions and loops work with. A term is a number or a text, and a
 * colour stays a text until Colour reads it. Tables are built from text, from combined choices or
 * by counting, and Table::row turns one of their rows into a scope of variables over the scope
 * around it.
 */
#include "content/art/Term.h"

#include "content/Sources.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace lunaveil::content {

namespace {

constexpr double MAX_COUNT = 20'000;

uint32_t toByte(double channel)
{
    // Clamping comes first, so a channel of 1.2 becomes 255 and cannot spill into its neighbour's
    // bits in rgb().
    return static_cast<uint32_t>(std::lround(std::clamp(channel, 0.0, 1.0) * 255));
}

} // namespace

Term Term::parse(std::string_view text)
{
    if (const auto number = parseNumber(text))
        return *number;
    return std::string(text);
}

double Term::number() const
{
    if (!isNumber())
        throw Mistake(fmt::format("'{}' is not a number", text()));
    return std::get<double>(_value);
}

std::string Term::text() const
{
    // Numbers are written with at most four decimals: 0.123456 becomes 0.1235, and 0.00001 becomes
    // 0.
    if (!isNumber())
        return std::get<std::string>(_value);
    // Adding zero turns a negative zero into a plain one.
    return fmt::format("{:.12g}", std::round(number() * 1e4) / 1e4 + 0.0);
}

std::optional<Colour> Colour::parse(std::string_view text)
{
    if (!text.starts_with('#') || text.find_first_not_of("0123456789abcdefABCDEF", 1) != text.npos)
        return {};
    std::string digits(text.substr(1));
    // Short colours double each digit and missing alpha is opaque, so #F80 is read as FF8800FF. A
    // lone # leaves no digits and fails the length test.
    if (digits.size() == 3)
        digits = {digits[0], digits[0], digits[1], digits[1], digits[2], digits[2]};
    if (digits.size() == 6)
        digits += "FF";
    if (digits.size() != 8)
        return {};
    const auto channel = [bits = std::stoul(digits, nullptr, 16)](int shift) { return (bits >> shift & 0xFF) / 255.0; };
    return Colour{channel(24), channel(16), channel(8), channel(0)};
}

Colour Colour::of(const Term& term)
{
    if (const auto colour = parse(term.text()))
        return *colour;
    throw Mistake(fmt::format("'{}' is not a colour", term.text()));
}

uint32_t Colour::rgb() const
{
    return toByte(red) << 16 | toByte(green) << 8 | toByte(blue);
}

std::string Colour::text() const
{
    // Alpha is written only when it matters: orange FF8800 at alpha 0.5 gives #FF880080.
    return alpha >= 1 ? fmt::format("#{:06X}", rgb()) : fmt::format("#{:06X}{:02X}", rgb(), toByte(alpha));
}

Term mix(const Term& from, const Term& to, double share)
{
    // The first term decides the kind, and a second that does not fit it throws. A share of 1.5
    // from 0 to 10 gives 15, while colour channels are clamped when written. Halfway from black to
    // white is #808080.
    if (from.isNumber())
        return std::lerp(from.number(), to.number(), share);
    const Colour a = Colour::of(from);
    const Colour b = Colour::of(to);
    return Colour{std::lerp(a.red, b.red, share), std::lerp(a.green, b.green, share), std::lerp(a.blue, b.blue, share),
                  std::lerp(a.alpha, b.alpha, share)}
        .text();
}

void Variables::set(std::string_view name, Term term)
{
    // Only this scope is searched, so setting a name known further out hides the outer value and
    // does not change it.
    const auto known = std::ranges::find(
        _terms, name, [](const auto& entry) -> auto& { return entry.first; });
    if (known != _terms.end())
        known->second = std::move(term);
    else
        _terms.emplace_back(name, std::move(term));
}

const Term* Variables::find(std::string_view name) const
{
    for (const auto& [known, term] : _terms) {
        if (known == name)
            return &term;
    }
    // The nearest scope wins. The outer one is held by pointer and must outlive this one; a name
    // found nowhere gives null.
    return _outer ? _outer->find(name) : nullptr;
}

Table Table::parse(std::string_view columns, std::string_view rows)
{
    Table table{split(columns)};
    for (const std::string& line : split(rows, ";\n")) {
        const auto cells = split(line);
        if (cells.empty())
            continue;
        if (cells.size() != table.columns.size())
            throw Mistake(fmt::format("the row '{}' does not fit the columns '{}'", fmt::join(cells, " "), columns));
        auto& row = table.rows.emplace_back();
        std::ranges::transform(cells, std::back_inserter(row), Term::parse);
        // The row is already in the table, hence the minus one. Blank lines were skipped and do
        // not count.
        row.emplace_back(static_cast<double>(table.rows.size() - 1));
    }
    // Added only after the loop, because the rows are checked against the columns as given.
    table.columns.emplace_back("i");
    return table;
}

Table Table::combinations(const std::vector<std::pair<std::string, std::string>>& choices)
{
    // Starts with one empty row, since a product with no rows would stay empty. Without choices
    // that row remains, and a loop runs once.
    Table table{.rows = {{}}};
    for (const auto& [name, words] : choices) {
        Table choice{{name, name + "Index"}};
        for (const std::string& word : split(words))
            choice.rows.push_back({Term::parse(word), static_cast<double>(choice.rows.size())});
        table = table.times(choice);
    }
    return table;
}

Table Table::counting(const std::string& counter, double count)
{
    if (count > MAX_COUNT)
        throw Mistake(fmt::format("a count of {} is more than {}", count, MAX_COUNT));
    // A count of 2.7 makes two passes, and zero or less makes none.
    count = std::floor(count);
    Table table{{counter, "n", "u"}};
    // u includes both ends: with a count of 5 it is 0, 0.25, 0.5, 0.75 and 1. A single pass gets
    // 0, which avoids dividing by zero.
    for (double index = 0; index < count; ++index)
        table.rows.push_back({index, count, count > 1 ? index / (count - 1) : 0});
    return table;
}

Table Table::times(const Table& other) const
{
    Table product{columns};
    product.columns.insert(product.columns.end(), other.columns.begin(), other.columns.end());
    // The left rows form the outer loop, so the right table's values change fastest.
    for (const auto& left : rows) {
        for (const auto& right : other.rows) {
            auto& joined = product.rows.emplace_back(left);
            joined.insert(joined.end(), right.begin(), right.end());
        }
    }
    return product;
}

Variables Table::row(size_t index, const Variables& outer) const
{
    // The result points to outer, which must outlive it. If two columns share a name, the later
    // one counts.
    Variables variables(&outer);
    for (size_t column = 0; column < columns.size(); ++column)
        variables.set(columns[column], rows[index][column]);
    return variables;
}

} // namespace lunaveil::content
