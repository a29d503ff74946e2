#include "server/support/ServerTest.h"

namespace lunaveil {
namespace {

struct SignInTest : ServerTest {
    Value merge(const Member& member, const std::string& guestId)
    {
        return call(member.id, "4w00vUcI", Value::object({{"guestId", guestId}, {"token", member.token}}));
    }
};

TEST_F(SignInTest, RegistersANameAtItsFirstUseAndStoresNoSecret)
{
    const Value first = signIn("Ζωή BOT");
    EXPECT_THAT(first["userId"].text(), testing::MatchesRegex("USER[0-9a-f]{32}"));
    const Value second = signIn("Ζωή bot");
    EXPECT_EQ(second["userId"], first["userId"]);
    EXPECT_EQ(second["name"], "Ζωή BOT");
    EXPECT_NE(second["token"], first["token"]);

    for (const auto& file : std::filesystem::directory_iterator(options.dataFolder)) {
        for (const std::string& secret : {std::string("open sesame"), first["token"].text()})
            EXPECT_EQ(files::read(file).find(secret), std::string::npos) << file;
    }
    for (const char* name : {"Al", " Ada", "admin", "{Server.Mod}", "Ada\xE2\x80\x8B", "A\xFF\xFF"})
        EXPECT_EQ(signIn(name)["error"], "badName") << name;
    EXPECT_EQ(signIn("Ada", "short")["error"], "weakPassphrase");
}

TEST_F(SignInTest, SlowsDownGuessing)
{
    signIn("Ada");
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(signIn("Ada", "not my phrase")["error"], "wrongPassphrase");
    EXPECT_EQ(signIn("ADA")["error"], "tooManyTries");
    pass(5s);
    EXPECT_EQ(signIn("Ada", "not my phrase")["error"], "wrongPassphrase");
    pass(5s);
    EXPECT_EQ(signIn("Ada")["error"], "tooManyTries");
    pass(5s);
    EXPECT_TRUE(signIn("Ada")["token"]);
}

TEST_F(SignInTest, ATokenOpensTheFriendsUntilItEnds)
{
    const Member ada = newMember("Ada");
    const Member bea = newMember("Bea");
    newGuest();
    const Value friends = init(ada.id, ada.token)["fbData"]["appFriends"];
    ASSERT_EQ(friends.size(), 1u);
    EXPECT_EQ(friends[0]["username"], "Bea");
    EXPECT_EQ(init(ada.id)["fbData"]["appFriends"], Value::list());
    EXPECT_EQ(init("unidentified", ada.token)["userData"]["userId"], ada.id);
    EXPECT_FALSE(init(ada.id, bea.token));

    request({"/api/signOut", "token=" + ada.token});
    EXPECT_FALSE(init(ada.id, ada.token));
    EXPECT_TRUE(init(bea.id, bea.token));
    skip(std::chrono::days(90));
    EXPECT_FALSE(init(bea.id, bea.token));
}

TEST_F(SignInTest, MergesGuestsWithoutLossAndPaysTheBonusOnce)
{
    const std::string guest = newGuest();
    winBotDuel(guest);
    batch(guest, {{"setTutorialStep", R"({"tutorialStep": "a"})"}, {"multi/startGame", R"({"roomId": "duel"})"}});
    const Member ada = newMember("Ada");
    EXPECT_TRUE(merge(ada, guest));
    EXPECT_TRUE(merge(ada, guest));
    EXPECT_THAT(user(ada.id), Has(R"({"username": "Ada", "coins": 597, "cash": 20, "xpPoints": 15, "winnings": 1})"));
    EXPECT_EQ(user(guest)["userId"], ada.id);

    EXPECT_EQ(batch(ada.id, {{"multi/endDuelGame", fmt::format(R"({{"roomId": "duel", "winner": "{}"}})", guest)}}),
              "+");
    const std::string second = newGuest();
    winBotDuel(second);
    batch(second, {{"setTutorialStep", R"({"tutorialStep": "b"})"}});
    EXPECT_TRUE(merge(ada, second));
    const Value reply = init(ada.id);
    EXPECT_THAT(reply["userData"], Has(R"({"coins": 1257, "cash": 40, "xpPoints": 30, "winnings": 3})"));
    EXPECT_THAT(reply, Has(R"({"firstRun": false, "tutorials": {"a": true, "b": true}})"));
    // Won today, all three count today as well.
    for (const char* period : {"allTime", "daily"}) {
        const Value board = Value::object({{"metric", "wins"}, {"period", period}, {"country", "global"}});
        EXPECT_THAT(call(ada.id, "8t2fUkq1", board)["user_data"],
                    Has(R"({"userName": "Ada", "wins": 3, "coins": 300})"))
            << period;
    }
}

TEST_F(SignInTest, RefusesAMergeWithoutTheRightToIt)
{
    const std::string guest = newGuest();
    const Member ada = newMember("Ada");
    const Member bea = newMember("Bea");
    EXPECT_FALSE(merge({ada.id, ""}, guest));
    EXPECT_FALSE(merge({ada.id, bea.token}, guest));
    EXPECT_FALSE(merge(ada, bea.id));
    EXPECT_FALSE(merge(ada, "GUEST0"));
    EXPECT_EQ(init(guest, ada.token)["userData"]["userId"], guest);

    EXPECT_TRUE(merge(bea, guest));
    EXPECT_FALSE(merge(ada, guest));
    EXPECT_EQ(coins(ada.id), 500);
}

} // namespace
} // namespace lunaveil
