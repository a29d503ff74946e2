#pragma once

#include "core/ui/View.h"

namespace lunaveil {

class MapSaloon;

/// The country of the lobby: a ground of large pictures, and on it the saloons with their names.
class Map : public View {
public:
    static constexpr std::string_view MAP_LEFT_TO_RIGHT_ORIENATION = "leftToRight";
    static constexpr std::string_view MAP_TOP_TO_BOTTOM_ORIENATION = "topToBottom";
    static constexpr std::string_view MAP_BOTTOM_TO_TOP_ORIENATION = "bottomToTop";

    static inline std::string_view MAP_ORIENTATION = MAP_LEFT_TO_RIGHT_ORIENATION;
    static inline int MAP_SECTIONS = 1;

    Map();
    ~Map() override;
    void dispose() override;

    /// Marks the saloons that the player has reached.
    void update();
    /// The room that the stage leaves around its middle, in the map's units.
    struct Room {
        float above = 0;
        float below = 0;
    };

    /// Where a saloon's name stands; or as far from there as it takes for the building to reach no more than
    /// `room.above` over the point and the ribbon no more than `room.below` under it. Where both can't be, the
    /// ribbon is kept. The first saloon stands in for one that the map lacks.
    Point saloonPos(std::string_view environment, Room room) const;

    /// The ground's alone, however far the saloons reach beyond it.
    Rect boundsUnder(const Matrix& transform) const override { return _ground->boundsUnder(transform); }

private:
    void createGround();
    void createSaloons();

    Ref<Sprite> _ground;
    /// In the lobby's order; null for a saloon that the clip lacks.
    std::vector<std::unique_ptr<MapSaloon>> _mapSaloons;
};

} // namespace lunaveil
