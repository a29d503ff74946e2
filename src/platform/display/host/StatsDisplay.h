#pragma once

#include "platform/display/Sprite.h"

namespace lunaveil {

class TextField;
class Window;

/// A small readout of painted frames a second, resident memory and draw calls, at the top centre of the stage.
class StatsDisplay : public Sprite {
public:
    explicit StatsDisplay(Window& window);

private:
    void refresh();

    Window& _window;
    Ref<TextField> _readout;
    uint64_t _framesBefore;
};

} // namespace lunaveil
