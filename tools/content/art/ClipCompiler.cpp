/*
 * Compiles YAML descriptions of clips into timelines of sampled poses. All files are read first
 * and expanded into named sources, so that a clip can hold another from any file of the folder.
 * Compiling a clip then compiles the clips and groups inside it on demand, and layers refer to
 * those by their index in the shared list of timelines. Random numbers come from seeded
 * generators, so the same sources give the same result. The finished list is moved out at the end,
 * so a compiler serves for one run.
 */
#include "content/art/ClipCompiler.h"

#include "content/art/Motion.h"

#include <fmt/format.h>

namespace lunaveil::content {

namespace {

constexpr double FRAME = 1.0 / Timeline::FRAME_RATE;
constexpr double MAX_LENGTH = 120;

// These lists are what checkKeys accepts; a new key must be added here as well as where it is
// read.
constexpr std::string_view CLIP_KEYS = "length sequences bounds regions layers for table let seed";
constexpr std::string_view LAYER_KEYS = "picture clip layers flip length name from to wrap at x y scale scaleX scaleY "
                                        "rotation skew alpha tint blend repeat for table let seed burst";
constexpr std::string_view BURST_KEYS = "count speed angle radius gravity drag life delay spin aim";

void checkKeys(const Value& object, std::string_view allowed)
{
    if (!object.isObject())
        throw Mistake("keys and values are needed here");
    const auto names = split(allowed);
    for (const auto& [key, value] : object.members()) {
        if (std::ranges::count(names, key) == 0)
            throw Mistake(fmt::format("'{}' is none of: {}", key, allowed));
        if (value.isNull())
            throw Mistake(fmt::format("'{}' has no value (an unquoted # begins a comment)", key));
    }
}

/// The number of whole frames that have passed at a time.
int framesIn(double seconds)
{
    if (seconds < 0 || seconds > MAX_LENGTH)
        throw Mistake(fmt::format("a time of {:g} s lies outside 0 to {} s", seconds, MAX_LENGTH));
    // Rounds to the nearest frame, so a time that arithmetic left at 2.9999 frames counts as 3.
    return static_cast<int>(std::lround(seconds / FRAME));
}

// Lets an author write either one text of several words or a list; both come out as words with
// spaces between.
std::string wordsOf(const Value& choices)
{
    std::string words = choices.isList() ? "" : choices.toText();
    for (const Value& choice : choices.items())
        words += choice.toText() + " ";
    return words;
}

/// Adds the frames `begin` to `end` of a layer, counted from 0, as far as the timeline lasts or wraps around.
void addStretch(Timeline& timeline, Timeline::Layer layer, int begin, int end, bool wraps,
                const std::function<Timeline::Pose(int)>& poseAt)
{
    // Each turn adds one piece that ends with the stretch or the timeline. In a timeline of 10
    // frames, frames 8 to 13 give a piece at 9 to 10 and, if it wraps, another at 1 to 3. The
    // inner loop advances `frame`, by at least one.
    for (int frame = begin; frame < end && (wraps || frame < timeline.frames);) {
        layer.first = frame % timeline.frames + 1;
        layer.last = std::min(timeline.frames, layer.first + end - frame - 1);
        // How much of the stretch came before this piece: 0 and then 2 in that example.
        layer.headStart = frame - begin;
        layer.poses.clear();
        for (int count = layer.last - layer.first + 1; count > 0; --count)
            layer.poses.push_back(poseAt(frame++));
        // A layer that stands still keeps a single pose for its whole piece.
        if (std::ranges::count(layer.poses, layer.poses.front()) == std::ssize(layer.poses))
            layer.poses.resize(1);
        timeline.layers.push_back(layer);
    }
}

} // namespace

ClipCompiler::ClipCompiler(const Path& folder, const Path& library, const std::vector<Picture>& pictures)
    : _library(library), _pictures(pictures)
{
    for (const Path& file : filesIn(folder, ".yaml"))
        readSources(file);
}

std::vector<Timeline> ClipCompiler::compile()
{
    for (const auto& [name, source] : _sources)
        compileNamed(name);
    return std::move(_timelines);
}

void ClipCompiler::readSources(const Path& file)
{
    const Value clips = readYaml(file);
    for (const auto& clip : clips.members()) {
        try {
            checkKeys(clip.second, CLIP_KEYS);
            // A fixed seed, so that names and variables made with random numbers are the same in
            // each build.
            Random random(1);
            forEachCopy(clip.second, _library.variables(), random, [&](const Variables& variables) {
                const std::string name = Evaluator{variables, random}.fill(clip.first);
                // Names are compared after filling in the variables, and across all files of the
                // folder.
                if (!_sources.try_emplace(name, Source{file, clip.second, variables}).second)
                    throw Mistake(fmt::format("there already is a clip '{}'", name));
            });
        } catch (const Mistake& mistake) {
            throw ContentError(file, fmt::format("{}: {}", clip.first, mistake.what()));
        }
    }
}

/// The variables of a copy refer to nothing but `outer`, so they can be kept.
void ClipCompiler::forEachCopy(const Value& description, const Variables& outer, Random& random,
                               const std::function<void(const Variables&)>& visit) const
{
    const Evaluator evaluator{outer, random};
    std::vector<std::pair<std::string, std::string>> choices;
    for (const auto& [name, words] : description["for"].members())
        choices.emplace_back(name, evaluator.fill(wordsOf(words)));

    // What follows multiplies the copies. A description without any of these keys passes through
    // the same loop, so it relies on a combination of no choices giving one row.
    Table copies = Table::combinations(choices);
    if (description["table"])
        copies = copies.times(_library.table(description["table"].text()));
    if (description.has("repeat"))
        copies = copies.times(Table::counting("i", numberIn(description, "repeat", 1, evaluator)));
    if (description["burst"])
        copies = copies.times(Table::counting("i", numberIn(description["burst"], "count", 1, evaluator)));

    for (size_t index = 0; index < copies.rows.size(); ++index) {
        Variables variables = copies.row(index, outer);
        // Each value can use the ones set before it, so the order in the source matters. Copies
        // share one generator and so can draw different numbers.
        for (const auto& [name, value] : description["let"].members())
            variables.set(name, evaluateScalar(value, {variables, random}));
        visit(variables);
    }
}

uint32_t ClipCompiler::compileNamed(const std::string& name)
{
    const auto found = _sources.find(name);
    if (found == _sources.end())
        throw Mistake(fmt::format("the bundle has no clip '{}'", name));
    Source& source = found->second;
    // A clip held in several places is compiled once, and all of them share its timeline.
    if (source.index)
        return *source.index;
    // Begun but without an index means that its compilation is still under way further up. If a
    // holds b and b holds a, the second visit to a ends here.
    if (std::exchange(source.begun, true))
        throw Mistake(fmt::format("the clip '{}' holds itself", name));

    try {
        const Value& description = source.description;
        Random random(description["seed"].toUint(1));
        const Evaluator evaluator{source.variables, random};
        const double length = numberIn(description, "length", FRAME, evaluator);

        Timeline timeline{.name = name};
        if (description["bounds"]) {
            const auto box = numbersIn(description["bounds"], 4, evaluator);
            timeline.bounds = Rect{box[0], box[1], box[2], box[3]};
        }
        for (const auto& [sequence, times] : description["sequences"].members()) {
            const auto span = numbersIn(times, 2, evaluator);
            // A sequence must start before the clip's last frame has passed, but may end together
            // with the clip.
            if (span[0] > span[1] || framesIn(span[0]) >= framesIn(length) || framesIn(span[1]) > framesIn(length))
                throw Mistake(fmt::format("the sequence '{}' does not lie within the clip", sequence));
            // Frames count from 1. In a clip of 30 frames, a span from frame time 10 to 20 becomes
            // 11 to 21, and one from 10 to 30 becomes 11 to 30.
            timeline.sequences.push_back(
                {sequence, framesIn(span[0]) + 1, std::min(framesIn(span[1]) + 1, framesIn(length))});
        }
        for (const std::string& pattern : split(wordsOf(description["regions"]))) {
            for (const Picture* picture : picturesLike(evaluator.fill(pattern)))
                timeline.regions.push_back(picture->name);
        }
        source.index = compileTimeline(std::move(timeline), description, length, source.variables, random);
        return *source.index;
    } catch (const Mistake& mistake) {
        // A fault inside a held clip is a ContentError already, so it passes by here and keeps its
        // own file and name.
        throw ContentError(source.file, fmt::format("{}: {}", name, mistake.what()));
    }
}

uint32_t ClipCompiler::compileTimeline(Timeline timeline, const Value& description, double length,
                                       const Variables& variables, Random& random)
{
    // At least one frame, since addStretch divides by this number.
    timeline.frames = std::max(1, framesIn(length));
    int number = 0;
    for (const Value& layer : description["layers"].items()) {
        try {
            ++number;
            // One seed is drawn for each layer, however many numbers the layer itself uses, so a
            // change within one layer does not disturb the others.
            addLayers(timeline, layer, variables, random.bits());
        } catch (const Mistake& mistake) {
            throw Mistake(fmt::format("layer {}: {}", number, mistake.what()));
        }
    }
    // Added after its layers are done, so nested timelines stand before the one that holds them.
    _timelines.push_back(std::move(timeline));
    return static_cast<uint32_t>(_timelines.size() - 1);
}

void ClipCompiler::addLayers(Timeline& timeline, const Value& description, const Variables& outer, uint64_t seed)
{
    checkKeys(description, LAYER_KEYS);
    if (description["burst"])
        checkKeys(description["burst"], BURST_KEYS);
    if (description["blend"] && description["blend"].text() != "add")
        throw Mistake("the only blend is 'add'");

    Random random(seed);
    // An author's own seed fixes a layer's look even when layers are added before it.
    if (description.has("seed"))
        random = Random(std::llround(numberIn(description, "seed", 0, {outer, random})));
    forEachCopy(description, outer, random,
                [&](const Variables& variables) { addLayer(timeline, description, variables, random); });
}

void ClipCompiler::addLayer(Timeline& timeline, const Value& description, const Variables& variables, Random& random)
{
    const Evaluator evaluator{variables, random};
    const bool wraps = description["wrap"].truthy();
    const double length = timeline.frames * FRAME;
    const Value& burst = description["burst"];

    const double from = numberIn(description, "from", 0, evaluator) + numberIn(burst, "delay", 0, evaluator);
    // A wrapping layer lasts one whole turn by default. In a clip of 2 s, one from 0.5 runs to
    // 2.5, and its last half second shows at the clip's start.
    const double to = numberIn(description, "to", wraps ? from + length : length, evaluator);
    const Span span{from, numberIn(burst, "life", to - from, evaluator)};
    if (span.life <= 0)
        throw Mistake("the layer ends before it begins (has the clip a length?)");

    // Motion and subjects share the generator, so changing the order of these steps can change
    // what random layers look like.
    const Motion motion(description, span.life, variables, random);
    const int begin = framesIn(span.from);
    // Both ends are rounded rather than the duration, so that layers which meet in time also meet
    // on a frame. Even the shortest life gets one frame.
    const int count = std::max(1, framesIn(span.from + span.life) - begin);
    // Rounding can place the last frame slightly past the life, hence the limit.
    const auto poseAt = [&](int frame) { return motion.poseAt(std::min((frame - begin) * FRAME, span.life)); };

    auto subjects = subjectsOf(description, span, variables, random);
    const int shares = static_cast<int>(subjects.size());
    // The pages divide the frames without gaps: 3 pages over 10 frames take 0 to 3, 3 to 6 and 6
    // to 10. With more pages than frames, some get an empty stretch and are not added. Poses
    // follow the layer's time, so the motion runs on across pages.
    for (int index = 0; index < shares; ++index) {
        Timeline::Layer& layer = subjects[index];
        layer.name = evaluator.fill(description["name"].toText());
        layer.additive = description["blend"].truthy();
        addStretch(timeline, std::move(layer), begin + count * index / shares, begin + count * (index + 1) / shares,
                   wraps, poseAt);
    }
}

/// What a layer shows: one thing, or the pages of a flip book in turn.
std::vector<Timeline::Layer> ClipCompiler::subjectsOf(const Value& description, Span span, const Variables& variables,
                                                      Random& random)
{
    if (description.has("picture") + description.has("flip") + description.has("clip") + description.has("layers") != 1)
        throw Mistake("a layer needs one of: picture, flip, clip, layers");
    const Evaluator evaluator{variables, random};
    // The held clip is compiled with the variables of its own source, not with this layer's.
    if (description.has("clip"))
        return {{.timeline = compileNamed(evaluator.fill(description["clip"].toText()))}};
    if (description.has("layers")) {
        // A group that rounding left a frame shorter than its stay would flash its first frame again at the end.
        const double stay = (framesIn(span.from + span.life) - framesIn(span.from)) * FRAME;
        const double length = numberIn(description, "length", std::max(span.life, stay), evaluator);
        // A group is compiled anew for each copy of its layer, since its layers can use that
        // copy's variables. It has no name, so no other clip can refer to it.
        return {{.timeline = compileTimeline({}, description, length, variables, random)}};
    }

    // A flip takes all pictures whose names begin with its text. A picture given with `*` can
    // match several too, and they are then shown in turn just the same.
    const std::string pattern =
        description.has("flip") ? description["flip"].toText() + "*" : description["picture"].toText();
    std::vector<Timeline::Layer> pages;
    for (const Picture* picture : picturesLike(evaluator.fill(pattern)))
        pages.push_back({.picture = picture->name, .pivot = picture->origin});
    return pages;
}

// Never returns an empty list, so a misspelt name stops the build instead of leaving a layer
// blank. The pointers lead into the compiler's pictures.
std::vector<const Picture*> ClipCompiler::picturesLike(const std::string& pattern) const
{
    std::vector<const Picture*> found;
    for (const Picture& picture : _pictures) {
        if (matches(pattern, picture.name))
            found.push_back(&picture);
    }
    if (found.empty())
        throw Mistake(fmt::format("the bundle has no picture '{}'", pattern));
    // Shorter names first, so that page 10 follows page 9.
    std::ranges::sort(found, {}, [](const Picture* picture) { return std::pair(picture->name.size(), picture->name); });
    return found;
}

} // namespace lunaveil::content
