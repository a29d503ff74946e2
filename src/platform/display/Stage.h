#pragma once

#include "platform/display/InputEvents.h"
#include "platform/display/Sprite.h"

#include <map>

namespace lunaveil {

/// The top of the display tree, where input enters. It takes the touches that hit nothing else, and sends
/// "resize" when its size changes. All points are in stage units.
class Stage : public Sprite {
public:
    /// Sent to an object as it gains and loses the focus.
    static constexpr std::string_view FOCUS_IN = "focusIn";
    static constexpr std::string_view FOCUS_OUT = "focusOut";

    Stage(float width, float height);
    void dispose() override;

    float stageWidth() const { return _size.width; }
    float stageHeight() const { return _size.height; }
    Size stageSize() const { return _size; }
    void setStageSize(Size size);
    Color color() const { return _color; }
    void setColor(Color color);

    /// Input is dispatched at once. Fingers have ids above `Touch::MOUSE`.
    void touch(int id, TouchPhase phase, Point position);
    /// Ends all touches far outside the stage, where they trigger nothing.
    void cancelTouches();
    /// Hands a touch to an ancestor of its target. For the objects inside that one it ends as a cancelled touch does.
    void takeTouch(int id, const DisplayObject& taker);
    void mouseLeft();
    void wheel(Point position, float delta);
    void keyDown(const KeyStroke& stroke);
    void keyUp(const KeyStroke& stroke);
    void typeText(std::string text);

    /// The object that takes keys and text; null once it has left the stage.
    Ref<DisplayObject> focus() const;
    void setFocus(const Ref<DisplayObject>& object);
    /// Whether the mouse is over something that asks for the hand cursor.
    bool wantsHandCursor() const;

    /// Ends a frame: lets what changed lay itself out, and tells whether anything did change.
    bool prepareFrame();

    DisplayObject* hitTest(Point local) override;

private:
    struct Pointer {
        TouchPhase phase = TouchPhase::hover;
        Point position;
        Point previousPosition;
        /// The target and its parents. Should it leave the stage, the nearest that stays hears the rest of the touch.
        std::vector<WeakRef<DisplayObject>> targets;
    };

    static void prepareTree(DisplayObject& object);
    void aim(int id, Point position);
    Ref<DisplayObject> targetOf(const Pointer& pointer);
    std::vector<Touch> currentTouches();
    void sendKey(std::string_view type, const KeyStroke& stroke);

    Size _size;
    Color _color = 0;
    std::map<int, Pointer> _pointers;
    WeakRef<DisplayObject> _focus;
};

} // namespace lunaveil
