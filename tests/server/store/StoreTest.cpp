/*
 * Tests the store on a real database file in a temporary folder: receipts, rankings, accounts and
 * transactions. The loop serves as the calendar, as the tests move its wall time to let days pass
 * and receipts expire. Most ranking tests make players with winner() and compare the boards as
 * names joined by spaces.
 */
#include "server/store/Store.h"
#include "server/Refusal.h"
#include "server/support/ServerTest.h"

#include <thread>

namespace lunaveil {
namespace {

struct StoreTest : testing::Test {
    // Adds each win to the account's own totals before the rankings hear of it, so winner("Old",
    // 5) returns an account with 5 wins and 50 coins. The account is not saved again, so a later
    // refresh() or join() has to be given this copy or one made from it.
    Account winner(const std::string& name, int wins, int coinsEach = 10, const char* country = "us")
    {
        Account account = store.accounts.createSignedIn(name, {});
        account.user.country = country;
        for (int i = 0; i < wins; ++i) {
            ++account.user.winnings;
            account.coinsWon += coinsEach;
            store.rankings.addWin(account, coinsEach);
        }
        return account;
    }

    static std::string names(const Value& rows)
    {
        std::string all;
        for (const Value& row : rows.items())
            all += (all.empty() ? "" : " ") + row["userName"].text();
        return all;
    }

    void nextDay() { loop.setWallTime(loop.wallTime() + 24h); }

