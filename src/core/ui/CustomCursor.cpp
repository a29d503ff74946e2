/*
 * Makes a picture follow the pointer while it hovers over a target sprite. Setting a cursor
 * creates a touch listener for that target, held both by a table keyed on the target's address and
 * by the target's scope. Replacing it, removing it or ending the target cancels the listener,
 * which cleans up after itself.
 */
#include "core/ui/CustomCursor.h"

#include "platform/display/Window.h"

#include <map>

namespace lunaveil {

namespace {

class TargetCursor;

/// Each cursor is registered on its target's scope, and leaves this table when the target goes.
std::map<const Sprite*, Ref<TargetCursor>>& registry()
{
    thread_local std::map<const Sprite*, Ref<TargetCursor>> cursors;
    return cursors;
}

class TargetCursor : public Registration {
public:
    TargetCursor(Sprite& target, Ref<DisplayObject> picture, Point offset, bool hidePointer)
        : _target(target), _picture(std::move(picture)), _offset(offset), _hidePointer(hidePointer)
    {
        // The picture lies under the pointer and would otherwise take the touches, ending the
        // hover that shows it.
        _picture->setTouchable(false);
        target.on<TouchEvent>(_scope, TouchEvent::TOUCH, [this](TouchEvent& event) {
            if (const Touch* touch = event.getTouch(_target); touch && touch->phase == TouchPhase::hover)
                show(*touch);
            else
                hide();
        });
    }

private:
    void show(const Touch& touch)
    {
        // Looked up at each touch, since the layer is held weakly; once it is gone, the picture
        // moves into the target and uses its local coordinates.
        const auto layer = CustomCursor::CURSORS_LAYER.lock();
        Sprite& parent = layer ? *layer : _target;
        if (_picture->parent() != &parent)
            parent.addChild(_picture);
        _picture->setPosition((layer ? touch.position : touch.locationIn(_target)) + _offset);
        showPointer(false);
    }

    void hide()
    {
        _picture->removeFromParent();
        showPointer(true);
    }

    void showPointer(bool visible) const
    {
        if (_hidePointer && Window::current())
            Window::current()->setCursorVisible(visible);
    }

    void onCancel() override
    {
        // Also brings back a pointer hidden by a hover still in progress. The table entry goes
        // last, as it may hold the last reference to this object.
        hide();
        _scope.clear();
        registry().erase(&_target);
    }

    Sprite& _target;
    Ref<DisplayObject> _picture;
    Point _offset;
    bool _hidePointer;
    Scope _scope;
};

} // namespace

void CustomCursor::setCustomCursor(Sprite& target, Ref<DisplayObject> cursor, Point offset, bool hidePointer)
{
    removeCustomCursor(target);
    if (cursor)
        target.scope().adopt(registry()[&target] = make<TargetCursor>(target, std::move(cursor), offset, hidePointer));
}

void CustomCursor::removeCustomCursor(const Sprite& target)
{
    // Cancelling erases the table entry, so a copy of the reference keeps the cursor alive through
    // the call.
    if (const auto found = registry().find(&target); found != registry().end())
        Ref<TargetCursor>(found->second)->cancel();
}

} // namespace lunaveil
