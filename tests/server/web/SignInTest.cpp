#include "server/store/Credentials.h"
#include "server/support/TestPlayer.h"
#include "support/TcpProxy.h"

namespace lunaveil {
namespace {

struct SignInTest : ServerTest {
    /// With the guest's secret, unless another is given.
    Value merge(const Member& member, const std::string& guestId, std::optional<std::string> guestSecret = {})
    {
        const std::string secret = guestSecret.value_or(secrets[guestId]);
        return call(member.id, "4w00vUcI",
                    Value::object({{"guestId", guestId}, {"guestSecret", secret}, {"token", member.token}}));
    }

    /// Whether the device that holds `secret` may still call, showing `token` if one is given.
    bool works(const std::string& id, const std::string& secret, const std::string& token = "")
    {
        secrets[id] = secret;
        return init(id, token.empty() ? Value() : Value(token)).isObject();
    }
};

TEST_F(SignInTest, RegistersANameAtItsFirstUseAndStoresNoSecret)
{
    const Value first = signIn("Ζωή BOT");
    EXPECT_THAT(first["userId"].text(), testing::MatchesRegex("USER[0-9a-f]{32}"));
    EXPECT_THAT(first["secret"].text(), testing::MatchesRegex("[0-9a-f]{64}"));
    const Value second = signIn("Ζωή bot");
    EXPECT_EQ(second["userId"], first["userId"]);
    EXPECT_EQ(second["name"], "Ζωή BOT");
    EXPECT_NE(second["token"], first["token"]);
    // A secret for each device, and both prove the account.
    EXPECT_NE(second["secret"], first["secret"]);
    secrets[first["userId"].text()] = first["secret"].text();
    EXPECT_TRUE(init(first["userId"].text()));
    const std::string guest = newGuest();

    for (const auto& file : std::filesystem::recursive_directory_iterator(options.dataFolder)) {
        for (const std::string& secret :
             {std::string("open sesame"), first["token"].text(), first["secret"].text(), secrets[guest]})
            EXPECT_EQ(files::read(file).find(secret), std::string::npos) << file;
    }
    for (const char* name : {"Al", " Ada", "admin", "{Server.Mod}", "Ada\xE2\x80\x8B", "Ada\xE2\x80\xAE", "A\xFF\xFF"})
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

/// Guesses from many addresses at once, each of which tries again a second after every answer, and from one that
/// takes a new address for each guess.
TEST_F(SignInTest, OthersGuessesKeepNeitherTheOwnerOutNorGuessingFast)
{
    constexpr int ADDRESSES = 50;
    signIn("Ada");
    const Micros start = loop.now();
    Dialer dialer(access.certificate);
    Scope scope;
    loop.addPoller(scope, [&] { return dialer.poll() ? Activity::worked : Activity::idle; });
    std::map<std::string, int> answers;
    int wrongFromPool = 0;
    const auto ask = [&](const TcpProxy& from, const std::string& passphrase, std::function<void(Value)> then) {
        const Ref<WebLine> line = dialer.openWebLine("127.0.0.1", from.port());
        line->request({"/api/signIn", url::encodeForm({{"name", "ada"}, {"passphrase", passphrase}})},
                      [line, then](int, const std::string& body) { then(json::parse(body)); });
    };
    std::list<TcpProxy> guessers;
    std::function<void(const TcpProxy&)> guess = [&](const TcpProxy& from) {
        ask(from, fmt::format("wrong guess {}", answers["wrongPassphrase"]), [&](const Value& answer) {
            ++answers[answer["error"].text()];
            wrongFromPool += answer["error"] == "wrongPassphrase";
            scope.after(1s, [&] { guess(from); });
        });
    };
    for (int i = 0; i < ADDRESSES; ++i)
        guess(guessers.emplace_back(access.tunnelPort, fmt::format("127.0.2.{}", i + 1)));
    std::list<TcpProxy> rotating;
    std::function<void()> rotate = [&] {
        const int n = static_cast<int>(rotating.size());
        ask(rotating.emplace_back(access.tunnelPort, fmt::format("127.0.{}.{}", 4 + n / 250, n % 250 + 1)),
            "rotating guess", [&](const Value& answer) {
                ++answers[answer["error"].text()];
                scope.after(1s, rotate);
            });
    };
    rotate();
    pass(2s * ADDRESSES + 10s);

    // A new device of Ada's, from an address that has guessed nothing, and where she mistypes once.
    const TcpProxy owner(access.tunnelPort, "127.0.3.1");
    Value mistyped;
    Value signedIn;
    ask(owner, "open sesam", [&](const Value& answer) {
        mistyped = answer;
        ask(owner, "open sesame", [&](const Value& again) { signedIn = again; });
    });
    EXPECT_TRUE(loop.advanceUntil([&] { return !signedIn.isNull(); }, 60s));
    EXPECT_EQ(mistyped["error"], "wrongPassphrase");
    EXPECT_TRUE(signedIn["token"]) << json::stringify(signedIn);
    pass(30s);

    // Each address had its own two tries and the rest came on the name's schedule; with ever new addresses, at most
    // one a second came through.
    const int seconds = static_cast<int>(std::chrono::duration_cast<std::chrono::seconds>(loop.now() - start).count());
    EXPECT_LE(wrongFromPool, 2 * ADDRESSES + 8);
    EXPECT_LE(answers["wrongPassphrase"] + 1, seconds + 8);
    // The one with ever new addresses was served in turn with the others.
    EXPECT_GE(answers["wrongPassphrase"] - wrongFromPool, seconds / 8);
    EXPECT_GE(answers["tooManyTries"], ADDRESSES * 30);
    EXPECT_EQ(answers[""], 0);
}

TEST_F(SignInTest, ATokenOpensTheFriendsUntilItEnds)
{
    const Member ada = newMember("Ada");
    const Member bea = newMember("Bea");
    newGuest();
    for (int game = 0; game < 8; ++game)
        winBotDuel(bea.id);
    const Value own = user(bea.id);
    ASSERT_GT(own["xpPoints"].toInt(), 100);
    ASSERT_GT(own["cash"].toInt(), 0);

    // Only what the friends bar shows, and the level that a challenge needs, as the least points that make it.
    const Value friends = init(ada.id, ada.token)["fbData"]["appFriends"];
    ASSERT_EQ(friends.size(), 1u);
    EXPECT_EQ(friends[0], json::parse(fmt::format(
                              R"({{"userId": "{}", "username": "Bea", "photoPath": "anonymous", "xpPoints": 100,
                                   "coins": {}, "winnings": 8}})",
                              bea.id, own["coins"].toInt())));
    EXPECT_EQ(init(ada.id)["fbData"]["appFriends"], Value::list());
    EXPECT_FALSE(init(ada.id, bea.token));
    EXPECT_FALSE(init(ada.id, "forged"));

