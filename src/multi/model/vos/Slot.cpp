/*
 * Maps obstacles and their keys to the names used in plain values and back, and pairs an obstacle
 * with the key that acts on it. Both directions use the same two name tables.
 */
#include "multi/model/vos/Slot.h"

#include <algorithm>
#include <array>

namespace lunaveil {

namespace {

// The order must match the enum in Slot.h, since a name's index is the enum's value: "sand" at
// index 3 is Obstacle::sand.
constexpr std::array<std::string_view, 6> OBSTACLE_NAMES{"", "cobweb", "frozen", "sand", "locked", "waxed"};
constexpr std::array<std::string_view, 5> KEY_NAMES{"", "icepick", "tool", "key", "candle"};

template <class Enum>
Enum named(std::span<const std::string_view> names, const Value& name)
{
    const auto found = std::ranges::find(names, name.text());
    // An unknown name falls back to `none` instead of failing.
    return found == names.end() ? Enum::none : static_cast<Enum>(found - names.begin());
}

} // namespace

std::string_view nameOf(Obstacle obstacle)
{
    return OBSTACLE_NAMES[static_cast<size_t>(obstacle)];
}

std::string_view nameOf(ObstacleKey key)
{
    return KEY_NAMES[static_cast<size_t>(key)];
}

ObstacleKey keyFor(Obstacle obstacle)
{
    switch (obstacle) {
    case Obstacle::frozen:
        return ObstacleKey::icepick;
    case Obstacle::sand:
        return ObstacleKey::tool;
    case Obstacle::locked:
        return ObstacleKey::key;
    case Obstacle::waxed:
        return ObstacleKey::candle;
    default:
        return ObstacleKey::none;
    }
}

Value Plain<Obstacle>::write(Obstacle obstacle)
{
    // `none` is written as an empty value, not as an empty string.
    return obstacle == Obstacle::none ? Value() : nameOf(obstacle);
}

Obstacle Plain<Obstacle>::read(const Value& source)
{
    return named<Obstacle>(OBSTACLE_NAMES, source);
}

Value Plain<ObstacleKey>::write(ObstacleKey key)
{
    return key == ObstacleKey::none ? Value() : nameOf(key);
}

ObstacleKey Plain<ObstacleKey>::read(const Value& source)
{
    return named<ObstacleKey>(KEY_NAMES, source);
}

} // namespace lunaveil
