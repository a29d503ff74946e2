/*
 * Checks the value records on their own, without a running game: how they read JSON, write it back
 * and answer questions about prices, free uses and tournament brackets. Most tests build a record,
 * and several send it through toObject and back to prove that nothing is lost on the way.
 */
#include "multi/model/vos/HelperVO.h"
#include "multi/model/vos/RoomVO.h"
#include "multi/model/vos/TourneyVO.h"
#include "platform/base/Json.h"

#include <gmock/gmock.h>

namespace lunaveil {
namespace {

using testing::ElementsAre;

// Builds a search result with players u0, u1 and so on, which TourneyVO pairs in that order.
MatchVO searchOf(int players)
{
    MatchVO match(Value::object({{"id", "t"}, {"password", "p"}, {"roomId", "r"}}));
    for (int place = 0; place < players; ++place)
        match.users.emplace_back(Value::object({{"userId", fmt::format("u{}", place)}}));
    return match;
}

TEST(RecordsTest, AnAccountTakesOnlyItsOwnKeysAndKeepsRatingsFromTheGameServer)
{
    const UserVO user(
        json::parse(R"({"userId": "a", "coins": "12", "cash": 4294967299.9, "hat": 1, "ratings": {"iOS": true}})"));
    // Numeric text is accepted. The cash is cut to 4294967299, which is 2^32 + 3, and wraps to 3
    // in 32 bits.
    EXPECT_EQ(user.balance(), (Price{12, 3}));
    EXPECT_EQ(UserVO(user.toObject()), user);
    // The unknown hat is dropped. The server object has 13 keys in a fixed order, one fewer,
    // because ratings stays behind.
    EXPECT_EQ(user.toObject().size(), 14u);
    EXPECT_EQ(json::stringify(user.toServerObject()),
              R"({"userId":"a","username":"","photoPath":"","locale":"","country":"","xpPoints":0,"xpLevel":0,)"
              R"("coins":12,"cash":3,"winnings":0,"abandons":0,"totalGames":0,"rating":0})");
}

TEST(RecordsTest, ARoomGrantsFreeUsesAlwaysOrByRound)
{
    const RoomVO room(json::parse(R"({"settings": {"freeUndo": true, "freeJoker": [false, 1]}})"));
    EXPECT_EQ(RoomVO(room.toObject()), room);
    for (int round : {0, 1, 2, 3}) {
        EXPECT_TRUE(room.grantsFreeUse("undo", round));
        // The list is indexed by round - 1, so its second entry, 1, counts as true for round 2.
        // Rounds 0 and 3 fall outside it and grant nothing.
        EXPECT_EQ(room.grantsFreeUse("extraJoker", round), round == 2);
        EXPECT_FALSE(room.grantsFreeUse("extraCards", round));
    }
}

TEST(RecordsTest, HelpersAreAffordableFromStockOrInTheirOwnCurrency)
{
    auto helpers = HelperVO::fromRows(json::parse(R"([["undo", "inGame", 30, "cash", true, 2, {"cards": 5}, null],
                                                      ["odd", "other", 1, "stars", false, 0]])"));
    EXPECT_TRUE(helpers[0].affordable({0, 30}));
    EXPECT_FALSE(helpers[0].affordable({99, 29}));
    EXPECT_EQ(helpers[0].params["cards"], 5);
    // Having 99 of both currencies does not help here, although the unknown currency stars makes
    // the price read as 1 coin. One in stock is enough, even with an empty purse.
    EXPECT_FALSE(helpers[1].usable() || helpers[1].affordable({99, 99}));
    EXPECT_EQ(helpers[1].price(), (Price{1, 0}));
    helpers[1].amount = 1;
    EXPECT_TRUE(helpers[1].affordable({}));
}

TEST(TourneyVOTest, NamesItsMatchesByRoundAndPosition)
{
    std::vector<std::string> ids;
    for (const auto& round : TourneyVO(searchOf(8), "tourney4").stages)
        std::ranges::transform(round, std::back_inserter(ids), &MatchVO::id);
    // An id joins the search id with round and position, both counted from 1: eight players give 4
    // + 2 + 1 matches.
    EXPECT_THAT(ids, ElementsAre("t_11", "t_12", "t_13", "t_14", "t_21", "t_22", "t_31"));

    const TourneyVO large(searchOf(16), "tourney8");
    EXPECT_EQ(large.findMatch("u15")->id, "t_18");
    EXPECT_EQ(large.stages.back().at(0)->id, "t_41");
}

TEST(TourneyVOTest, WinnersMoveOnAlsoInABracketThatCameOverTheWire)
{
    TourneyVO sent(searchOf(8), "tourney4");
    // u3 is the first to reach the semifinal, so its other seat is still empty and the match is
    // not ready.
    EXPECT_FALSE(sent.finishMatch("u3")->isReady);
    TourneyVO tourney(json::parse(json::stringify(sent.toObject())));
    EXPECT_EQ(tourney.toObject(), sent.toObject());

    // u2 lost to u3 and is out, so no match is found and none can be finished.
    EXPECT_FALSE(tourney.findMatch("u2"));
    EXPECT_FALSE(tourney.finishMatch("u2"));
    const Ref<MatchVO> semifinal = tourney.findMatch("u3");
    EXPECT_EQ(semifinal->getUserIndex("u3"), 1);
    EXPECT_EQ(semifinal->getUserIndex("u0"), -1);
    // Returns the match that the winner moves into, as the same object that u3 already waits in.
    EXPECT_EQ(tourney.finishMatch("u0"), semifinal);
    EXPECT_TRUE(semifinal->isReady);

    for (const char* winner : {"u4", "u7", "u7", "u3"})
        EXPECT_TRUE(tourney.finishMatch(winner)) << winner;
    // There is no match after the final, so the result is empty although the winner is recorded.
    EXPECT_FALSE(tourney.finishMatch("u7"));
    EXPECT_EQ(tourney.stages[2][0]->winner->userId, "u7");
}

} // namespace
} // namespace lunaveil
