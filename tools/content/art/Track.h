#pragma once

#include "content/art/Expression.h"
#include "platform/base/Value.h"

namespace lunaveil::content {

/// A YAML scalar as a term: a number or a colour as it stands, any other text as an expression. Throws Mistake.
Term evaluateScalar(const Value& scalar, const Evaluator& evaluator);

/// How one property of a layer changes over the layer's life: by an expression or by eased keyframes.
/// Throws Mistake.
class Track {
public:
    /// `seed` starts chance afresh for every frame, so that `rand()` holds still while time moves.
    Track(const Value& source, Term fallback, double life, const Variables& variables, uint64_t seed);

    /// `variables` are those of the moment, with `t` and `u`.
    Term at(double time, const Variables& variables) const;

private:
    struct Key {
        double time;
        Term value;
        std::function<double(double)> ease;
    };

    Value _expression;
    uint64_t _seed;
    std::vector<Key> _keys;
};

} // namespace lunaveil::content
