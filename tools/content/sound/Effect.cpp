/*
 * Synthesizes a sound effect from a description of layers. `synthesizeEffect` works out the pitch
 * and start of each repeat, has `sound` render it as a tone, noise or played notes, and mixes it
 * in. Tones and noise share `Stroke` for their glide and envelope, and the finished mix is looped
 * or trimmed before its loudness is set.
 */
#include "content/sound/Effect.h"

#include "content/Sources.h"
#include "content/sound/Studio.h"
#include "platform/base/Random.h"

#include <fmt/format.h>

#include <cmath>
#include <map>
#include <numbers>

namespace lunaveil::content {
namespace {

constexpr double TAU = 2 * std::numbers::pi;
constexpr double DEFAULT_LOUDNESS = -22;
// About the time over which the ear sums up a short sound.
constexpr double LOUDNESS_WINDOW = 0.2;

// `ratio` multiplies the stroke's frequency, and `gain` is the strength of that partial.
struct Partial {
    double ratio;
    double gain;
};

const std::map<std::string, std::vector<Partial>> WAVES = {
    {"sine", {{1, 1}}},
    {"wood", {{1, 1}, {2.01, 0.18}, {3.93, 0.22}, {9.2, 0.04}}},
    {"bell", {{1, 1}, {2, 0.35}, {3.01, 0.14}, {4.2, 0.1}, {5.43, 0.04}}},
    {"metal", {{1, 1}, {1.47, 0.7}, {2.09, 0.55}, {2.76, 0.4}, {3.9, 0.2}}},
};

/// One sounding of a layer: its envelope, and a frequency that glides from start to end.
struct Stroke {
    // Frequencies are in hertz and times in seconds. `sound` makes sure that both frequencies are
    // above 0 and the length exceeds the attack, which the divisions below depend on.
    double from;
    double to;
    double attack;
    double length;

    // Glides by equal ratios in equal times: from 400 to 100 over one second, it passes 200
    // halfway.
    double frequencyAt(double time) const { return from * std::pow(to / from, time / length); }

    /// `decay` above 1 dies away sooner, as the upper partials of a struck thing do.
    double levelAt(double time, double decay = 1) const
    {
        // Rises smoothly from 0 to 1. An attack of 0 skips this branch, and with it the division.
        if (time < attack)
            return std::pow(std::sin(time / attack * TAU / 4), 2);
        // Runs from 0 to 1 after the attack. The factor `1 - spent` brings the level to exactly 0
        // at the end, where the exponential alone would stop at about 0.03 and click.
        const double spent = (time - attack) / (length - attack);
        return std::exp(-3.5 * decay * spent) * (1 - spent);
    }

