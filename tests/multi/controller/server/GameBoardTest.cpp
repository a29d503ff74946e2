/*
 * Checks the rules of one player's board: which cards fit, how a deal is laid out, which moves are
 * refused, and what undo, cobwebs, extra cards and shuffling do to the piles. The fixture's loop
 * has a fixed seed, and the boards take their random numbers from it, so it must exist before a
 * board is dealt and a run repeats exactly. Sample levels give the layout, and tests that need a
 * playable or an unplayable first slot deal again until they have one.
 */
#include "multi/controller/server/GameBoard.h"

#include "multi/controller/server/SampleRules.h"
#include "platform/base/Loop.h"

#include <gmock/gmock.h>

namespace lunaveil {
namespace {

constexpr PileName DECK = PileName::deck();
constexpr PileName MAIN = PileName::main();

class GameBoardTest : public testing::Test {
protected:
    /// Deals until the first slot does, or does not, fit the main card.
    static GameBoard dealWithFirstSlot(bool fitting, const Level& level)
    {
        // A new board continues the same random stream, so each round gives another deal. A level
        // whose first slot could never meet the condition would loop forever.
        for (;;) {
            GameBoard board(level);
            if (board.slots()[0].card.fits(topCard(board.mainHolder())) == fitting)
                return board;
        }
    }

