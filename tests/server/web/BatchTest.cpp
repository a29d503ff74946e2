/*
 * Sends batches of game calls to the server and checks both the answers and what was booked. The
 * batch helper gives one sign for each call, in order: plus for one that was taken, minus for one
 * that was refused. Calls of a batch build on each other, so a game started by one can be ended by
 * the next. The tests then read the account back through init, user or coins, often after a
 * restart or a jump in time, to see that the books agree with the signs.
 */
#include "server/web/Batch.h"
#include "server/store/Store.h"
#include "server/support/TestPlayer.h"

namespace lunaveil {
namespace {

// Each test gets a fixture of its own, and so a fresh guest with 500 coins and 20 cash; the sums
// below start from there.
struct BatchTest : ServerTest {
    const std::string guest = newGuest();
};

// A well-formed id has exactly 32 digits, from 0 to 9 and a to f in lower case.
const std::string BATCH_ID = "0123456789abcdef0123456789abcdef";
/// Booked again, its answer would be another.
const ServerTest::Calls SPENDING{{"removeCoins", R"({"amount": 5})"},
                                 {"rateGame", R"({"platform": "iOS"})"},
                                 {"rateGame", R"({"platform": "iOS"})"}};

TEST_F(BatchTest, SettlesABonusGameAndADuelAndKeepsThemOverARestart)
{
    EXPECT_EQ(batch(guest, {{"multi/startGame", R"({"roomId": "bonus"})"},
                            {"multi/endBonusGame", R"({"roomId": "bonus", "gameProgress": 0.5, "xpProgress": 1})"},
                            {"multi/startGame", R"({"roomId": "duel", "isRematch": true})"}}),
              "+++");
    // The duel is left open across the restart, so its end further down works only if the open
    // game was stored.
    restart();
    pass(10s);
    Value reply = init(guest);
    EXPECT_THAT(reply["userData"], Has(R"({"coins": 490, "cash": 19, "xpPoints": 10, "totalGames": 0})"));
    EXPECT_THAT(reply["lobby"], Has(R"({"bonusTime": 190, "duelTime": 120, "tourneyTime": 0})"));
    EXPECT_TRUE(reply["firstRun"]);

    // An empty winner means that the guest lost: the game counts in totalGames, but coins stay at
    // 490 and winnings at 0.
    const std::pair end{"multi/endDuelGame",
                        R"({"roomId": "duel", "winner": "", "progress": {"BOT_1": 1, "ME": 0.5}})"};
    // The first end closes the duel, so the second finds none open and is refused.
    EXPECT_EQ(batch(guest, {end, end}), "+-");
    reply = init(guest);
    EXPECT_THAT(reply["userData"], Has(R"({"coins": 490, "xpPoints": 25, "totalGames": 1, "winnings": 0})"));
    EXPECT_EQ(reply["lobby"]["duelTime"], 100);
    EXPECT_FALSE(reply["firstRun"]);
}

TEST_F(BatchTest, TakesABetForEachTourneyRoundAndPaysTheLevelReached)
{
    const std::pair start{"multi/startGame", R"({"roomId": "eight"})"};
    EXPECT_EQ(batch(guest, {start,
                            {"multi/endTourneyGame", R"({"roomId": "eight", "winner": "ME", "games": ["ME"]})"},
                            {"multi/endTourneyGame",
                             R"({"roomId": "eight", "winner": "ME", "games": [1, 2, 3], "progress": {"ME": 2.5}})"}}),
              "+-+");
    EXPECT_THAT(user(guest), Has(R"({"coins": 1740, "cash": 25, "xpPoints": 100, "xpLevel": 2, "winnings": 1})"));

    EXPECT_EQ(
        batch(guest,
              {start, {"multi/endTourneyGame", R"({"roomId": "eight", "games": [1, 2], "unpaid": {"coins": 5}})"}}),
        "++");
    // The start takes 20 and the second round 15, which is 20 less the 5 reported as unpaid.
    // Nobody won, so nothing is paid out and 1705 are left.
    EXPECT_EQ(coins(guest), 1740 - 20 - 15);
    EXPECT_EQ(init(guest)["lobby"]["tourneyTime"], 300);
}

TEST_F(BatchTest, OnlyTheTutorialDuelIsOpenToAnEmptyPurse)
{
    const std::pair start{"multi/startGame", R"({"roomId": "duel"})"};
    // After the removal 10 coins are left, less than the duel's usual 40. The first duel takes
    // just those and is lost, and the second start is refused at 0 coins.
    EXPECT_EQ(batch(guest, {{"removeCoins", R"({"amount": 490})"}, start, {"multi/endDuelGame", start.second}, start}),
              "+++-");
    EXPECT_EQ(coins(guest), 0);
}

TEST_F(BatchTest, BooksPurchasesAndSettings)
{
    EXPECT_EQ(batch(guest, {{"multi/startGame", R"({"roomId": "duel"})"},
                            {"multi/skipCooldown", R"({"type": "duel"})"},
                            {"removeCoins", R"({"amount": 60})"},
                            {"removeCash", R"({"amount": 2})"},
                            {"multi/awardPrize", R"({"amount": 10})"},
                            {"rateGame", R"({"platform": "iOS"})"},
                            {"rateGame", R"({"platform": "iOS"})"},
                            {"/multi/changeLocale", R"({"locale": "el", "country": "gr"})"},
                            {"setTutorialStep", R"({"tutorialStep": "tutor_deck"})"},
                            {"awardTrophy", R"({"trophyId": 7})"}}),
              "++++++-+++");
    // Coins go 500 - 40 for the duel - 60 + 10 for the prize + 33 for the one rating that counts =
    // 443. Cash goes 20 - 3 for the skipped cooldown - 2 = 15.
    const Value reply = init(guest);
    EXPECT_THAT(reply["userData"],
                Has(R"({"coins": 443, "cash": 15, "locale": "el", "country": "gr", "ratings": {"iOS": true}})"));
    EXPECT_THAT(reply, Has(R"({"tutorials": {"tutor_deck": true}, "profile": {"trophies": ["7"]}})"));
    EXPECT_EQ(reply["lobby"]["duelTime"], 0);
}

TEST_F(BatchTest, ARefusedCallChangesNothingAndSpoilsNoOther)
{
    // The open duel has taken 40 coins, which leaves 460. That makes 461 below one too many, and
    // gives the bad duel ends a game that they could wrongly close.
    batch(guest, {{"multi/startGame", R"({"roomId": "duel"})"}});
    const Value before = init(guest);
    // Each entry fails for a reason of its own. For example, 4294967297 is 2^32 + 1 and would pass
    // as 1 if it were cut to 32 bits, and "1" is text where a number belongs.
    const std::vector<std::pair<std::string, std::string>> bad{
        {"removeCoins", R"({"amount": -5})"},
        {"removeCoins", R"({"amount": 461})"},
        {"removeCash", R"({"amount": 4294967297})"},
        {"removeCash", R"({"amount": "1"})"},
        {"multi/awardPrize", R"({"amount": 11})"},
        {"multi/startGame", R"({"roomId": "attic"})"},
        {"multi/startGame", R"({"roomId": "lofty"})"},
        {"multi/endBonusGame", R"({"roomId": "bonus", "gameProgress": 1, "xpProgress": 1})"},
        {"multi/endBonusGame", R"({"roomId": "duel", "gameProgress": 1, "xpProgress": 1})"},
        {"multi/endDuelGame", R"({"roomId": "duel", "winner": "ME", "progress": {"ME": 50}})"},
        {"multi/endDuelGame", R"({"roomId": "duel", "winner": "ME", "progress": "all"})"},
        {"multi/skipCooldown", R"({"type": "bonus"})"},
        {"/multi/changeLocale", R"({"locale": "de", "country": "'; DROP TABLE accounts"})"},
        {"addHelper", R"({"helper": "extraCards"})"},
        {"sendGift", R"({"dst_users": "[", "payload": ""})"},
        {"multi/initGame", "null"},
    };
    EXPECT_EQ(batch(guest, bad), std::string(bad.size(), '-'));
    EXPECT_EQ(init(guest), before);

    // The duel is still open after all the refusals, and its win pays 100. That lifts 460 to 560
    // within the batch, so the 461 refused above can now be paid.
    EXPECT_EQ(batch(guest, {bad[0], {"multi/endDuelGame", R"({"roomId": "duel", "winner": "ME"})"}, bad[1]}), "-++");
    EXPECT_EQ(coins(guest), 560 - 461);
}

TEST_F(BatchTest, PaysAStreakPrizeOnlyAsOftenAsAnOpenGameCouldPayIt)
{
    const std::pair prize{"multi/awardPrize", R"({"amount": 10})"};
    const std::pair startBonus{"multi/startGame", R"({"roomId": "bonus"})"};
    const std::pair endBonus{"multi/endBonusGame", R"({"roomId": "bonus", "gameProgress": 0, "xpProgress": 0})"};
    const auto undo = [](int paid) { return std::pair{"removeCoins", fmt::format(R"({{"amount": {}}})", paid)}; };

    // Streaks of three: a board of three cards, and three more that a round may give, make two.
    EXPECT_EQ(batch(guest, {prize, startBonus, prize, prize, prize}), "-+++-");
    // An undo that is bought lets a card be played again, so three of them make a third.
    EXPECT_EQ(batch(guest, {undo(7), undo(6), undo(7), undo(7), prize, prize}), "+++++-");
    EXPECT_EQ(batch(guest, {prize, endBonus, prize}), "-+-");

    // The last prize of a game may come just after its end, but not a minute later.
    EXPECT_EQ(batch(guest, {startBonus, endBonus, prize}), "+++");
    // This game has paid only one of its two prizes, so the refusal that follows comes from the
    // time and not from the count.
    skip(61s);
    EXPECT_EQ(batch(guest, {prize}), "-");
    // A tourney's rounds each have their board.
    EXPECT_EQ(
        batch(guest, {{"multi/startGame", R"({"roomId": "eight"})"}, prize, prize, prize, prize, prize, prize, prize}),
        "+++++++-");
    // Two bonus games at 10, undos for 27 and a tourney at 20 are paid from 500. Ten prizes come
    // in: two, one and one from the bonus games, and six from the tourney, two for each of three
    // rounds. That makes 533.
    EXPECT_EQ(coins(guest), 500 - 10 - 27 - 10 - 20 + 10 * 10);
}

TEST_F(BatchTest, PaysAStreakPrizeOfAGameAtATable)
{
    TestPlayer ada(*this, newGuest());
    TestPlayer bea(*this, guest);
    const std::pair prize{"multi/awardPrize", R"({"amount": 10})"};
    EXPECT_EQ(batch(ada.id, {prize}), "-");
    startDuel(ada, bea);
    EXPECT_EQ(batch(ada.id, {prize, prize, prize}), "++-");
    // Resigning ends the game for both, yet bea still gets her two prizes just after it, and ada's
    // two don't count against hers.
    ada.request("resignGame");
    EXPECT_EQ(batch(bea.id, {prize, prize, prize}), "++-");
}

TEST_F(BatchTest, AGiftReachesTheStockOnce)
{
    const Member ada = newMember("Ada");
    const Member bea = newMember("Bea");
    // The list of receivers and the payload are JSON texts inside the JSON of the call, hence the
    // stringify within a stringify.
    const Value gift = Value::object(
        {{"dst_users", json::stringify(Value::list({bea.id}))}, {"payload", R"({"gift": "extraCards", "qty": 1})"}});
    EXPECT_EQ(batch(ada.id, {{"sendGift", json::stringify(gift)}}), "+");
    EXPECT_EQ(init(bea.id)["fbData"]["gifts"][0]["from"]["name"], "Ada");

    const std::string helper = R"({"helper": "extraCards"})";
    // One gift covers one helper, so the second addHelper is refused.
    EXPECT_EQ(batch(bea.id, {{"addHelper", helper}, {"addHelper", helper}}), "+-");
    EXPECT_THAT(init(bea.id)["helpers"][2], Has(R"({"name": "extraCards", "amount": 1})"));
    // Removing from an empty stock is accepted but leaves the amount at 0, not below it.
    EXPECT_EQ(batch(bea.id, {{"removeHelper", helper}, {"removeHelper", helper}}), "++");
    EXPECT_EQ(init(bea.id)["helpers"][2]["amount"], 0);

    // The longest call that the game makes, a full batch of it, is read: and each is refused, for want of friends.
    Value strangers = Value::list();
    // The ids are as long as real ones, "USER" and 32 digits, and differ because each is made from
    // the current size of the list.
    while (strangers.size() < Accounts::MAX_FRIENDS)
        strangers.push(fmt::format("USER{:032x}", strangers.size()));
    const std::string widest = json::stringify(Value::object(
        {{"src_user_id", ada.id}, {"dst_users", json::stringify(strangers)}, {"payload", gift["payload"]}}));
    EXPECT_EQ(batch(ada.id, std::vector(Batch::MAX_CALLS, std::pair<std::string, std::string>("sendGift", widest))),
              std::string(Batch::MAX_CALLS, '-'));
}

TEST_F(BatchTest, ABatchSentAgainUnderItsIdIsAnsweredAsAtFirstAndBookedOnce)
{
    // The first booking takes 5 coins and pays 33 for the rating, so booked is 528. The second
    // rating is refused, and a replay has to repeat that minus too.
    EXPECT_EQ(batch(guest, SPENDING, BATCH_ID), "++-");
    const int booked = coins(guest);
    EXPECT_EQ(batch(guest, SPENDING, BATCH_ID), "++-");
    restart();
    EXPECT_EQ(batch(guest, SPENDING, BATCH_ID), "++-");
    EXPECT_EQ(coins(guest), booked);

    // Without an id, or under another, a batch is booked each time; and an id is only its account's.
    EXPECT_EQ(batch(guest, SPENDING), "+--");
    EXPECT_EQ(batch(guest, SPENDING), "+--");
    // Only the first digit differs, so the id is still well-formed and simply a new one.
    EXPECT_EQ(batch(guest, SPENDING, "f" + BATCH_ID.substr(1)), "+--");
    // Three batches were booked, two without an id and one under the new one, at 5 coins each. The
    // rating had been paid before, hence "+--".
    EXPECT_EQ(coins(guest), booked - 15);
    const std::string other = newGuest();
    EXPECT_EQ(batch(other, SPENDING, BATCH_ID), "++-");
    EXPECT_EQ(coins(other), booked);

    // A database from before ids were kept forgets those of then, and keeps them from now on.
    server.reset();
    // The server is gone by now, and this temporary Store closes the database at the end of the
    // statement, before restart opens it again. The older user_version goes with the dropped
    // table.
    Store(options.dataFolder / "server.db").database.script("DROP TABLE receipts; PRAGMA user_version = 2");
    restart();
    EXPECT_EQ(batch(other, SPENDING, BATCH_ID), "+--");
    // This one is a replay again: the answer alone wouldn't show it, but only 5 coins are gone
    // after two sendings.
    EXPECT_EQ(batch(other, SPENDING, BATCH_ID), "+--");
    EXPECT_EQ(coins(other), booked - 5);
}

TEST_F(BatchTest, ARefusedBatchIsForgottenAndBookedWhenItComesAgain)
{
    // Kept so that the right secret can be put back after the refusal.
    const std::string own = secrets[guest];
    const std::string spend = batchOf(guest, {SPENDING[0]});
    const auto status = [&](std::string_view json, std::string_view id = BATCH_ID) {
        return request(envelope(guest, "21ZLvsKc", json, id)).status;
    };
    secrets[guest] = std::string(64, '0');
    EXPECT_EQ(status(spend), 401);
    secrets[guest] = own;
    // One call more than a batch may hold; the 400 below comes from a lone object where a list is
    // expected.
    EXPECT_EQ(status(batchOf(guest, Calls(Batch::MAX_CALLS + 1, SPENDING[0]))), 413);
    EXPECT_EQ(status(R"({"endpoint": "removeCoins"})"), 400);
    // Only an id of the one form is taken, and so none holds more than that.
    for (const std::string& malformed :
         {BATCH_ID.substr(1), BATCH_ID + "0", std::string("0123456789ABCDEF") + "0123456789abcdef",
          BATCH_ID.substr(1) + "g", std::string(4000, 'a')})
        EXPECT_EQ(status(spend, malformed), 400) << malformed;
    EXPECT_EQ(coins(guest), 500);

    // The refusals above used this same id. Had one of them left a receipt, this batch would get
    // that answer instead of being booked.
    EXPECT_EQ(batch(guest, {SPENDING[0]}, BATCH_ID), "+");
    EXPECT_EQ(batch(guest, {SPENDING[0]}, BATCH_ID), "+");
    EXPECT_EQ(coins(guest), 495);
}

TEST_F(BatchTest, AGuestsBatchIsRememberedForTheAccountThatTookItIn)
{
    EXPECT_EQ(batch(guest, SPENDING, BATCH_ID), "++-");
    const Member ada = newMember("Ada");
    ASSERT_TRUE(call(ada.id, "4w00vUcI",
                     Value::object({{"guestId", guest}, {"guestSecret", secrets[guest]}, {"token", ada.token}})));
    // Read after the merge, so that the last check sees only what the two replays change, which is
    // nothing.
    const int merged = coins(ada.id);
    EXPECT_EQ(batch(ada.id, SPENDING, BATCH_ID), "++-");
    EXPECT_EQ(batch(guest, SPENDING, BATCH_ID), "++-");
    EXPECT_EQ(coins(ada.id), merged);
}

} // namespace
} // namespace lunaveil
