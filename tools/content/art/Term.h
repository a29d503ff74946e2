#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace lunaveil::content {

/// What an expression yields: a number or a text. Colours are texts such as "#F0BE55".
class Term {
public:
    Term(double number = 0) : _value(number) {}
    Term(std::string text) : _value(std::move(text)) {}

    /// A number when the text reads as one.
    static Term parse(std::string_view text);

    bool isNumber() const { return std::holds_alternative<double>(_value); }
    bool truthy() const { return isNumber() ? number() != 0 : !text().empty(); }
    /// Throws Mistake for a text.
    double number() const;
    std::string text() const;

private:
    std::variant<double, std::string> _value;
};

/// Channels from 0 to 1, not premultiplied.
struct Colour {
    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 1;

    /// Reads "#RGB", "#RRGGBB" and "#RRGGBBAA".
    static std::optional<Colour> parse(std::string_view text);
    /// Throws Mistake for what is no colour.
    static Colour of(const Term& term);

    uint32_t rgb() const;
    std::string text() const;
};

/// Between two numbers or two colours.
Term mix(const Term& from, const Term& to, double share);

/// Named terms; what a set lacks is looked up in the one around it.
class Variables {
public:
    explicit Variables(const Variables* outer = nullptr) : _outer(outer) {}

    void set(std::string_view name, Term term);
    const Term* find(std::string_view name) const;

private:
    const Variables* _outer;
    std::vector<std::pair<std::string, Term>> _terms;
};

/// Rows of terms under named columns.
struct Table {
    std::vector<std::string> columns;
    std::vector<std::vector<Term>> rows;

    /// Words make the cells; a semicolon or a line break ends a row, and the column "i" numbers them.
    /// Throws Mistake for a row of the wrong length.
    static Table parse(std::string_view columns, std::string_view rows);
    /// A row for every combination of the choices, with a further column "<name>Index" for each.
    static Table combinations(const std::vector<std::pair<std::string, std::string>>& choices);
    /// The passes of a repeat: the counter, "n", and "u" from 0 to 1.
    static Table counting(const std::string& counter, double count);

    /// Every row of this table joined with every row of the other.
    Table times(const Table& other) const;
    Variables row(size_t index, const Variables& outer) const;
};

} // namespace lunaveil::content
