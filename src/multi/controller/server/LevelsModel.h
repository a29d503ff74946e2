#pragma once

#include "multi/model/vos/Level.h"

#include <span>

namespace lunaveil {

/// Holds the level layouts and picks one for each game, without repeats until it is told to forget.
/// A level belongs to every environment whose name its id contains.
class LevelsModel {
public:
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
