#pragma once

#include "core/ui/ToolTip.h"
#include "platform/display/InputEvents.h"

#include <map>

namespace lunaveil {

/// Where and when a tooltip shows. What is left out takes the defaults of `ToolTip`.
struct ToolTipPlacement {
    /// The side of the pointer, as an alignment name with two rules.
    std::string align;
    std::optional<Point> offset;
    /// Also under a pressing finger, not just under a hovering pointer.
    bool allowClick = false;
    WeakRef<Sprite> parent;
};

/// The tooltips that are assigned to display objects: fades each in at the pointer and out again.
/// A tooltip is disposed along with its target.
class ToolTips {
public:
    /// Positions are worked out in the coordinates of `space`, which also takes tooltips without a parent.
    explicit ToolTips(Sprite& space) : _space(space) {}
    ~ToolTips();

    void assign(Ref<DisplayObject> tooltip, DisplayObject& target, ToolTipPlacement placement);
    Ref<DisplayObject> get(const DisplayObject& target) const;
    void clear(const DisplayObject& target);

private:
    class Assignment;

    Sprite& _space;
    std::map<const DisplayObject*, Ref<Assignment>> _assignments;
};

} // namespace lunaveil
