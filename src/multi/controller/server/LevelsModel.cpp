/*
 * Holds the levels by id and draws random ones for a room. `environmentsFor` picks the
 * environments that a mode allows, and the ids containing their names form the pool of a draw.
 * Drawn ids are remembered, so levels repeat only once a pool is used up. A preselected level
 * bypasses the draw.
 */
#include "multi/controller/server/LevelsModel.h"

#include "core/utils/ArrayUtil.h"
#include "platform/base/Diagnostics.h"

#include <algorithm>

namespace lunaveil {

std::vector<std::string> LevelsModel::environmentsOpenAt(std::span<const RoomVO> rooms, int32_t xpLevel)
{
    std::vector<std::string> open;
    for (const RoomVO& room : rooms)
        if (room.isDuel() && room.minLevel <= xpLevel)
            open.push_back(room.environment);
    return open;
}

std::vector<std::string> LevelsModel::environmentsFor(std::string_view mode, std::span<const RoomVO> rooms,
                                                      const RoomVO& room, int32_t xpLevel)
{
    if (mode == MAX_AREA_MODE)
        return environmentsOpenAt(rooms, xpLevel);
    std::vector<std::string> environments;
    // Takes the environments listed before the room's own, each once: for rooms A, A, B, C and a
    // room in B, the result is A, B.
    if (mode == UP_TO_AREA_MODE) {
        for (const RoomVO& earlier : rooms) {
            if (earlier.environment == room.environment)
                break;
            if (!ArrayUtil::arrayContainsValue(environments, earlier.environment))
                environments.push_back(earlier.environment);
        }
    }
    environments.push_back(room.environment);
    return environments;
}

void LevelsModel::loadLevels(const Value& data)
{
    // Data that isn't an object leaves `_loaded` unset, so a later call can still load.
    if (_loaded || !data.isObject())
        return;
    _loaded = true;
    for (const auto& [id, level] : data.members()) {
        try {
            // A malformed level is reported and left out, and the rest still load.
            _levels.emplace(id, Level::fromLayers(id, level));
        } catch (const std::invalid_argument& error) {
            problems::report(error.what());
        }
    }
    resetUsedLevels();
}

const Level* LevelsModel::getRandomLevel(std::span<const std::string> environments)
{
    return _preselectedLevel.empty() ? drawLevel(environments, _usedLevels) : getLevel(_preselectedLevel);
}

const Level* LevelsModel::drawLevel(std::span<const std::string> environments,
                                    std::vector<std::string>& usedLevels) const
{
    std::vector<std::string> candidates;
    for (const std::string& environment : environments)
        std::ranges::move(getEnvironmentLevelNames(environment), std::back_inserter(candidates));
    if (candidates.empty())
        return nullptr;

    std::string id;
    // Ends on an unused id or when the candidates run out; in that case the last one drawn is
    // taken, although it was used before.
    do
        id = *ArrayUtil::getRandomElement(candidates, true);
    while (!candidates.empty() && ArrayUtil::arrayContainsValue(usedLevels, id));
    usedLevels.push_back(id);
    return getLevel(id);
}

const Level* LevelsModel::getLevel(std::string_view id) const
{
    const auto found = _levels.find(id);
    return found == _levels.end() ? nullptr : &found->second;
}

std::vector<std::string> LevelsModel::getEnvironmentLevelNames(std::string_view environment) const
{
    std::vector<std::string> names;
    for (const auto& [id, level] : _levels) {
        if (id.find(environment) != std::string::npos)
            names.push_back(id);
    }
    return names;
}

void LevelsModel::cycleLevelPreselection(std::string_view environment)
{
    const std::vector<std::string> names = getEnvironmentLevelNames(environment);
    const auto current = std::ranges::find(names, _preselectedLevel);
    // Steps through the names and then back to no preselection: with levels a and b, the calls
    // give a, b, none, a. A preselection from another environment starts at the first name.
    const auto next = current == names.end() ? names.begin() : current + 1;
    _preselectedLevel = next == names.end() ? "" : *next;
}

} // namespace lunaveil
