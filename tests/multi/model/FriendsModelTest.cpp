/*
 * Loads lists of game friends and of people to invite, and checks how they are merged, sorted and
 * ranked, and how presence events change them. The two lists affect each other: someone who
 * already plays is taken out of those to invite, whichever list is loaded last.
 */
#include "multi/model/FriendsModel.h"

#include "multi/model/UserModel.h"
#include "multi/support/ModelTest.h"

namespace lunaveil {
namespace {

using testing::ElementsAre;

std::vector<std::string> idsOf(const std::vector<FriendVO>& friends)
{
    std::vector<std::string> ids;
    std::ranges::transform(friends, std::back_inserter(ids), &FriendVO::userId);
    return ids;
}

struct FriendsModelTest : ModelTest {
    FriendsModel& friends = Context::friendsModel();
};

TEST_F(FriendsModelTest, EveryoneIsListedOnceAndByName)
{
    const Value invitable = R"([{"userId": "z", "username": "Zed"}, {"userId": "c", "username": "Cy"}, {}])"_json;
    friends.loadInvitableFriends(invitable);
    // Null and entries without an id are dropped. The second entry for a adds its points to the
    // first, so the coins stay 5 and 200 points give level 3. The player's own entry goes to
    // myself().
    friends.loadGameFriends(R"([{"userId": "a", "username": "ann", "coins": 5}, null, {"username": "Nobody"},
                                {"userId": "z", "username": "Zed"}, {"userId": "a", "xpPoints": 200},
                                {"userId": "me", "winnings": 8}])"_json);

    // Names compare with capitals first, so Zed comes before ann.
    EXPECT_THAT(idsOf(friends.gameFriends()), ElementsAre("z", "a"));
    EXPECT_THAT(idsOf(friends.allFriends()), ElementsAre("c", "z", "a"));
    EXPECT_EQ(friends.getFriendById("a")->coins, 5);
    EXPECT_EQ(friends.getFriendById("a")->xpLevel, 3);
    EXPECT_EQ(friends.getFriendById("z")->xpLevel, 1);
    EXPECT_EQ(friends.myself()->winnings, 8);

    friends.loadInvitableFriends(invitable);
    EXPECT_THAT(idsOf(friends.invitableFriends()), ElementsAre("c"));
}

TEST_F(FriendsModelTest, PresenceFollowsTheServerUntilTheNextLoad)
{
    const Value list = R"([{"userId": "a"}, {"userId": "b"}, {"userId": "c"}])"_json;
    friends.loadGameFriends(list);
    // x is no friend and is ignored, and the player's own status is not taken from the server.
    // With b busy, one friend counts as online.
    Context::dispatch(ServerEvent(
        ServerEvent::FRIENDS_STATUS_CHANGE,
        {.friendsStatuses = {
             {"a", "friendAvailable"}, {"b", "friendBusy"}, {"me", "friendBusy"}, {"x", "friendAvailable"}}}));
    EXPECT_EQ(friends.onlineFriendsNo(), 1u);
    EXPECT_EQ(friends.getFriendById("b")->status, "friendBusy");
    EXPECT_EQ(friends.myself()->status, "friendAvailable");

    // A load brings no presence, so the statuses heard before it are lost.
    friends.loadGameFriends(list);
    EXPECT_EQ(friends.getFriendById("a")->status, "friendOffline");
}

TEST_F(FriendsModelTest, TheBarHasThePlayerFirstThenTheRankingThenFriendsToInvite)
{
    friends.loadGameFriends(
        R"([{"userId": "a", "coins": 900, "winnings": 1}, {"userId": "b", "coins": 7, "winnings": 2}])"_json);
    Value invitable = R"([{"userId": "asked", "invitationSent": true}])"_json;
    for (int number = 0; number < 10; ++number)
        invitable.push(Value::object({{"userId", fmt::format("i{}", number)}}));
    friends.loadInvitableFriends(invitable);

    const auto byCoins = friends.getFriendsBarProvider("coins");
    // The player, two friends and nine of the ten who can still be invited.
    ASSERT_EQ(byCoins.size(), 12u);
    EXPECT_THAT(idsOf({byCoins.begin(), byCoins.begin() + 3}), ElementsAre("me", "a", "b"));
    // The player stands first but keeps the true rank, between 900 and 7 coins.
    EXPECT_EQ(byCoins[0].rank, 2);
    EXPECT_EQ(byCoins[2].rank, 3);
    EXPECT_THAT(idsOf(byCoins), testing::Not(testing::Contains("asked")));
    // With false the player is not moved to the front, so b leads with 2 wins.
    EXPECT_EQ(friends.getFriendsBarProvider("winnings", false).front().userId, "b");
}

} // namespace
} // namespace lunaveil
