/*
 * Turns an atlas description into named textures over one picture. The constructor checks each
 * region, has Pages choose the surface that holds it, and converts its pixels to units by the
 * description's scale. Lookups then read a map that no method changes.
 */
#include "platform/display/TextureAtlas.h"

#include "platform/display/PackedPicture.h"
#include "platform/display/render/Surface.h"

#include <fmt/format.h>

namespace lunaveil {

namespace {

/// Deals the regions of a picture out to surfaces. Only a packed picture is cut into several.
class Pages {
public:
    // Small regions set a line at their lowest bottom edge, and whatever begins above it shares
    // one surface. If they end at 300, a large region starting at 250 shares too, one starting at
    // 300 does not. The second pass needs the final line, so the loops can't be merged.
    Pages(const Texture& picture, const AtlasDescription& description) : _picture(picture)
    {
        for (const AtlasDescription::Region& region : description.regions) {
            if (region.area.width * region.area.height <= SMALL_REGION_PIXELS)
                _sharingLine = std::max(_sharingLine, region.area.bottom());
        }
        for (const AtlasDescription::Region& region : description.regions) {
            if (shares(region.area))
                _shared = _shared.isEmpty() ? region.area : _shared.united(region.area);
        }
    }

    /// The surface that holds `area`, and where it lies there.
    std::pair<Ref<Surface>, Rect> place(const Rect& area)
    {
        const Rect inWhole = Matrix::translation(_picture.region().x, _picture.region().y).apply(area);
        const Ref<const PackedPicture>& packed = _picture.surface()->packed();
        // A picture that is only a part of the packed one differs from it in size and keeps its
        // present surface.
        if (!packed || _picture.region().size() != Size{float(packed->width()), float(packed->height())})
            return {_picture.surface(), inWhole};

        // A region of its own at {100, 50, 300, 200} is held as {98, 48, 304, 204} and lies at {2,
        // 2} there. At the picture's edge the margin is cut off.
        const Rect held = (shares(area) ? _shared : area).inflated(MARGIN, MARGIN).intersection(_picture.region());
        const PixelRect part{int(held.x), int(held.y), int(held.width), int(held.height)};
        // Sharing regions all arrive at the same part, and so at the same surface.
        Ref<Surface>& page = _pages[part];
        if (!page)
            page = make<Surface>(packed, part);
        return {page, Matrix::translation(-part.x, -part.y).apply(area)};
    }

private:
    /// For filtering, which reads beyond a region's edge.
    static constexpr float MARGIN = 2;

    bool shares(const Rect& area) const { return area.y < _sharingLine; }

    // Only referred to, so the picture must outlive this object.
    const Texture& _picture;
    float _sharingLine = 0;
    Rect _shared;
    std::map<PixelRect, Ref<Surface>> _pages;
};

} // namespace

TextureAtlas::TextureAtlas(const Ref<Texture>& picture, const AtlasDescription& description)
{
    const Rect& whole = picture->region();
    const float unit = 1 / description.scale;
    Pages pages(*picture, description);
    for (const auto& [name, area, fullSize, offset] : description.regions) {
        if (area.right() > whole.width || area.bottom() > whole.height)
            throw DecodeError(fmt::format("bad atlas: \"{}\" leaves the picture", name));
        // A full size of zero marks a region that was not trimmed.
        const Size size = fullSize == Size{} ? area.size() : fullSize;
        const auto [surface, region] = pages.place(area);
        // At scale 2, an 80 by 40 area with offset (10, 6) in a full size of 100 by 50 becomes
        // content {5, 3, 40, 20} in a size of 50 by 25. A repeated name replaces the earlier
        // texture.
        _textures[name] = make<Texture>(surface, region,
                                        Rect{offset.x * unit, offset.y * unit, area.width * unit, area.height * unit},
                                        Size{size.width / description.scale, size.height / description.scale}, name);
    }
}

Ref<Texture> TextureAtlas::getTexture(std::string_view name) const
{
    const auto found = _textures.find(name);
    return found == _textures.end() ? nullptr : found->second;
}

std::vector<Ref<Texture>> TextureAtlas::getTextures(std::string_view prefix) const
{
    std::vector<Ref<Texture>> textures;
    // The map's order keeps names with a common prefix together. Unlike the sorting below, the
    // match heeds case.
    for (auto entry = _textures.lower_bound(prefix); entry != _textures.end() && entry->first.starts_with(prefix);
         ++entry)
        textures.push_back(entry->second);
    sortByName(textures);
    return textures;
}

void TextureAtlas::sortByName(std::vector<Ref<Texture>>& textures)
{
    std::ranges::stable_sort(textures, [](const Ref<Texture>& a, const Ref<Texture>& b) {
        // Taken as unsigned because std::tolower is undefined for negative values, which bytes
        // beyond ASCII can be.
        const auto lower = [](unsigned char letter) { return std::tolower(letter); };
        return std::ranges::lexicographical_compare(a->name(), b->name(), {}, lower, lower);
    });
}

} // namespace lunaveil
