/*
 * Evaluates expressions in a single pass, without building a tree. Evaluator::fill() cuts the
 * expressions out of a text and hands each to evaluate(), which runs a Reader over it. The Reader
 * descends from choice() through the operator levels of binary() to operand(), eating the front of
 * _rest as it goes, and turns back to the Evaluator for variables and function calls. A Mistake
 * from any depth passes through evaluate(), which adds the expression to its message.
 */
#include "content/art/Expression.h"

#include "content/Sources.h"

#include <cmath>
#include <fmt/format.h>

namespace lunaveil::content {

namespace {

/// Binary operators, from the loosest to the tightest; one that begins like another comes after it.
const std::vector<std::vector<std::string_view>> OPERATORS = {
    {"||", "or"}, {"&&", "and"}, {"==", "!=", "<=", ">=", "<", ">"}, {"+", "-"}, {"*", "/", "%"}};

// The cast matters: std::isalnum is undefined for negative values, which the bytes of non-ASCII
// text can be.
bool isWordCharacter(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// Tells most operators apart by their first character, so it must not be given == or !=, which
// combine() settles before.
double arithmetic(std::string_view op, double a, double b)
{
    switch (op[0]) {
    case '+':
        return a + b;
    case '-':
        return a - b;
    case '*':
        return a * b;
    case '/':
        return a / b;
    case '%':
        // Rounds the quotient down, so the result takes the sign of b: -1 % 360 gives 359, which
        // suits angles and repeating patterns.
        return a - b * std::floor(a / b);
    case '<':
        return op == "<" ? a < b : a <= b;
    default:
        return op == ">" ? a > b : a >= b;
    }
}

// Both sides have been worked out by now, so && and || do not short-circuit: an unknown name on
// the right is a mistake whatever the left side says. Only ?: leaves a side unevaluated.
Term combine(std::string_view op, const Term& a, const Term& b)
{
    if (op == "||" || op == "or")
        return a.truthy() || b.truthy();
    if (op == "&&" || op == "and")
        return a.truthy() && b.truthy();
    // Equality compares texts, so terms of different kinds are equal when they read the same.
    if (op == "==" || op == "!=")
        return (a.text() == b.text()) == (op == "==");
    if (op == "+" && !(a.isNumber() && b.isNumber()))
        return a.text() + b.text();
    return arithmetic(op, a.number(), b.number());
}

/// Evaluates as it reads. The branch of a `?:` that is not taken is read without being worked out.
class Reader {
public:
    Reader(std::string_view text, const Evaluator& evaluator) : _rest(text), _evaluator(evaluator) {}

    Term whole()
    {
        Term result = choice();
        skipSpace();
        if (!_rest.empty())
            throw Mistake(fmt::format("unexpected '{}'", _rest));
        // Division by zero and the like are let through along the way and caught here, if they
        // reach the result as a number.
        if (result.isNumber() && !std::isfinite(result.number()))
            throw Mistake("the result is not a finite number");
        return result;
    }

private:
    Term choice()
    {
        Term test = binary(0);
        if (!accept("?"))
            return test;
        // Both branches must be read in order to get past them, but at most one is evaluated.
        // Since each is a choice() of its own, a ? b : c ? d : e groups as a ? b : (c ? d : e).
        Term yes = branch(test.truthy());
        expect(":");
        Term no = branch(!test.truthy());
        return test.truthy() ? yes : no;
    }

    Term branch(bool taken)
    {
        // Once skipping, everything nested inside stays skipped, even a branch whose own test
        // holds. The old state comes back afterwards.
        const bool outer = std::exchange(_skipping, _skipping || !taken);
        Term result = choice();
        _skipping = outer;
        return result;
    }

    Term binary(size_t level)
    {
        if (level == OPERATORS.size())
            return operand();
        Term left = binary(level + 1);
        for (;;) {
            // accept() consumes the token it matches, so the search also moves the reader on. The
            // first match wins, which is why <= has to stand before < in its level.
            const auto op = std::ranges::find_if(OPERATORS[level], [this](auto token) { return accept(token); });
            if (op == OPERATORS[level].end())
                return left;
            // Reading the right side one level tighter makes equal operators group from the left:
            // 10 - 4 - 3 is (10 - 4) - 3 = 3.
            const Term right = binary(level + 1);
            if (!_skipping)
                left = combine(*op, left, right);
        }
    }

    Term operand()
    {
        if (accept("-"))
            return -operand().number();
        if (accept("!"))
            return !operand().truthy();
        if (accept("(")) {
            Term inner = choice();
            expect(")");
            return inner;
        }
        if (accept("'")) {
            // Spaces after the opening quote are kept, as accept() skips only those before a
            // token. There is no escape, so a text cannot hold a single quote.
            std::string text = take([](char c) { return c != '\''; });
            expect("'");
            return text;
        }
        if (accept("#"))
            return Colour::of("#" + take(isWordCharacter)).text();

        const std::string word = take([](char c) { return isWordCharacter(c) || c == '.'; });
        if (word.empty())
            throw Mistake(_rest.empty() ? "a value is missing at the end" : fmt::format("unexpected '{}'", _rest));
        // Numbers go first, since their digits and dots are word characters too. Of the other
        // words, a following bracket marks a function.
        if (const auto number = parseNumber(word))
            return *number;
        return accept("(") ? call(word) : variable(word);
    }

    Term call(const std::string& function)
    {
        std::vector<Term> arguments;
        if (!accept(")")) {
            do
                arguments.push_back(choice());
            while (accept(","));
            expect(")");
        }
        // A skipped call has its arguments read but does not run, so it neither draws random
        // numbers nor adds definitions.
        return _skipping ? Term() : _evaluator.call(function, arguments);
    }

    Term variable(const std::string& name) const
    {
        if (_skipping)
            return {};
        if (const Term* term = _evaluator.variables.find(name))
            return *term;
        throw Mistake(fmt::format("nothing is named '{}'", name));
    }

    std::string take(bool (*belongs)(char))
    {
        std::string taken(_rest.begin(), std::ranges::find_if_not(_rest, belongs));
        _rest.remove_prefix(taken.size());
        return taken;
    }

    // When only spaces are left the search returns npos, which min() turns into the whole
    // remaining length.
    void skipSpace() { _rest.remove_prefix(std::min(_rest.find_first_not_of(" \t\r\n"), _rest.size())); }

    bool accept(std::string_view token)
    {
        skipSpace();
        if (!_rest.starts_with(token))
            return false;
        _rest.remove_prefix(token.size());
        return true;
    }

    void expect(std::string_view token)
    {
        if (!accept(token))
            throw Mistake(fmt::format("a '{}' is missing", token));
    }

    std::string_view _rest;
    const Evaluator& _evaluator;
    bool _skipping = false;
};

} // namespace

Term Evaluator::evaluate(std::string_view expression) const
{
    try {
        return Reader(expression, *this).whole();
    } catch (const Mistake& mistake) {
        throw Mistake(fmt::format("{} in \"{}\"", mistake.what(), expression));
    }
}

std::string Evaluator::fill(std::string_view text) const
{
    std::string filled;
    for (size_t open = text.find('{'); open != text.npos; open = text.find('{')) {
        // The first closing brace ends the expression, even inside quotes. In "a{b}c" open is 1
        // and close is 3, so "b" is evaluated and "c" is left to search. Results are not searched
        // again, so braces in them stay.
        const size_t close = text.find('}', open);
        if (close == text.npos)
            throw Mistake(fmt::format("a '}}' is missing in \"{}\"", text));
        filled += text.substr(0, open);
        filled += evaluate(text.substr(open + 1, close - open - 1)).text();
        text.remove_prefix(close + 1);
    }
    return filled += text;
}

} // namespace lunaveil::content
