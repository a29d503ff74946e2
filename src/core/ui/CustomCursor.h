#pragma once

#include "platform/display/Sprite.h"

namespace lunaveil {

/// Shows a picture at a pointer that hovers over a chosen object. A cursor ends with its target.
class CustomCursor {
public:
    /// Without it the picture is shown inside its target.
    static inline WeakRef<Sprite> CURSORS_LAYER;

    static void setCustomCursor(Sprite& target, Ref<DisplayObject> cursor, Point offset = {}, bool hidePointer = false);
    static void removeCustomCursor(const Sprite& target);
};

} // namespace lunaveil
