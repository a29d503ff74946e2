/*
 * Supplies the functions that expressions can call: arithmetic, random choice, noise, colours, SVG
 * paths, gradients and filters. Evaluator::call() finds the name in FUNCTIONS, checks the number
 * of arguments and runs the body with a Call that wraps them. Most bodies depend on their
 * arguments alone; rand and pick also advance the evaluator's random generator, so the order of
 * calls affects their results. Gradients and filters store markup in the evaluator's definitions
 * and return a reference to it.
 */
#include "content/Sources.h"
#include "content/art/Angles.h"
#include "content/art/Curve.h"
#include "content/art/Expression.h"
#include "platform/base/Crypto.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace lunaveil::content {

namespace {

/// The arguments of one call, and what it may draw on.
struct Call {
    // Both members only borrow, so a Call must not outlive the evaluation that made it.
    const Evaluator& evaluator;
    std::span<const Term> terms;

    // Does not check the index. A body may use it freely below its function's `fewest`; later
    // arguments need optional() or a look at the size.
    double operator[](size_t index) const { return terms[index].number(); }
    double optional(size_t index, double fallback) const { return index < terms.size() ? (*this)[index] : fallback; }
};

// Both limits are inclusive. The body is a plain function pointer, so the lambdas in the table
// cannot capture anything.
struct Function {
    size_t fewest;
    size_t most;
    Term (*body)(const Call&);
};

constexpr size_t MANY = 64;

// Seeds a generator of its own with the rounded position, so a place has the same value at each
// call and the evaluator's random sequence is not disturbed.
double latticeValue(double x)
{
    return Random(static_cast<uint64_t>(std::llround(x))).between(-1, 1);
}

double smoothNoise(double x)
{
    const double cell = std::floor(x);
    // The cosine eases from one whole number to the next: share 0 at the cell's start, 0.5 halfway
    // and 1 at its end. It is level at both ends, so neighbouring cells join without a kink.
    return std::lerp(latticeValue(cell), latticeValue(cell + 1), (1 - std::cos((x - cell) * 180 * DEGREE)) / 2);
}

double noise(double x)
{
    // The weights add up to 1, which keeps the sum within the range of the lattice values. The
    // second layer adds finer detail, and its odd factor and shift keep it from lining up with the
    // first.
    return 0.8 * smoothNoise(x) + 0.2 * smoothNoise(x * 2.3 + 71);
}

// As y points down in SVG, growing degrees turn clockwise: 0 is to the right and -90 is straight
// up.
std::string polar(double radius, double degrees)
{
    return fmt::format("{:.2f} {:.2f}", radius * std::cos(degrees * DEGREE), radius * std::sin(degrees * DEGREE));
}

Term star(const Call& call)
{
    std::string path = "M";
    // Corners alternate between the radii call[1] and call[2], starting at the top. A star of 5
    // has 10 corners, 36 degrees apart. The limit of 360 bounds the length of the path for huge
    // counts.
    for (int corner = 0; corner < 2 * std::min(call[0], 360.0); ++corner)
        path += polar(call[corner % 2 ? 2 : 1], corner * 180 / call[0] - 90) + " ";
    return path + "Z";
}

Term arc(const Call& call)
{
    const double sweep = call[2] - call[1];
    // The two flags choose among the four arcs that fit the end points: whether it is the long way
    // round, and whether it runs clockwise. From 0 to 90 degrees they are 0 and 1.
    return fmt::format("M{0} A{1} {1} 0 {2:d} {3:d} {4}", polar(call[0], call[1]), call[0], std::abs(sweep) > 180,
                       sweep > 0, polar(call[0], call[2]));
}

/// A disc less a disc of the same size that lies to its right.
Term crescent(const Call& call)
{
    const double radius = call[0];
    // The second argument is the distance between the two centres in radii. The circles cross
    // halfway between the centres, so the cosine of the horn's angle is half that distance: 0.5
    // gives acos(0.25), about 75.5 degrees. The path takes the long arc round the left and returns
    // along the other disc's edge.
    const double horn = std::acos(std::clamp(call.optional(1, 0.5) / 2, 0.0, 1.0)) / DEGREE;
    return fmt::format("M{0} A{1} {1} 0 1 0 {2} A{1} {1} 0 0 1 {0}Z", polar(radius, -horn), radius,
                       polar(radius, horn));
}

// Draws a noisy outline from left to right around height y and closes it along the level call[5].
// The optional seventh argument slides the noise along, counted in waves.
Term skyline(const Call& call, double pointsPerWave, double roughness)
{
    const auto [left, right, y, height, wave] = std::tuple(call[0], call[1], call[2], call[3], call[4]);
    // At least 1 unit per step, so a tiny or zero wave cannot stall the loop.
    const double step = std::max(wave / pointsPerWave, 1.0);
    std::string path = fmt::format("M{} {}", left, call[5]);
    // Runs up to one step past the end while min() holds the point at `right`, so the outline ends
    // exactly there. From 0 to 10 in steps of 4, the points are 0, 4, 8 and 10.
    for (double x = left; x < right + step; x += step) {
        const double place = std::min(x, right) / wave + call.optional(6, 0);
        // The factor 1000 puts neighbouring points far apart on the lattice, so their roughness is
        // unrelated: at 4 points per wave they are 250 apart.
        const double rise = noise(place) + roughness * latticeValue(place * 1000);
        path += fmt::format(" {:.1f} {:.1f}", std::min(x, right), y + height * rise);
    }
    return path + fmt::format(" {} {}Z", right, call[5]);
}

Term define(const Call& call, std::string_view element, std::string_view attributes, const std::string& children)
{
    if (!call.evaluator.definitions)
        throw Mistake("gradients and filters exist only in pictures");
    // Deriving the id from the content lets equal gradients or filters share one definition. The
    // element's name is not hashed, so different elements must differ in their attributes or
    // children.
    const std::string id = "auto" + crypto::toHex(crypto::md5(std::string(attributes) + children)).substr(0, 12);
    call.evaluator.definitions->try_emplace(
        id, fmt::format(R"(<{0} id="{1}" {2}>{3}</{0}>)", element, id, attributes, children));
    return fmt::format("url(#{})", id);
}

/// Colours without an offset of their own are spread evenly between those that have one.
std::string gradientStops(std::span<const Term> terms)
{
    std::vector<Colour> colours;
    // Keyed by the colour's index. A number is filed under the count of colours so far, so it
    // belongs to the colour that follows it, and one before the first colour replaces this 0.
    std::map<size_t, double> offsets = {{0, 0.0}};
    for (const Term& term : terms) {
        if (term.isNumber())
            offsets[colours.size()] = term.number();
        else
            colours.push_back(Colour::of(term));
    }
    // Gives the last colour offset 1 unless it has its own. With entries for the first and last
    // index, the search below finds a neighbour on both sides.
    offsets.try_emplace(colours.size() - 1, 1.0);

    std::string stops;
    for (size_t index = 0; index < colours.size(); ++index) {
        const auto after = offsets.lower_bound(index);
        double offset = after->second;
        if (after->first != index) {
            const auto before = std::prev(after);
            // For a, b, 0.9, c, d the known offsets are 0 for a, 0.9 for c and 1 for d, so b lands
            // halfway between a and c, at 0.45. The factor 1.0 prevents integer division.
            offset = std::lerp(before->second, offset, 1.0 * (index - before->first) / (after->first - before->first));
        }
        stops += fmt::format(R"(<stop offset="{:.4f}" stop-color="#{:06X}" stop-opacity="{:.3f}"/>)", offset,
                             colours[index].rgb(), colours[index].alpha);
    }
    return stops;
}

Term linearGradient(const Call& call, int x, int y)
{
    return define(call, "linearGradient", fmt::format(R"(x2="{}" y2="{}")", x, y), gradientStops(call.terms));
}

Term filter(const Call& call, const std::string& primitives)
{
    // A region in proportion to the element would cut off the blur of thin ones.
    return define(call, "filter",
                  R"(filterUnits="userSpaceOnUse" x="-4000" y="-4000" width="8000" height="8000" )"
                  R"(color-interpolation-filters="sRGB")",
                  primitives);
}

Term halo(const Call& call, const Colour& colour, double offset, double radius)
{
    // Blurs the element's outline, shifts it down by `offset`, fills it with the colour and merges
    // the element last, so that it lies on top.
    return filter(call, fmt::format(R"(<feGaussianBlur in="SourceAlpha" stdDeviation="{}"/>)"
                                    R"(<feOffset dy="{}" result="shape"/>)"
                                    R"(<feFlood flood-color="#{:06X}" flood-opacity="{}"/>)"
                                    R"(<feComposite in2="shape" operator="in"/>)"
                                    R"(<feMerge><feMergeNode/><feMergeNode in="SourceGraphic"/></feMerge>)",
                                    radius, offset, colour.rgb(), colour.alpha));
}

Term shade(const Call& call, double level)
{
    // Mixes towards white at level 1 or black at level 0. The target takes over the colour's own
    // alpha, so that shading does not aim at another opacity.
    return mix(call.terms[0], Colour{level, level, level, Colour::of(call.terms[0]).alpha}.text(), call[1]);
}

Term fade(const Call& call)
{
    Colour colour = Colour::of(call.terms[0]);
    // Multiplies rather than sets the alpha, so fading by 0.5 twice leaves a quarter.
    colour.alpha *= call[1];
    return colour.text();
}

Term randomNumber(const Call& call)
{
    const bool ranged = call.terms.size() == 2;
    // Without arguments the range is 0 to 1, with one it is 0 to that number, and with two it runs
    // from the first to the second.
    return call.evaluator.random.between(ranged ? call[0] : 0, call.optional(ranged ? 1 : 0, 1));
}

Term nth(const Call& call)
{
    const auto count = std::ssize(call.terms) - 1;
    // Wraps round in both directions. With 3 items, index -1 gives -1 % 3 = -1, then 2, which is
    // the last item. The count must be signed for this, and the minimum of 2 arguments keeps it
    // above zero.
    return call.terms[1 + (std::llround(std::floor(call[0])) % count + count) % count];
}

using C = const Call&;

// Angles are in degrees throughout. In clamp the upper bound is applied last, so it wins if the
// bounds cross. min and max compare as numbers but return the chosen term itself.
const std::map<std::string_view, Function> FUNCTIONS = {
    {"sin", {1, 1, [](C c) -> Term { return std::sin(c[0] * DEGREE); }}},
    {"cos", {1, 1, [](C c) -> Term { return std::cos(c[0] * DEGREE); }}},
    {"tan", {1, 1, [](C c) -> Term { return std::tan(c[0] * DEGREE); }}},
    {"atan2", {2, 2, [](C c) -> Term { return std::atan2(c[0], c[1]) / DEGREE; }}},
    {"sqrt", {1, 1, [](C c) -> Term { return std::sqrt(c[0]); }}},
    {"abs", {1, 1, [](C c) -> Term { return std::abs(c[0]); }}},
    {"floor", {1, 1, [](C c) -> Term { return std::floor(c[0]); }}},
    {"round", {1, 1, [](C c) -> Term { return std::round(c[0]); }}},
    {"pow", {2, 2, [](C c) -> Term { return std::pow(c[0], c[1]); }}},
    {"min", {2, MANY, [](C c) { return std::ranges::min(c.terms, {}, &Term::number); }}},
    {"max", {2, MANY, [](C c) { return std::ranges::max(c.terms, {}, &Term::number); }}},
    {"clamp", {3, 3, [](C c) -> Term { return std::min(std::max(c[0], c[1]), c[2]); }}},
    {"rand", {0, 2, randomNumber}},
    {"pick", {1, MANY, [](C c) { return c.terms[c.evaluator.random.index(c.terms.size())]; }}},
    {"noise", {1, 1, [](C c) -> Term { return noise(c[0]); }}},
    {"nth", {2, MANY, nth}},
    {"pad",
     {2, 2, [](C c) -> Term { return fmt::format("{:0{}}", std::llround(c[0]), std::labs(std::lround(c[1]))); }}},
    {"mix", {3, 3, [](C c) { return mix(c.terms[0], c.terms[1], c[2]); }}},
    {"lighten", {2, 2, [](C c) { return shade(c, 1); }}},
    {"darken", {2, 2, [](C c) { return shade(c, 0); }}},
    {"fade", {2, 2, fade}},
    {"down", {2, MANY, [](C c) { return linearGradient(c, 0, 1); }}},
    {"across", {2, MANY, [](C c) { return linearGradient(c, 1, 0); }}},
    {"diagonal", {2, MANY, [](C c) { return linearGradient(c, 1, 1); }}},
    {"radial", {2, MANY, [](C c) { return define(c, "radialGradient", "", gradientStops(c.terms)); }}},
    {"blur", {1, 1, [](C c) { return filter(c, fmt::format(R"(<feGaussianBlur stdDeviation="{}"/>)", c[0])); }}},
    {"shadow",
     {2, 3,
      [](C c) {
          // A bluish near-black; the optional third argument is its opacity.
          return halo(c, {0.01, 0.02, 0.08, c.optional(2, 0.5)}, c[0], c[1]);
      }}},
    {"glow", {2, 2, [](C c) { return halo(c, Colour::of(c.terms[0]), 0, c[1]); }}},
    {"star", {3, 3, star}},
    {"arc", {3, 3, arc}},
    {"crescent", {1, 2, crescent}},
    {"curve", {1, 1, [](C c) -> Term { return Curve::parse(c.terms[0].text()).pathData(); }}},
    {"gap",
     {3, 3,
      [](C c) -> Term {
          // Reads the same text as curve(), so a picture can place things relative to a line it
          // draws. The text is parsed anew at each call.
          return Curve::parse(c.terms[0].text()).gap({float(c[1]), float(c[2])});
      }}},
    {"ridge", {6, 7, [](C c) { return skyline(c, 40, 0); }}},
    {"peaks", {6, 7, [](C c) { return skyline(c, 4, 0.3); }}},
};

} // namespace

Term Evaluator::call(std::string_view function, std::span<const Term> arguments) const
{
    const auto found = FUNCTIONS.find(function);
    if (found == FUNCTIONS.end())
        throw Mistake(fmt::format("there is no function '{}'", function));
    // This check is what lets the bodies index their required arguments without looking at the
    // size.
    if (arguments.size() < found->second.fewest || arguments.size() > found->second.most)
        throw Mistake(fmt::format("{}() does not take {} arguments", function, arguments.size()));
    return found->second.body({*this, arguments});
}

} // namespace lunaveil::content
