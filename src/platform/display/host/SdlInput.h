#pragma once

#include "platform/display/InputEvents.h"

union SDL_Event;

namespace lunaveil {

class Window;

/// Turns SDL's mouse, finger and keyboard events into the input of a window's stage.
class SdlInput {
public:
    /// `pixels` is the size of the drawable area, and `points` that of the window as the mouse measures it.
    void handle(const SDL_Event& event, Window& window, Size pixels, Size points);

private:
    int fingerId(int64_t finger, bool release);

    /// SDL's ids of the fingers that are down, each at the place of our own id less one.
    std::vector<std::optional<int64_t>> _fingers;
    Point _mouse;
};

} // namespace lunaveil