    skip(std::chrono::days(90));
    EXPECT_FALSE(init(bea.id, bea.token));
}

TEST_F(SignInTest, SigningOutRevokesTheSecretWhateverTheTokenAndOnlyTheTokenOfItsDevice)
{
    const Member ada = newMember("Ada");
    const std::string first = secrets[ada.id];
    const Value second = signIn("Ada");
    const Value third = signIn("Ada");
    const Member bea = newMember("Bea");
    const std::string beasSecret = secrets[bea.id];

    for (const std::string& nothing : {std::string(), std::string(64, '0'), ada.token})
        EXPECT_EQ(signOut(ada.token, nothing), 401) << nothing;
    EXPECT_TRUE(works(ada.id, first, ada.token));

    // The first device signs out with the second's token, which stays.
    EXPECT_EQ(signOut(second["token"].text(), first), 200);
    EXPECT_FALSE(works(ada.id, first));
    EXPECT_FALSE(works(ada.id, third["secret"].text(), ada.token));
    EXPECT_TRUE(works(ada.id, second["secret"].text(), second["token"].text()));
    EXPECT_EQ(signOut(ada.token, first), 401);

    // Without a token, and with another player's.
    EXPECT_EQ(signOut("", second["secret"].text()), 200);
    EXPECT_FALSE(works(ada.id, second["secret"].text()));
    EXPECT_FALSE(works(ada.id, third["secret"].text(), second["token"].text()));
    EXPECT_EQ(signOut(bea.token, third["secret"].text()), 200);
    EXPECT_FALSE(works(ada.id, third["secret"].text()));
    EXPECT_TRUE(works(bea.id, beasSecret, bea.token));

    // Long after the token has expired.
    skip(std::chrono::days(91));
    EXPECT_EQ(signOut(bea.token, beasSecret), 200);
    EXPECT_FALSE(works(bea.id, beasSecret));
}

