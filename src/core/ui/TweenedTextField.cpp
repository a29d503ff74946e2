/*
 * Counts a whole number up or down in a text field. Each step goes through show, which stores the
 * number, writes it and plays the sound. The stored number is thus the one a new count starts
 * from, even when it cuts off a running one. Every count lives on the _count scope, which is
 * cleared before another begins.
 */
#include "core/ui/TweenedTextField.h"

#include "core/managers/SoundsManager.h"
#include "platform/display/TextField.h"

namespace lunaveil {

TweenedTextField::TweenedTextField(Ref<TextField> txt, std::string_view delayType, Seconds duration,
                                   Transform transform, Callback complete)
    : _target(std::move(txt)), _perUnit(delayType == VARIABLE_DELAY), _duration(duration),
      _transform(std::move(transform)), _complete(std::move(complete))
{
    if (duration == 0s)
        _duration = _perUnit ? VARIABLE_TWEEN_DURATION : FIXED_TWEEN_DURATION;
}

void TweenedTextField::dispose()
{
    _count.clear();
    _target = nullptr;
    _transform = nullptr;
    _complete = nullptr;
    _ease = ease::linear;
    _soundManager = nullptr;
}

void TweenedTextField::setSound(std::string_view countSound, SoundsManager* soundManager)
{
    _countSound = countSound;
    _soundManager = soundManager;
}

Tween TweenedTextField::setQueuedText(double value)
{
    _count.clear();
    const int32_t goal = Value(value).toInt();
    // There is nothing to count, yet the completion callback is still handed on, with a delay of
    // 0.
    if (goal == currentValue)
        return Tween::delayedCall(_count, 0s, _complete);

    // Subtracting as doubles keeps a wide gap from overflowing int32_t. At 0.003 s a unit, going
    // from 10 to 110 takes 0.3 s.
    const double units = std::abs(static_cast<double>(goal) - currentValue);
    const auto step = [this](double now) { show(now); };
    return Tween::value(_count, currentValue, goal, _perUnit ? _duration * units : _duration, step)
        .ease(_ease)
        .then(_complete);
}

void TweenedTextField::setInitialText(double value)
{
    _count.clear();
    show(value);
}

void TweenedTextField::clear()
{
    _count.clear();
    currentValue = 0;
    if (_target)
        _target->setText("");
}

void TweenedTextField::show(double value)
{
    currentValue = Value(value).toInt();
    if (_target)
        _target->setText(_transform ? _transform(currentValue) : std::to_string(currentValue));
    if (_soundManager && !_countSound.empty())
        _soundManager->playSound(_countSound);
}

} // namespace lunaveil
