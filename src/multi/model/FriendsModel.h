#pragma once

#include "multi/model/vos/FriendVO.h"
#include "platform/base/Scope.h"

namespace lunaveil {

class ServerEvent;

/// The player's friends: those who play, with their presence, and those who could be invited.
/// Pointers into the lists last until the next load.
class FriendsModel {
public:
    static constexpr std::string_view FRIEND_AVAILABLE_STATUS = "friendAvailable";
    static constexpr std::string_view FRIEND_BUSY_STATUS = "friendBusy";
    static constexpr std::string_view FRIEND_OFFLINE_STATUS = "friendOffline";

    static constexpr int32_t NO_SELECT_ALL = 0;
    static constexpr int32_t SELECT_ALL_UNCHECKED = 1;
    static constexpr int32_t SELECT_ALL_CHECKED = 2;
    static inline int32_t SELECT_ALL_FRIENDS_MODE = NO_SELECT_ALL;

    /// The room in the friends bar.
    static constexpr size_t MAX_BAR_ITEMS = 12;

    FriendsModel();

    void loadGameFriends(const Value& entries);
    void loadInvitableFriends(const Value& entries);
    void clearAllFriends();

    /// Ranks the game friends by "winnings" or "coins", with the player in front, and fills the rest
    /// of the bar with friends to invite.
    std::vector<FriendVO> getFriendsBarProvider(std::string_view sortKey, bool includeMyself = true);
    std::vector<FriendVO> getFriendsToInvite() const;

    /// A game friend, or the player's own record.
    FriendVO* getFriendById(std::string_view userId);
    FriendVO* getInvitableFriendById(std::string_view userId);
    bool isGameFriend(std::string_view userId) { return getFriendById(userId) != nullptr; }
    std::string getFriendPhoto(std::string_view userId);
    /// One of the friends whom the player has just overtaken by reaching `wins`.
    const FriendVO* getPassedFriend(int32_t wins) const;

    const std::vector<FriendVO>& gameFriends() const { return _gameFriends; }
    const std::vector<FriendVO>& invitableFriends() const { return _invitableFriends; }
    std::vector<FriendVO> allFriends() const;
    size_t gameFriendsCount() const { return _gameFriends.size(); }
    size_t onlineFriendsNo() const;
    const FriendVO* myself() const { return _myself ? &*_myself : nullptr; }
    /// The game friends' ids, for the game server's login.
    Value serverGameFriends() const;

    int32_t passedFriendsWinsThreshold();
    void setPassedFriendsWinsThreshold(int32_t wins);

private:
    void onStatusChange(const ServerEvent& event);
    void updateMyFigures();

    std::vector<FriendVO> _gameFriends;
    std::vector<FriendVO> _invitableFriends;
    std::optional<FriendVO> _myself;
    int32_t _passedFriendsWinsThreshold = 0;
    Scope _scope;
};

} // namespace lunaveil
