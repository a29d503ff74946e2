#pragma once

#include "platform/display/Window.h"

namespace lunaveil::bench {

/// The yardstick for all frame times: one full-screen picture and 120 cards at 1280 by 720, in a single plain GL
/// call on a context of its own. Alternate its frames with those to be judged, so that both meet the same load.
class ReferenceScene {
public:
    static constexpr PixelSize SCREEN{1280, 720};
    static constexpr int CARDS = 120;
    static constexpr Size CARD_SIZE{96, 134};

    /// The scene's pictures; the card is packed at twice its size, as the game's are.
    static Bitmap backdrop();
    static Bitmap card();
    static Point cardPosition(int card, int frame);

    ReferenceScene();
    ~ReferenceScene();

    /// Paints the next frame, and tells how long that took.
    double frameMilliseconds();

private:
    std::unique_ptr<WindowBackend> _backend;
    int _frame = 0;
};

} // namespace lunaveil::bench