TEST_F(SignInTest, ASignInRevokesTheSecretThatItReplacesOnceItsDeviceHasTheNewOne)
{
    const Member ada = newMember("Ada");
    const std::string replaced = secrets[ada.id];
    const Member bea = newMember("Bea");
    const std::string beasSecret = secrets[bea.id];
    TestPlayer device(*this, ada.id);
    device.heard();

    // A device whose answer was lost still holds the one that it had, and may sign in with it again.
    signIn("Ada", "open sesame", replaced)["secret"].text();
    EXPECT_TRUE(works(ada.id, replaced));
    const std::string current = signIn("Ada", "open sesame", replaced)["secret"].text();
    EXPECT_EQ(device.heard(), "");
    EXPECT_TRUE(works(ada.id, current));
    EXPECT_FALSE(works(ada.id, replaced));
    EXPECT_EQ(device.heard(), "connectionLost");
    // Only the account's own is revoked, and only by a sign-in that succeeds.
    EXPECT_EQ(signIn("Ada", "not my phrase", current)["error"], "wrongPassphrase");
    signIn("Ada", "open sesame", beasSecret);
    EXPECT_TRUE(works(ada.id, current));
    EXPECT_TRUE(works(bea.id, beasSecret));
}

TEST_F(SignInTest, AnAccountKeepsTheSecretsThatWereUsedLastAndTheirSessions)
{
    std::string ada;
    std::vector<std::string> held;
    std::optional<TestPlayer> second;
    for (int device = 0; device < Credentials::MOST_SECRETS; ++device) {
        const Value session = signIn("Ada");
        ada = session["userId"].text();
        held.push_back(session["secret"].text());
        if (device == 1)
            second.emplace(*this, ada, RealtimeClient::Settings{}, false, held[1]);
        skip(1min);
    }
    TestPlayer first(*this, ada, {}, true, held[0]);
    second->heard();
    first.heard();

    // The first has been used since the second, which is now the least recently used and goes.
    signIn("Ada");
    EXPECT_FALSE(works(ada, held[1]));
    for (const std::string& secret : {held[0], held[2], held.back()})
        EXPECT_TRUE(works(ada, secret));
    EXPECT_EQ(second->heard(), "connectionLost");
    EXPECT_EQ(first.heard(), "");
}

TEST_F(SignInTest, AMergedGuestsSecretLastsUntilItsDeviceCallsAsTheAccount)
{
    const std::string guest = newGuest();
    const std::string guestSecret = secrets[guest];
    const Member ada = newMember("Ada");
    const std::string adasSecret = secrets[ada.id];
    const std::string otherDevice = signIn("Ada")["secret"].text();
    secrets[ada.id] = adasSecret;
    ASSERT_TRUE(merge(ada, guest));

    // The answer may have been lost, and the device goes on as the guest for a while.
    TestPlayer asGuest(*this, guest);
    EXPECT_TRUE(merge(ada, guest));
    EXPECT_TRUE(works(ada.id, otherDevice));
    EXPECT_TRUE(works(guest, guestSecret));
    EXPECT_EQ(asGuest.heard(), "connection login");

    EXPECT_TRUE(works(ada.id, adasSecret));
    EXPECT_FALSE(works(guest, guestSecret));
    EXPECT_EQ(asGuest.heard(), "connectionLost");
    EXPECT_TRUE(works(ada.id, otherDevice));
}

