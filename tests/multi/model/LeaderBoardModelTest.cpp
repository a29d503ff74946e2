/*
 * Builds leaderboards, serves them as replies and checks the window of lines around the player,
 * the figures in it and the caching of answers. boardWith() makes a board of the wanted shape,
 * fetch() loads it through the model, and the tests then read it back through the providers.
 */
#include "multi/model/LeaderBoardModel.h"

#include "multi/support/ModelTest.h"

namespace lunaveil {
namespace {

using testing::IsEmpty;

std::vector<LeaderBoardRow> rows(std::string_view prefix, int count)
{
    std::vector<LeaderBoardRow> list;
    for (int number = 1; number <= count; ++number)
        list.push_back({.userName = fmt::format("{}{}", prefix, number), .country = "SE"});
    return list;
}

struct LeaderBoardModelTest : ModelTest {
    /// A board of 50 rows on which the player stands at `rank`.
    static LeaderBoardVO boardWith(int rank, int above, int below)
    {
        // The player's row is also passed on its own, since a rank of 50 or more has no place
        // among the 50 rows.
        const LeaderBoardRow own{.userId = "me", .userName = "Me", .wins = 40, .coins = 1000};
        LeaderBoardVO board{
            "wins", "daily", "US", rows("top", 50), rank, own, rows("below", below), rows("above", above)};
        // rank counts from 0, so rank 10 replaces the eleventh row and is shown as 11.
        if (rank < 50)
            board.leaderboard[static_cast<size_t>(rank)] = own;
        return board;
    }

    void fetch(const LeaderBoardVO& board)
    {
        replyWith(toValue(board));
        boards.getLeaderBoard(board.metric, board.period, "us", [this](const LeaderBoardVO&) { ++answers; });
        // Lets the answer arrive before the test reads the board.
        wait(0ms);
    }

    LeaderBoardModel& boards = Context::leaderBoardModel();
    int answers = 0;
};

TEST_F(LeaderBoardModelTest, TheWindowSurroundsThePlayerAsFarAsTheBoardAllows)
{
    // The window has up to five lines, normally two on either side. With rank 10 and one row
    // below, a third row above fills the gap; with rank 2 and none below, three lines remain.
    // Inside the board the names come from its own rows, and past it from the rows sent along, as
    // in the case with rank 60 and four above.
    const struct {
        int rank, above, below;
        std::string window;
    } cases[] = {
        {0, 0, 2, "1:Me* 2:top2 3:top3 4:top4 5:top5 "},
        {1, 1, 2, "1:top1 2:Me* 3:top3 4:top4 5:top5 "},
        {2, 2, 0, "1:top1 2:top2 3:Me* "},
        {10, 2, 3, "9:top9 10:top10 11:Me* 12:top12 13:top13 "},
        {10, 2, 1, "8:top8 9:top9 10:top10 11:Me* 12:top12 "},
        {51, 2, 2, "50:top50 51:above1 52:Me* 53:below1 54:below2 "},
        {60, 4, 0, "57:above1 58:above2 59:above3 60:above4 61:Me* "},
        {60, 1, 2, "59:above1 61:Me* 62:below1 63:below2 "},
    };
    for (const auto& [rank, above, below, expected] : cases) {
        // All cases share one metric, period and country, so without this the first board would
        // answer for the rest.
        boards.clearLeaderBoardCache();
        fetch(boardWith(rank, above, below));
        std::string window;
        for (const LeaderBoardLine& line : boards.getMyRankProvider("wins", "daily", "us"))
            window += fmt::format("{}:{}{} ", line.rank, line.name, line.marker ? "*" : "");
        EXPECT_EQ(window, expected);
    }
}

// The boards count wins and coins won in duels and tourneys; the account's purse and a guess are neither.
TEST_F(LeaderBoardModelTest, TheWindowShowsTheFiguresOfTheBoard)
{
    LeaderBoardVO board = boardWith(60, 2, 2);
    board.metric = "coins";
    board.userData->coins = 30;
    board.userPlus[0].coins = 95;
    board.userPlus[1].coins = 31;
    // Equal to the player's own 30, so a tie below keeps its place and value.
    board.userMinus[0].coins = 30;
    board.userMinus[1].coins = 2;
    fetch(board);
    std::vector<int64_t> values;
    for (const LeaderBoardLine& line : boards.getMyRankProvider("coins", "daily", "us"))
        values.push_back(line.value);
    EXPECT_THAT(values, testing::ElementsAre(95, 31, 30, 30, 2));

    for (const char* period : {"daily", "allTime"}) {
        board.period = period;
        // Without the player's own row there is nothing to centre on, and the window stays empty
        // for both periods.
        board.userData.reset();
        boards.clearLeaderBoardCache();
        fetch(board);
        EXPECT_THAT(boards.getMyRankProvider("coins", period, "us"), IsEmpty()) << period;
    }
}

TEST_F(LeaderBoardModelTest, AnswersAreFetchedOnce)
{
    fetch(boardWith(0, 0, 2));
    fetch(boardWith(0, 0, 2));
    // Both callers are answered, though the second is served from the cache and a single request
    // goes out.
    EXPECT_EQ(answers, 2);
    EXPECT_EQ(game.requestsTo("getLeaderBoard"), 1);
    // The rows were sent with SE, and the provider gives the country in lower case.
    EXPECT_EQ(boards.getLeaderBoardProvider("wins", "daily", "us").at(49).country, "se");
    // A board that was not fetched reads as empty.
    EXPECT_THAT(boards.getLeaderBoardProvider("wins", "daily", "global"), IsEmpty());

    // One reply holds the lists for both metrics, so two askings and two providers need a single
    // request.
    replyWith(R"({"history_wins": [{"wins": 3}], "history_coins": [{"coins": 8}]})"_json);
    for (int time = 0; time < 2; ++time) {
        boards.getHallOfFame([this](const HallOfFameVO&) { ++answers; });
        wait(0ms);
    }
    EXPECT_EQ(answers, 4);
    EXPECT_EQ(game.requestsTo("getHallOfFame"), 1);
    EXPECT_EQ(boards.getHallOfFameProvider("wins").at(0).value, 3);
    EXPECT_EQ(boards.getHallOfFameProvider("coins").at(0).value, 8);
}

} // namespace
} // namespace lunaveil
