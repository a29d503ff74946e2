#pragma once

#include "platform/base/EventDispatcher.h"
#include "platform/base/Geometry.h"
#include "platform/display/Filters.h"

#include <span>

namespace lunaveil {

class FilterStack;
class Painter;
class Sprite;
class Stage;

/// `inherit` takes the parent's mode. `erase` cuts holes, which only a render texture can keep.
enum class BlendMode : uint8_t { inherit, normal, add, multiply, screen, erase };

/// A node of the display tree: a transform, an opacity, filters, and events that bubble to its parents.
/// Create one with `make`. Angles are radians, clockwise.
class DisplayObject : public EventDispatcher {
public:
    DisplayObject();
    ~DisplayObject() override;

    /// Leaves the parent, ends the scope and drops listeners, filters and children. The object stays valid but
    /// inert, and disposing it again is harmless. An override calls this last.
    virtual void dispose();
    bool isDisposed() const { return _disposed; }
    /// Ends when the object is disposed or destroyed.
    Scope& scope() { return _scope; }

    const std::string& name() const { return _name; }
    void setName(std::string_view name) { _name = name; }
    /// Without the namespace.
    std::string className() const;

    float x() const { return _x; }
    float y() const { return _y; }
    Point position() const { return {_x, _y}; }
    float scaleX() const { return _scaleX; }
    float scaleY() const { return _scaleY; }
    float pivotX() const { return _pivotX; }
    float pivotY() const { return _pivotY; }
    float skewX() const { return _skewX; }
    float skewY() const { return _skewY; }
    float rotation() const { return _rotation; }

    void setX(float x) { place(_x, x); }
    void setY(float y) { place(_y, y); }
    void setPosition(float x, float y);
    void setPosition(Point position) { setPosition(position.x, position.y); }
    void setScaleX(float scale) { place(_scaleX, scale); }
    void setScaleY(float scale) { place(_scaleY, scale); }
    void setScale(float scale);
    void setPivotX(float x) { place(_pivotX, x); }
    void setPivotY(float y) { place(_pivotY, y); }
    void setPivot(float x, float y);
    void setSkewX(float angle) { place(_skewX, angle); }
    void setSkewY(float angle) { place(_skewY, angle); }
    void setRotation(float angle) { place(_rotation, angle); }

    /// From this object's coordinates to its parent's.
    const Matrix& transform() const;
    /// Sets position, scale and skew to match, and pivot and rotation to 0.
    void setTransform(const Matrix& transform);
    /// To the coordinates of any object of the same tree; null stands for those in which the tree's top lies.
    Matrix transformTo(const DisplayObject* space) const;
    Point localToGlobal(Point point) const { return transformTo(nullptr).apply(point); }
    Point globalToLocal(Point point) const { return transformTo(nullptr).inverted().apply(point); }

    /// The upright box around the object: in its parent's coordinates, in its own, or in those of `space`.
    /// Invisible children count; filters don't.
    Rect bounds() const { return boundsUnder(transform()); }
    Rect localBounds() const { return boundsUnder({}); }
    Rect boundsIn(const DisplayObject* space) const { return boundsUnder(transformTo(space)); }
    /// The box around the object's content after `transform`.
    virtual Rect boundsUnder(const Matrix& transform) const = 0;

    /// Of `bounds`. Setting them scales the object, except where a class has a box of its own to resize.
    virtual float width() const { return bounds().width; }
    virtual float height() const { return bounds().height; }
    virtual void setWidth(float width);
    virtual void setHeight(float height);
    void setSize(float width, float height);

    float alpha() const { return _alpha; }
    void setAlpha(float alpha);
    bool visible() const { return _visible; }
    void setVisible(bool visible);
    /// Visible, not fully transparent and not scaled to nothing; the parents are not asked.
    bool hasVisibleArea() const { return _visible && _alpha > 0 && _scaleX != 0 && _scaleY != 0; }
    BlendMode blendMode() const { return _blendMode; }
    void setBlendMode(BlendMode mode);

    const Filters& filters() const;
    void setFilters(Filters filters);
    /// The first one, or null.
    Ref<Filter> filter() const;
    /// Replaces all filters; null removes them.
    void setFilter(Ref<Filter> filter);

    bool touchable() const { return _touchable; }
    void setTouchable(bool touchable) { _touchable = touchable; }
    bool useHandCursor() const { return _useHandCursor; }
    void setUseHandCursor(bool use) { _useHandCursor = use; }
    /// The topmost object that takes a touch at a point of this one's coordinates, or null.
    /// The caller has checked that this object is visible and touchable.
    virtual DisplayObject* hitTest(Point local);

    Sprite* parent() const { return _parent; }
    /// Null while the object is not on a stage.
    Stage* stage() const;
    /// Whether this is `ancestor` or lies anywhere inside it.
    bool isWithin(const DisplayObject& ancestor) const;
    void removeFromParent(bool dispose = false);

    /// The objects alive on this thread, for leak checks.
    static size_t liveCount();

protected:
    /// Says that the content looks different now, so that the next frame is painted.
    void invalidate();
    /// Sets a property of the content, and invalidates if that is news.
    template <class T>
    void change(T& property, T value)
    {
        if (property != value) {
            property = std::move(value);
            invalidate();
        }
    }

    /// Runs at the end of a frame in which this object or something inside it changed, if it is shown.
    virtual void prepare() {}
    /// Draws the content in the object's own coordinates.
    virtual void paint(Painter& painter) = 0;
    /// True for a class that draws the layers of its silhouette filters by itself.
    virtual bool paintsOwnEffects() const { return false; }
    std::span<const EffectLayer> effectLayers() const;
    virtual void onFiltersChanged() {}

    EventDispatcher* bubbleParent() const override;

private:
    friend class Filter;
    friend class FilterStack;
    friend class Painter;
    friend class Sprite;
    friend class Stage;

    void place(float& property, float value);
    void invalidateParent();

    Scope _scope;
    std::string _name;
    Sprite* _parent = nullptr;
    std::unique_ptr<FilterStack> _filters;
    mutable Matrix _transform;
    float _x = 0;
    float _y = 0;
    float _scaleX = 1;
    float _scaleY = 1;
    float _pivotX = 0;
    float _pivotY = 0;
    float _skewX = 0;
    float _skewY = 0;
    float _rotation = 0;
    float _alpha = 1;
    BlendMode _blendMode = BlendMode::inherit;
    mutable bool _transformStale = false;
    bool _changed = true;
    bool _visible = true;
    bool _touchable = true;
    bool _useHandCursor = false;
    bool _leaving = false;
    bool _disposed = false;
};

} // namespace lunaveil
