/*
 * Translates one SDL event at a time into touches, wheel turns, key strokes and text for the
 * stage. Positions are first scaled to drawable pixels and then mapped by the window. Two things
 * last between events: the mouse's latest place, which the wheel uses, and the table that gives
 * fingers their small ids.
 */
#include "platform/display/host/SdlInput.h"

#include "platform/display/Window.h"

#include <SDL.h>

namespace lunaveil {

namespace {

constexpr float LINES_PER_NOTCH = 3;

std::optional<KeyStroke> toStroke(const SDL_Keysym& key)
{
    // Both Enter keys become one stroke, since SDL names them differently.
    const bool isEnter = key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER;
    std::optional<KeyStroke> stroke = KeyStroke::parse(isEnter ? "enter" : SDL_GetKeyName(key.sym));
    if (stroke) {
        stroke->ctrl = key.mod & KMOD_CTRL;
        stroke->shift = key.mod & KMOD_SHIFT;
        stroke->alt = key.mod & KMOD_ALT;
    }
    return stroke;
}

} // namespace

void SdlInput::handle(const SDL_Event& event, Window& window, Size pixels, Size points)
{
    Stage& stage = window.stage();
    const auto moveMouse = [&](float x, float y, TouchPhase phase) {
        // With 640 points across 1280 pixels, x = 100 becomes pixel 200 before toStage.
        _mouse = window.toStage({x * pixels.width / points.width, y * pixels.height / points.height});
        stage.touch(Touch::MOUSE, phase, _mouse);
    };
    const auto moveFinger = [&](TouchPhase phase) {
        // Touchpads report fingers too; those are dropped before they can take an id.
        if (SDL_GetTouchDeviceType(event.tfinger.touchId) == SDL_TOUCH_DEVICE_DIRECT)
            stage.touch(fingerId(event.tfinger.fingerId, phase == TouchPhase::ended), phase,
                        window.toStage({event.tfinger.x * pixels.width, event.tfinger.y * pixels.height}));
    };

    switch (event.type) {
    case SDL_MOUSEMOTION:
        return moveMouse(event.motion.x, event.motion.y,
                         event.motion.state & SDL_BUTTON_LMASK ? TouchPhase::moved : TouchPhase::hover);
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT)
            moveMouse(event.button.x, event.button.y, event.button.state ? TouchPhase::began : TouchPhase::ended);
        return;
    case SDL_MOUSEWHEEL:
        if (event.wheel.preciseY != 0)
            stage.wheel(_mouse, event.wheel.preciseY * LINES_PER_NOTCH);
        return;
    case SDL_FINGERDOWN:
        return moveFinger(TouchPhase::began);
    case SDL_FINGERMOTION:
        return moveFinger(TouchPhase::moved);
    case SDL_FINGERUP:
        return moveFinger(TouchPhase::ended);
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        if (const auto stroke = toStroke(event.key.keysym))
            event.key.state ? stage.keyDown(*stroke) : stage.keyUp(*stroke);
        return;
    case SDL_TEXTINPUT:
        return stage.typeText(event.text.text);
    }
}

// Looks for the finger's own place, then a free one, then adds one. A release empties the place
// but still returns its id. If fingers 7 and 9 have ids 1 and 2 and 7 lifts, the next finger gets
// 1.
int SdlInput::fingerId(int64_t finger, bool release)
{
    auto place = std::ranges::find(_fingers, std::optional(finger));
    if (place == _fingers.end())
        place = std::ranges::find(_fingers, std::optional<int64_t>());
    if (place == _fingers.end())
        place = _fingers.emplace(place);
    *place = release ? std::nullopt : std::optional(finger);
    return static_cast<int>(place - _fingers.begin()) + 1;
}

} // namespace lunaveil
