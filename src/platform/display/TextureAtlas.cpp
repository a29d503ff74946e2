#include "platform/display/TextureAtlas.h"

#include <fmt/format.h>

namespace lunaveil {

TextureAtlas::TextureAtlas(const Ref<Texture>& picture, const AtlasDescription& description)
{
    const Rect& whole = picture->region();
    const float unit = 1 / description.scale;
    for (const auto& [name, area, fullSize, offset] : description.regions) {
        if (area.right() > whole.width || area.bottom() > whole.height)
            throw DecodeError(fmt::format("bad atlas: \"{}\" leaves the picture", name));
        const Size size = fullSize == Size{} ? area.size() : fullSize;
        _textures[name] =
            make<Texture>(picture->surface(), Rect{whole.x + area.x, whole.y + area.y, area.width, area.height},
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
    for (auto entry = _textures.lower_bound(prefix); entry != _textures.end() && entry->first.starts_with(prefix);
         ++entry)
        textures.push_back(entry->second);
    sortByName(textures);
    return textures;
}

void TextureAtlas::sortByName(std::vector<Ref<Texture>>& textures)
{
    std::ranges::stable_sort(textures, [](const Ref<Texture>& a, const Ref<Texture>& b) {
        const auto lower = [](unsigned char letter) { return std::tolower(letter); };
        return std::ranges::lexicographical_compare(a->name(), b->name(), {}, lower, lower);
    });
}

} // namespace lunaveil
