#pragma once

#include "core/vos/TextStyle.h"
#include "platform/display/ObjectArg.h"

namespace lunaveil {

/// Reads the layout tree by dotted keys ("LobbyScreen.fbButton.x") and applies its entries to display objects.
///
/// `ask` and `has` are for entries that may be absent. Every other operation reports a key that leads nowhere
/// as a problem, and goes on as if the entry were empty; hand it `ask(key)` to place by an optional entry.
class LayoutManager {
public:
    static inline Value LAYOUT_DATA;
    static inline std::string LAYOUT_SIZE_TAG = "LayoutSize";

    /// Null when the key leads nowhere. The walk ends at an empty component, so "" gives the whole tree.
    static Value ask(std::string_view id);
    /// The same for a value that has to be there.
    static Value require(std::string_view id);
    /// An entry of 0, false or "" counts as absent.
    static bool has(std::string_view id);

    /// A `source` is a key, which also becomes the target's name, or an entry itself. A null target is ignored.
    /// `apply` sets the position, the scale or size, the rotation and the opacity, as far as the entry has them.
    static void apply(ObjectArg target, const Value& source);
    static void position(ObjectArg target, const Value& source, Point offset = {});
    /// Slice images and objects without extent take the entry's size rather than its scale.
    static void scale(ObjectArg target, const Value& source, Point ignoredOffset = {});
    static void dimension(ObjectArg target, const Value& source, Point offset = {});

    /// All zero without an entry; a coordinate that the entry lacks is NaN.
    static Point askPoint(std::string_view id);
    static Rect askRectangle(std::string_view id);
    static TextStyle askStyle(std::string_view id, const Value& base = {});

    static Point getDefaultLayoutSize(bool isLandscape = true);
    static void roundParameters(ObjectArg target);
};

} // namespace lunaveil
