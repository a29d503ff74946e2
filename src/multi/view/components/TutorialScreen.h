#pragma once

#include "multi/model/vos/TutorialShapes.h"
#include "platform/display/Image.h"

namespace lunaveil {

/// A tutorial's dimming: it takes every touch but those that fall into its bubbles.
class TutorialScreen : public Image {
public:
    using Image::Image;

    const std::vector<TutorialBubble>& bubbles() const { return _bubbles; }
    void setBubbles(std::vector<TutorialBubble> bubbles) { _bubbles = std::move(bubbles); }

    bool isInBubble(Point point) const
    {
        return std::ranges::any_of(_bubbles, [&](const TutorialBubble& bubble) { return bubble.contains(point); });
    }

    DisplayObject* hitTest(Point local) override { return isInBubble(local) ? nullptr : Image::hitTest(local); }

private:
    std::vector<TutorialBubble> _bubbles;
};

} // namespace lunaveil