    Loop loop{Loop::Clock::virtual_, 1};
    TempFolder folder;
    // Declared after the folder, so the database is closed before its folder goes.
    Store store{folder / "server.db"};
};

TEST_F(StoreTest, KeepsTheLatestReceiptsOfEachAccountForThirtyDays)
{
    Receipts& receipts = store.receipts;
    const auto id = [](int64_t number) { return fmt::format("{:032x}", number); };
    receipts.keep("ada", id(0), "[0]");
    receipts.keep("bea", id(0), "[1]");
    // With id(0) Ada now has one receipt more than MOST_BY_ACCOUNT, so her oldest gives way. Bea's
    // under the same id is untouched.
    for (int64_t number = 1; number <= Receipts::MOST_BY_ACCOUNT; ++number)
        receipts.keep("ada", id(number), "[]");
    EXPECT_FALSE(receipts.find("ada", id(0)));
    EXPECT_TRUE(receipts.find("ada", id(1)));
    EXPECT_EQ(receipts.find("bea", id(0)), "[1]");

    // The limit is inclusive: Bea's receipt is still found at exactly KEPT_FOR and gone a
    // millisecond later, when Cy's first is just a millisecond old.
    loop.setWallTime(loop.wallTime() + Receipts::KEPT_FOR);
    receipts.keep("cy", id(0), "[]");
    EXPECT_TRUE(receipts.find("bea", id(0)));
    loop.setWallTime(loop.wallTime() + 1ms);
    receipts.keep("cy", id(1), "[]");
    EXPECT_FALSE(receipts.find("bea", id(0)));
    EXPECT_TRUE(receipts.find("cy", id(0)));
}

TEST_F(StoreTest, RanksByMetricPeriodAndCountry)
{
    const Account old = winner("Old", 5, 10, "gr");
    nextDay();
    winner("Rich", 1, 900);
    Account busy = winner("Busy", 3);
    Account guest = store.accounts.createGuest({});
    // Nine wins and 5000 coins would lead every board below, but a guest appears on none.
    guest.user.winnings = 9;
    store.rankings.addWin(guest, 5000);

    // Takes metric, period and country, and asks for no player in particular.
    const auto top = [&](auto... board) { return names(store.rankings.leaderboard(board..., "")["leaderboard"]); };
    // Old has 5 wins and 50 coins, Busy 3 and 30, Rich 1 and 900, so the two metrics give
    // different orders.
    EXPECT_EQ(top("wins", "allTime", "global"), "Old Busy Rich");
    EXPECT_EQ(top("coins", "allTime", "global"), "Rich Old Busy");
    EXPECT_EQ(top("wins", "daily", "global"), "Busy Rich");
    EXPECT_EQ(top("wins", "allTime", "gr"), "Old");
    // Old has not won today. Its rank is then the number of rows, 2, the place after the last.
    EXPECT_THAT(store.rankings.leaderboard("wins", "daily", "global", old.id()),
                Has(R"({"user_data": null, "user_rank": 2, "user_minus": []})"));

    // The country is part of what the rankings store, so a change shows on the boards once
    // refresh() has been called.
    busy.user.country = "gr";
    store.rankings.refresh(busy);
    EXPECT_EQ(top("wins", "daily", "gr"), "Busy");
    EXPECT_THROW(top("wins; DROP TABLE scores", "daily", "global"), Refusal);
}

TEST_F(StoreTest, AGuestsWinsOfTheDayJoinTheDailyBoardsWhenItSignsIn)
{
    Account earlier = store.accounts.createGuest({});
    store.rankings.addWin(earlier, 100);
    nextDay();
    Account guest = store.accounts.createGuest({});
    store.rankings.addWin(guest, 100);
    store.rankings.addWin(guest, 100);
    const auto own = [&](const Account& account, const char* metric, const char* period) {
        return store.rankings.leaderboard(metric, period, "global", account.id())["user_data"];
    };
    EXPECT_FALSE(own(guest, "wins", "daily"));

    // As a merge leaves them: the guest's totals added to the account's.
    Account ada = winner("Ada", 1, 50);
    ada.user.winnings += 2;
    ada.coinsWon += 200;
    // The account must hold the added totals by now: 1 + 2 wins and 50 + 200 coins. Today's board
    // reaches the same sums, as the guest's two wins are of today.
    store.rankings.join(ada, guest);
    for (const char* period : {"daily", "allTime"}) {
        EXPECT_THAT(own(ada, "wins", period), Has(R"({"wins": 3, "coins": 250})")) << period;
        EXPECT_EQ(store.rankings.leaderboard("coins", period, "us", "")["leaderboard"][0]["coins"], 250) << period;
    }

    // Those of an earlier day count for all time alone.
    Account bea = store.accounts.createSignedIn("Bea", {});
    bea.user.winnings = 1;
    bea.coinsWon = 100;
    store.rankings.join(bea, earlier);
    EXPECT_THAT(own(bea, "wins", "allTime"), Has(R"({"wins": 1})"));
    EXPECT_FALSE(own(bea, "wins", "daily"));
}

TEST_F(StoreTest, SendsTheRowsThatAPlayersWindowLacks)
{
    std::vector<Account> players;
    // Gives the first three 20 wins, the next three 19 and the last three 1. Those who tie must
    // stay in the order in which they were made, so that each name is also the rank.
    for (int rank = 0; rank < 60; ++rank)
        players.push_back(winner(std::to_string(rank), (62 - rank) / 3));

    // The window is two rows to each side. Near the foot, rows from above make up for those
    // missing below, so rank 59 gets four above. At the top nothing is made up: rank 0 gets 1 and
    // 2. Rank 51 gets just 50 from above, because 49 is the last of the fifty rows on the board
    // itself.
    const struct {
        int rank;
        const char* above;
        const char* below;
    } windows[] = {{0, "", "1 2"},         {48, "46 47", "50 49"}, {51, "50", "52 53"},
                   {55, "53 54", "56 57"}, {58, "55 56 57", "59"}, {59, "55 56 57 58", ""}};
    for (const auto& [rank, above, below] : windows) {
        const Value board = store.rankings.leaderboard("wins", "allTime", "global", players[size_t(rank)].id());
        EXPECT_EQ(board["user_rank"], rank);
        EXPECT_EQ(board["user_data"]["userName"], std::to_string(rank));
        EXPECT_EQ(names(board["user_plus"]), above);
        EXPECT_EQ(names(board["user_minus"]), below);
        EXPECT_EQ(board["leaderboard"].size(), 50u);
    }
}

TEST_F(StoreTest, EveryRankIsThePlaceOnTheBoardAsResultsAndCountriesChange)
{
    std::vector<Account> players;
    // Wins run from 1 to 3 and the coins for each from 300 to 349, so the totals are mixed: number
    // 1 has 2 * 307 = 614, number 8 has 3 * 306 = 918.
    for (int i = 0; i < 40; ++i)
        players.push_back(winner(std::to_string(i), 1 + i % 3, 300 + i * 7 % 50));
    for (size_t i = 0; i < players.size(); i += 4) {
        players[i].user.country = "gr";
        store.rankings.refresh(players[i]);
    }

    for (const char* period : {"daily", "allTime"}) {
        for (const char* country : {"global", "us", "gr"}) {
            const auto board = [&](const Value& row) {
                return store.rankings.leaderboard("coins", period, country, row["userId"].text());
            };
            const Value rows = board({})["leaderboard"];
            // Goes one past the last row on purpose. No player is named there, and the rank
            // expected is the number of rows, 40 on the global boards.
            for (size_t place = 0; place <= rows.size(); ++place)
                EXPECT_EQ(board(rows[place])["user_rank"], place) << period << ' ' << country;
        }
    }
}

TEST_F(StoreTest, TheHallOfFameHoldsTheWinnersOfPastDays)
{
    winner("Great", 9);
    nextDay();
    winner("Busy", 3);
    winner("Rich", 1, 900);
    nextDay();
    winner("Today", 20);

    // The third day is still running, so Today is missing despite its 20 wins. By coins the days
    // went to Great with 90 and to Rich with 900.
    Value hall = store.rankings.hallOfFame();
    EXPECT_EQ(names(hall["history_wins"]), "Great Busy");
    EXPECT_EQ(names(hall["history_coins"]), "Rich Great");
    EXPECT_THAT(hall["lastwin_wins"], Has(R"({"userName": "Busy", "wins": 3})"));
    EXPECT_THAT(hall["lastwin_coins"], Has(R"({"userName": "Rich", "coins": 900})"));

    nextDay();
    nextDay();
    hall = store.rankings.hallOfFame();
    EXPECT_EQ(names(hall["history_wins"]), "Today Great Busy");
    // The last winner is yesterday's alone, and nobody won yesterday. The history still holds the
    // earlier days.
    EXPECT_TRUE(hall["lastwin_wins"].isNull());
}

TEST_F(StoreTest, FriendsAreTheFiftyMostRecentlyActive)
{
    Account account;
    for (int i = 1; i <= 60; ++i) {
        account = store.accounts.createSignedIn(std::to_string(i), {});
        account.lastActive = i;
        store.accounts.save(account);
    }
    const auto friends = store.accounts.friendsOf(account);
    // The account asking is number 60 and is not its own friend, so the fifty run from 59 down to
    // 10.
    EXPECT_EQ(json::parse(friends.front().json)["username"], "59");
    EXPECT_EQ(json::parse(friends.back().json)["username"], "10");
}

TEST_F(StoreTest, ALongLogIsCopiedIntoTheDatabaseWhileWritingGoesOn)
{
    const std::string id = store.accounts.createGuest({}).id();
    for (int i = 0; i < 150; ++i) {
        store.accounts.update(id, [&](Account& account) {
            // The letter alternates so that each update really changes the 40,000 characters and
            // has to be written, about 6 MB in all.
            account.openRoom.assign(40'000, static_cast<char>('a' + i % 2));
            account.earn({1, 0});
        });
    }
    // Waits in real time, at most 3000 * 10 ms = 30 s, since the virtual clock does not move the
    // copying along.
    for (int waits = 0; waits < 3000 && file_size(folder / "server.db") < 40'000; ++waits)
        std::this_thread::sleep_for(10ms);
    EXPECT_GE(file_size(folder / "server.db"), 40'000u);
    EXPECT_EQ(store.accounts.find(id)->user.coins, 150);
}

TEST_F(StoreTest, AFailedTransactionLeavesNoTrace)
{
    const std::string id = store.accounts.createGuest({}).id();
    // The first update succeeds and the second throws, so the five coins must be taken back with
    // it.
    EXPECT_THROW(store.database.transaction([&] {
        store.accounts.update(id, [](Account& account) { account.earn({5, 0}); });
        store.accounts.update("nobody", [](Account&) {});
    }),
                 Refusal);
    store.accounts.update(id, [](Account& account) { account.earn({0, 1}); });
    // A second store on the same file reads what was really written. Had the coins stayed, it
    // would find 5 and 1.
    EXPECT_EQ(Store(folder / "server.db").accounts.find(id)->user.balance(), (Price{0, 1}));
}

} // namespace
} // namespace lunaveil
