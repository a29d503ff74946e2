#pragma once

#include "platform/display/Sprite.h"

namespace lunaveil {

class Clip;
class Quad;

/// Covers the stage in black, with an animation in the middle, while a screen loads its assets.
class LoadingIndicator : public Sprite {
public:
    /// Does nothing until the animation itself has been loaded.
    void show();
    void hide();

private:
    void createChildren();
    void arrange();

    Ref<Quad> _cover;
    Ref<Clip> _clip;
    bool _shown = false;
};

} // namespace lunaveil
