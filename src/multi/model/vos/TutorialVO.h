#pragma once

#include "multi/model/vos/TutorialShapes.h"

namespace lunaveil {

/// One step of a guided tutorial. Bubbles, arrow and panel stay in the compact forms of the game data
/// (a layout key, a list of numbers or a record) until TutorialsModel resolves them for the overlay.
struct TutorialVO {
    std::string id;
    std::string type;
    /// A language key; empty for a step without a text box.
    std::string text;
    std::vector<std::string> textParams;
    std::string trigger;
    Value triggerValue;
    Value panel;
    std::vector<Value> bubbles;
    std::vector<Value> touchBubbles;
    Point bubblesOffset;
    /// 0 counts as 1.
    float bubblesScale = 0;
    std::string bubbleOrigin;
    /// For landscape, then for portrait.
    std::vector<bool> stickToOppositeEdge;
    bool boardBubble = false;
    bool invisibleBubble = false;
    /// {texture, fps, rotation in degrees, and offsets or x and y}.
    Value animation;
    std::string icon;
    Value arrow;
    bool skipButton = false;
    bool viewed = false;
    /// Once shown, the step counts as completed for good.
    bool persistency = false;

    Value toObject() const { return toValue(*this); }

    static constexpr auto fields()
    {
        using T = TutorialVO;
        return std::tuple{field("id", &T::id),
                          field("type", &T::type),
                          field("text", &T::text),
                          field("textParams", &T::textParams),
                          field("trigger", &T::trigger),
                          field("triggerValue", &T::triggerValue),
                          field("panel", &T::panel),
                          field("bubbles", &T::bubbles),
                          field("touchBubbles", &T::touchBubbles),
                          field("bubblesOffset", &T::bubblesOffset),
                          field("bubblesScale", &T::bubblesScale),
                          field("bubbleOrigin", &T::bubbleOrigin),
                          field("stickToOppositeEdge", &T::stickToOppositeEdge),
                          field("boardBubble", &T::boardBubble),
                          field("invisibleBubble", &T::invisibleBubble),
                          field("animation", &T::animation),
                          field("icon", &T::icon),
                          field("arrow", &T::arrow),
                          field("skipButton", &T::skipButton),
                          field("viewed", &T::viewed),
                          field("persistency", &T::persistency)};
    }
};

} // namespace lunaveil
