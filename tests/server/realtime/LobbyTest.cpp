/*
 * Checks who may log in to the realtime server, when a session ends, and how friends see and
 * challenge each other. The login tests open several clients, at times for one account, and watch
 * a running duel to see whether another login or a sign-out disturbs it. The friends tests share a
 * fixture with two members, whose helpers send a challenge, answer it, and read the last status or
 * match update a player received. A challenge has to be made first, since its match supplies the
 * IDs that the answer needs.
 */
#include "server/support/TestPlayer.h"

namespace lunaveil {
namespace {

using LoginTest = ServerTest;

TEST_F(LoginTest, NeedsTheKeyAndTheAccountsOwnSecretAndElseChangesNothing)
{
    TestPlayer ada(*this, newGuest());
    TestPlayer bea(*this, newGuest());
    startDuel(ada, bea);
    const std::string eve = newGuest();
    // Each entry has one thing wrong: an ID without an account, no secret, an invented one, or the
    // valid secret of another player, even of the opponent at the table. Each is tried as a lobby
    // session and as one that skips the lobby.
    const std::pair<std::string, std::string> cases[] = {
        {"GUEST0", secrets[eve]},
        {"USER" + std::string(32, '0'), secrets[eve]},
        {ada.id, ""},
        {ada.id, std::string(64, 'a')},
        {ada.id, secrets[eve]},
        {ada.id, secrets[bea.id]},
    };
    for (const auto& [id, secret] : cases) {
        for (const bool skipLobby : {false, true}) {
            TestPlayer intruder(*this, id, {}, skipLobby, secret);
            EXPECT_EQ(intruder.heard(), "connection loginError") << id << " " << secret << " " << skipLobby;
            EXPECT_FALSE(intruder.client.isConnected());
        }
    }
    // Flipping one bit keeps the length of the key, so it's refused for its content. Eve's own ID
    // and secret are right here.
    access.gameKey[0] ^= 1;
    EXPECT_EQ(TestPlayer(*this, eve).heard(), "connection loginError");

    // A login that succeeded under Ada's ID would have cut off her session. Her silence and her
    // next move show that the refused ones didn't touch it or the duel.
    EXPECT_EQ(ada.heard(), "");
    EXPECT_TRUE(ada.move("deck")["success"]);
    EXPECT_EQ(bea.variable("status"), "playing");
}

TEST_F(LoginTest, ASecondOneReplacesTheFirstWhichResigns)
{
    TestPlayer ada(*this, newGuest());
    TestPlayer bea(*this, newGuest());
    startDuel(ada, bea);
    TestPlayer adaAgain(*this, ada.id);
    EXPECT_EQ(ada.heard(), "connectionLost");
    EXPECT_EQ(bea.last("endDuelGame")["winner"], bea.id);
    // The resigned duel must not hold either of them back: the new session can start the next one
    // at once.
    startDuel(adaAgain, bea);
}

TEST_F(LoginTest, AMergedGuestsIdAndSecretLeadToTheAccountThatTookItIn)
{
    const std::string guest = newGuest();
    const Member ada = newMember("Ada");
    ASSERT_TRUE(call(ada.id, "4w00vUcI",
                     Value::object({{"guestId", guest}, {"guestSecret", secrets[guest]}, {"token", ada.token}})));
    // The device still uses the guest's ID and old secret. The login must succeed, and the seat
    // must carry Ada's ID, not the guest's.
    TestPlayer device(*this, guest);
    EXPECT_EQ(device.heard(), "connection login");
    device.search("duel");
    EXPECT_EQ(device.last("matchUpdate")["match"]["users"][0]["userId"], ada.id);
}

TEST_F(LoginTest, ASignOutEndsTheSessionsOfItsSecretAtOnceAndTheirGameIsResigned)
{
    const Member ada = newMember("Ada");
    const std::string here = secrets[ada.id];
    const std::string there = signIn("Ada")["secret"].text();
    // A further sign-in leaves the earlier secrets valid: both `here` and `there` still log in
    // below.
    signIn("Ada");
    TestPlayer adaHere(*this, ada.id, {}, false, here);
    // Such as a match host's.
    TestPlayer adaThere(*this, ada.id, {}, true, there);
    TestPlayer bea(*this, newGuest());
    startDuel(adaHere, bea);
    adaThere.heard();

    // Signing out one secret closes the sessions opened with it and no others, so the duel played
    // under `here` goes on.
    EXPECT_EQ(signOut("", there), 200);
    EXPECT_EQ(adaThere.heard(), "connectionLost");
    EXPECT_TRUE(adaHere.move("deck")["success"]);

    EXPECT_EQ(signOut(ada.token, here), 200);
    EXPECT_THAT(adaHere.heard(), testing::EndsWith("connectionLost"));
    EXPECT_FALSE(adaHere.command("extraJoker"));
    EXPECT_THAT(bea.last("endDuelGame"), Has(R"({"endingType": "resignedEnding"})"));
    EXPECT_EQ(bea.last("endDuelGame")["winner"], bea.id);
    // Ada's bet of 40 is lost as in any resignation: 500 - 40 = 460.
    EXPECT_EQ(coins(ada.id), 460);
}

struct FriendsTest : ServerTest {
    static Value statusOf(const TestPlayer& player, const TestPlayer& seenBy)
    {
        return seenBy.last("friendsStatusChange")["friendsStatuses"][player.id];
    }

