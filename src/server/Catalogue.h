#pragma once

#include "multi/controller/server/GameConfig.h"
#include "multi/controller/server/LevelsModel.h"
#include "multi/model/vos/Config.h"
#include "multi/model/vos/ExperienceLevel.h"
#include "multi/model/vos/HelperVO.h"
#include "multi/model/vos/RoomVO.h"
#include "multi/model/vos/UserVO.h"
#include "platform/base/Files.h"

namespace lunaveil {

struct ServerConfig;

/// The content that the server plays and keeps its books by: the players' own game data, and what only it hands out.
struct Catalogue {
    /// Throws `files::FileError` for a file that is missing or broken.
    Catalogue(const files::Path& assetsFolder, const ServerConfig& serverConfig);

    /// Null for an unknown one.
    const RoomVO* room(std::string_view id) const;
    const HelperVO* helper(std::string_view name) const;

    /// The level for a game in `room` that players of at least `xpLevel` play; `used` spares them repeats.
    const Level* drawLevel(const RoomVO& room, int32_t xpLevel, std::vector<std::string>& used) const;

    /// As players download it.
    Bytes gameDataFile;
    Config config;
    GameConfig gameConfig;
    /// A streak's prize, and the cards in a row that earn it; none without a goal.
    int32_t streakAward = 0;
    int32_t streakGoal = 0;
    /// The most cards that one board holds.
    int32_t largestBoard = 0;
    ExperienceTable experience;
    std::vector<HelperVO> helpers;
    LevelsModel levels;

    std::vector<RoomVO> rooms;
    std::vector<UserVO> bots;
    Price startingPurse;
    Price dailyBonus;
    int32_t dailyBonusCooldown = 0;
    Value autoPop;

private:
    void readGameData(const files::Path& file);
    void readServerData(const files::Path& file);
    void setBotsModes(const std::map<std::string, int32_t>& modes);
};

} // namespace lunaveil
