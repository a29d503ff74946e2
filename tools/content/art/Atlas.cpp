#include "content/art/Atlas.h"

#include "platform/display/PackedPicture.h"
#include "platform/display/Pictures.h"

#include <algorithm>
#include <fmt/format.h>
#include <numeric>

namespace lunaveil::content {

namespace {

/// Sprites lie on a grid of cells this wide, inside a border of half a cell or more.
constexpr int CELL = 4;
constexpr int BORDER = CELL / 2;
constexpr int SAFE_SIDE = 4096;

int cellsFor(int pixels)
{
    return (pixels + 2 * BORDER + CELL - 1) / CELL;
}

/// Where each sprite's box begins, in pixels.
struct Arrangement {
    int width = CELL;
    int height = CELL;
    std::vector<std::pair<int, int>> corners;

    size_t pixels() const { return static_cast<size_t>(width) * height; }
};

/// Drops each sprite in turn where the skyline of those before it is lowest.
Arrangement arrange(const std::vector<const Canvas*>& sprites, int columns)
{
    Arrangement result;
    std::vector<int> skyline(columns, 0);
    for (const Canvas* sprite : sprites) {
        const int span = cellsFor(sprite->width());
        int bestColumn = 0;
        int bestRow = std::numeric_limits<int>::max();
        for (int column = 0; column + span <= columns; ++column) {
            if (column > 0 && skyline[column] == skyline[column - 1])
                continue;
            const int row = *std::max_element(skyline.begin() + column, skyline.begin() + column + span);
            if (row < bestRow)
                std::tie(bestColumn, bestRow) = std::pair(column, row);
        }
        const int bottom = bestRow + cellsFor(sprite->height());
        std::fill_n(skyline.begin() + bestColumn, span, bottom);
        result.corners.emplace_back(bestColumn * CELL, bestRow * CELL);
        result.width = std::max(result.width, (bestColumn + span) * CELL);
        result.height = std::max(result.height, bottom * CELL);
    }
    return result;
}

/// Tries a range of widths that even old graphics chips accept, and prefers the narrowest among equals.
Arrangement tightestArrangement(const std::vector<const Canvas*>& sprites, int mostHeight)
{
    if (sprites.empty())
        return {0, 0};
    int widest = 1;
    for (const Canvas* sprite : sprites)
        widest = std::max(widest, cellsFor(sprite->width()));

    const auto cost = [&](const Arrangement& tried) {
        return std::pair(std::max(tried.height, mostHeight), tried.pixels());
    };
    Arrangement best = arrange(sprites, widest);
    for (int columns = SAFE_SIDE / CELL; columns > widest; columns -= 32)
        best = std::ranges::min(best, arrange(sprites, columns), {}, cost);
    return best;
}

/// Whether a sprite goes into the atlas's shared texture, which saves draw calls but is in memory as a whole.
/// Few of the panels' pictures and portraits show at a time.
bool shares(const Canvas& sprite, const Atlas::Sprites& all)
{
    constexpr int MOST_EVERYDAY_PIXELS = 64'000;
    const auto& name = std::ranges::find(all, &sprite, [](const auto& entry) { return &entry.second; })->first;
    const bool occasional = name.starts_with("panels/") || name.starts_with("portraits/");
    return sprite.width() * sprite.height() <= (occasional ? SMALL_REGION_PIXELS : MOST_EVERYDAY_PIXELS);
}

/// The sprites that will share a texture lie close together at the top, since the game unpacks them as one piece.
/// The larger ones follow, and the whole keeps within the safe side where it can.
Arrangement arrangeApart(const std::vector<const Canvas*>& sharing, const std::vector<const Canvas*>& others)
{
    Arrangement all = tightestArrangement(sharing, SAFE_SIDE);
    if (!sharing.empty()) {
        // The game takes the lowest small sprite for the end of that piece.
        const auto smallest = std::ranges::min_element(
            sharing, {}, [](const Canvas* sprite) { return sprite->width() * sprite->height(); });
        all.corners[smallest - sharing.begin()] = {0, all.height};
        all.height += cellsFor((*smallest)->height()) * CELL;
    }
    const Arrangement large = tightestArrangement(others, SAFE_SIDE - all.height);
    for (const auto& [left, top] : large.corners)
        all.corners.emplace_back(left, all.height + top);
    all.width = std::max({all.width, large.width, CELL});
    all.height = std::max(all.height + large.height, CELL);
    return all;
}

void copyExtruded(const Canvas& sprite, Canvas& image, int left, int top)
{
    for (int y = 0; y < cellsFor(sprite.height()) * CELL; ++y) {
        const int row = std::clamp(y - BORDER, 0, sprite.height() - 1);
        for (int x = 0; x < cellsFor(sprite.width()) * CELL; ++x)
            image.at(left + x, top + y) = sprite.at(std::clamp(x - BORDER, 0, sprite.width() - 1), row);
    }
}

} // namespace

Atlas Atlas::pack(const Sprites& sprites, const std::string& imageName, float scale)
{
    const auto indexIn = [](const std::vector<const Canvas*>& list, const Canvas& sprite) -> size_t {
        return std::ranges::find_if(list, [&](const Canvas* other) { return *other == sprite; }) - list.begin();
    };
    std::vector<const Canvas*> distinct;
    for (const auto& [name, sprite] : sprites) {
        if (indexIn(distinct, sprite) == distinct.size())
            distinct.push_back(&sprite);
    }
    std::ranges::stable_sort(distinct, std::greater(),
                             [](const Canvas* sprite) { return std::pair(sprite->height(), sprite->width()); });
    const auto others =
        std::ranges::stable_partition(distinct, [&](const Canvas* each) { return shares(*each, sprites); });

    const Arrangement places = arrangeApart({distinct.begin(), others.begin()}, {others.begin(), others.end()});
    if (std::max(places.width, places.height) > pictures::MAX_SIDE)
        throw Mistake(
            fmt::format("the pictures need {} by {} pixels, more than a texture holds", places.width, places.height));

    Atlas atlas{Canvas(places.width, places.height), {.imagePath = imageName, .scale = scale}};
    for (size_t index = 0; index < distinct.size(); ++index)
        copyExtruded(*distinct[index], atlas.image, places.corners[index].first, places.corners[index].second);
    for (const auto& [name, sprite] : sprites) {
        const auto [left, top] = places.corners[indexIn(distinct, sprite)];
        atlas.description.regions.push_back(
            {name, {float(left + BORDER), float(top + BORDER), float(sprite.width()), float(sprite.height())}});
    }
    return atlas;
}

Bytes Atlas::encodeImage() const
{
    if (description.imagePath.ends_with(".jpg"))
        return image.toJpeg();
    Bitmap bitmap = image.toBitmap();
    bitmap.scale = description.scale;
    return pictures::encodeAtf(bitmap);
}

} // namespace lunaveil::content
