#pragma once

#include "core/ui/View.h"

namespace lunaveil {

class TouchEvent;

/// Drives one saloon's parts of the map's clip, and opens the room selector when they are tapped.
class MapSaloon {
public:
    struct Parts {
        Ref<Clip> saloon;
        Ref<Clip> name;
        Ref<DisplayObject> saloonDisabled;
        Ref<DisplayObject> nameDisabled;
    };

    /// The clip's ribbons are blank: the translated name is written over them, on top of `map`.
    MapSaloon(std::string environment, Parts parts, Sprite& map);

    bool active() const { return _active; }
    void setActive(bool active);
    /// Where the name stands now.
    Point pos() const;
    /// How high the building reaches on the map.
    float top() const;
    /// How low the ribbon reaches.
    float bottom() const;

private:
    void onTouch(const TouchEvent& event);
    void onTap() const;
    void setRolledIn(bool rolledIn);

    std::string _environment;
    Parts _parts;
    Ref<View> _caption;
    Ref<TextField> _txtName;
    Ref<TextField> _txtNameDisabled;
    Point _namePos;
    std::optional<Point> _pressedPos;
    bool _active = false;
    bool _rolledIn = false;
    Scope _scope;
};

} // namespace lunaveil
