/*
 * Turns the art folders, the country flags and the fonts into the asset files of the game. The
 * functions at the end only register jobs; the work is done when the build runs them, so the build
 * must outlive its jobs, which hold it by reference. Art goes through addFolderJob and ends as an
 * atlas with its description, as single pictures or as a zipped bundle. Flags and fonts come from
 * system folders and are added to the build directly.
 */
#include "content/Parallel.h"
#include "content/art/Bundle.h"
#include "content/steps/Countries.h"
#include "content/steps/Steps.h"

#include <fmt/format.h>

namespace lunaveil::content {

namespace {

const std::string GRAPHICS = "graphics/mobile/";
constexpr double BACKDROP_SCALE = 1.5;
constexpr float FLAG_SCALE = 2;
constexpr int FLAG_WIDTH = 96;
constexpr int FLAG_HEIGHT = 64;

/// Adds a job that reads one folder and the library, and blames the folder for what no single file did.
void addFolderJob(Build& build, std::string name, const Path& folder, std::function<Outputs(const Path&)> produce)
{
    // The folder is resolved now, when the job is added, and the job keeps the resulting path for
    // both the work and the error.
    build.add(std::move(name), {folder, "library"}, [produce = std::move(produce), source = build.source(folder)] {
        try {
            return produce(source);
        } catch (const Mistake& mistake) {
            throw ContentError(source, mistake.what());
        }
    });
}

// Both files share the kind's name: "map" with ".jpg" gives map.jpg and map.xml in the graphics
// folder. The packer gets the image's name without that folder.
Outputs atlasFiles(const Atlas::Sprites& sprites, const AtlasKind& kind)
{
    const std::string image = fmt::format("{}{}", kind.name, kind.extension);
    const Atlas atlas = Atlas::pack(sprites, image, kind.scale);
    return {{GRAPHICS + image, atlas.encodeImage()},
            {fmt::format("{}{}.xml", GRAPHICS, kind.name), atlas.description.toXml()}};
}

/// A file for each picture, named `prefix`, the picture's name and `suffix`.
Outputs pictureFiles(const Build& build, const Path& folder, double scale, const std::string& prefix,
                     const std::string& suffix)
{
    const auto pictures = readPictures(folder, build.source("library"));
    // One slot for each picture, so the parallel calls share no element while they write.
    std::vector<std::pair<std::string, Bytes>> results(pictures.size());
    inParallel(pictures.size(), [&](size_t index) {
        const Picture& picture = pictures[index];
        const Path name = prefix + picture.name + suffix;
        // The extension is taken from the joined name. Backdrops get theirs from the suffix, while
        // a picture that is given no suffix must carry it in its own name.
        const bool isJpeg = name.extension() == ".jpg";
        // The name becomes an output path, so absolute ones and those with ".." are refused to
        // keep the file inside the output. The test looks at the plain text, so "a..b.png" is
        // refused as well.
        if ((!isJpeg && name.extension() != ".png") || name.is_absolute() ||
            name.string().find("..") != name.string().npos)
            throw ContentError(picture.file, fmt::format("'{}' is no name for a .png or .jpg asset", picture.name));
        // A picture's own detail multiplies the scale of its folder: a scale of 1.5 and a detail
        // of 2 render at 3 pixels a unit.
        const double density = scale * picture.detail;
        const auto encode = [&] { return isJpeg ? picture.render(density).toJpeg() : picture.render(density).toPng(); };
        // The name is part of the key because its extension picks the encoder. Without it, one
        // drawing wanted as both .png and .jpg would get the same bytes for both.
        results[index] = {name, build.artCache().remember(name.string() + picture.document(density), encode)};
    });
    return {results.begin(), results.end()};
}

} // namespace

void addAtlases(Build& build)
{
    for (const AtlasKind& kind : ATLASES) {
        // The job holds its own copy of the kind, as it runs after this loop has ended.
        addFolderJob(build, std::string(kind.name), Path("atlases") / kind.name, [&build, kind](const Path& folder) {
            const auto pictures = readPictures(folder, build.source("library"));
            for (const Picture& picture : pictures) {
                // The atlas is packed at the one scale of its kind, so a picture with a detail of
                // its own would come out in the wrong size.
                if (picture.detail != 1)
                    throw ContentError(picture.file,
                                       fmt::format("'{}': an atlas has one detail for all", picture.name));
            }
            return atlasFiles(renderAll(pictures, kind.scale, build.artCache()), kind);
        });
    }
}

void addFlags(Build& build)
{
    // One flag stands for the whole set in the list of inputs; the job itself reads a file for
    // each country that is not skipped.
    build.add("flags", {COUNTRY_LIST, flagFile("us")}, [] {
        const Value countries = compileCountries();
        Atlas::Sprites sprites;
        for (const Value& country : countries.items()) {
            if (country["skip"])
                continue;
            // The crop comes before the resize, so that an empty margin takes none of the final 96
            // by 64 pixels. At FLAG_SCALE that is 48 by 32 units for every flag.
            const Canvas flag = Canvas::fromPng(flagFile(country["code"].text()));
            sprites["flags/" + country["code"].text()] =
                flag.cropped(flag.visibleArea(128, 2)).resized(FLAG_WIDTH, FLAG_HEIGHT);
        }
        return atlasFiles(sprites, {"flags", ".atf", FLAG_SCALE});
    });
}

void addBackdrops(Build& build)
{
    // A picture named "x" ends up as backgrounds/x.jpg within the graphics folder.
    addFolderJob(build, "backdrops", "backdrops", [&build](const Path& folder) {
        return pictureFiles(build, folder, BACKDROP_SCALE, GRAPHICS + "backgrounds/", ".jpg");
    });
}

void addBundles(Build& build)
{
    // The names are views of string constants, so the copies that the jobs hold stay valid after
    // the loop.
    for (const std::string_view name : BUNDLES) {
        addFolderJob(build, fmt::format("{}.zip", name), Path("clips") / name, [&build, name](const Path& folder) {
            const Bundle bundle = Bundle::compile(folder, build.source("library"), build.artCache());
            return Outputs{{fmt::format("{}animations/{}.zip", GRAPHICS, name), bundle.archive()}};
        });
    }
}

void addLoosePictures(Build& build)
{
    addFolderJob(build, "pictures", "pictures",
                 [&build](const Path& folder) { return pictureFiles(build, folder, 1, "", ""); });
}

void addFonts(Build& build)
{
    // The fonts are copied unchanged from the system's folder. The same list serves as the job's
    // inputs and as what it reads, so the two cannot drift apart.
    const Path folder = "/usr/share/fonts/opentype/roboto/slab";
    const std::vector<Path> fonts = {folder / "RobotoSlab-Regular.otf", folder / "RobotoSlab-Bold.otf"};
    build.add("fonts", fonts, [fonts] {
        Outputs outputs;
        for (const Path& font : fonts)
            outputs["fonts/" + font.filename().string()] = files::read(font);
        return outputs;
    });
}

} // namespace lunaveil::content
