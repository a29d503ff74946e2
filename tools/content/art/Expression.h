#pragma once

#include "content/art/Term.h"
#include "platform/base/Random.h"

#include <map>
#include <span>

namespace lunaveil::content {

/// SVG markup that pictures can refer to, by id.
using Definitions = std::map<std::string, std::string, std::less<>>;

/// Works out the little expressions of content sources. Every operation throws Mistake.
struct Evaluator {
    const Variables& variables;
    Random& random;
    /// Where gradients and filters go; they are mistakes without it.
    Definitions* definitions = nullptr;

    Term evaluate(std::string_view expression) const;
    /// Replaces each `{expression}` in a text with its result.
    std::string fill(std::string_view text) const;
    Term call(std::string_view function, std::span<const Term> arguments) const;
};

} // namespace lunaveil::content
