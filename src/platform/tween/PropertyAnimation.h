#pragma once

#include "platform/tween/Tween.h"

namespace lunaveil {

/// What stands behind a `Tween`: the properties that move, and where from and to.
class PropertyAnimation final : public Animation {
public:
    using Property = TweenProperty;
    enum class Direction { to, from };

    /// Not playing yet. It is cancelled along with the target, which may be null.
    static Ref<PropertyAnimation> create(DisplayObject* target, Seconds duration, Direction direction = Direction::to);

    void move(Property property, float value, bool relative = false);
    void follow(std::vector<Point> points);

    Seconds duration() const override { return _duration; }
    bool moves(const DisplayObject& target) const override { return _target == &target; }

    Ease ease = ease::quadOut;
    /// Hears the eased share of the way at every step.
    std::function<void(double)> onRatio;

private:
    struct Track {
        Property property;
        float from;
        float to;
        bool relative;
    };

    void draw(Seconds time, bool silent) override;
    void release() override;
    void begin();
    bool drives(Property property) const;
    void yieldTo(const PropertyAnimation& newer);

    DisplayObject* _target = nullptr;
    Seconds _duration{};
    Direction _direction = Direction::to;
    std::vector<Track> _tracks;
    std::vector<Point> _curve;
    bool _begun = false;
};

} // namespace lunaveil
