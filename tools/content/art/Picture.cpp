/*
 * Wraps a picture's markup in an SVG document, draws it, and gathers the pictures of a whole
 * folder. Both renderers and document() take their pixel sizes from toPixels, so the canvas and
 * the document agree.
 */
#include "content/art/Picture.h"

#include "content/Parallel.h"
#include "content/art/SvgExpander.h"

#include <fmt/format.h>

namespace lunaveil::content {

namespace {

// The small allowance keeps float noise from adding a pixel: 12.0004 gives 12, 12.3 gives 13, and
// 0 still gives 1.
int toPixels(float units, double scale)
{
    return std::max(1, static_cast<int>(std::ceil(units * scale - 1e-3)));
}

} // namespace

std::string Picture::document(double scale) const
{
    const int width = toPixels(size.width, scale);
    const int height = toPixels(size.height, scale);
    // The view is the rounded pixel size divided by the scale, so a unit stays exactly as large as
    // asked: 10.5 units at scale 1 get 11 pixels and a view 11 wide.
    return fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" )"
                       R"(width="{}" height="{}" viewBox="{} {} {} {}" font-family="Roboto Slab" font-weight="700">)"
                       "{}</svg>",
                       width, height, -origin.x, -origin.y, width / scale, height / scale, markup);
}

Canvas Picture::render(double scale) const
{
    try {
        return Canvas::fromSvg(document(scale), toPixels(size.width, scale), toPixels(size.height, scale));
    } catch (const Mistake& mistake) {
        throw ContentError(file, fmt::format("picture '{}': {}", name, mistake.what()));
    }
}

Canvas Picture::render(double scale, const Cache& cache) const
{
    // The whole document is the key, so a change of markup, size or scale leads to another entry.
    const Bytes pixels = cache.remember(document(scale), [&] { return Bytes(render(scale).bytes()); });
    return Canvas::fromBytes(pixels, toPixels(size.width, scale), toPixels(size.height, scale));
}

std::vector<Picture> readPictures(const Path& folder, const Path& library)
{
    const auto sources = filesIn(folder, ".svg");
    // Each task fills only its own slot, so the result keeps the order of the sources, whichever
    // task ends first.
    std::vector<std::vector<Picture>> bySource(sources.size());
    inParallel(sources.size(), [&](size_t index) { bySource[index] = SvgExpander(library).expand(sources[index]); });

    std::vector<Picture> pictures;
    std::map<std::string, Path> homes;
    for (auto& ofSource : bySource) {
        for (Picture& picture : ofSource) {
            if (const auto [home, isNew] = homes.emplace(picture.name, picture.file); !isNew) {
                throw ContentError(picture.file, fmt::format("there already is a picture '{}' in {}", picture.name,
                                                             home->second.filename().string()));
            }
            pictures.push_back(std::move(picture));
        }
    }
    return pictures;
}

} // namespace lunaveil::content
