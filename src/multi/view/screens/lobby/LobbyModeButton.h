#pragma once

#include "core/ui/View.h"

namespace lunaveil {

class TouchEvent;

/// The animated button of one mode of play, with the countdown of that mode's cooldown.
class LobbyModeButton : public View {
public:
    /// `type` is a room's. The button takes its place from the room selector's layout.
    LobbyModeButton(std::string_view type, Callback action);

    const std::string& type() const { return _type; }
    /// A disabled button is grey, and answers a tap with the offline alert.
    bool disabled() const { return _disabled; }
    void setDisabled(bool disabled);

    /// Fades in from a little below its place.
    void enter();

private:
    struct Look;

    static const Look& lookOf(std::string_view type);

    void onTouch(const TouchEvent& event);
    void onRelease();
    void lift();
    void settle();
    void updateTimer();

    std::string _type;
    const Look& _look;
    Callback _action;
    Ref<Clip> _clip;
    Ref<Image> _timerPlate;
    Ref<TextField> _txtTimer;
    float _restY = 0;
    bool _disabled = false;
    bool _pressed = false;
    bool _hovered = false;
};

} // namespace lunaveil
