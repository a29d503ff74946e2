#pragma once

#include "platform/display/DisplayObject.h"

#include <optional>

namespace lunaveil {

/// Only a mouse hovers. `stationary` is a finger that rests while another one acts.
enum class TouchPhase { hover, began, moved, stationary, ended };

/// One finger, or the mouse. It keeps the target on which it began until it ends.
struct Touch {
    static constexpr int MOUSE = 0;

    Point locationIn(const DisplayObject& space) const { return space.globalToLocal(position); }
    Point previousLocationIn(const DisplayObject& space) const { return space.globalToLocal(previousPosition); }
    Point movementIn(const DisplayObject& space) const { return locationIn(space) - previousLocationIn(space); }
    bool isTouching(const DisplayObject& object) const { return target && target->isWithin(object); }

    int id = MOUSE;
    TouchPhase phase = TouchPhase::hover;
    /// On the stage.
    Point position;
    Point previousPosition;
    Ref<DisplayObject> target;
};

/// Bubbles from the target of a touch that changed, and holds all current touches. An object that the mouse
/// has just left gets one with no touch on it.
class TouchEvent : public Event {
public:
    static constexpr std::string_view TOUCH = "touch";

    explicit TouchEvent(std::vector<Touch> touches, bool bubbles = true)
        : Event(TOUCH, bubbles), _touches(std::move(touches))
    {
    }

    /// The first touch on the object or inside it, or null.
    const Touch* getTouch(const DisplayObject& object, std::optional<TouchPhase> phase = {}) const;
    std::vector<Touch> getTouches(const DisplayObject& object, std::optional<TouchPhase> phase = {}) const;
    const std::vector<Touch>& touches() const { return _touches; }

private:
    std::vector<Touch> _touches;
};

/// Bubbles from the object under the mouse, up to the stage.
class WheelEvent : public Event {
public:
    static constexpr std::string_view MOUSE_WHEEL = "mouseWheel";

    WheelEvent(Point position, float delta) : Event(MOUSE_WHEEL, true), position(position), delta(delta) {}

    /// On the stage.
    Point position;
    /// In lines, three to a notch; positive away from the player.
    float delta;
};

struct KeyStroke {
    /// Reads the likes of "enter" and "ctrl+shift+v"; nothing for an unknown name.
    static std::optional<KeyStroke> parse(std::string_view text);

    /// The key's own character in lower case, or "enter", "escape", "backspace", "delete", "tab", "space", "left",
    /// "right", "up", "down", "home", "end", "pageup", "pagedown", "insert", "f1" to "f12".
    std::string key;
    bool ctrl = false;
    bool shift = false;
    bool alt = false;
};

/// Bubbles from the stage's focus; while nothing has the focus, every object on the stage hears it.
class KeyboardEvent : public Event, public KeyStroke {
public:
    static constexpr std::string_view KEY_DOWN = "keyDown";
    static constexpr std::string_view KEY_UP = "keyUp";

    KeyboardEvent(std::string_view type, KeyStroke stroke, bool bubbles = false)
        : Event(type, bubbles), KeyStroke(std::move(stroke))
    {
    }
};

/// Typed characters, sent to the stage's focus.
class TextEvent : public Event {
public:
    static constexpr std::string_view TEXT_INPUT = "textInput";

    explicit TextEvent(std::string text) : Event(TEXT_INPUT), text(std::move(text)) {}

    std::string text;
};

} // namespace lunaveil
