/*
 * Keeps a list of children in step with each child's pointer to its parent. Adding and removing
 * run listeners, which may change the tree again or drop the last reference to this sprite, so
 * these methods keep what they use alive and look at the state afresh after each event. The order
 * of the list is the order of painting, and touches search it backwards.
 */
#include "platform/display/Sprite.h"

#include "platform/display/render/Painter.h"

#include <ranges>

namespace lunaveil {

namespace {

// Goes from the object down to its descendants. The references keep each listener alive even if an
// earlier one takes it off the tree.
void collectListeners(DisplayObject& object, std::string_view type, std::vector<Ref<EventDispatcher>>& listeners)
{
    if (object.hasEventListener(type))
        listeners.push_back(object.shared_from_this());
    if (const auto* sprite = dynamic_cast<const Sprite*>(&object))
        for (const Ref<DisplayObject>& child : sprite->children())
            collectListeners(*child, type, listeners);
}

} // namespace

Sprite::~Sprite()
{
    // Children may live on through references held elsewhere, and must not point to a parent that
    // is gone.
    for (const Ref<DisplayObject>& child : _children)
        child->_parent = nullptr;
}

void Sprite::dispose()
{
    // The parent may hold the last reference, and leaving it would then destroy the sprite in the
    // middle of this method.
    const auto keptAlive = weak_from_this().lock();
    removeFromParent();
    removeChildren(true);
    DisplayObject::dispose();
}

void Sprite::addChildAt(Ref<DisplayObject> child, int index)
{
    if (!child)
        return;
    // A loop in the tree would make every walk over it endless.
    if (isWithin(*child))
        throw std::invalid_argument("a display object cannot be added to itself or to something inside it");
    if (child->_parent == this) {
        setChildIndex(*child, index);
        return;
    }

    const auto keptAlive = weak_from_this().lock();
    // A listener may give the child yet another parent as it leaves.
    while (child->_parent)
        child->removeFromParent();
    // Clamped only now, as the listeners above may have changed the number of children. Among 3
    // children, -1 inserts at the bottom and 99 on top.
    _children.insert(_children.begin() + std::clamp(index, 0, numChildren()), child);
    child->_parent = this;
    invalidate();

    child->dispatchEventWith(Event::ADDED, true);
    // Asked only after "added", whose listeners may have taken the child off again.
    if (child->stage())
        broadcast(*child, Event(Event::ADDED_TO_STAGE));
}

void Sprite::removeChild(const Ref<DisplayObject>& child, bool dispose)
{
    if (child && child->_parent == this)
        removeChildAt(getChildIndex(*child), dispose);
}

void Sprite::removeChildAt(int index, bool dispose)
{
    const Ref<DisplayObject> child = getChildAt(index);
    if (!child)
        return;

    // The child is told while it still has its place. Its listeners may remove it again, or drop this sprite.
    const auto keptAlive = weak_from_this().lock();
    // `_leaving` marks a removal under way. If a listener removes the child again, that inner call
    // finds the mark, announces nothing, takes the child out and clears the mark. This outer call
    // then sees it cleared and leaves the list and the parent alone, as the child may already
    // belong to another sprite.
    const bool announced = std::exchange(child->_leaving, true);
    if (!announced) {
        child->dispatchEventWith(Event::REMOVED, true);
        if (child->_leaving && stage())
            broadcast(*child, Event(Event::REMOVED_FROM_STAGE));
    }
    if (std::exchange(child->_leaving, false)) {
        // Erased by value, because listeners may have shifted the index.
        std::erase(_children, child);
        child->_parent = nullptr;
        invalidate();
    }
    if (dispose)
        child->dispose();
}

void Sprite::removeChildren(bool dispose)
{
    const auto keptAlive = weak_from_this().lock();
    // Walks a copy, since each removal changes the list. Children that a listener has already
    // removed are skipped by `removeChild`, and those added meanwhile stay.
    for (const Ref<DisplayObject>& child : std::vector(_children))
        removeChild(child, dispose);
}

Ref<DisplayObject> Sprite::getChildAt(int index) const
{
    return index >= 0 && index < numChildren() ? _children[index] : nullptr;
}

Ref<DisplayObject> Sprite::getChildByName(std::string_view name) const
{
    const auto found = std::ranges::find(_children, name, &DisplayObject::name);
    return found == _children.end() ? nullptr : *found;
}

int Sprite::getChildIndex(const DisplayObject& child) const
{
    for (int i = 0; i < numChildren(); ++i)
        if (_children[i].get() == &child)
            return i;
    return -1;
}

void Sprite::setChildIndex(const DisplayObject& child, int index)
{
    const int from = getChildIndex(child);
    if (from < 0)
        return;
    // The index counts places after the move: taking the first of a, b, c to 2 gives b, c, a.
    const int to = std::clamp(index, 0, numChildren() - 1);
    if (from == to)
        return;
    Ref<DisplayObject> moved = std::move(_children[from]);
    _children.erase(_children.begin() + from);
    _children.insert(_children.begin() + to, std::move(moved));
    invalidate();
}

void Sprite::swapChildren(const DisplayObject& first, const DisplayObject& second)
{
    if (first._parent != this || second._parent != this)
        return;
    // The parent checks above ensure that neither index is -1.
    std::swap(_children[getChildIndex(first)], _children[getChildIndex(second)]);
    invalidate();
}

void Sprite::setClipRect(std::optional<Rect> rect)
{
    if (std::exchange(_clipRect, rect) != rect)
        invalidate();
}

Rect Sprite::boundsUnder(const Matrix& transform) const
{
    std::optional<Rect> box;
    for (const Ref<DisplayObject>& child : _children) {
        // The child's own transform applies first, then the one passed in.
        const Rect childBox = child->boundsUnder(transform * child->transform());
        box = box ? box->united(childBox) : childBox;
    }
    // Without children the box is an empty one placed by the transform.
    if (!box)
        return transform.apply(Rect{});
    return _clipRect ? box->intersection(transform.apply(*_clipRect)) : *box;
}

DisplayObject* Sprite::hitTest(Point local)
{
    if (_clipRect && !_clipRect->contains(local))
        return nullptr;
    for (const Ref<DisplayObject>& child : _children | std::views::reverse) {
        // A scale of 0 leaves a transform without an inverse, which the next step needs.
        if (!child->visible() || !child->touchable() || child->scaleX() == 0 || child->scaleY() == 0)
            continue;
        if (DisplayObject* target = child->hitTest(child->transform().inverted().apply(local)))
            return _touchGroup ? this : target;
    }
    return nullptr;
}

void Sprite::paint(Painter& painter)
{
    if (_clipRect && !painter.clip(*_clipRect))
        return;
    for (const Ref<DisplayObject>& child : _children)
        painter.draw(*child);
}

void Sprite::broadcast(DisplayObject& top, Event&& event)
{
    std::vector<Ref<EventDispatcher>> listeners;
    collectListeners(top, event.type(), listeners);
    // Works from the finished list, so an object that an earlier listener removed still hears the
    // event.
    for (const Ref<EventDispatcher>& listener : listeners)
        listener->dispatchEvent(event);
}

} // namespace lunaveil
