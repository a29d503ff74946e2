/*
 * Answers which touches of an event concern an object, and parses key strokes from text. Touches
 * match by the target they hold, not by their position, so a finger that has slid off an object
 * still counts for it.
 */
#include "platform/display/InputEvents.h"

#include "platform/base/Utf8.h"

namespace lunaveil {

namespace {

constexpr std::string_view NAMED_KEYS[]{"enter",  "escape", "backspace", "delete", "tab", "space",  "left",
                                        "right",  "up",     "down",      "home",   "end", "pageup", "pagedown",
                                        "insert", "f1",     "f2",        "f3",     "f4",  "f5",     "f6",
                                        "f7",     "f8",     "f9",        "f10",    "f11", "f12"};

bool matches(const Touch& touch, const DisplayObject& object, std::optional<TouchPhase> phase)
{
    return touch.isTouching(object) && (!phase || touch.phase == *phase);
}

} // namespace

const Touch* TouchEvent::getTouch(const DisplayObject& object, std::optional<TouchPhase> phase) const
{
    for (const Touch& touch : _touches)
        if (matches(touch, object, phase))
            return &touch;
    return nullptr;
}

std::vector<Touch> TouchEvent::getTouches(const DisplayObject& object, std::optional<TouchPhase> phase) const
{
    std::vector<Touch> touches = _touches;
    std::erase_if(touches, [&](const Touch& touch) { return !matches(touch, object, phase); });
    return touches;
}

std::optional<KeyStroke> KeyStroke::parse(std::string_view text)
{
    // The whole text starts as the key; lower-casing, for A to Z only, comes before the prefixes
    // are compared, so "Ctrl+V" works.
    KeyStroke stroke{std::string(text)};
    for (char& letter : stroke.key)
        if (letter >= 'A' && letter <= 'Z')
            letter += 'a' - 'A';

    const auto take = [&](std::string_view prefix, bool& modifier) {
        if (!stroke.key.starts_with(prefix))
            return false;
        stroke.key.erase(0, prefix.size());
        return modifier = true;
    };
    // Strips modifiers in any order until none matches. "ctrl++" leaves "+", which is a valid key,
    // while "ctrl+" leaves nothing and is refused below.
    while (take("ctrl+", stroke.ctrl) || take("shift+", stroke.shift) || take("alt+", stroke.alt)) {
    }

    if (utf8::length(stroke.key) != 1 && std::ranges::count(NAMED_KEYS, stroke.key) == 0)
        return std::nullopt;
    return stroke;
}

} // namespace lunaveil
