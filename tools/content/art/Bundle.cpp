/*
 * Builds one folder's clips and pictures into a bundle, and packs that into the archive. The clips
 * are compiled first, because they decide which pictures are worth drawing. Sprites are then
 * rendered in parallel and cut down to what is visible, and the layers that show them are
 * corrected to match. Archiving packs the sprites into an atlas and encodes the timelines beside
 * it.
 */
#include "content/art/Bundle.h"

#include "content/Parallel.h"
#include "content/art/ClipCompiler.h"
#include "platform/base/Compression.h"

#include <set>

namespace lunaveil::content {

namespace {

/// Makes the layers of a picture show the same after its sprite was cut down to `area`.
void refit(std::vector<Timeline>& timelines, const Picture& picture, const Canvas::Area& area)
{
    for (Timeline& timeline : timelines) {
        for (Timeline::Layer& layer : timeline.layers) {
            if (layer.picture != picture.name)
                continue;
            // The sprite has `detail` times the usual pixels, so the pivot grows by that factor
            // and the scales shrink by it. With detail 2, a pivot x of 10 and 6 pixels cut off the
            // left, the pivot becomes 10 * 2 - 6 / 2 = 17.
            layer.pivot = layer.pivot * picture.detail - Point{float(area.x), float(area.y)} * (1 / Bundle::SCALE);
            for (Timeline::Pose& pose : layer.poses) {
                pose.scaleX /= picture.detail;
                pose.scaleY /= picture.detail;
            }
        }
    }
}

} // namespace

Bundle Bundle::compile(const Path& folder, const Path& library, const Cache& cache)
{
    std::vector<Picture> pictures = readPictures(folder, library);
    Bundle bundle{ClipCompiler(folder, library, pictures).compile()};

    std::set<std::string> regions;
    std::set<std::string> shown;
    for (const Timeline& timeline : bundle.timelines) {
        regions.insert(timeline.regions.begin(), timeline.regions.end());
        for (const Timeline::Layer& layer : timeline.layers)
            shown.insert(layer.picture);
    }
    // Must come before rendering, to spare the work for pictures that no layer shows and no clip
    // lists as a region.
    std::erase_if(pictures,
                  [&](const Picture& one) { return !shown.contains(one.name) && !regions.contains(one.name); });

    bundle.sprites = renderAll(pictures, SCALE, cache);
    for (const Picture& picture : pictures) {
        Canvas& sprite = bundle.sprites.at(picture.name);
        Canvas::Area area{0, 0, sprite.width(), sprite.height()};
        // The transparent pixel that is left around a sprite smooths its edges when it turns.
        if (!regions.contains(picture.name))
            area = sprite.visibleArea(0, 1);
        // The layers must be refitted with this same area, and just once, since refit changes them
        // in place.
        sprite = sprite.cropped(area);
        refit(bundle.timelines, picture, area);
    }
    return bundle;
}

Bytes Bundle::archive() const
{
    const Atlas atlas = Atlas::pack(sprites, std::string(timelines::ATLAS_IMAGE_ENTRY), SCALE);
    const Bytes frames = timelines::encode(timelines);
    // Decoded for its checks alone, so that frames the decoder refuses stop the build here.
    try {
        timelines::decode(frames);
    } catch (const DecodeError& refusal) {
        throw Mistake(refusal.what());
    }
    return zip::pack({{std::string(timelines::ENTRY), frames},
                      {std::string(timelines::ATLAS_IMAGE_ENTRY), atlas.encodeImage()},
                      {std::string(timelines::ATLAS_DESCRIPTION_ENTRY), atlas.description.toXml()}},
                     false);
}

Atlas::Sprites renderAll(const std::vector<Picture>& pictures, double scale, const Cache& cache)
{
    Atlas::Sprites sprites;
    // All entries are made before the threads start. They then look up existing entries and fill
    // their own canvas without changing the map, which relies on picture names being distinct.
    for (const Picture& picture : pictures)
        sprites[picture.name];
    inParallel(pictures.size(), [&](size_t index) {
        const Picture& picture = pictures[index];
        sprites.at(picture.name) = picture.render(scale * picture.detail, cache);
    });
    return sprites;
}

} // namespace lunaveil::content
