/*
 * Turns the source of a layer's property into its value at a given time. The constructor either
 * keeps the source as an expression, which every lookup evaluates anew, or evaluates the keyframes
 * once and sorts them by time. A lookup among keyframes finds the two around the moment and blends
 * them by the easing of the later one.
 */
#include "content/art/Track.h"

#include "content/Sources.h"
#include "content/art/Angles.h"

#include <algorithm>
#include <cmath>

namespace lunaveil::content {

namespace {

using Easing = std::function<double(double)>;

/// Each shape in its "In" form.
const std::map<std::string, Easing> SHAPES = {
    {"sine", [](double x) { return 1 - std::cos(x * 90 * DEGREE); }},
    {"quad", [](double x) { return x * x; }},
    {"cubic", [](double x) { return x * x * x; }},
    {"expo", [](double x) { return (std::exp2(10 * x) - 1) / 1023; }},
    {"back", [](double x) { return x * x * (2.7 * x - 1.7); }},
    {"elastic", [](double x) { return std::pow(x, 5) * std::cos((1 - x) * 1170 * DEGREE); }},
    {"bounce", [](double x) { return x * x * std::abs(std::cos((1 - x) * 450 * DEGREE)); }},
};

/// Empty for a word that names no easing.
Easing easingNamed(std::string_view name)
{
    if (name == "linear")
        return std::identity();
    if (name == "hold")
        return [](double) { return 0.0; };
    // With "quad" at 0.5 the In form gives 0.25 and the Out form 1 - 0.25 = 0.75; InOut at 0.25
    // gives 0.25 / 2 = 0.125.
    for (const auto& [shape, in] : SHAPES) {
        if (name == shape + "In")
            return in;
        if (name == shape + "Out")
            return [in = in](double x) { return 1 - in(1 - x); };
        if (name == shape + "InOut")
            return [in = in](double x) { return x < 0.5 ? in(2 * x) / 2 : 1 - in(2 - 2 * x) / 2; };
    }
    return {};
}

} // namespace

Term evaluateScalar(const Value& scalar, const Evaluator& evaluator)
{
    if (scalar.isNumber())
        return scalar.toReal();
    if (!scalar.isText())
        throw Mistake("a number or an expression is missing (an unquoted # begins a comment)");
    return evaluator.evaluate(scalar.text());
}

Track::Track(const Value& source, Term fallback, double life, const Variables& variables, uint64_t seed) : _seed(seed)
{
    if (source.isNull()) {
        _keys.push_back({0, std::move(fallback)});
    } else if (!source.isObject() || source.size() == 0) {
        _expression = source;
    }

    Random random(seed);
    const Evaluator evaluator{variables, random};
    for (auto [moment, value] : source.members()) {
        // With a life of 4, "25%" means the time 25 / 100 * 4 = 1.
        const bool isShare = moment.ends_with('%');
        const double time = evaluator.evaluate(moment.substr(0, moment.size() - isShare)).number();

        // Without a space, npos + 1 wraps to 0, so the whole text is tried as an easing.
        const size_t space = value.text().rfind(' ');
        Easing ease = easingNamed(value.text().substr(space + 1));
        if (ease)
            value = value.text().substr(0, space);
        _keys.push_back({isShare ? time / 100 * life : time, evaluateScalar(value, evaluator),
                         ease ? std::move(ease) : easingNamed("sineInOut")});
    }
    std::ranges::stable_sort(_keys, {}, &Key::time);
}

Term Track::at(double time, const Variables& variables) const
{
    if (_keys.empty()) {
        Random random(_seed);
        return evaluateScalar(_expression, {variables, random});
    }
    // The allowance lets a key count as reached despite rounding. Of several keys at one time the
    // last written wins, because the sort is stable.
    const auto next = std::ranges::upper_bound(_keys, time + 1e-9, {}, &Key::time);
    if (next == _keys.begin())
        return next->value;
    const Key& last = next[-1];
    if (next == _keys.end())
        return last.value;
    // The allowance can make the time fall just short of the last key, hence the lower limit of 0.
    // The divisor is above 0, as the next key is later than both.
    return mix(last.value, next->value, next->ease(std::max(0.0, (time - last.time) / (next->time - last.time))));
}

} // namespace lunaveil::content
