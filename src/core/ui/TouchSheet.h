#pragma once

#include "platform/display/InputEvents.h"
#include "platform/display/Sprite.h"

namespace lunaveil {

/// Shows one large object through a viewport. A finger drags and throws it, two fingers or the wheel zoom it, and
/// it always covers the viewport. Sends "change" when the content has moved.
class TouchSheet : public Sprite {
public:
    static inline bool ROUND_COORDINATES = false;
    /// The length of the glide after a throw.
    static inline Seconds THROW_INERTIA_DELAY = 0.45s;
    /// A touch that stays within this distance of its start is a tap.
    static inline float MIN_DRAG_DISTANCE = 20;
    /// A drag whose last move is longer than this is a throw.
    static inline float MIN_THROW_DISTANCE = 5;

    TouchSheet(Ref<DisplayObject> contents, const Rect& viewPort, int scrollerTolerance = 0, float zoomTolerance = 0,
               bool clip = false);
    void dispose() override;

    const Ref<DisplayObject>& contents() const { return _contents; }
    /// The former content is not disposed.
    void setContents(Ref<DisplayObject> contents);
    const Rect& viewport() const { return _viewport; }
    /// Also resets zoom and position.
    void setViewport(const Rect& viewport);
    /// The gap that may stay open between the content's edge and the viewport's; twice that during a drag.
    int scrollerTolerance() const { return _scrollerTolerance; }
    void setScrollerTolerance(int tolerance) { _scrollerTolerance = tolerance; }
    /// How far the scale may exceed 1, and fall short of covering the viewport.
    float zoomTolerance() const { return _zoomTolerance; }
    void setZoomTolerance(float tolerance) { _zoomTolerance = tolerance; }
    void setLockZoom(bool locked) { _zoomLocked = locked; }
    /// A disabled sheet ignores touches, the wheel and `scroll`.
    bool enabled() const { return _enabled; }
    void setEnabled(bool enabled) { _enabled = enabled; }

    /// Sends "change" only when tweened, at the end.
    void scroll(Point delta, bool tweened = false);
    /// Resets the zoom and, while zoom is locked, brings a point of the content to the middle.
    void autoZoom(Point pos, bool tweened = false);
    void zoomOutAndReset();
    /// From 0 to 1 on each axis; NaN where the content fills the viewport exactly.
    Point scrollPos() const;

private:
    void onTouch(const TouchEvent& event);
    void onWheel(const WheelEvent& event);
    void drag(const Touch& touch);
    void release();
    void pinch(const Touch& a, const Touch& b);
    void zoomBy(float factor);
    void limitZoom();

    /// The position that shifts the content by `delta`, as far as the viewport allows.
    Point clampedPosition(Point delta, float tolerance) const;
    bool isTall() const { return _contents->height() > _contents->width(); }
    void roundPosition();
    void announce() { dispatchEventWith(Event::CHANGE); }

    Ref<DisplayObject> _contents;
    Rect _viewport;
    int _scrollerTolerance;
    float _zoomTolerance;
    bool _clip;
    bool _zoomLocked = false;
    bool _enabled = true;
    bool _dragging = false;
    std::optional<Point> _touchStart;
    Point _contentStart;
    Point _lastMove;
    Scope _glide;
};

} // namespace lunaveil