TEST_F(SignInTest, RevokingASecretRevokesThoseThatItWasToReplace)
{
    // The device that merged a guest signs out before it calls again, while a copy still plays as the guest.
    const std::string guest = newGuest();
    const std::string guestSecret = secrets[guest];
    const Member ada = newMember("Ada");
    TestPlayer asGuest(*this, guest);
    ASSERT_TRUE(merge(ada, guest));
    asGuest.heard();
    EXPECT_EQ(signOut(ada.token, secrets[ada.id]), 200);
    EXPECT_EQ(asGuest.heard(), "connectionLost");
    EXPECT_FALSE(works(guest, guestSecret));
    EXPECT_EQ(batch(guest, {{"removeCoins", R"({"amount": 1})"}}), "");

    // A device hands its secret in at a sign-in, and signs out with the new one before it has used it.
    const std::string held = signIn("Ada")["secret"].text();
    EXPECT_EQ(signOut("", signIn("Ada", "open sesame", held)["secret"].text()), 200);
    EXPECT_FALSE(works(ada.id, held));
}

TEST_F(SignInTest, ASecretHandedInTwiceGoesWithEitherOfTheSecretsThatReplaceIt)
{
    const Member ada = newMember("Ada");
    const struct {
        const char* end;
        bool signsOut;
        bool byLatest;
        bool latestWorks;
    } cases[] = {
        {"the latest is used", false, true, true},
        {"the latest signs out", true, true, false},
        {"the missed one signs out", true, false, true},
    };
    for (const auto& [end, signsOut, byLatest, latestWorks] : cases) {
        // The device missed the answer to its first sign-in, which a copy of its data heard and merged a guest with.
        const std::string held = signIn("Ada")["secret"].text();
        const Value missed = signIn("Ada", "open sesame", held);
        const std::string guest = newGuest();
        const std::string guestSecret = secrets[guest];
        ASSERT_TRUE(merge({ada.id, missed["token"].text()}, guest)) << end;
        const std::string latest = signIn("Ada", "open sesame", held)["secret"].text();

        const std::string by = byLatest ? latest : missed["secret"].text();
        if (signsOut)
            EXPECT_EQ(signOut("", by), 200) << end;
        else
            EXPECT_TRUE(works(ada.id, by)) << end;
        EXPECT_FALSE(works(ada.id, held)) << end;
        EXPECT_FALSE(works(guest, guestSecret)) << end;
        EXPECT_FALSE(works(ada.id, missed["secret"].text())) << end;
        EXPECT_EQ(works(ada.id, latest), latestWorks) << end;
    }
}

TEST_F(SignInTest, ASecretThatMakesRoomTakesThoseThatItWasToReplace)
{
    const Member ada = newMember("Ada");
    const std::string held = secrets[ada.id];
    // Its device never heard of the new one, and goes on with the one that it holds.
    signIn("Ada", "open sesame", held);
    skip(1min);
    EXPECT_TRUE(works(ada.id, held));
    for (int device = 2; device <= Credentials::MOST_SECRETS; ++device)
        signIn("Ada");
    EXPECT_FALSE(works(ada.id, held));
}

