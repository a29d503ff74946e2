/*
 * Moves a content sprite inside a clipped window and keeps its position between 0 and the furthest
 * useful scroll. Touches, the wheel, glides and changes of extent all end in `moveTo`, which
 * clamps, shifts the content, places the thumb and reports the change. A touch runs through
 * `onTouch`, `follow` and `release`, and the last hands its speed to `glideTo`. A glide advances
 * once a frame until it is near its goal or is cancelled by a new touch, a jump or another glide.
 */
#include "platform/controls/Scroller.h"

#include "platform/base/Loop.h"
#include "platform/display/FrameClock.h"
#include "platform/display/Stage.h"

namespace lunaveil {
namespace {

constexpr float DRAG_THRESHOLD = 10;
constexpr float WHEEL_LINE = 30;
constexpr float PAGE_TURN_SPEED = 300;
constexpr float MIN_THUMB_LENGTH = 32;
// A finger that has rested this long before it lifts throws nothing.
constexpr Seconds THROW_WINDOW = 100ms;
// Glides slow down exponentially; these are their time constants.
constexpr Seconds THROW_TIME = 350ms;
constexpr Seconds SNAP_TIME = 90ms;

} // namespace

Scroller::Scroller(Direction direction) : _direction(direction)
{
    _touchArea = addChild(make<Quad>(0, 0));
    _touchArea->setAlpha(0);
    _content = addChild(make<Sprite>());
    on<TouchEvent>(scope(), TouchEvent::TOUCH, [this](const TouchEvent& event) { onTouch(event); });
    on<WheelEvent>(scope(), WheelEvent::MOUSE_WHEEL, [this](WheelEvent& event) { onWheel(event); });
}

void Scroller::setWidth(float width)
{
    resize({width, _viewSize.height});
}

void Scroller::setHeight(float height)
{
    resize({_viewSize.width, height});
}

float Scroller::maxScrollPosition() const
{
    // With pages of 100, an overhang of 250 gives 300, so the last page may show empty room behind
    // the content.
    const float overhang = std::max(0.f, contentLength() - viewLength());
    // The last page starts on a page's edge too, however little it holds.
    return _pageLength > 0 ? std::ceil(overhang / _pageLength) * _pageLength : overhang;
}

void Scroller::setScrollPosition(float position)
{
    _glide.cancel();
    moveTo(position);
}

void Scroller::setThumb(Ref<SliceImage> thumb)
{
    removeChild(_thumb, true);
    _thumb = addChild(std::move(thumb));
    _thumb->setTouchable(false);
    placeThumb();
}

void Scroller::resize(Size size)
{
    _viewSize = size;
    _touchArea->setNaturalSize(size);
    setClipRect(Rect{0, 0, size.width, size.height});
    updateExtent();
}

void Scroller::moveTo(float position)
{
    // Clamping here is what lets `updateExtent` pass the old position again: when the content has
    // shrunk, the position is pulled back. `onScroll` runs even if nothing moved, since the size
    // may have changed, but the event is sent for a real move alone.
    const float before = std::exchange(_position, std::clamp(position, 0.f, maxScrollPosition()));
    _content->setPosition(_direction == Direction::vertical ? Point{0, -_position} : Point{-_position, 0});
    placeThumb();
    onScroll();
    if (_position != before)
        dispatchEventWith(SCROLL);
}

void Scroller::placeThumb()
{
    if (!_thumb)
        return;
    const float range = maxScrollPosition();
    _thumb->setVisible(range > 0);
    if (range <= 0)
        return;

    // A view of 400 with a range of 600 gets a thumb of 400 * 400 / 1000 = 160. At position 300
    // its offset is 240 * 300 / 600 = 120. The early return above keeps the range from being a
    // zero divisor.
    const float length = std::max(MIN_THUMB_LENGTH, viewLength() * viewLength() / (viewLength() + range));
    const float offset = (viewLength() - length) * _position / range;
    if (_direction == Direction::vertical) {
        _thumb->setHeight(length);
        _thumb->setPosition(_viewSize.width - _thumb->width(), offset);
    } else {
        _thumb->setWidth(length);
        _thumb->setPosition(offset, _viewSize.height - _thumb->height());
    }
}

void Scroller::onTouch(const TouchEvent& event)
{
    for (const Touch& touch : event.getTouches(*this)) {
        if (touch.phase == TouchPhase::began) {
            const float at = along(touch.locationIn(*this));
            // A second finger takes the drag over; later moves of the first no longer match the id
            // and are ignored.
            _drag = Drag{touch.id, at, at, Loop::current().now()};
            _glide.cancel();
        } else if (_drag && touch.id == _drag->touchId) {
            if (touch.phase == TouchPhase::moved)
                follow(touch);
            else if (touch.phase == TouchPhase::ended)
                release();
        }
    }
}

void Scroller::onWheel(WheelEvent& event)
{
    event.stopPropagation();
    // Counting from the goal of a running glide lets quick notches add up: two deltas of -1 from
    // position 0 lead to 60, not to somewhere short of it.
    const float from = _glide.active() ? _glideTarget : _position;
    const float step = _pageLength > 0 ? std::copysign(_pageLength, event.delta) : event.delta * WHEEL_LINE;
    if (!_drag)
        glideTo(from - step, SNAP_TIME);
}

void Scroller::follow(const Touch& touch)
{
    const float at = along(touch.locationIn(*this));
    if (!_drag->scrolling) {
        // `last` and `lastTime` stay at the touch's beginning until the threshold is passed, so
        // the first step makes up the whole distance: from 100 to 88 the content moves by 12.
        if (std::abs(at - _drag->start) < DRAG_THRESHOLD || maxScrollPosition() <= 0)
            return;
        _drag->scrolling = true;
        if (Stage* stage = this->stage())
            stage->takeTouch(touch.id, *this);
    }

    const Seconds now = Loop::current().now();
    const float step = std::exchange(_drag->last, at) - at;
    // A running average over the last moments; it copes with several moves arriving at one instant.
    const double elapsed = (now - std::exchange(_drag->lastTime, now)) / (THROW_WINDOW / 2);
    // Time is counted in halves of the throw window, 50 ms. A steady 10 units each 25 ms holds the
    // speed at 400 a second: 400 * 0.607 + 0.787 * 10 / 0.05. When no time has passed the weight
    // is its limit, 1, which avoids dividing by zero.
    const double weight = elapsed > 0 ? -std::expm1(-elapsed) / elapsed : 1;
    _drag->speed = static_cast<float>(_drag->speed * std::exp(-elapsed) + weight * step / (THROW_WINDOW / 2).count());
    moveTo(_position + step);
}

void Scroller::release()
{
    const Drag drag = *std::exchange(_drag, std::nullopt);
    const float speed = Loop::current().now() - drag.lastTime < THROW_WINDOW ? drag.speed : 0;
    // An exponential glide starts at its distance divided by its time constant, so this distance
    // makes it set off at the finger's speed: 400 a second carries on for 140 units.
    if (_pageLength <= 0)
        return glideTo(_position + speed * static_cast<float>(THROW_TIME.count()), THROW_TIME);

    // At page 2.3 a fast throw forwards goes to 3, a fast one backwards to 2, and a slow release
    // to the nearest, 2. A mere tap comes here too, so a glide it stopped between pages still
    // comes to rest on one.
    const float page = _position / _pageLength;
    const float turned = speed > 0 ? std::ceil(page) : std::floor(page);
    glideTo((std::abs(speed) > PAGE_TURN_SPEED ? turned : std::round(page)) * _pageLength, SNAP_TIME);
}

void Scroller::glideTo(float target, Seconds timeConstant)
{
    _glide.cancel();
    _glideTarget = std::clamp(target, 0.f, maxScrollPosition());
    if (_glideTarget == _position)
        return;
    _glide = FrameClock::current().onFrame(scope(), [this, timeConstant](Seconds elapsed) {
        // The limit is read again each frame because the content may shrink during the glide. The
        // exponential makes the path independent of the frame rate, but never quite arrives, so
        // the last half unit is jumped; `setScrollPosition` also ends the glide.
        const float goal = std::min(_glideTarget, maxScrollPosition());
        const auto left = static_cast<float>((goal - _position) * std::exp(-elapsed / timeConstant));
        if (std::abs(left) < 0.5f)
            setScrollPosition(goal);
        else
            moveTo(goal - left);
    });
}

} // namespace lunaveil
