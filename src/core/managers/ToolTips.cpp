#include "core/managers/ToolTips.h"

#include "platform/display/Stage.h"
#include "platform/tween/Tween.h"

namespace lunaveil {

namespace {

/// On one axis, by the name of its rule.
float besidePointer(std::string_view rule, std::array<std::string_view, 3> names, float pointer, float size,
                    float offset)
{
    pointer = std::trunc(pointer);
    offset = std::trunc(offset);
    if (rule == names[0])
        return pointer - size - offset;
    if (rule == names[1])
        return pointer - size / 2;
    return rule == names[2] ? pointer + offset : 0;
}

} // namespace

/// One target's tooltip. It is registered on the target's scope, and so is cancelled when the target goes.
class ToolTips::Assignment : public Registration {
public:
    Assignment(ToolTips& owner, Ref<DisplayObject> tooltip, DisplayObject& target, ToolTipPlacement placement)
        : tooltip(std::move(tooltip)), _owner(owner), _target(target), _placement(std::move(placement))
    {
        target.on<TouchEvent>(_listeners, TouchEvent::TOUCH, [this](TouchEvent& event) { onTouch(event); });
        target.on(_listeners, Event::REMOVED_FROM_STAGE, [this] { fadeOut(); });
    }

    const Ref<DisplayObject> tooltip;

private:
    void onCancel() override
    {
        _listeners.clear();
        tooltip->dispose();
        _owner._assignments.erase(&_target);
    }

    void onTouch(const TouchEvent& event)
    {
        const Touch* touch = event.getTouch(_target);
        const bool wanted = touch && (_placement.allowClick || touch->phase == TouchPhase::hover) &&
                            _target.hitTest(touch->locationIn(_target));
        if (!wanted)
            return fadeOut();
        if (!tooltip->parent())
            fadeIn();
        moveTo(touch->position);
    }

    void fadeIn()
    {
        const auto parent = _placement.parent.lock();
        (parent ? *parent : _owner._space).addChild(tooltip);
        tooltip->setAlpha(1);
        Tween::from(tooltip->scope(), tooltip, ToolTip::TOOLTIP_FADE_TIME)
            .alpha(0)
            .delay(ToolTip::TOOLTIP_DELAY)
            .ease(ToolTip::TOOLTIP_FADE_EASING);
        if (auto* plain = dynamic_cast<ToolTip*>(tooltip.get()); plain && plain->text().isFunction())
            plain->update();
    }

    void fadeOut()
    {
        if (!tooltip->parent())
            return;
        Tween::killTweensOf(tooltip);
        Tween::to(tooltip->scope(), tooltip, ToolTip::TOOLTIP_FADE_TIME)
            .alpha(0)
            .ease(ToolTip::TOOLTIP_FADE_EASING)
            .then([shown = tooltip.get()] { shown->removeFromParent(); });
    }

    void moveTo(Point pointer)
    {
        using A = AlignUtil;
        const std::string_view align = _placement.align;
        const size_t dash = align.find('-');
        const std::string_view horizontal = align.substr(0, dash);
        const std::string_view vertical = dash == align.npos ? "" : align.substr(dash + 1);
        const Size size = tooltip->bounds().size();
        const Point offset = *_placement.offset;

        const Point wish = _owner._space.globalToLocal({
            besidePointer(horizontal, {A::ALIGN_LEFT, A::ALIGN_CENTER, A::ALIGN_RIGHT}, pointer.x, size.width,
                          offset.x),
            besidePointer(vertical, {A::ALIGN_TOP, A::ALIGN_MIDDLE, A::ALIGN_BOTTOM}, pointer.y, size.height, offset.y),
        });
        const Size stage = _target.stage() ? _target.stage()->stageSize() : A::stageRect().size();
        tooltip->setPosition(std::max(std::min(wish.x, stage.width - size.width), 0.f),
                             std::max(std::min(wish.y, stage.height - size.height), 0.f));
    }

    ToolTips& _owner;
    DisplayObject& _target;
    ToolTipPlacement _placement;
    Scope _listeners;
};

ToolTips::~ToolTips()
{
    while (!_assignments.empty())
        clear(*_assignments.begin()->first);
}

void ToolTips::assign(Ref<DisplayObject> tooltip, DisplayObject& target, ToolTipPlacement placement)
{
    if (placement.align.empty())
        placement.align = ToolTip::DEFAULT_ALIGN;
    if (!placement.offset)
        placement.offset = ToolTip::DEFAULT_OFFSET;
    if (placement.parent.expired())
        placement.parent = ToolTip::DEFAULT_PARENT;

    clear(target);
    tooltip->setTouchable(false);
    tooltip->removeFromParent();
    const auto assignment = make<Assignment>(*this, std::move(tooltip), target, std::move(placement));
    _assignments[&target] = assignment;
    target.scope().adopt(assignment);
}

Ref<DisplayObject> ToolTips::get(const DisplayObject& target) const
{
    const auto found = _assignments.find(&target);
    return found == _assignments.end() ? nullptr : found->second->tooltip;
}

void ToolTips::clear(const DisplayObject& target)
{
    if (const auto found = _assignments.find(&target); found != _assignments.end())
        Ref<Assignment>(found->second)->cancel();
}

} // namespace lunaveil
