/*
 * Draws contact sheets of the content as PNG files. Each way in turns its source into exhibits,
 * pairs of caption and canvas, and ends in writeSheet. ofSource takes one file and ofClips one
 * folder of clips, and both keep what matches a pattern; ofEverything goes through pictures,
 * levels and clips and writes many sheets into one folder. The zoom, and the build that gives
 * folders and cache, are shared by all three.
 */
#include "content/Previews.h"

#include "content/Parallel.h"
#include "content/Sheets.h"
#include "content/art/SvgExpander.h"
#include "content/levels/LevelPicture.h"
#include "content/levels/Levels.h"
#include "content/steps/Steps.h"

#include <fmt/format.h>

namespace lunaveil::content {

namespace {

Exhibits exhibitsOf(const std::vector<Picture>& pictures, double zoom, const Cache& cache)
{
    Exhibits exhibits(pictures.size());
    inParallel(pictures.size(), [&](size_t index) {
        // Every picture has its slot, so the sheet keeps their order whichever is done first.
        exhibits[index] = {pictures[index].name, pictures[index].render(zoom, cache)};
    });
    return exhibits;
}

/// A clip's frames or, for one that only names regions, those.
Exhibits exhibitsOf(const Bundle& bundle, const Timeline& clip, int frames, double zoom)
{
    if (!clip.layers.empty())
        return clipFrames(bundle, clip, frames, zoom);
    Exhibits exhibits;
    for (const std::string& region : clip.regions) {
        const Canvas& sprite = bundle.sprites.at(region);
        // Sprites are stored at Bundle::SCALE, so that is divided out. A side that shrinks below
        // one pixel, say to 0.75, would be cut to 0 and is kept at 1.
        const auto zoomed = [&](int pixels) { return std::max(1, int(pixels * zoom / Bundle::SCALE)); };
        exhibits.emplace_back(region, sprite.resized(zoomed(sprite.width()), zoomed(sprite.height())));
    }
    return exhibits;
}

Exhibits exhibitsOfLevels(const Path& source, const std::string& pattern, double zoom)
{
    Exhibits exhibits;
    for (const LevelPlan& level : readLevels(source)) {
        if (matches(pattern, level.id)) {
            exhibits.emplace_back(fmt::format("{}: {} cards, deck {}", level.id, level.cards.size(), level.cardsInDeck),
                                  drawLevel(level, zoom * 0.6));
        }
    }
    return exhibits;
}

void writeSheet(const Exhibits& exhibits, const Path& output)
{
    files::write(absolute(output), contactSheet(exhibits).toPng());
}

} // namespace

void Previews::ofSource(const Path& source, const std::string& pattern, const Path& output) const
{
    // Level files are told by their extension; any other source is expanded as SVG.
    if (source.extension() == ".yaml")
        return writeSheet(exhibitsOfLevels(source, pattern, zoom), output);

    auto pictures = SvgExpander(build.source("library")).expand(source);
    // Dropping the others before rendering saves drawing them.
    std::erase_if(pictures, [&](const Picture& picture) { return !matches(pattern, picture.name); });
    if (pictures.empty())
        throw ContentError(source, fmt::format("there is no picture '{}'", pattern));
    writeSheet(exhibitsOf(pictures, zoom, build.artCache()), output);
}

void Previews::ofClips(const std::string& name, const std::string& pattern, const Path& output) const
{
    const Path folder = build.source("clips") / name;
    const Bundle bundle = Bundle::compile(folder, build.source("library"), build.artCache());
    Exhibits exhibits;
    for (const Timeline& clip : bundle.timelines) {
        // Clips without a name are passed over even by a pattern that matches everything.
        if (!clip.name.empty() && matches(pattern, clip.name))
            std::ranges::move(exhibitsOf(bundle, clip, frames, zoom), std::back_inserter(exhibits));
    }
    if (exhibits.empty())
        throw ContentError(folder, fmt::format("there is no clip '{}'", pattern));
    writeSheet(exhibits, output);
}

void Previews::ofEverything(const Path& folder) const
{
    const Path library = build.source("library");
    const auto writePictures = [&](const Path& sources, double scale) {
        // The sheet is named after the last part of the folder: atlases/saloons gives saloons.png.
        writeSheet(exhibitsOf(readPictures(build.source(sources), library), zoom * scale, build.artCache()),
                   folder / (sources.filename().string() + ".png"));
    };
    for (const AtlasKind& atlas : ATLASES)
        writePictures(Path("atlases") / atlas.name, 1);
    // Drawn at a little under half the zoom: a zoom of 2 becomes 0.98.
    writePictures("backdrops", 0.49);
    writePictures("pictures", 1);
    for (const Path& source : filesIn(build.source("levels"), ".yaml"))
        writeSheet(exhibitsOfLevels(source, "*", zoom), folder / fmt::format("levels-{}.png", source.stem().string()));

    for (const std::string_view name : BUNDLES) {
        const Bundle bundle = Bundle::compile(build.source("clips") / name, library, build.artCache());
        // Each clip goes to a file named after bundle and clip. Clip names within a bundle must
        // therefore differ, or two threads would write one file.
        inParallel(bundle.timelines.size(), [&](size_t index) {
            if (const Timeline& clip = bundle.timelines[index]; !clip.name.empty())
                writeSheet(exhibitsOf(bundle, clip, frames, zoom), folder / fmt::format("{}-{}.png", name, clip.name));
        });
    }
}

} // namespace lunaveil::content