    Loop loop{Loop::Clock::virtual_, 1};
};

TEST(PlayingCardTest, NeighboursAndJokersFit)
{
    // Ranks wrap round between 13 and 1, and a joker fits either way. 14H on 13S and 2X on 1S are
    // neighbours by number alone, so they show that rank and suit are checked when parsing. An
    // empty card fits nothing, not even a joker.
    const std::tuple<const char*, const char*, bool> cases[] = {
        {"12H", "13S", true},  {"1H", "13S", true}, {"13D", "1C", true},  {"2H", "1S", true}, {"7H", "?", true},
        {"?", "7H", true},     {"7H", "7S", false}, {"2H", "13S", false}, {"1H", "", false},  {"", "?", false},
        {"14H", "13S", false}, {"2X", "1S", false}, {"300H", "?", false},
    };
    for (const auto& [card, top, fits] : cases)
        EXPECT_EQ(PlayingCard::parse(card).fits(PlayingCard::parse(top)), fits) << card << " on " << top;
}

TEST_F(GameBoardTest, DealsMainThenSlotsThenDeckFromTheEndOfOnePackAfterAnother)
{
    Random same(1);
    std::vector<std::string> stream;
    // The deal takes 1 + 28 + 28 = 57 cards, so one pack of 52 runs out and the last five come
    // from a second.
    for (int packs = 0; packs < 2; ++packs) {
        std::vector<std::string> pack;
        for (int card = 0; card < 52; ++card)
            pack.push_back(fmt::format("{}{}", card % 13 + 1, "HDCS"[card / 13]));
        // The swaps must draw in the same order as the board's own shuffle, one draw per position
        // from the front, or the streams part.
        for (std::string& card : pack)
            std::swap(card, pack[same.index(52)]);
        stream.insert(stream.end(), pack.rbegin(), pack.rend());
    }

    const GameBoard board(sample::threePeaks());
    std::vector dealt{board.mainHolder().at(0).text()};
    for (const Slot& slot : board.slots())
        dealt.push_back(slot.card.text());
    for (PlayingCard card : board.deckHolder())
        dealt.push_back(card.text());

    stream.resize(1 + 28 + 28);
    EXPECT_EQ(dealt, stream);
    EXPECT_EQ(board.tasks(), (GameTasks{3, 0, 0}));
}

TEST_F(GameBoardTest, RefusesBadMovesAndChangesNothing)
{
    GameBoard board = dealWithFirstSlot(false, sample::openRow(3, 1));
    const Value before = board.toObject();
    // slot-3 is one past the end of three slots, and 4294967296 is 2^32, which would turn into
    // slot 0 if cut to 32 bits.
    const std::pair<const char*, const char*> moves[] = {
        {"slot-0", "main"}, {"slot-3", "main"}, {"slot--1", "main"}, {"slot-", "main"}, {"slot-1x", "slot-0"},
        {"hand", "main"},   {"main", "deck"},   {"deck", "slot-3"},  {"deck", ""},      {"slot-4294967296", "slot-1"},
    };
    for (const auto& [from, to] : moves)
        EXPECT_FALSE(board.transferCard(PileName::parse(from), PileName::parse(to))) << from << " to " << to;
    EXPECT_EQ(board.toObject(), before);
    EXPECT_FALSE(board.undo());

    // The deck was dealt a single card, so the second turn finds it empty.
    EXPECT_TRUE(board.transferCard(DECK, MAIN));
    EXPECT_FALSE(board.transferCard(DECK, MAIN));
}

TEST_F(GameBoardTest, AnUncoveredCardStaysFaceUpAfterAnUndo)
{
    Level level = sample::openRow(2);
    level.slots[1].dependency = {0};
    level.slots[1].faceDown = true;
    GameBoard board = dealWithFirstSlot(true, level);
    const PlayingCard card = board.slots()[0].card;

    ASSERT_TRUE(board.transferCard(PileName::slot(0), MAIN));
    // Undo reports the move it made, which is the played one reversed. The card goes back over
    // slot 1, yet that slot is not turned down again.
    EXPECT_EQ(board.undo(), (CardMove{MAIN, PileName::slot(0)}));
    EXPECT_EQ(board.slots()[0].card, card);
    EXPECT_FALSE(board.slots()[1].faceDown);
}

TEST_F(GameBoardTest, ACobwebEatsTheMainCardAndEndsAllUndoing)
{
    for (int deck : {0, 1}) {
        Level level = sample::openRow(2, deck);
        level.slots[0].obstacle = Obstacle::cobweb;
        GameBoard board = dealWithFirstSlot(true, level);
        const CardPile deckBefore = board.deckHolder();
        // An accepted move beforehand, so that the refused undo at the end is due to the cobweb
        // and not to a board without moves.
        ASSERT_TRUE(board.transferCard(PileName::slot(1), PileName::slot(1)));

        ASSERT_TRUE(board.transferCard(PileName::slot(0), MAIN));
        EXPECT_EQ(board.countCardsLeft(), 2);
        EXPECT_EQ(board.slots()[0].obstacle, Obstacle::none);
        // The main pile's only card is eaten and the deck turns over a new one. With one deck card
        // main becomes that card, with none it stays empty; both equal the old deck.
        EXPECT_EQ(board.mainHolder(), deckBefore);
        EXPECT_FALSE(board.undo());
    }
}

TEST_F(GameBoardTest, RiggedCardsFitASelectableSlot)
{
    Level level = sample::openRow(2);
    level.slots[1].dependency = {0};
    // Of 400 deals about 200 are rigged on top, and 200 * 2 / 13, about 31, of the rest fit by
    // chance, which gives 231. The tolerance of 40 is about four standard deviations.
    int onTop = 0;
    for (int deal = 0; deal < 400; ++deal) {
        GameBoard board(level, true);
        const PlayingCard open = board.slots()[0].card;
        ASSERT_TRUE(open.fits(topCard(board.mainHolder())));

        // The last card returned lies on top of the deck. The fitting one is among the top two, so
        // cards[0] is not checked.
        const CardPile cards = board.extraCards(3);
        ASSERT_TRUE(open.fits(cards[1]) || open.fits(cards[2]));
        ASSERT_EQ(topCard(board.deckHolder()), cards[2]);
        onTop += open.fits(cards[2]);
    }
    // Half are rigged on top, and two in thirteen of the others fit by luck.
    EXPECT_NEAR(onTop, 230, 40);
    // A board without slots has nothing to rig for and must still hand out real cards.
    EXPECT_THAT(GameBoard().extraCards(2), testing::Each(testing::IsTrue()));
}

TEST_F(GameBoardTest, ShuffleMovesOnlyFaceUpCardsAndGivesUpAfterThirtyPasses)
{
    Level level = sample::openRow(3);
    level.slots[1].faceDown = true;
    GameBoard board(level);
    // A copy, because shuffling changes the board's own slots.
    const std::vector<Slot> before = board.slots();
    board.shuffle();
    EXPECT_EQ(board.slots()[0].card, before[2].card);
    EXPECT_EQ(board.slots()[1].card, before[1].card);
    EXPECT_EQ(board.slots()[2].card, before[0].card);

    // A lone card has nowhere to go, so no pass can change the board and only the limit ends the
    // shuffle.
    GameBoard single(sample::openRow(1));
    single.shuffle();
    EXPECT_EQ(single.shuffleAttempts(), 30);
}

} // namespace
} // namespace lunaveil
