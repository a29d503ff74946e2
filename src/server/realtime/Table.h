#pragma once

#include "multi/controller/server/GameServer.h"
#include "server/realtime/Venue.h"

#include <set>

namespace lunaveil {

/// A game room for two: it hosts their games, keeps and publishes the room variables, charges for helpers and
/// carries the chat.
/// `plain` with each account that it seats (in `users` and as `winner`, at any depth) cut to what others are shown.
Value shownToOthers(Value plain);

class Table : ILocalController {
public:
    struct Seat {
        UserVO user;
        /// Null for one who has left, or never came.
        Player* player = nullptr;
    };

    struct Outcome {
        std::string winner;
        /// Both by user id.
        Value scores;
        Value progress;
        std::string endingType;

        /// What both end responses carry.
        Value toObject() const;
    };

    /// `onGameEnd` may not destroy the table.
    Table(Venue& venue, const RoomVO& room, std::array<Seat, 2> seats, std::function<void(const Outcome&)> onGameEnd);

    const std::array<Seat, 2>& seats() const { return _seats; }
    bool isPlaying() const { return _variables["status"].text() == "playing"; }

    /// Takes the bets and deals, inside the caller's transaction. A seat without a player soon resigns.
    void startGame(std::vector<std::string>& usedLevels, int round, bool isRematch);
    void gameCommand(const Player& player, std::string_view command, const Value& params);
    void resign(const Player& player, bool outOfCards);
    /// Resigns a game that is running.
    void leave(Player& player);

    void chat(const Player& sender, std::string_view recipient, std::string_view text) const;
    /// A tutorial that teaches a helper makes it free, if using it is the next thing that the player does.
    void onTutorialShown(const Player& player, std::string_view tutorialId);

    const Value& variable(std::string_view name) const { return _variables[name]; }
    void publishVariable(std::string_view name, Value value);

private:
    /// What one seat has of helpers in the running game.
    struct Allowance {
        std::set<std::string_view> freeUses;
        std::string_view taught;
        /// When each helper was last paid for.
        TextMap<Micros> payments;
        bool boughtExtraCards = false;
    };

    void setRoomVariable(std::string_view name, Value value) override;
    Value getRoomVariable(std::string_view name) const override { return _variables[name]; }
    void serverCommand(std::span<const UserVO> players, std::string_view cmd, const Value& params) override;
    bool chargeHelper(std::string_view userId, std::string_view helperId, std::string_view, int32_t) override;
    void endGame(const UserVO& winner, Value scores, Value progress, std::string_view endingType) override;
    void doneTimeout() override { _game->doneTimeout(); }
    // Bonus games and extra time exist only on the device.
    void endBonusGame(double, std::string_view) override {}
    void increaseDoneTime(Seconds) override {}

    void refuseAfterDone(size_t seat, std::string_view command, const Value& params);
    size_t seatOf(std::string_view userId) const { return _seats[0].user.userId == userId ? 0 : 1; }
    Value presentUsers() const;
    void broadcast(const Value& message, void (Session::*send)(std::string) = &Session::sendJson) const;
    void publishChanges();

    Venue& _venue;
    const RoomVO& _room;
    std::array<Seat, 2> _seats;
    std::array<Allowance, 2> _allowances;
    std::function<void(const Outcome&)> _onGameEnd;
    Value _variables = Value::object();
    Value _changes;
    std::optional<GameServer> _game;
    Scope _scope;
};

} // namespace lunaveil