TEST_F(SignInTest, MergesGuestsWithoutLossAndPaysTheBonusOnce)
{
    const std::string guest = newGuest();
    winBotDuel(guest);
    batch(guest, {{"setTutorialStep", R"({"tutorialStep": "a"})"}, {"multi/startGame", R"({"roomId": "duel"})"}});
    const Member ada = newMember("Ada");
    EXPECT_TRUE(merge(ada, guest));
    // A repeat needs no proof of the guest, whose id and secret now lead to the account.
    EXPECT_TRUE(merge(ada, guest, "forged"));
    EXPECT_EQ(user(guest)["userId"], ada.id);
    EXPECT_THAT(user(ada.id), Has(R"({"username": "Ada", "coins": 597, "cash": 20, "xpPoints": 15, "winnings": 1})"));

    EXPECT_EQ(batch(ada.id, {{"multi/endDuelGame", fmt::format(R"({{"roomId": "duel", "winner": "{}"}})", guest)}}),
              "+");
    const std::string second = newGuest();
    winBotDuel(second);
    batch(second, {{"setTutorialStep", R"({"tutorialStep": "b"})"}});
    EXPECT_TRUE(merge(ada, second));
    const Value reply = init(ada.id);
    // Of the second guest, only what the duel won: 60 coins and 15 points.
    EXPECT_THAT(reply["userData"], Has(R"({"coins": 757, "cash": 20, "xpPoints": 30, "winnings": 3})"));
    EXPECT_THAT(reply, Has(R"({"firstRun": false, "tutorials": {"a": true, "b": true}})"));
    // Won today, all three count today as well.
    for (const char* period : {"allTime", "daily"}) {
        const Value board = Value::object({{"metric", "wins"}, {"period", period}, {"country", "global"}});
        EXPECT_THAT(call(ada.id, "8t2fUkq1", board)["user_data"],
                    Has(R"({"userName": "Ada", "wins": 3, "coins": 300})"))
            << period;
    }
}

TEST_F(SignInTest, AFlockOfNewGuestsBringsOnePurseAndOneBonus)
{
    const Member ada = newMember("Ada");
    winBotDuel(ada.id);
    const int before = coins(ada.id);
    for (int i = 0; i < 10; ++i) {
        const std::string guest = newGuest();
        EXPECT_TRUE(call(guest, "9M2qNgJn"));
        batch(guest, {{"rateGame", R"({"platform": "iOS"})"}});
        EXPECT_TRUE(merge(ada, guest));
    }
    // One guest's purse, daily bonus and rating, and the bonus of the first merge.
    EXPECT_THAT(user(ada.id), Has(fmt::format(R"({{"coins": {}, "cash": 45}})", before + 500 + 250 + 33 + 77)));
}

TEST_F(SignInTest, RefusesAMergeWithoutBothProofs)
{
    const std::string guest = newGuest();
    const std::string other = newGuest();
    const Member ada = newMember("Ada");
    const Member bea = newMember("Bea");
    const std::string adasSecret = secrets[ada.id];
    const struct {
        Member member;
        std::string guestId;
        std::optional<std::string> guestSecret;
        std::string secret;
    } refused[] = {
        {{ada.id, ""}, guest, {}, adasSecret},
        {{ada.id, bea.token}, guest, {}, adasSecret},
        {ada, guest, "", adasSecret},
        {ada, guest, {}, ""},
        {ada, guest, secrets[other], adasSecret},
        {ada, guest, std::string(64, '0'), adasSecret},
        {ada, guest, {}, secrets[bea.id]},
        {ada, guest, {}, secrets[guest]},
        {ada, bea.id, secrets[bea.id], adasSecret},
        {ada, "GUEST0", std::string(64, '0'), adasSecret},
    };
    for (const auto& [member, guestId, guestSecret, secret] : refused) {
        secrets[ada.id] = secret;
        EXPECT_FALSE(merge(member, guestId, guestSecret)) << guestId << ' ' << secret;
    }
    secrets[ada.id] = adasSecret;
    EXPECT_EQ(init(guest)["userData"]["userId"], guest);
    // After a merge that was refused, the guest's device may not show the new account's token.
    EXPECT_FALSE(init(guest, ada.token));
    EXPECT_EQ(coins(ada.id), 500);

    EXPECT_TRUE(merge(bea, guest));
    EXPECT_FALSE(merge(ada, guest));
    EXPECT_EQ(coins(ada.id), 500);
}

} // namespace
} // namespace lunaveil
