/*
 * Compiles the game's tables, layout, texts, levels and countries into one value and writes it as
 * deflated AMF3. A single job does it all: it reads the YAML tables by name, then adds what the
 * other compilers return. The layout also depends on the art, so the grids of the atlas pictures
 * are gathered first, in parallel and through the build's cache, and handed over with the
 * library's variables.
 */
#include "content/Parallel.h"
#include "content/art/SvgExpander.h"
#include "content/levels/Levels.h"
#include "content/steps/Countries.h"
#include "content/steps/Layout.h"
#include "content/steps/Steps.h"
#include "content/steps/Texts.h"
#include "platform/base/Amf3.h"
#include "platform/base/Compression.h"

namespace lunaveil::content {

namespace {

// The first language is the model that compileTexts checks all the others against, so its place in
// the list matters.
const std::vector<std::string> LANGUAGES = {"en", "es", "de", "fr", "nl", "it", "pt", "tr", "el", "sv", "nb"};
// Each key names both the file and the member: "BOTS" is read from BOTS.yaml and stored under
// "BOTS".
const std::vector<std::string> DATA_KEYS = {
    "BOTS", "CONFIG", "EXPERIENCE_LEVELS", "GAME_CONFIG", "HELPERS", "REMOTE_ERRORS_FILTER", "SOUNDS", "TUTORIALS"};

// The result is encoded because the cache keeps bytes; gridsOfAtlases decodes it again. Pictures
// without a grid are left out.
Bytes gridsInSource(const Path& source, const Path& library)
{
    Value grids = Value::object();
    for (const Picture& picture : SvgExpander(library).expand(source)) {
        if (const auto& grid = picture.grid) {
            grids.set(
                picture.name,
                Value::object({{"x", grid->x}, {"y", grid->y}, {"width", grid->width}, {"height", grid->height}}));
        }
    }
    return amf3::encode(grids);
}

/// The nine-slice grids of all atlas pictures. They are remembered by source, so a changed layout expands no art.
Value gridsOfAtlases(const Build& build)
{
    const Path library = build.source("library");
    // The text of every library file goes into each cache key, since the expansion of a source
    // draws on the library. A change there renews the grids of all atlases.
    Bytes libraryText;
    for (const Path& file : filesIn(library))
        libraryText += files::read(file);

    const auto sources = filesIn(build.source("atlases"), ".svg");
    // Each parallel call writes to its own slot only. The merge below runs afterwards, in the
    // order of the sources, whichever call ends first.
    std::vector<Bytes> bySource(sources.size());
    inParallel(sources.size(), [&](size_t index) {
        bySource[index] = build.cache().remember(libraryText + files::read(sources[index]),
                                                 [&] { return gridsInSource(sources[index], library); });
    });

    Value grids = Value::object();
    for (const Bytes& encoded : bySource) {
        const Value found = amf3::decode(encoded);
        for (const auto& [name, grid] : found.members())
            grids.set(name, grid);
    }
    return grids;
}

Value compileGameData(const Build& build)
{
    Value data;
    for (const std::string& key : DATA_KEYS)
        data.set(key, readYaml(build.source("data") / (key + ".yaml")));

    const SvgExpander library(build.source("library"));
    data.set("LAYOUT", compileLayout(build.source("layout"), gridsOfAtlases(build), library.variables()));
    data.set("LOCALES", compileTexts(build.source("texts"), LANGUAGES));
    data.set("LEVELS", compileLevels(build.source("levels")));
    data.set("COUNTRIES", compileCountries(LANGUAGES));
    // The format keeps this key for a lobby without a map.
    data.set("BACKGROUNDS", Value::list());
    return data;
}

} // namespace

void addGameData(Build& build)
{
    // "atlases" and "library" are inputs too, because the layout takes its grids and variables
    // from them.
    build.add("data", {"data", "layout", "texts", "levels", "atlases", "library", COUNTRY_LIST}, [&build] {
        return Outputs{{"mobileData.bin", zlib::deflate(amf3::encode(compileGameData(build)))}};
    });
}

} // namespace lunaveil::content
