#pragma once

#include "multi/model/vos/Level.h"
#include "multi/model/vos/RoomVO.h"

#include <span>

namespace lunaveil {

/// Holds the level layouts and picks one for each game, without repeats until it is told to forget.
/// A level belongs to every environment whose name its id contains.
class LevelsModel {
public:
    static constexpr std::string_view SINGLE_AREA_MODE = "singleArea";
    static constexpr std::string_view UP_TO_AREA_MODE = "upToArea";
    static constexpr std::string_view MAX_AREA_MODE = "maxArea";

    /// The environments whose duel rooms admit that experience level, in the order of the rooms.
    static std::vector<std::string> environmentsOpenAt(std::span<const RoomVO> rooms, int32_t xpLevel);
    /// The environments whose levels a game in `room` is drawn from, under one of the modes above. `rooms` are the
    /// lobby's, in their order.
    static std::vector<std::string> environmentsFor(std::string_view mode, std::span<const RoomVO> rooms,
                                                    const RoomVO& room, int32_t xpLevel);

    /// Takes the game data's `LEVELS`; only the first call counts. A broken level is reported and left out.
    void loadLevels(const Value& data);
    void resetUsedLevels() { _usedLevels.clear(); }

    /// The preselected level if one is set, else one of the environments'. Null when there is no such level.
    const Level* getRandomLevel(std::span<const std::string> environments);
    /// The same draw for a host of many matches, each of which keeps its own list of used levels.
    const Level* drawLevel(std::span<const std::string> environments, std::vector<std::string>& usedLevels) const;
    const Level* getLevel(std::string_view id) const;
    /// Sorted.
    std::vector<std::string> getEnvironmentLevelNames(std::string_view environment) const;

    /// The level that is forced for the next game; empty for none.
    const std::string& preselectedLevel() const { return _preselectedLevel; }
    void setPreselectedLevel(std::string_view id) { _preselectedLevel = id; }
    /// Steps to the environment's next level, and from its last to no preselection.
    void cycleLevelPreselection(std::string_view environment);

private:
    bool _loaded = false;
    std::map<std::string, Level, std::less<>> _levels;
    std::vector<std::string> _usedLevels;
    std::string _preselectedLevel;
};

} // namespace lunaveil
