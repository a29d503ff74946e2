#pragma once

#include "platform/tween/Tween.h"

#include <string>

namespace lunaveil {

class SoundsManager;
class TextField;

/// Makes a text field count from the number that it shows to a new one.
class TweenedTextField {
public:
    /// A count takes a fixed time.
    static constexpr std::string_view FIXED_DELAY = "fixedDelay";
    /// A count takes a time for each unit counted.
    static constexpr std::string_view VARIABLE_DELAY = "variableDelay";

    static inline Seconds VARIABLE_TWEEN_DURATION = 0.003s;
    static inline Seconds FIXED_TWEEN_DURATION = 1.5s;

    using Transform = std::function<std::string(int32_t)>;

    /// A `duration` of 0 is the default one of the delay type.
    explicit TweenedTextField(Ref<TextField> txt, std::string_view delayType = VARIABLE_DELAY, Seconds duration = 0s,
                              Transform transform = {}, Callback complete = {});
    void dispose();

    /// Linear until set. An easing with parameters comes with them, as from `ease::backOutBy`.
    void setEasing(Ease method) { _ease = std::move(method); }
    /// Plays at every step of a count.
    void setSound(std::string_view countSound, SoundsManager* soundManager);

    /// Starts a count from the number shown, in place of a running one.
    Tween setQueuedText(double value);
    int32_t text() const { return currentValue; }
    void setText(double value) { setQueuedText(value); }
    /// Shows the number at once.
    void setInitialText(double value);
    /// Empties the text; the next count starts from 0.
    void clear();
    const Ref<TextField>& targetTextField() const { return _target; }

    int32_t currentValue = 0;

private:
    void show(double value);

    Ref<TextField> _target;
    bool _perUnit;
    Seconds _duration;
    Ease _ease = ease::linear;
    Transform _transform;
    Callback _complete;
    std::string _countSound;
    SoundsManager* _soundManager = nullptr;
    Scope _count;
};

} // namespace lunaveil