    template <class Sample>
    Samples render(Sample sampleAt) const
    {
        Samples samples{1, std::vector<float>(Samples::framesIn(length))};
        // Calls `sampleAt` once a sample in rising order of time, which the running phase and the
        // filters of the callers need.
        for (size_t i = 0; i < samples.data.size(); ++i)
            samples.data[i] = static_cast<float>(sampleAt(static_cast<double>(i) / Samples::RATE));
        return samples;
    }
};

Samples tone(const Stroke& stroke, const std::string& wave)
{
    const auto partials = WAVES.find(wave);
    if (partials == WAVES.end())
        throw Mistake(fmt::format("there is no wave \"{}\"", wave));

    // The phase is summed up step by step because the frequency glides. It is not wrapped at TAU,
    // since that would make partials with fractional ratios jump.
    double phase = 0;
    return stroke.render([&](double time) {
        const double frequency = stroke.frequencyAt(time);
        phase += TAU * frequency / Samples::RATE;
        double sample = 0;
        // Partials from 16000 Hz up are left out, which keeps them clear of half the sample rate,
        // where they would fold back as false tones. The 9.2 partial of a 2000 Hz wood tone, at
        // 18400 Hz, is one of these.
        for (const auto [ratio, gain] : partials->second)
            if (frequency * ratio < 16000)
                sample += gain * std::sin(phase * ratio) * stroke.levelAt(time, std::sqrt(ratio));
        return sample;
    });
}

/// White noise through two band passes, whose `width` is a share of their centre frequency.
Samples noise(const Stroke& stroke, double width, Random& random)
{
    Biquad stages[2]{};
    return stroke.render([&](double time) {
        const double angle = TAU * std::min(stroke.frequencyAt(time), 16000.0) / Samples::RATE;
        const double alpha = std::sin(angle) * width / 2;
        double sample = random.between(-1, 1);
        for (Biquad& stage : stages) {
            const double gain = alpha / (1 + alpha);
            // The coefficients follow the gliding centre at each sample, while `z1` and `z2` are
            // carried over so that the filter runs on without a break.
            stage = {gain, 0, -gain, -2 * std::cos(angle) / (1 + alpha), (1 - alpha) / (1 + alpha), stage.z1, stage.z2};
            sample = stage(sample);
        }
        return sample * stroke.levelAt(time);
    });
}

// `tempo` counts quarter notes a minute and the unit note is an eighth, so at 120 a plain note
// lasts 0.25 seconds.
Samples notes(const Value& layer)
{
    return studio::record(
               fmt::format("X:1\nM:none\nL:1/8\nQ:1/4={}\nK:C\n%%MIDI program {}\n%%MIDI chordattack 0\n{}\n",
                           layer["tempo"].toInt(120), layer["program"].toInt(), layer["notes"].text()))
        .samples.toMono();
}

Samples sound(const Value& layer, double pitch, Random& random)
{
    if (layer.has("notes"))
        return notes(layer);

    // Either one steady frequency or a list of the start and the end of a glide.
    const Value& frequency = layer.has("tone") ? layer["tone"] : layer["noise"];
    const Stroke stroke{pitch * (frequency.isList() ? frequency[0] : frequency).toReal(),
                        pitch * (frequency.isList() ? frequency[1] : frequency).toReal(), layer["attack"].toReal(0.004),
                        layer["length"].toReal()};
    // Written as a negation so that a NaN fails as well.
    if (!(stroke.from > 0 && stroke.to > 0 && stroke.length > stroke.attack))
        throw Mistake("a layer needs notes, or a tone or a noise with a length beyond its attack");
    return layer.has("tone") ? tone(stroke, layer["wave"].toText("sine"))
                             : noise(stroke, layer["width"].toReal(0.8), random);
}

} // namespace

Samples synthesizeEffect(const Value& description)
{
    // A constant seed gives the same noise and jitter on each run.
    Random random(1);
    Samples effect;
    for (const Value& layer : description["layers"].items()) {
        for (int repeat = 0; repeat < layer["times"].toInt(1); ++repeat) {
            // The first sounding has no jitter. Later ones draw twice, once for the pitch in
            // octaves and once for the start as a share of `every`.
            const auto jitter = [&] { return repeat > 0 ? layer["jitter"].toReal() * random.between(-1, 1) : 0; };
            const double pitch = std::pow(layer["step"].toReal(1), repeat) * std::exp2(jitter());
            const double start = layer["at"].toReal() + layer["every"].toReal() * (repeat + jitter());
            const Samples part = sound(layer, pitch, random);
            // Dividing by the peak makes `gain` the peak of the part in the mix, however loud its
            // wave or instrument is.
            effect.mix(part, Samples::framesIn(start), layer["gain"].toReal(1) / part.peak());
        }
    }
    if (effect.data.empty())
        throw Mistake("it has no layers");

    // A loop keeps its tail and lays it over the start, since a fade would be heard at the seam.
    // The loudness comes last because that overlay can change it.
    if (description.has("loop"))
        effect.wrapAround(Samples::framesIn(description["loop"].toReal()));
    else
        effect.trimTail();
    effect.normalize(description["loudness"].toReal(DEFAULT_LOUDNESS), LOUDNESS_WINDOW);
    return effect;
}

} // namespace lunaveil::content
