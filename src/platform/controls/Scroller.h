#pragma once

#include "platform/controls/SliceImage.h"
#include "platform/display/InputEvents.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"

namespace lunaveil {

/// A window onto longer content that follows a finger or the wheel along one direction, glides on when thrown,
/// and stops hard at both ends. Once a touch has become a drag it is taken from the object on which it began.
class Scroller : public Sprite {
public:
    enum class Direction { vertical, horizontal };

    static constexpr std::string_view SCROLL = "scroll";

    explicit Scroller(Direction direction);

    /// These resize the window and leave the scale as it is.
    void setWidth(float width) override;
    void setHeight(float height) override;
    Size viewSize() const { return _viewSize; }

    float scrollPosition() const { return _position; }
    float maxScrollPosition() const;
    /// Jumps there, as far as the content reaches.
    void setScrollPosition(float position);
    /// Above 0, scrolling comes to rest on whole pages, and a throw turns one page.
    void setPageLength(float length) { _pageLength = length; }
    /// The thumb of a scroll bar that floats over the content's far edge.
    void setThumb(Ref<SliceImage> thumb);

protected:
    Sprite& content() const { return *_content; }
    float along(Point point) const { return _direction == Direction::vertical ? point.y : point.x; }
    virtual float contentLength() const = 0;
    /// The position, the window's size or the content has changed.
    virtual void onScroll() {}
    /// To be called when the content's length may have changed.
    void updateExtent() { moveTo(_position); }

private:
    struct Drag {
        int touchId;
        float start;
        float last;
        Seconds lastTime;
        float speed = 0;
        bool scrolling = false;
    };

    float viewLength() const { return along({_viewSize.width, _viewSize.height}); }
    void resize(Size size);
    void moveTo(float position);
    void placeThumb();

    void onTouch(const TouchEvent& event);
    void onWheel(WheelEvent& event);
    void follow(const Touch& touch);
    void release();
    void glideTo(float target, Seconds timeConstant);

    Direction _direction;
    Size _viewSize;
    float _position = 0;
    float _pageLength = 0;
    float _glideTarget = 0;
    std::optional<Drag> _drag;
    Handle _glide;
    Ref<Quad> _touchArea;
    Ref<Sprite> _content;
    Ref<SliceImage> _thumb;
};

} // namespace lunaveil
