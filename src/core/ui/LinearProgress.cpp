/*
 * Turns a value between two limits into a fill from 0 to 1, by which the meter is both scaled and
 * cropped. Each change ends in `show`, which stores the clamped value; a tweened bar gets there in
 * steps through `_tween`. `setValue` and `setInitialValue` kill the running tween first, so two
 * never drive the meter at once.
 */
#include "core/ui/LinearProgress.h"

#include "core/utils/MathUtil.h"

namespace lunaveil {

LinearProgress::LinearProgress(Ref<Texture> bar, Ref<Texture> meter, Point meterPos, bool tweened,
                               std::string_view axis, bool invertDirection)
    : _bar(addChild(make<Image>(std::move(bar)))), _meter(addChild(make<Image>(std::move(meter)))), _tweened(tweened),
      _vertical(axis == VERTICAL_SCALE), _inverted(invertDirection)
{
    const Size size = _meter->naturalSize();
    // The edge that the meter grows from, about which it scales: an upward meter 80 high gets (0,
    // 80). Adding the same anchor to the position keeps the full picture's corner at `meterPos`.
    const Point anchor{!_vertical && _inverted ? size.width : 0, _vertical && !_inverted ? size.height : 0};
    _meter->setPivot(anchor.x, anchor.y);
    _meter->setPosition(meterPos + anchor);
    show(0);
}

void LinearProgress::dispose()
{
    _tweenUpdate = nullptr;
    Sprite::dispose();
}

void LinearProgress::destroy()
{
    _tween.kill();
    removeChild(_bar, true);
    removeChild(_meter, true);
}

void LinearProgress::setLimits(double min, double max, double defaultCurrent)
{
    _min = min;
    _max = max;
    setInitialValue(defaultCurrent);
}

void LinearProgress::setValue(double value)
{
    if (!_tweened || isDisposed())
        return setInitialValue(value);
    _tween.kill();
    // Starts from the value shown now, so an interrupted animation goes on without a jump.
    _tween =
        Tween::value(scope(), _value, MathUtil::clampNumber(value, _min, _max), TWEEN_DURATION, [this](double now) {
            // The callback runs as a copy, since it may replace `_tweenUpdate` while it runs.
            show(now);
            if (_tweenUpdate)
                Callback{_tweenUpdate}();
        });
}

void LinearProgress::setInitialValue(double value)
{
    _tween.kill();
    show(value);
}

Point LinearProgress::getValuePosition(double value) const
{
    const float reach = fillAt(value) * (_inverted ? -1 : 1);
    const Size size = _meter->naturalSize();
    const Point edge = _vertical ? Point{0, -size.height * reach} : Point{size.width * reach, 0};
    return transform().apply(_meter->position() + edge);
}

float LinearProgress::fillAt(double value) const
{
    // Equal limits would divide by zero.
    if (_max == _min || std::isnan(value))
        return 0;
    return static_cast<float>((MathUtil::clampNumber(value, _min, _max) - _min) / (_max - _min));
}

void LinearProgress::show(double value)
{
    _value = std::isnan(value) ? _min : MathUtil::clampNumber(value, _min, _max);
    const float fill = fillAt(_value);
    if (_vertical) {
        _meter->setScaleY(fill);
        // The crop cancels the scale's distortion: at a fill of 0.25 an upward meter shows the
        // texture from 0.75 to 1, the quarter at its anchor.
        _meter->setTexCoords({0, _inverted ? 0 : 1 - fill, 1, fill});
    } else {
        _meter->setScaleX(fill);
        _meter->setTexCoords({_inverted ? 1 - fill : 0, 0, fill, 1});
    }
}

} // namespace lunaveil
