#pragma once

#include "platform/display/Image.h"
#include "platform/display/Sprite.h"
#include "platform/tween/Tween.h"

namespace lunaveil {

/// A bar with a meter on it that shows a value by revealing a share of the meter's picture, unstretched.
class LinearProgress : public Sprite {
public:
    static constexpr std::string_view HORIZONTAL_SCALE = "scaleX";
    static constexpr std::string_view VERTICAL_SCALE = "scaleY";

    static inline Seconds TWEEN_DURATION = 1.5s;

    /// The meter grows to the right or upward; inverted, to the left or downward.
    LinearProgress(Ref<Texture> bar, Ref<Texture> meter, Point meterPos = {}, bool tweened = false,
                   std::string_view axis = HORIZONTAL_SCALE, bool invertDirection = false);
    void dispose() override;
    /// Removes and disposes both pictures.
    void destroy();

    /// Shows `defaultCurrent` at once.
    void setLimits(double min, double max, double defaultCurrent = 0);
    double minValue() const { return _min; }
    double maxValue() const { return _max; }

    /// The value shown now, also in the middle of an animation.
    double value() const { return _value; }
    void setValue(double value);
    /// Shows the value at once, also on a tweened bar.
    void setInitialValue(double value);

    bool tweened() const { return _tweened; }
    void setTweened(bool tweened) { _tweened = tweened; }
    const Callback& tweenUpdate() const { return _tweenUpdate; }
    /// Runs at every step of an animation.
    void setTweenUpdate(Callback callback) { _tweenUpdate = std::move(callback); }

    std::string_view axis() const { return _vertical ? VERTICAL_SCALE : HORIZONTAL_SCALE; }
    const Ref<Image>& meter() const { return _meter; }
    const Ref<Image>& bar() const { return _bar; }

    /// Where the meter's leading edge stands at that value, in the parent's coordinates.
    Point getValuePosition(double value) const;
    Point currentPosition() const { return getValuePosition(_value); }
    /// Where the meter grows from, in the bar's own coordinates.
    Point originPosition() const { return _meter->position(); }

private:
    float fillAt(double value) const;
    void show(double value);

    Ref<Image> _bar;
    Ref<Image> _meter;
    double _min = 0;
    double _max = 1;
    double _value = 0;
    bool _tweened;
    bool _vertical;
    bool _inverted;
    Tween _tween;
    Callback _tweenUpdate;
};

} // namespace lunaveil
