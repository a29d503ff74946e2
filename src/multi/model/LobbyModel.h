#pragma once

#include "multi/model/SecondsTicker.h"
#include "multi/model/vos/FriendVO.h"
#include "multi/model/vos/RoomVO.h"
#include "multi/model/vos/UserVO.h"

#include <array>

namespace lunaveil {

/// The saloons (environments) and their rooms, the bots' accounts, and the cooldowns of the three modes.
/// A pointer to a room lasts until the next load, so copy a room that you keep.
class LobbyModel {
public:
    static constexpr std::string_view BONUS_TYPE = RoomVO::BONUS_TYPE;
    static constexpr std::string_view DUEL_TYPE = RoomVO::DUEL_TYPE;
    static constexpr std::string_view TOURNEY_4_TYPE = RoomVO::TOURNEY_4_TYPE;
    static constexpr std::string_view TOURNEY_8_TYPE = RoomVO::TOURNEY_8_TYPE;

    static constexpr int32_t BOTS_MODE_NONE = RoomVO::BOTS_MODE_NONE;
    static constexpr int32_t BOTS_MODE_WHEN_NEEDED = RoomVO::BOTS_MODE_WHEN_NEEDED;
    static constexpr int32_t BOTS_MODE_ALWAYS = RoomVO::BOTS_MODE_ALWAYS;

    static constexpr int COOLDOWNS_CLEAR_NOTIFICATION = 222;

    static inline std::string COOLDOWN_CURRENCY = "cash";
    static inline std::string REMATCH_CURRENCY = "cash";
    static inline bool ENABLE_LOCAL_NOTIFICATIONS = false;

    /// The friend whom the player challenges, or who challenges the player.
    std::optional<FriendVO> challengedFriend;

    LobbyModel();

    void loadLobbyData(const Value& lobby);
    /// Of the same record, only the cooldowns.
    void loadCooldowns(const Value& lobby);

    void setCooldown(std::string_view roomType, bool isWinner, bool isGameStart);
    /// Free for a winner. False when the mode's cooldown can't be skipped or the player can't pay.
    bool skipCooldown(std::string_view roomType, bool isWinner = false);
    /// Seconds left.
    int32_t getCoolDownTime(std::string_view roomType) const;
    int32_t getCoolDownUnlockCost(std::string_view roomType) const;
    int32_t bonusTime() const { return getCoolDownTime(BONUS_TYPE); }
    int32_t duelTime() const { return getCoolDownTime(DUEL_TYPE); }
    int32_t tourneyTime() const { return getCoolDownTime(TOURNEY_4_TYPE); }

    const std::vector<RoomVO>& rooms() const { return _rooms; }
    /// In the order of the map.
    const std::vector<std::string>& environments() const { return _environments; }
    const RoomVO* getRoom(std::string_view environment, std::string_view roomType) const;
    const RoomVO* getRoomById(std::string_view id) const;
    std::vector<std::string> getEnvironmentsByXP(int32_t xpLevel) const;
    bool isEnvironmentUnlocked(std::string_view environment) const;
    /// The first environment while no room is open.
    std::string highestUnlockedEnvironment() const;
    /// The highest duel room that both have opened and can pay for, else the lowest.
    const RoomVO* getChallengeRoom(const UserVO& user, const FriendVO& friend_) const;
    /// The level that teaches something the player has not seen yet, or "".
    std::string getPreselectedLevel(std::string_view environment, bool firstRun) const;
    /// Different accounts drawn at random; fewer than `count` when there are not so many.
    std::vector<UserVO> getBots(size_t count) const;
    /// Whether `getBots` gives as many as that, without drawing any.
    bool hasBots(size_t count) const;

    static int getRoomTypeCode(const RoomVO* room);
    /// The position on the map, from 1; 0 for an unknown environment.
    size_t getSaloonNumber(std::string_view environment) const;
    std::string getSaloonCode(std::string_view environment) const;

private:
    void onTick(int32_t elapsed);
    void onCooldownsChange() const;
    void updateNotification() const;
    void store() const;

    std::vector<RoomVO> _rooms;
    std::vector<std::string> _environments;
    std::vector<UserVO> _bots;
    /// Bonus, duel, tourney.
    std::array<int32_t, 3> _cooldowns{};
    uint32_t _ticks = 0;
    SecondsTicker _ticker;
};

} // namespace lunaveil
