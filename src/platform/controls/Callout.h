#pragma once

#include "platform/controls/SliceImage.h"
#include "platform/display/Sprite.h"

namespace lunaveil {

/// A bubble around some content, in the look that the application has set for all of them.
class Callout : public Sprite {
public:
    struct Look {
        NineSlice background;
        float padding = 10;
        bool closeOnTouchOutside = true;
        bool closeOnKeys = true;
    };

    /// Holds for callouts made on this thread until the scope ends, which also lets go of the texture.
    static void setDefaultLook(Scope& scope, Look look);

    explicit Callout(const Ref<DisplayObject>& content);

private:
    void closeOnInput(const Look& look);
};

} // namespace lunaveil
