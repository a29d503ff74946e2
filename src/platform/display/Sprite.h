#pragma once

#include "platform/display/DisplayObject.h"

#include <optional>

namespace lunaveil {

/// A display object that owns others and draws them in order, the last on top.
///
/// A child hears "added" and "removed" (both bubble); it and all inside it hear "addedToStage" and
/// "removedFromStage". An index beyond the children stands for the top.
class Sprite : public DisplayObject {
public:
    ~Sprite() override;
    void dispose() override;

    /// Takes the child from its former parent; one of its own moves to the top. A null child is ignored.
    template <std::derived_from<DisplayObject> T>
    Ref<T> addChild(Ref<T> child)
    {
        addChildAt(child, numChildren());
        return child;
    }
    void addChildAt(Ref<DisplayObject> child, int index);

    /// Does nothing for null or for another's child.
    void removeChild(const Ref<DisplayObject>& child, bool dispose = false);
    void removeChildAt(int index, bool dispose = false);
    void removeChildren(bool dispose = false);

    /// Copy the list before a loop that may add or remove children.
    const std::vector<Ref<DisplayObject>>& children() const { return _children; }
    int numChildren() const { return static_cast<int>(_children.size()); }
    /// Null where there is none.
    Ref<DisplayObject> getChildAt(int index) const;
    Ref<DisplayObject> getChildByName(std::string_view name) const;
    /// -1 for what is not a child.
    int getChildIndex(const DisplayObject& child) const;
    void setChildIndex(const DisplayObject& child, int index);
    void swapChildren(const DisplayObject& first, const DisplayObject& second);
    /// At any depth; a sprite contains itself.
    bool contains(const DisplayObject& object) const { return object.isWithin(*this); }
    bool contains(const Ref<DisplayObject>& object) const { return object && contains(*object); }

    /// Limits drawing, touches and bounds to a rectangle of the sprite's own coordinates. It stays upright on screen.
    const std::optional<Rect>& clipRect() const { return _clipRect; }
    void setClipRect(std::optional<Rect> rect);
    /// Makes the sprite itself the target of every touch on its children.
    void setTouchGroup(bool group) { _touchGroup = group; }

    Rect boundsUnder(const Matrix& transform) const override;
    DisplayObject* hitTest(Point local) override;

protected:
    void paint(Painter& painter) override;

    /// Sends an event to `top` and everything inside it, without bubbling.
    static void broadcast(DisplayObject& top, Event&& event);

private:
    std::vector<Ref<DisplayObject>> _children;
    std::optional<Rect> _clipRect;
    bool _touchGroup = false;
};

} // namespace lunaveil