    // Clears what `to` has heard so far, so that exactly one "friendChallengedYou" counts as
    // success. Returns its match, or null if nothing or something else arrived.
    Value challenge(TestPlayer& from, TestPlayer& to)
    {
        to.heard();
        from.request("challengeFriend", Value::object({{"roomId", "duel"}, {"friendId", to.id}}));
        return to.heard() == "friendChallengedYou" ? to.last("friendChallengedYou")["match"] : Value();
    }

    // The first seat of a match belongs to the challenger, so the friend to be answered is read
    // from there.
    static void answer(TestPlayer& player, const Value& match, bool accept)
    {
        player.request("challengeResponse", Value::object({{"roomId", "duel"},
                                                           {"friendId", match["users"][0]["userId"]},
                                                           {"matchId", match["id"]},
                                                           {"accept", accept}}));
    }

    // An empty update means that the match is off. It stays the last one until another arrives, so
    // this is true of an earlier match until the player gets a new one.
    static bool wasCalledOff(const TestPlayer& player) { return player.last("matchUpdate") == Value::object(); }

    // Must stand before the players, since members are initialized in the order of their
    // declaration and the players take their IDs from here.
    const std::array<Member, 2> members{newMember("Ada"), newMember("Bea")};
    TestPlayer ada{*this, members[0].id};
    TestPlayer bea{*this, members[1].id};
};

TEST_F(FriendsTest, SeeWhetherEachOtherIsAvailableBusyOrOffline)
{
    EXPECT_EQ(statusOf(ada, bea), "friendAvailable");
    EXPECT_EQ(statusOf(bea, ada), "friendAvailable");
    for (const bool inBotGame : {true, false}) {
        bea.request("announceBotGame", Value::object({{"botGameInProgress", inBotGame}}));
        EXPECT_EQ(statusOf(bea, ada), inBotGame ? "friendBusy" : "friendAvailable");
        EXPECT_EQ(challenge(ada, bea).isNull(), inBotGame);
    }

    TestPlayer guest(*this, newGuest());
    startDuel(bea, guest);
    EXPECT_EQ(statusOf(bea, ada), "friendBusy");
    bea.leaveRoom();
    EXPECT_EQ(statusOf(bea, ada), "friendAvailable");
    // Bea is available again, so it isn't a game that keeps this challenge from her: a guest is no
    // friend of hers.
    EXPECT_FALSE(challenge(guest, bea));
    bea.client.disconnect();
    pass();
    EXPECT_EQ(statusOf(bea, ada), "friendOffline");
}

TEST_F(FriendsTest, OnlyTheChallengedFriendTakesTheSeat)
{
    const Value match = challenge(ada, bea);
    EXPECT_EQ(match["users"][0],
              json::parse(fmt::format(
                  R"({{"userId": "{}", "username": "Ada", "photoPath": "anonymous", "country": "us"}})", ada.id)));
    TestPlayer eve(*this, newGuest());
    // Eve knows the match and its ID, but neither her refusal nor her acceptance counts, and her
    // own search doesn't put her into the free seat, which is kept for Bea.
    answer(eve, match, false);
    answer(eve, match, true);
    eve.search("duel");
    EXPECT_THAT(ada.last("matchUpdate")["match"], Has(R"({"isReady": false})"));

    answer(bea, match, true);
    ada.start();
    bea.start();
    EXPECT_EQ(ada.variable("users")[1]["username"], "Bea");
}

TEST_F(FriendsTest, AChallengeEndsByRefusalWithdrawalOrSilence)
{
    answer(bea, challenge(ada, bea), false);
    EXPECT_TRUE(wasCalledOff(ada));
    // Only the challenger is told of a refusal; the one who refused hears nothing.
    EXPECT_EQ(bea.heard(), "");

    const Value withdrawn = challenge(ada, bea);
    ada.request("cancelMatch");
    // Bea accepts a challenge that is gone. She must be told so, or her device would go on waiting
    // for the duel.
    answer(bea, withdrawn, true);
    EXPECT_TRUE(wasCalledOff(bea));

    // The new challenge gives Ada a fresh update in place of the empty one from before. It stands
    // after 59 seconds and is called off at 60.
    challenge(ada, bea);
    pass(59s);
    EXPECT_FALSE(wasCalledOff(ada));
    pass(1s);
    EXPECT_TRUE(wasCalledOff(ada));
}

} // namespace
} // namespace lunaveil
