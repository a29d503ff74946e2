/*
 * Works out where a layer or particle is, and how it looks, at a moment of its life. The
 * constructor evaluates the fixed settings once, drawing random values in the order of the code,
 * and builds one track for each entry of RESTING_VALUES. poseAt samples those tracks with t and u
 * set, then adds the fixed place and the flight, which is a closed formula of time and not a step
 * by step sum.
 */
#include "content/art/Motion.h"

#include "content/Sources.h"
#include "content/art/Angles.h"

#include <fmt/format.h>

namespace lunaveil::content {

namespace {

// The names are also the keys of _tracks, which keeps views of these literals. poseAt fetches each
// with at(), so removing an entry here makes it throw.
const std::pair<std::string_view, Term> RESTING_VALUES[] = {
    {"x", 0},      {"y", 0},      {"scale", 1},
    {"scaleX", 1}, {"scaleY", 1}, {"rotation", 0},
    {"skew", 0},   {"alpha", 1},  {"tint", std::string("#FFFFFF")}};

} // namespace

double numberIn(const Value& object, std::string_view key, double fallback, const Evaluator& evaluator)
{
    return object.members().find(key) ? evaluateScalar(object[key], evaluator).number() : fallback;
}

std::vector<float> numbersIn(const Value& list, size_t count, const Evaluator& evaluator)
{
    // Unquoted, [max(1, 2), 3] arrives here as three items, since YAML splits the list at each
    // comma.
    if (list.items().size() != count)
        throw Mistake(fmt::format("a list of {} numbers is needed (quote an expression that holds a comma)", count));
    std::vector<float> numbers;
    for (const Value& item : list.items())
        numbers.push_back(static_cast<float>(evaluateScalar(item, evaluator).number()));
    return numbers;
}

Motion::Motion(const Value& layer, double life, const Variables& variables, Random& random)
    : _life(life), _variables(variables)
{
    const Evaluator evaluator{variables, random};
    const Value& burst = layer["burst"];
    for (const auto& [name, resting] : RESTING_VALUES) {
        // A burst without an alpha of its own fades late: 0.875 is left at half its life and 0 at
        // the end.
        const bool fadesOut = burst && name == "alpha" && layer[name].isNull();
        _tracks.try_emplace(name, fadesOut ? Value("1 - u * u * u") : layer[name], resting, life, variables,
                            random.bits());
    }
    if (layer["at"]) {
        const auto place = numbersIn(layer["at"], 2, evaluator);
        _place = {place[0], place[1]};
    }
    if (burst) {
        const auto setting = [&](std::string_view key, double fallback = 0) {
            return numberIn(burst, key, fallback, evaluator);
        };
        // The random angle is a function argument, so it is drawn even when the burst names an
        // angle.
        const double angle = setting("angle", random.between(0, 360)) * DEGREE;
        const Point direction{float(std::cos(angle)), float(std::sin(angle))};
        _flight = {.start = direction * float(setting("radius")),
                   .velocity = direction * float(setting("speed")),
                   .gravity = setting("gravity"),
                   .drag = setting("drag"),
                   .spin = setting("spin"),
                   .aims = burst["aim"].truthy()};
    }
}

Timeline::Pose Motion::poseAt(double time) const
{
    Variables now(&_variables);
    now.set("t", time);
    now.set("u", time / _life);
    const auto value = [&](std::string_view name) { return float(_tracks.at(name).at(time, now).number()); };

    const Point place = _place + Point{value("x"), value("y")} + _flight.placeAt(time);
    const float scale = value("scale");
    return {.x = place.x,
            .y = place.y,
            .scaleX = scale * value("scaleX"),
            .scaleY = scale * value("scaleY"),
            .rotation = float(value("rotation") * DEGREE + _flight.turnAt(time)),
            .skew = float(value("skew") * DEGREE),
            .alpha = std::clamp(value("alpha"), 0.f, 1.f),
            .tint = Colour::of(_tracks.at("tint").at(time, now)).rgb()};
}

Point Motion::Flight::placeAt(double time) const
{
    // With drag the distance nears velocity / drag. At drag 2 and time 1, glide is 0.43 and fall
    // is 0.28 times gravity, against 1 and 0.5 without drag. Zero drag needs its own formulas, as
    // these would divide by zero.
    const double glide = drag > 0 ? (1 - std::exp(-drag * time)) / drag : time;
    const double fall = gravity * (drag > 0 ? (time - glide) / drag : time * time / 2);
    return start + velocity * float(glide) + Point{0, float(fall)};
}

double Motion::Flight::turnAt(double time) const
{
    // The heading comes from a short step ahead in time; a particle at rest gives atan2(0, 0),
    // which is 0. Spin counts in degrees, the result in radians.
    const Point heading = placeAt(time + 0.02) - placeAt(time);
    return spin * time * DEGREE + (aims ? std::atan2(heading.y, heading.x) : 0);
}

} // namespace lunaveil::content
