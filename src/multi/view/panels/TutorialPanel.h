#pragma once

#include "core/ui/Panel.h"
#include "multi/model/vos/TutorialVO.h"

namespace lunaveil {

class TutorialScreen;

/// Shows one step of a tutorial over everything else: a dimming with holes, a text box, an arrow and a skip button.
/// Only the tutorials model makes and closes it; its input is the step's `TutorialVO`.
class TutorialPanel : public Panel {
public:
    static inline float DEFAULT_RECT_RADIUS = 4;
    static inline float DEFAULT_ANIMATIONS_FPS = 20;
    static inline float DEFAULT_CLOSE_ICON_FPS = 2;
    static inline Point DEFAULT_PANEL_OFFSETS{10, 10};
    static inline Seconds CHARACTER_ANIMATION_DELAY{};

    /// Whether a touch at that stage point gets through.
    bool isInBubble(Point point) const;

private:
    void createChildren() override;
    void addScreen(const TutorialVO& step, const TutorialShapes& shapes);
    /// `highlighted` is the box around the bubbles, if there are any.
    void addTextBox(const TutorialVO& step, std::optional<Rect> highlighted);
    void addAnimation(const Value& animation, std::optional<Rect> highlighted);
    void addSkipButton();

    Ref<TutorialScreen> _disablerScreen;
};

} // namespace lunaveil
