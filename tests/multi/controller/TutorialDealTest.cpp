/*
 * Measures how many draws in a row a newcomer has to make in the first duel without a card to
 * play, over many seeds. longestDraws() lets GameServer deal with the fixture as its controller,
 * then plays on a copy of the board; dealsOver() counts the seeds whose longest run passes a
 * limit. One more test applies easeDeck() directly and compares the board before and after.
 */
#include "core/utils/ArrayUtil.h"
#include "multi/controller/interfaces/ILocalController.h"
#include "multi/controller/server/BotTuning.h"
#include "multi/controller/server/GameServer.h"
#include "multi/controller/server/LevelsModel.h"
#include "platform/base/Amf3.h"
#include "platform/base/Compression.h"
#include "platform/base/Files.h"
#include "platform/base/Loop.h"

#include <gmock/gmock.h>

namespace lunaveil {
namespace {

/// Deals the first duel of the game's own data as the local host does, and plays it without a rival.
class TutorialDealTest : public testing::Test, private ILocalController {
protected:
    enum class Newcomer { followsHints, playsAnyCard };

    // Levels, hint weights and config come from the game's own data, so a change to that data can
    // move the results below.
    TutorialDealTest()
        : data(amf3::decode(zlib::inflate(files::read(files::programFolder() / "assets/mobileData.bin"))))
    {
        levels.loadLevels(data["LEVELS"]);
        // The first duel is played in the first saloon.
        hints = botTuning::hintWeights(data["BOTS"]["BOTS_CONFIG"], "s1");
        config = GameConfig::fromGameData(data);
    }

    /// The most cards that the newcomer draws in a row with nothing to play, until the gold is in or the deck out.
    int longestDraws(Newcomer newcomer, bool firstRun = true)
    {
        GameServer server({.config = config, .firstRun = firstRun, .hints = hints});
        server.initGame(*this, {}, {UserVO(Value::object({{"userId", "me"}}))}, *levels.getLevel("tutor_1"));
        GameBoard board = server.board(0);

        BotPlanner planner;
        int draws = 0;
        int longest = 0;
        for (;;) {
            // The game ends when no golden slot holds a card any longer; other cards left on the
            // board do not matter.
            const auto gold = std::ranges::count_if(board.slots(), [](const Slot& slot) { return slot.gold; });
            if (gold == 0 ||
                std::ranges::none_of(board.slots(), [](const Slot& slot) { return slot.gold && slot.card; }))
                return longest;
            std::vector<uint32_t> playable;
            for (uint32_t index = 0; index < board.slots().size(); ++index) {
                const Slot& slot = board.slots()[index];
                if (!slot.faceDown && slot.selectableIn(board.slots()) && slot.card.fits(topCard(board.mainHolder())))
                    playable.push_back(index);
            }
            if (!playable.empty()) {
                // The planner looks one card ahead. at(0) throws on an empty plan, so the hints
                // must yield a move whenever a card is playable.
                const uint32_t slot =
                    newcomer == Newcomer::followsHints
                        ? planner.makePlan({board.slots(), board.mainHolder(), board.deckHolder()}, hints, 1)
                              .cards.at(0)
                        : *ArrayUtil::getRandomElement(playable);
                board.transferCard(PileName::slot(slot), PileName::main());
                draws = 0;
            } else if (board.transferCard(PileName::deck(), PileName::main())) {
                // draws is the current run and starts over with each card played: two draws, a
                // play and then three draws give 3. A refused draw means the deck is out, which
                // ends the game.
                longest = std::max(longest, ++draws);
            } else {
                return longest;
            }
        }
    }

    /// How many deals of those seeds make the newcomer draw more than `draws` cards in a row.
    int dealsOver(int draws, Newcomer newcomer, bool firstRun = true)
    {
        int over = 0;
        for (uint64_t seed = 1; seed <= SEEDS; ++seed) {
            // The loop's seed fixes the deal and the random picks, so a result can be repeated
            // seed by seed.
            Loop loop(Loop::Clock::virtual_, seed);
            over += longestDraws(newcomer, firstRun) > draws;
        }
        return over;
    }

    static constexpr int SEEDS = 300;

    Value data;
    LevelsModel levels;
    BotWeights hints;
    GameConfig config;
    Value variables = Value::object();

private:
    // GameServer keeps its room variables through the controller, so they have to be stored; the
    // other calls need no effect here.
    void setRoomVariable(std::string_view name, Value value) override { variables.set(name, std::move(value)); }
    Value getRoomVariable(std::string_view name) const override { return variables[name]; }
    void serverCommand(std::span<const UserVO>, std::string_view, const Value&) override {}
    bool chargeHelper(std::string_view, std::string_view, std::string_view, int32_t) override { return true; }
    void endBonusGame(double, std::string_view) override {}
    void endGame(const UserVO&, Value, Value, std::string_view) override {}
    void doneTimeout() override {}
    void increaseDoneTime(Seconds) override {}
};

TEST_F(TutorialDealTest, ANewcomerWhoFollowsTheHintsNeverDrawsLongForNothing)
{
    // The limits of 3 below rest on this setting, so a change to it stops the test here.
    ASSERT_EQ(config.NEWCOMER_DRAWS_IN_A_ROW, 3);
    EXPECT_EQ(dealsOver(3, Newcomer::followsHints), 0);
    // The same level dealt as any other: most deals have a long run.
    EXPECT_GT(dealsOver(5, Newcomer::followsHints, false), SEEDS / 2);
}

TEST_F(TutorialDealTest, OneWhoPlaysOtherCardsSeldomDrawsLongEither)
{
    // Of 300 deals fewer than 30 may have more than 3 draws in a row, and fewer than 15 more than
    // 5.
    EXPECT_LT(dealsOver(3, Newcomer::playsAnyCard), SEEDS / 10);
    EXPECT_LT(dealsOver(5, Newcomer::playsAnyCard), SEEDS / 20);
}

TEST_F(TutorialDealTest, TheDeckKeepsItsSizeAndMostOfItsCards)
{
    for (uint64_t seed = 1; seed <= 50; ++seed) {
        Loop plain(Loop::Clock::virtual_, seed);
        GameBoard dealt(*levels.getLevel("tutor_1"), true);
        // Both boards start from the same deal, so each difference comes from easeDeck().
        GameBoard eased = dealt;
        eased.easeDeck(hints, 3);

        ASSERT_EQ(eased.deckHolder().size(), dealt.deckHolder().size());
        EXPECT_EQ(eased.slots(), dealt.slots());
        EXPECT_EQ(eased.mainHolder(), dealt.mainHolder());
        // Multisets count a card that is in the deck twice as two. With 20 cards in the deck at
        // least 17 must be common, so easing may exchange up to 3.
        std::multiset<std::string> before, after, common;
        for (PlayingCard card : dealt.deckHolder())
            before.insert(card.text());
        for (PlayingCard card : eased.deckHolder())
            after.insert(card.text());
        std::ranges::set_intersection(before, after, std::inserter(common, common.end()));
        EXPECT_GE(common.size(), before.size() - 3) << "seed " << seed;
    }
}

} // namespace
} // namespace lunaveil
