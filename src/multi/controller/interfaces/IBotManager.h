#pragma once

#include "multi/model/vos/UserVO.h"

namespace lunaveil {

/// What a bot is doing, for the debug display.
struct BotStats {
    std::string botName;
    std::string mode;
    int32_t jokers = 0;
    int32_t extraCards = 0;
    /// In seconds.
    double avgMoveTime = 0;
    /// A move of the bot was refused.
    bool recovery = false;
    /// The section of the bot tuning in force; the host fills it in.
    std::string config;
};

/// What a `BotController` needs of the host that runs it: the local match host, or the table for its assistant
/// and its oracle. The host may dispose or destroy the bot inside `gameCommand` and `resignGame`.
class IBotManager {
public:
    virtual ~IBotManager() = default;

    virtual Value getRoomVariable(std::string_view name) const = 0;
    /// Every command is answered later through the bot's `serverCommand`.
    virtual void gameCommand(const UserVO& player, std::string_view cmd, const Value& params = {}) = 0;
    /// `reason` is "noCards" or "".
    virtual void resignGame(const UserVO& player, std::string_view reason) = 0;
    virtual Value getBotConfig(std::string_view key) const = 0;
    virtual void updateBotStats(BotStats stats) = 0;
    virtual bool playing() const = 0;

    /// On a first run a bot plays only while it trails.
    virtual bool isFirstRun() const = 0;
    /// True for a host of opponents. Those apply keys to their own boards and report the statistics below.
    virtual bool hostsGameBots() const { return false; }
    /// Sets one of the game's prepared statistics.
    virtual void setBotStatistic(std::string_view /*key*/, bool /*value*/) {}
    /// Records the helper statistic for a bot's purchase, at a price of 0.
    virtual void botUsedHelper(std::string_view /*helper*/) {}
};

} // namespace lunaveil
