#pragma once

#include "content/art/Canvas.h"
#include "platform/display/TextureAtlas.h"

namespace lunaveil::content {

/// Many pictures packed into one.
struct Atlas {
    using Sprites = std::map<std::string, Canvas>;

    /// Equal sprites share a region, and each region's edge pixels are repeated around it so that filtering
    /// never reaches a neighbour. Throws Mistake when the sprites do not fit a texture.
    static Atlas pack(const Sprites& sprites, const std::string& imageName, float scale);

    /// In the format that the image's name asks for.
    Bytes encodeImage() const;

    Canvas image;
    AtlasDescription description;
};

} // namespace lunaveil::content
