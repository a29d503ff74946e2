/*
 * Checks the lobby model's cooldowns, paid skips, planned notification, challenge rooms, saloons
 * and bots. The tests drive the model that Context owns and change its sibling models for user,
 * friends and tutorials where a lobby answer depends on them. Time passes only through wait, and
 * results are read from the live model, from stored() and from the calls newCalls() lists.
 * Cooldowns and cash carry over from one step to the next, so the order of the lines within a test
 * matters.
 */
#include "multi/model/LobbyModel.h"

#include "multi/controller/SetupMap.h"
#include "multi/controller/StatsController.h"
#include "multi/model/FriendsModel.h"
#include "multi/model/TutorialsModel.h"
#include "multi/model/UserModel.h"
#include "multi/support/ModelTest.h"

namespace lunaveil {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

struct LobbyModelTest : ModelTest {
    LobbyModel& lobby = Context::lobbyModel();
};

TEST_F(LobbyModelTest, CooldownsRunDownToZeroAndAreStoredEveryFifthTick)
{
    configure("BONUS_COOLDOWN", 7);
    lobby.setCooldown("bonus", true, false);
    game.watch("updateLobbyTimers");

    wait(4s);
    EXPECT_EQ(lobby.bonusTime(), 3);
    // After four ticks the live value is 7 - 4 = 3, while storage still holds the 7 from
    // setCooldown. The fifth tick writes 7 - 5 = 2.
    EXPECT_EQ(stored()["lobby"]["bonusTime"], 7);
    wait(1s);
    EXPECT_EQ(stored()["lobby"]["bonusTime"], 2);
    wait(10s);
    EXPECT_EQ(lobby.bonusTime(), 0);
    // Fifteen seconds have passed, but the timers announce only the seven ticks that changed
    // something. Nothing more is sent once the value is zero.
    EXPECT_EQ(game.heard.size(), 7u);
}

TEST_F(LobbyModelTest, ASkipIsPaidInFullOrNotAtAll)
{
    for (const char* type : {"bonus", "duel", "tourney4"})
        lobby.setCooldown(type, false, true);
    EXPECT_EQ(lobby.duelTime(), 391);

    EXPECT_FALSE(lobby.skipCooldown("bonus")) << "It has no price";
    EXPECT_FALSE(lobby.skipCooldown("poker", true));
    // The cooldown was set as tourney4 and is skipped as tourney8, because both share one tourney
    // timer. This payment takes the cash to 0, so the duel skip after it must be refused and leave
    // 391 untouched.
    EXPECT_TRUE(lobby.skipCooldown("tourney8"));
    EXPECT_FALSE(lobby.skipCooldown("duel")) << "The cash is gone";
    EXPECT_EQ(Context::userModel().cash(), 0);
    EXPECT_EQ(Context::statsController().getStatsData("ticket_paid"), true);
    EXPECT_EQ(lobby.tourneyTime(), 0);
    EXPECT_EQ(lobby.duelTime(), 391);

    // With true as second argument the skip needs no cash and makes no server call, but the
    // cleared timer is still stored. An unknown type such as poker is refused even then.
    EXPECT_TRUE(lobby.skipCooldown("duel", true));
    EXPECT_EQ(stored()["lobby"]["duelTime"], 0);
    EXPECT_THAT(newCalls(), ElementsAre(R"(multi/skipCooldown {"type":"tourney8"})"));
}

TEST_F(LobbyModelTest, TheNotificationIsPlannedOnlyWhileAllModesAreClosed)
{
    // Held by reference, so each check below sees the device's current plan.
    const auto& planned = game.device().localNotifications().planned;
    lobby.setCooldown("bonus", false, false);
    lobby.setCooldown("tourney4", false, false);
    EXPECT_THAT(planned, IsEmpty());

    lobby.setCooldown("duel", false, false);
    EXPECT_EQ(planned.at(222).delay, 505s);

    // One open mode is enough to withdraw the notification.
    lobby.skipCooldown("duel");
    EXPECT_THAT(planned, IsEmpty());
}

TEST_F(LobbyModelTest, AChallengeTakesTheHighestRoomThatBothCanEnterAndPay)
{
    // The poorer and the less experienced of the two decide. 5000 coins on the friend's side still
    // give woods, 4999 fall back to mines. Two empty purses still get castle, but at level 0 no
    // room is left and the result is null.
    const struct {
        int myLevel, myCoins, friendLevel, friendCoins;
        std::string room;
    } cases[] = {
        {9, 9000, 9, 5000, "woods-duel"}, {9, 9000, 3, 9000, "mines-duel"}, {9, 9000, 9, 4999, "mines-duel"},
        {9, 499, 9, 9000, "castle-duel"}, {9, 0, 9, 0, "castle-duel"},      {0, 9000, 9, 9000, "none"},
    };
    for (const auto& [myLevel, myCoins, friendLevel, friendCoins, expected] : cases) {
        const RoomVO* room =
            lobby.getChallengeRoom(UserVO(Value::object({{"xpLevel", myLevel}, {"coins", myCoins}})),
                                   FriendVO(Value::object({{"xpLevel", friendLevel}, {"coins", friendCoins}})));
        EXPECT_EQ(room ? room->id : "none", expected);
    }
}

TEST_F(LobbyModelTest, SaloonsOpenByLevel)
{
    Context::userModel().updateUserData(R"({"xpLevel": 3})"_json);
    EXPECT_EQ(lobby.highestUnlockedEnvironment(), "mines");
    EXPECT_TRUE(lobby.isEnvironmentUnlocked("mines"));
    EXPECT_FALSE(lobby.isEnvironmentUnlocked("woods"));
    EXPECT_EQ(lobby.getSaloonCode("woods"), "s3");
    // An unknown environment falls back to s0, and a room looked up in one has type code 0.
    EXPECT_EQ(lobby.getSaloonCode("moon"), "s0");
    EXPECT_EQ(LobbyModel::getRoomTypeCode(lobby.getRoom("mines", "tourney8")), 8);
    EXPECT_EQ(LobbyModel::getRoomTypeCode(lobby.getRoom("moon", "duel")), 0);
}

TEST_F(LobbyModelTest, ASaloonDealsItsTeachingLevelUntilTheTutorialIsViewed)
{
    EXPECT_EQ(lobby.getPreselectedLevel("mines", false), "") << "There is no such tutorial";
    Context::tutorialsModel().loadTutorials(R"([{"id": "tutor_cobweb"}])"_json);
    // The teaching level needs its tutorial to be loaded and not yet completed, so the same call
    // gives an empty id before loading and again after completion.
    EXPECT_EQ(lobby.getPreselectedLevel("mines", false), "mines_2");
    EXPECT_EQ(lobby.getPreselectedLevel("castle", false), "");
    EXPECT_EQ(lobby.getPreselectedLevel("mines", true), "tutor_1");
    Context::tutorialsModel().loadCompletedTutorials(R"({"tutor_cobweb": true})"_json);
    EXPECT_EQ(lobby.getPreselectedLevel("mines", false), "");
}

TEST_F(LobbyModelTest, BotsAreDifferentAndNeverSomeoneThePlayerKnows)
{
    Context::friendsModel().loadGameFriends(R"([{"userId": "ann"}])"_json);
    Context::friendsModel().loadInvitableFriends(R"([{"userId": "bob"}])"_json);
    lobby.loadLobbyData(R"({"bots": [{"userId": "BOTann"}, {"userId": "BOTbob"}, {"userId": "BOTme2"},
                                     {"userId": "BOTx"}, {"userId": "B"}]})"_json);

    const auto withId = [](const char* id) { return testing::Field(&UserVO::userId, id); };
    // BOTann and BOTbob match the friends ann and bob once the prefix is ignored, and BOTme2 is
    // dropped too. Fifteen were asked for, so the result may be shorter than requested. The id B,
    // shorter than the prefix, must be handled as well.
    EXPECT_THAT(lobby.getBots(15), testing::UnorderedElementsAre(withId("BOTx"), withId("B")));
    EXPECT_EQ(lobby.getBots(1).size(), 1u);
    // The tutor takes the first duel; a first run that comes to a tourney all the same still fills it.
    SetupMap::FIRST_RUN = true;
    EXPECT_THAT(lobby.getBots(1), ElementsAre(withId("BOT_TUTOR")));
    // The tutor takes one of the requested places instead of being added to them, so three means
    // the tutor and two others, and zero stays empty.
    EXPECT_THAT(lobby.getBots(3), ElementsAre(withId("BOT_TUTOR"), testing::_, testing::_));
    EXPECT_THAT(lobby.getBots(0), IsEmpty());
}

} // namespace
} // namespace lunaveil
