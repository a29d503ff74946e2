/*
 * Keeps two lists, the friends who play and those who can be invited, along with the player's own
 * record in `_myself`. Both loads drop a playing friend from the invitable side, so they may come
 * in either order. Each load sorts its list by name, which `allFriends` relies on, and then
 * announces the change. Server events update the friends' presence, and user events update the
 * player's own figures.
 */
#include "multi/model/FriendsModel.h"

#include "core/utils/ArrayUtil.h"
#include "multi/events/ServerEvent.h"
#include "multi/events/UserEvent.h"
#include "multi/model/PlayerRecord.h"
#include "multi/model/UserModel.h"

namespace lunaveil {

namespace {

constexpr std::string_view THRESHOLD_KEY = "passedFriendsWinsThreshold";

FriendVO* findById(std::vector<FriendVO>& friends, std::string_view userId)
{
    const auto found = std::ranges::find(friends, userId, &FriendVO::userId);
    return found == friends.end() ? nullptr : &*found;
}

void sortByName(std::vector<FriendVO>& friends)
{
    std::ranges::stable_sort(friends, {}, &FriendVO::username);
}

} // namespace

FriendsModel::FriendsModel()
{
    Context::dispatcher().on<ServerEvent>(_scope, ServerEvent::FRIENDS_STATUS_CHANGE,
                                          [this](const ServerEvent& event) { onStatusChange(event); });
    Context::dispatcher().on(_scope, UserEvent::USER_DATA_CHANGE, [this] { updateMyFigures(); });
}

void FriendsModel::loadGameFriends(const Value& entries)
{
    // Done before the entries are read, because `getFriendById` also finds `_myself`: an entry
    // with the player's own id then updates that record and isn't listed as a friend.
    if (const UserModel& user = Context::userModel(); user.hasUser()) {
        _myself.emplace(user.user().toObject());
        _myself->status = FRIEND_AVAILABLE_STATUS;
    }

    _gameFriends.clear();
    for (const Value& entry : entries.items()) {
        if (!entry["userId"])
            continue;
        const std::string userId = entry["userId"].toText();
        // An id that comes twice updates its first record and adds no second one.
        FriendVO* record = getFriendById(userId);
        if (record) {
            record->fromObject(entry);
        } else {
            record = &_gameFriends.emplace_back(entry);
            // The list was emptied above, so a reload also resets presence until the next status
            // event.
            record->status = FRIEND_OFFLINE_STATUS;
        }
        const int32_t points = entry["xpPoints"].toInt();
        record->xpLevel = points != 0 ? UserModel::calculateXPLevel(points) : 1;
        std::erase_if(_invitableFriends, [&](const FriendVO& invitable) { return invitable.userId == userId; });
    }
    sortByName(_gameFriends);
    Context::dispatch(UserEvent(UserEvent::FRIENDS_CHANGE));
}

void FriendsModel::loadInvitableFriends(const Value& entries)
{
    _invitableFriends.clear();
    // `isGameFriend` is also true for the player's own id, so the player is never offered as
    // someone to invite.
    for (const Value& entry : entries.items())
        if (entry["userId"] && !isGameFriend(entry["userId"].toText()))
            _invitableFriends.emplace_back(entry);
    sortByName(_invitableFriends);
    Context::dispatch(UserEvent(UserEvent::FRIENDS_CHANGE));
}

void FriendsModel::clearAllFriends()
{
    // The player's own record and the stored threshold stay, and no change is announced.
    _gameFriends.clear();
    _invitableFriends.clear();
}

std::vector<FriendVO> FriendsModel::getFriendsBarProvider(std::string_view sortKey, bool includeMyself)
{
    // Pointers, so that the ranks below are written into the stored records and not only into the
    // copies that are returned.
    std::vector<FriendVO*> ranking;
    for (FriendVO& record : _gameFriends)
        ranking.push_back(&record);
    FriendVO* const myself = includeMyself && _myself ? &*_myself : nullptr;
    if (myself)
        ranking.push_back(myself);

    // Any key other than "coins" ranks by winnings.
    std::ranges::stable_sort(ranking, std::greater(), sortKey == "coins" ? &FriendVO::coins : &FriendVO::winnings);
    for (int32_t rank = 0; FriendVO * record : ranking)
        record->rank = ++rank;
    // Moves the player to the front after the ranks are given. With 20 winnings between friends
    // with 30 and 10, the player comes first but keeps rank 2, followed by ranks 1 and 3.
    std::ranges::stable_partition(ranking, [&](const FriendVO* record) { return record == myself; });

    std::vector<FriendVO> items;
    for (const FriendVO* record : ranking)
        items.push_back(*record);
    std::ranges::move(ArrayUtil::shuffle(getFriendsToInvite()), std::back_inserter(items));
    // With eight friends and the player, three places are left for invitations. With more than
    // twelve ranked records, the lowest ranks fall off. The minimum keeps a short list from being
    // padded with blank records.
    items.resize(std::min(items.size(), MAX_BAR_ITEMS));
    return items;
}

std::vector<FriendVO> FriendsModel::getFriendsToInvite() const
{
    std::vector<FriendVO> friends = _invitableFriends;
    std::erase_if(friends, [](const FriendVO& record) { return record.invitationSent; });
    return friends;
}

FriendVO* FriendsModel::getFriendById(std::string_view userId)
{
    if (FriendVO* record = findById(_gameFriends, userId))
        return record;
    return _myself && _myself->userId == userId ? &*_myself : nullptr;
}

FriendVO* FriendsModel::getInvitableFriendById(std::string_view userId)
{
    return findById(_invitableFriends, userId);
}

std::string FriendsModel::getFriendPhoto(std::string_view userId)
{
    const FriendVO* record = getFriendById(userId);
    return record ? record->photoPath : "";
}

const FriendVO* FriendsModel::getPassedFriend(int32_t wins) const
{
    std::vector<const FriendVO*> passed;
    // A friend with 9 winnings is passed on reaching 10, but not again at 11. The sum is made in
    // 64 bits, so it can't overflow at the largest count.
    for (const FriendVO& record : _gameFriends)
        if (int64_t{record.winnings} + 1 == wins)
            passed.push_back(&record);
    return ArrayUtil::getRandomElement(passed).value_or(nullptr);
}

std::vector<FriendVO> FriendsModel::allFriends() const
{
    std::vector<FriendVO> all;
    // Merging needs both lists in name order, so any new way of filling them has to sort as the
    // loads do.
    std::ranges::merge(_gameFriends, _invitableFriends, std::back_inserter(all), {}, &FriendVO::username,
                       &FriendVO::username);
    return all;
}

size_t FriendsModel::onlineFriendsNo() const
{
    // Busy friends are not counted.
    return static_cast<size_t>(std::ranges::count(_gameFriends, FRIEND_AVAILABLE_STATUS, &FriendVO::status));
}

Value FriendsModel::serverGameFriends() const
{
    Value ids = Value::list();
    for (const FriendVO& record : _gameFriends)
        ids.push(record.userId);
    return ids;
}

int32_t FriendsModel::passedFriendsWinsThreshold()
{
    // Zero stands for "not read yet", so a stored zero is simply read again on the next call.
    if (_passedFriendsWinsThreshold == 0)
        _passedFriendsWinsThreshold = Context::storageManager().userData()[THRESHOLD_KEY].toInt();
    return _passedFriendsWinsThreshold;
}

void FriendsModel::setPassedFriendsWinsThreshold(int32_t wins)
{
    _passedFriendsWinsThreshold = wins;
    storeForPlayer(THRESHOLD_KEY, wins);
}

void FriendsModel::onStatusChange(const ServerEvent& event)
{
    // Only game friends are looked up, so the player's own status stays as the load set it, and
    // unknown ids are passed over.
    for (const auto& [userId, status] : event.friendsStatuses)
        if (FriendVO* record = findById(_gameFriends, userId))
            record->status = status;
}

void FriendsModel::updateMyFigures()
{
    // The user's data may change before the first load has made this record. Afterwards the two
    // figures that the bar ranks by are kept up to date here.
    if (!_myself)
        return;
    const UserVO& user = Context::userModel().user();
    _myself->coins = user.coins;
    _myself->winnings = user.winnings;
}

} // namespace lunaveil
