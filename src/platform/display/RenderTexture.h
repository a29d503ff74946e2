#pragma once

#include "platform/display/Texture.h"

namespace lunaveil {

class DisplayObject;

/// A texture that display objects are drawn into. It starts transparent, and what is drawn stays, also
/// over a lost GL context.
class RenderTexture : public Texture {
public:
    RenderTexture(float width, float height, float scale = 1);

    /// Draws the object as it is now, with its own transform, opacity and blend mode.
    void draw(DisplayObject& object);
};

} // namespace lunaveil
