/*
 * Keeps an object's placement, look and filters, and its link to the parent. Setters store a value
 * and tell the parent when the change can show, while the matrix is only marked stale and is
 * rebuilt when `transform` is next called. Questions that concern other objects, such as `stage`,
 * `isWithin` and `transformTo`, are answered by climbing the parent links.
 */
#include "platform/display/DisplayObject.h"

#include "platform/display/Stage.h"
#include "platform/display/render/FilterStack.h"

#include <cxxabi.h>

namespace lunaveil {

namespace {

// Counted per thread, so the count holds only if an object dies on the thread that made it.
thread_local size_t living = 0;

} // namespace

DisplayObject::DisplayObject()
{
    ++living;
}

DisplayObject::~DisplayObject()
{
    --living;
}

void DisplayObject::dispose()
{
    // If the parent holds the last reference, leaving it would destroy this object halfway
    // through; the local reference prevents that.
    const auto keptAlive = weak_from_this().lock();
    _disposed = true;
    removeFromParent();
    _scope.clear();
    removeEventListeners();
    setFilters({});
}

std::string DisplayObject::className() const
{
    const char* mangled = typeid(*this).name();
    // The demangler allocates with `malloc`, hence `free` as the deleter. It returns null on
    // failure, and the mangled name serves instead.
    const std::unique_ptr<char, decltype(&free)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, nullptr),
                                                           free);
    std::string_view name = demangled ? demangled.get() : mangled;
    // Template arguments go first, since they may hold colons too: `lunaveil::Box<std::string>`
    // becomes `Box`. In a name without a colon, `npos + 1` wraps to 0 and keeps it whole.
    name = name.substr(0, name.find('<'));
    return std::string(name.substr(name.rfind(':') + 1));
}

void DisplayObject::place(float& property, float value)
{
    if (property == value)
        return;
    property = value;
    // Marked even while the object can't be seen, or it would reappear at its old place.
    _transformStale = true;
    if (_visible && _alpha > 0)
        invalidateParent();
}

void DisplayObject::setPosition(float x, float y)
{
    setX(x);
    setY(y);
}

void DisplayObject::setScale(float scale)
{
    setScaleX(scale);
    setScaleY(scale);
}

void DisplayObject::setPivot(float x, float y)
{
    setPivotX(x);
    setPivotY(y);
}

const Matrix& DisplayObject::transform() const
{
    if (std::exchange(_transformStale, false)) {
        const float xAxis = _rotation + _skewY;
        const float yAxis = _rotation + _skewX;
        _transform = Matrix::scaling(_scaleX, _scaleY);
        if (xAxis != 0 || yAxis != 0)
            _transform = Matrix{std::cos(xAxis), std::sin(xAxis), -std::sin(yAxis), std::cos(yAxis)} * _transform;
        // The position is where the pivot lands, not the origin: x 100, pivot 10 and scale 2 give
        // tx = 100 - 20 = 80.
        const Point pivot = _transform.apply(Point{_pivotX, _pivotY});
        _transform.tx = _x - pivot.x;
        _transform.ty = _y - pivot.y;
    }
    return _transform;
}

void DisplayObject::setTransform(const Matrix& transform)
{
    // Without rotation or skew the scales are taken as they are, which keeps their signs. For a =
    // -1, `hypot` would give 1 and `atan2` a skew of half a turn.
    const bool upright = transform.b == 0 && transform.c == 0;
    setPosition(transform.tx, transform.ty);
    setPivot(0, 0);
    setRotation(0);
    setScaleX(upright ? transform.a : std::hypot(transform.a, transform.b));
    setScaleY(upright ? transform.d : std::hypot(transform.c, transform.d));
    setSkewX(upright ? 0 : std::atan2(-transform.c, transform.d));
    setSkewY(upright ? 0 : std::atan2(transform.b, transform.a));
    // The setters above may have marked the matrix stale. Storing the given one last avoids a
    // rebuild from angles, which would round it.
    _transform = transform;
    _transformStale = false;
}

