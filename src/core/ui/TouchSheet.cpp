/*
 * Moves and scales one child within a viewport in answer to touches, the wheel and direct calls.
 * Each gesture proposes a position, and `clampedPosition` corrects it so that no gap wider than
 * the tolerance opens; zooming passes through `limitZoom` first. Glides live in `_glide`, which is
 * cleared before another movement takes over. `announce` sends "change", which the sheet also
 * hears itself in order to round the position.
 */
#include "core/ui/TouchSheet.h"

#include "core/utils/AlignUtil.h"
#include "platform/tween/Tween.h"

namespace lunaveil {

namespace {

/// A throw carries the content on by this many times the last move.
constexpr float THROW_FACTOR = 10;
/// A way no longer than this is taken at once.
constexpr float MIN_GLIDE = 10;
/// The share of a change in finger distance that one step of a pinch applies.
constexpr float PINCH_SHARE = 0.1f;
constexpr Seconds SCROLL_DURATION = 0.3s;

/// The shift that closes a gap wider than `tolerance` on one axis; the far edge wins.
float gapShift(float start, float size, float viewStart, float viewEnd, float tolerance)
{
    // For a view from 0 to 100, a size of 300 and no tolerance, a start of 20 gives -20 and a
    // start of -250 gives 50, since the end may not come before 100. Content smaller than the view
    // ends up against its far edge.
    return std::max(std::min(start, viewStart + tolerance), viewEnd - tolerance - size) - start;
}

} // namespace

TouchSheet::TouchSheet(Ref<DisplayObject> contents, const Rect& viewPort, int scrollerTolerance, float zoomTolerance,
                       bool clip)
    : _contents(addChild(std::move(contents))), _viewport(viewPort), _scrollerTolerance(scrollerTolerance),
      _zoomTolerance(zoomTolerance), _clip(clip)
{
    if (clip)
        setClipRect(viewPort);
    on<TouchEvent>(scope(), TouchEvent::TOUCH, [this](TouchEvent& event) { onTouch(event); });
    on<WheelEvent>(scope(), WheelEvent::MOUSE_WHEEL, [this](WheelEvent& event) { onWheel(event); });
    on(scope(), Event::CHANGE, [this] { roundPosition(); });
}

void TouchSheet::dispose()
{
    _glide.clear();
    _contents = nullptr;
    Sprite::dispose();
}

void TouchSheet::setContents(Ref<DisplayObject> contents)
{
    _glide.clear();
    // The new content keeps its own scale and position until `zoomOutAndReset` or a gesture
    // changes them.
    removeChild(_contents);
    _contents = addChild(std::move(contents));
}

void TouchSheet::setViewport(const Rect& viewport)
{
    _viewport = viewport;
    if (_clip)
        setClipRect(viewport);
    zoomOutAndReset();
}

void TouchSheet::scroll(Point delta, bool tweened)
{
    if (!_enabled || !_contents)
        return;
    _glide.clear();
    const Point target = clampedPosition(delta, 2.f * _scrollerTolerance);
    if (tweened)
        Tween::to(_glide, _contents, SCROLL_DURATION).position(target).then([this] { announce(); });
    else
        _contents->setPosition(target);
}

void TouchSheet::autoZoom(Point pos, bool tweened)
{
    zoomOutAndReset();
    // After the reset the content's origin is at (0, 0), so a point lies at `pos` times the scale.
    // In a viewport 400 wide at scale 0.5, x = 600 lies at 300 and needs a shift of -100.
    if (_zoomLocked && _contents)
        scroll(Point{_viewport.width / 2, _viewport.height / 2} - pos * _contents->scaleX(), tweened);
    announce();
}

void TouchSheet::zoomOutAndReset()
{
    if (!_contents)
        return;
    _glide.clear();
    // Zooming moves the pivot, and position (0, 0) would then place that point instead of the
    // content's origin.
    _contents->setPivot(0, 0);
    // Tall content is fitted by width and other content by height: 1000 by 500 in a viewport of
    // 400 by 300 gets scale 0.6. Empty content keeps its scale, as there is nothing to divide by.
    if (const Size size = _contents->localBounds().size(); size.width > 0 && size.height > 0)
        _contents->setScale(isTall() ? _viewport.width / size.width : _viewport.height / size.height);
    _contents->setPosition(0, 0);
    announce();
}

Point TouchSheet::scrollPos() const
{
    const Rect bounds = _contents ? _contents->bounds() : _viewport;
    // Content 300 wide at x = -50 behind a viewport from 0 to 100 gives 50 / 200 = 0.25. Without
    // content both ranges are 0, so both axes give NaN.
    const auto share = [](float scrolled, float range) { return range == 0 ? NAN : scrolled / range; };
    return {share(_viewport.x - bounds.x, bounds.width - _viewport.width),
            share(_viewport.y - bounds.y, bounds.height - _viewport.height)};
}

void TouchSheet::onTouch(const TouchEvent& event)
{
    if (!_enabled || !_contents)
        return;
    // A mouse that merely rests over the sheet must not turn a finger's drag into a pinch.
    std::vector<Touch> touches = event.getTouches(*this);
    std::erase_if(touches, [](const Touch& touch) { return touch.phase == TouchPhase::hover; });
    if (touches.size() == 2 && !_zoomLocked)
        return pinch(touches[0], touches[1]);
    if (touches.size() != 1)
        return;

    const Touch& touch = touches.front();
    if (touch.phase == TouchPhase::began) {
        // The finger catches a map that still glides; else the two would pull against each other.
        _glide.clear();
        _dragging = false;
        _touchStart = touch.locationIn(*this);
        _contentStart = _contents->bounds().topLeft();
    } else if (touch.phase == TouchPhase::moved && _touchStart) {
        drag(touch);
    } else if (touch.phase == TouchPhase::ended) {
        release();
    }
}

void TouchSheet::drag(const Touch& touch)
{
    const Point offset = touch.locationIn(*this) - *_touchStart;
    // Once begun, a drag stays one, even if the finger returns to its start.
    _dragging = _dragging || offset.length() > MIN_DRAG_DISTANCE;
    if (!_dragging)
        return;
    _lastMove = touch.movementIn(*this);
    // Measured from the start of the touch rather than the last event, so clamping at an edge adds
    // up no error. Started at -100 and now at -90, with the finger 30 further on, the content
    // still has to move 20.
    const Point delta = _contentStart + offset - _contents->bounds().topLeft();
    _contents->setPosition(clampedPosition(delta, 2.f * _scrollerTolerance));
    announce();
}

void TouchSheet::release()
{
    // Taken out, so that a later tap doesn't repeat the throw.
    const Point lastMove = std::exchange(_lastMove, {});
    const Point thrown = lastMove.length() > MIN_THROW_DISTANCE ? lastMove * THROW_FACTOR : Point{};
    // The single tolerance here draws back the wider gap that a drag may have opened, so this
    // matters after a mere tap too.
    const Point target = clampedPosition(thrown, _scrollerTolerance);
    if ((target - _contents->position()).length() > MIN_GLIDE) {
        Tween::to(_glide, _contents, THROW_INERTIA_DELAY)
            .position(target)
            .onUpdate([this] { roundPosition(); })
            .then([this] { announce(); });
        return;
    }
    _contents->setPosition(target);
    announce();
}

void TouchSheet::pinch(const Touch& a, const Touch& b)
{
    const float distance = (a.locationIn(*this) - b.locationIn(*this)).length();
    const float before = (a.previousLocationIn(*this) - b.previousLocationIn(*this)).length();

    // The content point that was between the fingers becomes the pivot and goes to where their
    // middle is now, so the content follows them while it zooms. It must be read before the pivot
    // changes.
    const Point pivot = (a.previousLocationIn(*_contents) + b.previousLocationIn(*_contents)) * 0.5f;
    _contents->setPivot(pivot.x, pivot.y);
    _contents->setPosition((a.locationIn(*this) + b.locationIn(*this)) * 0.5f);
    _contents->setPosition(clampedPosition({}, _scrollerTolerance));
    // Fingers going from 100 to 120 apart give 0.9 + 0.12 = 1.02.
    zoomBy(before == 0 ? 1 : 1 - PINCH_SHARE + PINCH_SHARE * distance / before);
}

void TouchSheet::onWheel(const WheelEvent& event)
{
    if (!_enabled || _zoomLocked || !_contents || Tween::isTweening(_contents))
        return;
    // Ends a drag in progress, whose stored start no longer fits once the wheel has moved the
    // content; moves are ignored until the next touch begins.
    _touchStart.reset();
    const Point pivot = _contents->globalToLocal(event.position);
    if (!_contents->hitTest(pivot))
        return;
    _contents->setPivot(pivot.x, pivot.y);
    _contents->setPosition(globalToLocal(event.position));
    // A delta of 100 doubles the scale, before `limitZoom` has its say.
    zoomBy(1 + event.delta / 100);
}

void TouchSheet::zoomBy(float factor)
{
    _contents->setScale(_contents->scaleX() * factor);
    // The limit comes before the clamping, which needs the final size.
    limitZoom();
    _contents->setPosition(clampedPosition({}, _scrollerTolerance));
    announce();
}

void TouchSheet::limitZoom()
{
    const bool tall = isTall();
    const Rect natural = _contents->localBounds();
    const float side = tall ? natural.width : natural.height;
    if (side <= 0)
        return;
    const float shown = side * std::min(_contents->scaleX(), 1 + _zoomTolerance);
    // The lower bound wins over the upper one. With a side of 1000, a viewport of 400, no scroller
    // tolerance and a zoom tolerance of 0.1, scale 0.3 shows 300, the least is 400 - 30 = 370, and
    // the scale becomes 0.37.
    const float least = (tall ? _viewport.width : _viewport.height) - 2.f * _scrollerTolerance - shown * _zoomTolerance;
    _contents->setScale(std::max(shown, least) / side);
}

Point TouchSheet::clampedPosition(Point delta, float tolerance) const
{
    const Rect bounds = _contents->bounds();
    const Point corner = bounds.topLeft() + delta;
    // Works by shifts of the bounds, so it holds for any pivot. It only computes; the caller sets
    // or tweens the position.
    return _contents->position() + delta +
           Point{gapShift(corner.x, bounds.width, _viewport.x, _viewport.right(), tolerance),
                 gapShift(corner.y, bounds.height, _viewport.y, _viewport.bottom(), tolerance)};
}

void TouchSheet::roundPosition()
{
    // Must not announce, since it runs from the sheet's own "change" listener and would call
    // itself without end.
    if (ROUND_COORDINATES && _contents)
        AlignUtil::position(_contents, _contents->x(), _contents->y());
}

} // namespace lunaveil
