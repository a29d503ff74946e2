#pragma once

#include "multi/controller/server/BotController.h"
#include "multi/controller/server/GameServer.h"

namespace lunaveil {

/// One whole game of the real rules between bots, on the current loop, which must have a virtual clock.
class SimulatedGame : private ILocalController {
public:
    struct Result {
        /// Empty for a game that did not end within an hour.
        std::string endingType;
        size_t winner = 0;
        Seconds length{};
        std::vector<PlayerTally> tallies;
        int refusals = 0;

        bool operator==(const Result&) const = default;
    };

    /// Seats one bot for each record of bot settings; a single one plays a bonus game.
    static Result play(const Level& level, const GameServer::Options& options, const std::vector<Value>& botSettings);

private:
    class Seat;

    SimulatedGame(const Level& level, const GameServer::Options& options, const std::vector<Value>& botSettings);
    ~SimulatedGame() override;

    void setRoomVariable(std::string_view name, Value value) override { _variables.set(name, std::move(value)); }
    Value getRoomVariable(std::string_view name) const override { return _variables[name]; }
    void serverCommand(std::span<const UserVO> players, std::string_view cmd, const Value& params) override;
    bool chargeHelper(std::string_view, std::string_view, std::string_view, int32_t) override { return true; }
    void endBonusGame(double, std::string_view endingType) override { finish(0, endingType); }
    void endGame(const UserVO& winner, Value, Value, std::string_view endingType) override;
    void doneTimeout() override { _server.doneTimeout(); }
    void increaseDoneTime(Seconds time) override { _server.increaseDoneTime(time); }

    size_t seatOf(const UserVO& user) const { return user.userId == _users[0].userId ? 0 : 1; }
    void finish(size_t winner, std::string_view endingType);

    Value _variables;
    GameServer _server;
    std::vector<UserVO> _users;
    std::vector<std::unique_ptr<Seat>> _seats;
    Micros _startTime;
    Result _result;
    Scope _network;
};

} // namespace lunaveil