Matrix DisplayObject::transformTo(const DisplayObject* space) const
{
    Matrix up;
    const DisplayObject* common = this;
    // Climbs to the nearest object that also contains `space`, or past the root if there is none.
    for (; common && !(space && space->isWithin(*common)); common = common->_parent)
        up = common->transform() * up;
    // Holds when `space` is this object or an ancestor, and also when it is null; the result then
    // includes the root's own transform.
    if (space == common)
        return up;

    Matrix down;
    // For objects in separate trees both climbs end at null, as if their roots shared one space.
    for (; space != common; space = space->_parent)
        down = space->transform() * down;
    return down.inverted() * up;
}

void DisplayObject::setWidth(float width)
{
    // Measures the width at scale 1 to find the factor: a natural 50 and a wanted 100 give 2. The
    // old scale is put back first so that the setter starts from the one in force. An object
    // without width gets scale 1.
    const float before = _scaleX;
    _scaleX = 1;
    _transformStale = true;
    const float natural = this->width();
    _scaleX = before;
    _transformStale = true;
    setScaleX(natural > 0 ? width / natural : 1);
}

void DisplayObject::setHeight(float height)
{
    const float before = _scaleY;
    _scaleY = 1;
    _transformStale = true;
    const float natural = this->height();
    _scaleY = before;
    _transformStale = true;
    setScaleY(natural > 0 ? height / natural : 1);
}

void DisplayObject::setSize(float width, float height)
{
    setWidth(width);
    setHeight(height);
}

void DisplayObject::setAlpha(float alpha)
{
    // NaN fails the comparison and so becomes 0, as negative values do.
    alpha = alpha > 0 ? std::min(alpha, 1.f) : 0;
    if (std::exchange(_alpha, alpha) != alpha && _visible)
        invalidateParent();
}

void DisplayObject::setVisible(bool visible)
{
    if (std::exchange(_visible, visible) != visible)
        invalidateParent();
}

void DisplayObject::setBlendMode(BlendMode mode)
{
    if (std::exchange(_blendMode, mode) != mode)
        invalidateParent();
}

const Filters& DisplayObject::filters() const
{
    // Static because the caller receives a reference to it.
    static const Filters NONE;
    return _filters ? _filters->filters() : NONE;
}

void DisplayObject::setFilters(Filters filters)
{
    // Dropping nulls first lets `setFilter(nullptr)` remove the filters. A stack is thus built
    // only from a list with an entry, which `filter()` relies on when it takes the front.
    std::erase(filters, nullptr);
    if (filters == this->filters())
        return;
    _filters = filters.empty() ? nullptr : std::make_unique<FilterStack>(*this, std::move(filters));
    onFiltersChanged();
    invalidate();
}

Ref<Filter> DisplayObject::filter() const
{
    return _filters ? _filters->filters().front() : nullptr;
}

void DisplayObject::setFilter(Ref<Filter> filter)
{
    setFilters({std::move(filter)});
}

std::span<const EffectLayer> DisplayObject::effectLayers() const
{
    return _filters ? _filters->layers() : std::span<const EffectLayer>{};
}

DisplayObject* DisplayObject::hitTest(Point local)
{
    return localBounds().contains(local) ? this : nullptr;
}

Stage* DisplayObject::stage() const
{
    auto* top = const_cast<DisplayObject*>(this);
    while (top->_parent)
        top = top->_parent;
    // Null when the topmost object is no stage, as in a detached tree.
    return dynamic_cast<Stage*>(top);
}

bool DisplayObject::isWithin(const DisplayObject& ancestor) const
{
    const DisplayObject* object = this;
    while (object && object != &ancestor)
        object = object->_parent;
    return object != nullptr;
}

void DisplayObject::removeFromParent(bool dispose)
{
    if (_parent)
        _parent->removeChildAt(_parent->getChildIndex(*this), dispose);
    else if (dispose)
        this->dispose();
}

size_t DisplayObject::liveCount()
{
    return living;
}

void DisplayObject::invalidate()
{
    // The mark stays even when nothing shows; only the climb stops here, as each parent repeats
    // this test for itself.
    _changed = true;
    if (hasVisibleArea())
        invalidateParent();
}

void DisplayObject::invalidateParent()
{
    if (_parent)
        _parent->invalidate();
}

EventDispatcher* DisplayObject::bubbleParent() const
{
    return _parent;
}

} // namespace lunaveil
