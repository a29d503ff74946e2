#pragma once

#include "multi/controller/interfaces/IBotManager.h"
#include "multi/controller/interfaces/ILocalController.h"
#include "multi/events/ServerEvent.h"
#include "multi/model/vos/MatchVO.h"

namespace lunaveil {

class BotController;
class GameBoard;
class GameModel;
class GameServer;
class LocalSearch;
class LocalTourney;
struct Level;

/// Stands in for the game server when the player plays alone or against bots. It sends the same events, each
/// after a simulated network delay, and reports every match to the web API.
class LocalController final : public ILocalController, public IBotManager {
public:
    static inline Seconds SIMULATED_NETWORK_DELAY = 40ms;
    /// The two records of the game data's `BOTS`.
    static inline Value BOTS_CONFIG;
    static inline Value BOTS_SELECTION_CHANCES;

    explicit LocalController(const GameModel& gameModel);
    ~LocalController() override;

    MatchVO searchMatch(const RoomVO& room);
    /// No more bots join, and reports that are under way are dropped.
    void forgetSearch();
    bool hasSearch() const { return _search != nullptr; }

    /// Does nothing for a player who may not enter the room.
    void startGame(const MatchVO& match, bool isRematch = false);
    void readyForNextRound();
    void askRematch(const std::string& userId);
    void sendChat(std::string_view message, std::string_view senderId);
    /// While something holds the player, such as a tutorial, the bots wait. The first duel's bot waits for the
    /// player anyway.
    void holdBots(bool held);
    /// Stops the game, its bots and every timer, and drops the events that are under way.
    void leaveRoom();
    /// The end of a match that the web API knows of while its event is still under way.
    std::optional<ServerEvent> takeUndeliveredEnd() { return std::exchange(_undeliveredEnd, std::nullopt); }

    /// Null without a game.
    const GameBoard* boardOf(int seat) const;

    void setRoomVariable(std::string_view name, Value value) override;
    Value getRoomVariable(std::string_view name) const override { return _roomVariables[name]; }
    void serverCommand(std::span<const UserVO> players, std::string_view cmd, const Value& params) override;
    bool chargeHelper(std::string_view userId, std::string_view helperId, std::string_view, int32_t) override;
    void endBonusGame(double progress, std::string_view endingType) override;
    void endGame(const UserVO& winner, Value scores, Value progress, std::string_view endingType) override;
    void doneTimeout() override;
    void increaseDoneTime(Seconds time) override;

    void gameCommand(const UserVO& player, std::string_view cmd, const Value& params = {}) override;
    void resignGame(const UserVO& player, std::string_view reason) override;
    Value getBotConfig(std::string_view key) const override;
    void updateBotStats(BotStats stats) override;
    bool playing() const override;
    bool isFirstRun() const override;
    bool hostsGameBots() const override { return true; }
    void setBotStatistic(std::string_view key, bool value) override;
    void botUsedHelper(std::string_view helper) override;

private:
    friend class LocalTourney;

    std::string matchId(const RoomVO& room) const;
    void playGame(std::vector<UserVO> users, const Level& level, int stage, bool isRematch);
    const Level* pickLevel(const RoomVO& room) const;
    void endDuel(ServerEventFields result);

    void startBots(int stage);
    void killBots(bool botWon);
    BotController* botOf(std::string_view userId) const;
    Seconds botDelay(std::string_view key) const;

    void afterDelay(Callback callback);
    void send(ServerEvent event);
    void sendEnd(ServerEvent event);

    const GameModel& _gameModel;
    int _matchCounter = 0;
    std::unique_ptr<LocalSearch> _search;

    RoomVO _room;
    std::vector<UserVO> _users;
    Value _roomVariables;
    /// Those who have resigned in this match.
    std::vector<std::string> _abandons;
    std::optional<ServerEvent> _undeliveredEnd;
    std::unique_ptr<GameServer> _gameServer;
    std::unique_ptr<LocalTourney> _tourney;

    std::vector<std::unique_ptr<BotController>> _bots;
    bool _botsHeld = false;
    /// Only there do the bots play on while a hint holds the player: the hints lead the way and nothing is at stake.
    bool _guidedFirstDuel = false;
    /// Together they choose the bots' settings.
    std::string _botSection;
    int _stage = 0;

    /// A duel's bot leaves or asks for a rematch.
    Scope _botDecision;
    Scope _network;
};

} // namespace lunaveil
