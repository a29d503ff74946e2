/*
 * The root of the display tree, which turns raw input into events. Each pointer holds weak
 * references to the object under it and all its parents; they are chosen while it is not pressed
 * and then kept until release, so a drag stays with the object it began on. State is settled
 * before listeners run, as they may feed more input or change the tree. Keys and text go by the
 * focus instead, and `prepareFrame` readies the changed parts of the tree.
 */
#include "platform/display/Stage.h"

#include "platform/display/render/FilterStack.h"

namespace lunaveil {

namespace {

// Where cancelled touches are sent before they end, so that the release does not fall on the
// object.
constexpr Point FAR_OUTSIDE{-10000, -10000};

} // namespace

Stage::Stage(float width, float height) : _size{width, height} {}

void Stage::dispose()
{
    _pointers.clear();
    Sprite::dispose();
}

void Stage::setStageSize(Size size)
{
    if (std::exchange(_size, size) == size)
        return;
    invalidate();
    dispatchEventWith(Event::RESIZE);
}

void Stage::setColor(Color color)
{
    change(_color, color);
}

void Stage::touch(int id, TouchPhase phase, Point position)
{
    const auto known = _pointers.find(id);
    // A hovering mouse is known but not pressed.
    const bool pressed = known != _pointers.end() && known->second.phase != TouchPhase::hover;
    if (phase == TouchPhase::hover || phase == TouchPhase::began) {
        // An id that begins again while still down ends its old touch first, so that its target is
        // not left waiting for the end. This also leaves the pointer unpressed, as `aim` requires.
        if (pressed)
            touch(id, TouchPhase::ended, FAR_OUTSIDE);
        aim(id, position);
    } else if (!pressed) {
        // Moves and ends without a press are dropped, for instance those that follow
        // `cancelTouches`.
        return;
    }

    // Looked up anew, because listeners called by the steps above may have erased the pointer.
    const auto found = _pointers.find(id);
    if (found == _pointers.end())
        return;
    Pointer& pointer = found->second;
    pointer.phase = phase;
    pointer.previousPosition = std::exchange(pointer.position, position);
    // Target and event are taken while the pointer still has the reported phase; below it may be
    // erased or reset.
    const Ref<DisplayObject> target = targetOf(pointer);
    TouchEvent event(currentTouches());

    // Listeners may feed more input, so the pointer is brought to rest before they run.
    if (phase == TouchPhase::ended && id != Touch::MOUSE)
        _pointers.erase(found);
    else if (phase == TouchPhase::ended)
        pointer.phase = TouchPhase::hover;
    else if (phase != TouchPhase::hover)
        pointer.phase = TouchPhase::stationary;
    target->dispatchEvent(event);
}

/// Points an unpressed pointer at what lies under `position`, and tells its former target that it has left.
void Stage::aim(int id, Point position)
{
    const auto [entry, isNew] = _pointers.try_emplace(id, Pointer{.position = position});
    Pointer& pointer = entry->second;
    const Ref<DisplayObject> former = isNew ? nullptr : targetOf(pointer);

    pointer.targets.clear();
    // The parents are kept too, so that if the object leaves the stage during a touch, the nearest
    // one still there takes over.
    for (DisplayObject* object = hitTest(position); object; object = object->parent())
        pointer.targets.push_back(refTo(object));
    if (former && former != targetOf(pointer))
        former->dispatchEvent(TouchEvent(currentTouches()));
}

// The innermost recorded object that still exists on this stage, or else the stage itself. Never
// null.
Ref<DisplayObject> Stage::targetOf(const Pointer& pointer)
{
    for (const WeakRef<DisplayObject>& candidate : pointer.targets)
        if (auto target = candidate.lock(); target && target->isWithin(*this))
            return target;
    return refTo(this);
}

std::vector<Touch> Stage::currentTouches()
{
    std::vector<Touch> touches;
    for (const auto& [id, pointer] : _pointers) {
        // The hovering mouse comes last, or it would hide a finger from whoever asks for the first touch.
        const bool afterHover = !touches.empty() && touches.back().phase == TouchPhase::hover;
        // With the hovering mouse alone in the list, a finger goes in at index 0, before it.
        touches.insert(touches.end() - afterHover,
                       {id, pointer.phase, pointer.position, pointer.previousPosition, targetOf(pointer)});
    }
    return touches;
}

void Stage::cancelTouches()
{
    // `currentTouches` returns a copy, which is needed because `touch` changes the pointers. For a
    // hovering mouse both calls do nothing; a pressed one is left hovering by them, and
    // `mouseLeft` then removes it.
    for (const Touch& current : currentTouches()) {
        touch(current.id, TouchPhase::moved, FAR_OUTSIDE);
        touch(current.id, TouchPhase::ended, FAR_OUTSIDE);
    }
    mouseLeft();
}

void Stage::takeTouch(int id, const DisplayObject& taker)
{
    const auto found = _pointers.find(id);
    if (found == _pointers.end())
        return;
    const Ref<DisplayObject> former = targetOf(found->second);
    std::vector<Ref<DisplayObject>> losers;
    // Drops what lies inside the taker, which makes the taker the target if it was among the
    // parents. With label, button, list and stage recorded and the list as taker, label and button
    // lose the touch.
    std::erase_if(found->second.targets, [&](const WeakRef<DisplayObject>& candidate) {
        const auto target = candidate.lock();
        const bool loses = target && target.get() != &taker && target->isWithin(taker);
        if (loses)
            losers.push_back(target);
        return loses;
    });

    // All losers see the touch move far away before any sees it end, just as in `cancelTouches`.
    for (const TouchPhase phase : {TouchPhase::moved, TouchPhase::ended})
        for (const auto& loser : losers)
            loser->dispatchEvent(TouchEvent({{id, phase, FAR_OUTSIDE, FAR_OUTSIDE, former}}, false));
}

void Stage::mouseLeft()
{
    const auto mouse = _pointers.find(Touch::MOUSE);
    // A pressed mouse keeps its pointer, so a drag can go on beyond the edge.
    if (mouse == _pointers.end() || mouse->second.phase != TouchPhase::hover)
        return;
    const Ref<DisplayObject> former = targetOf(mouse->second);
    _pointers.erase(mouse);
    former->dispatchEvent(TouchEvent(currentTouches()));
}

void Stage::wheel(Point position, float delta)
{
    // `hitTest` falls back to the stage, so there is always a receiver.
    hitTest(position)->dispatchEvent(WheelEvent(position, delta));
}

void Stage::keyDown(const KeyStroke& stroke)
{
    sendKey(KeyboardEvent::KEY_DOWN, stroke);
}

void Stage::keyUp(const KeyStroke& stroke)
{
    sendKey(KeyboardEvent::KEY_UP, stroke);
}

void Stage::sendKey(std::string_view type, const KeyStroke& stroke)
{
    // A focused object gets the key instead of the broadcast to every listener on the stage.
    if (const Ref<DisplayObject> focused = focus())
        focused->dispatchEvent(KeyboardEvent(type, stroke, true));
    else
        broadcast(*this, KeyboardEvent(type, stroke));
}

void Stage::typeText(std::string text)
{
    if (const Ref<DisplayObject> focused = focus())
        focused->dispatchEvent(TextEvent(std::move(text)));
}

// The reference is weak and outlasts a removal, so an object that is gone or off this stage counts
// as no focus.
Ref<DisplayObject> Stage::focus() const
{
    Ref<DisplayObject> focused = _focus.lock();
    return focused && focused->isWithin(*this) ? focused : nullptr;
}

void Stage::setFocus(const Ref<DisplayObject>& object)
{
    // Stored before either event, so that listeners asking for the focus see the new one.
    const Ref<DisplayObject> former = std::exchange(_focus, object).lock();
    if (former == object)
        return;
    if (former)
        former->dispatchEventWith(FOCUS_OUT);
    if (object)
        object->dispatchEventWith(FOCUS_IN);
}

bool Stage::wantsHandCursor() const
{
    const auto mouse = _pointers.find(Touch::MOUSE);
    return mouse != _pointers.end() && std::ranges::any_of(mouse->second.targets, [this](const auto& candidate) {
               const Ref<DisplayObject> target = candidate.lock();
               return target && target->useHandCursor() && target->isWithin(*this);
           });
}

bool Stage::prepareFrame()
{
    if (!_changed)
        return false;
    prepareTree(*this);
    return true;
}

void Stage::prepareTree(DisplayObject& object)
{
    object.prepare();
    // Cleared after `prepare`, which also drops a mark that the object set on itself there.
    object._changed = false;
    if (object._filters)
        object._filters->discardMasks();

    const auto* sprite = dynamic_cast<const Sprite*>(&object);
    // Counts by index and asks for the size each time, as preparing a child may change the list;
    // the copied reference keeps the child alive meanwhile. Hidden children are skipped and keep
    // their mark until they show.
    for (int i = 0; sprite && i < sprite->numChildren(); ++i)
        if (const Ref<DisplayObject>& child = sprite->children()[i]; child->_changed && child->hasVisibleArea())
            prepareTree(*Ref<DisplayObject>(child));
}

DisplayObject* Stage::hitTest(Point local)
{
    // Outside its area, or when hidden or untouchable, the stage looks at no child and is itself
    // the target.
    DisplayObject* target =
        Rect::of(_size).contains(local) && visible() && touchable() ? Sprite::hitTest(local) : nullptr;
    return target ? target : this;
}

} // namespace lunaveil
