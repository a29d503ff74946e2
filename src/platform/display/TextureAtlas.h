#pragma once

#include "platform/display/AtlasDescription.h"
#include "platform/display/Texture.h"

#include <map>

namespace lunaveil {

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
