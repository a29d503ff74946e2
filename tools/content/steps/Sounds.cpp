/*
 * Makes the game's audio from text: each score becomes an MP3 file, and all sound effects become
 * WAV files in one zip. Every score has a job of its own, while the effects share one that
 * synthesizes them in parallel. Results are remembered by the text of their sources, so unchanged
 * sounds are not made again. The makers throw Mistake for faulty content, and the code around them
 * adds the file to blame.
 */
#include "content/Parallel.h"
#include "content/sound/Effect.h"
#include "content/sound/Studio.h"
#include "content/steps/Steps.h"
#include "platform/base/Compression.h"

#include <fmt/format.h>

namespace lunaveil::content {
namespace {

constexpr double MUSIC_LOUDNESS = -20;
// In seconds; a tune of exactly this length passes.
constexpr double SHORTEST_TUNE = 45;

Bytes makeTune(const Path& score)
{
    auto [samples, seconds] = studio::record(files::read(score));
    if (seconds < SHORTEST_TUNE)
        throw Mistake(fmt::format("the tune lasts {:.0f} seconds, not {} or more", seconds, SHORTEST_TUNE));
    // The wrap comes first because it changes the samples, and the loudness should be that of the
    // samples which are encoded.
    samples.wrapAround(Samples::framesIn(seconds));
    samples.normalize(MUSIC_LOUDNESS, seconds);
    return studio::encodeMp3(samples);
}

Bytes makeLibrary(const Path& effectsFile, const Path& catalogueFile)
{
    const Value effects = readYaml(effectsFile);
    const Value catalogue = readYaml(catalogueFile);
    // This is one half of a check in both directions: here each catalogued id needs an effect, and
    // in the loop below each effect needs a place in the catalogue. The ids of the two files must
    // match exactly.
    for (const auto& [id, entry] : catalogue.members())
        if (!effects.has(id))
            throw ContentError(catalogueFile, fmt::format("there is no effect \"{}\"", id));

    // The copy gives access by index, which the parallel loop needs. Each call fills only the wave
    // at its own index.
    const std::vector<Value::Member> list(effects.members().begin(), effects.members().end());
    std::vector<Bytes> waves(list.size());
    inParallel(list.size(), [&](size_t index) {
        const auto& [id, description] = list[index];
        try {
            if (!catalogue.has(id))
                throw Mistake(fmt::format("{} does not list it", catalogueFile.filename().string()));
            waves[index] = synthesizeEffect(description).toWav();
        } catch (const Mistake& mistake) {
            throw ContentError(effectsFile, fmt::format("{}: {}", id, mistake.what()));
        }
    });

    zip::Entries entries;
    for (size_t index = 0; index < list.size(); ++index)
        entries[list[index].first + ".wav"] = std::move(waves[index]);
    return zip::pack(entries, false);
}

} // namespace

void addMusic(Build& build)
{
    // The folder is listed when the step is added. A score "dusk.abc" gives the job "music dusk"
    // and the file sounds/music/dusk.mp3.
    for (const Path& score : filesIn(build.source("music"), ".abc")) {
        const std::string id = score.stem();
        build.add("music " + id, {score}, [&build, score, id] {
            try {
                // The key is the text and not the name, so a renamed score finds its old
                // recording.
                return Outputs{{fmt::format("sounds/music/{}.mp3", id),
                                build.cache().remember(files::read(score), [&] { return makeTune(score); })}};
            } catch (const Mistake& mistake) {
                throw ContentError(score, mistake.what());
            }
        });
    }
}

void addSoundLibrary(Build& build)
{
    const Path effects = build.source("sounds/effects.yaml");
    const Path catalogue = build.source("data/SOUNDS.yaml");
    build.add("sounds", {effects, catalogue}, [&build, effects, catalogue] {
        // The key joins both files because makeLibrary reads both.
        return Outputs{{"sounds/Sounds.zip", build.cache().remember(files::read(effects) + files::read(catalogue),
                                                                    [&] { return makeLibrary(effects, catalogue); })}};
    });
}

} // namespace lunaveil::content
