#pragma once

#include "platform/base/Bytes.h"
#include "platform/display/Texture.h"

#include <map>

namespace lunaveil {

/// What an atlas's XML file says (docs/formats.md). All measures are pixels of the atlas's picture.
struct AtlasDescription {
    struct Region {
        std::string name;
        Rect area;
        /// For a trimmed region: its untrimmed size, and where `area` lay in that. Else empty.
        Size fullSize;
        Point offset;
    };

    /// Throws DecodeError. Safe on any thread.
    static AtlasDescription parse(ByteView xml);
    std::string toXml() const;

    std::string imagePath;
    /// Pixels per stage unit.
    float scale = 1;
    std::vector<Region> regions;
};

/// The named regions of one picture.
class TextureAtlas {
public:
    /// Throws DecodeError for a region that leaves the picture.
    TextureAtlas(const Ref<Texture>& picture, const AtlasDescription& description);

    /// Null for an unknown name. The same name always gives the same object.
    Ref<Texture> getTexture(std::string_view name) const;
    /// Those whose names begin with `prefix`, in case-insensitive order of their names.
    std::vector<Ref<Texture>> getTextures(std::string_view prefix = {}) const;

    /// The order of `getTextures`, for merging the results of several atlases.
    static void sortByName(std::vector<Ref<Texture>>& textures);

private:
    std::map<std::string, Ref<Texture>, std::less<>> _textures;
};

} // namespace lunaveil
