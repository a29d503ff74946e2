/*
 * Plays random matches through the real models and then restarts the game to compare the account
 * it showed with the one the server returns. Each seed gives three sittings of four matches, with
 * the connection switched at random between matches. playMatch() finds a room and repeats
 * playGame() for rounds and rematches, and playGame() makes its moves through playACard().
 */
#include "core/utils/MathUtil.h"
#include "multi/controller/SetupMap.h"
#include "multi/model/DailyBonusModel.h"
#include "multi/support/MatchTest.h"

namespace lunaveil {
namespace {

/// Plays the game's own rooms at random, online and off, against the real server.
class BooksTest : public testing::TestWithParam<int> {
protected:
    void playMatch()
    {
        LobbyModel& lobby = Context::lobbyModel();
        constexpr std::array TYPES{"bonus", "duel", "tourney4", "tourney8"};
        const RoomVO room = *lobby.getRoom("greenCastle", TYPES[static_cast<size_t>(MathUtil::randomInt(0, 3))]);
        if (MathUtil::flipCoin(0.3))
            lobby.skipCooldown(room.type);
        // Waits out whatever cooldown is left, since the room may have been played a moment ago.
        game.wait(Seconds(lobby.getCoolDownTime(room.type)));

        MatchVO match;
        // Declared after match and so destroyed before it, because the handler registered with it
        // writes to match by reference.
        Scope scope;
        Context::dispatcher().on<ServerEvent>(scope, ServerEvent::MATCH_UPDATE,
                                              [&](const ServerEvent& event) { match = MatchVO(event.match); });
        model().searchMatch(room, true);
        // A failed ASSERT leaves just this function, so the caller wraps the call in
        // ASSERT_NO_FATAL_FAILURE to stop the test as well.
        ASSERT_TRUE(game.loop.advanceUntil([&] { return match.isReady; }, 120s, 1s));
        model().startGame(match);

        while (model().playing() && model().roomVO()) {
            playGame();
            if (room.isDuel())
                model().askRematch();
            // Mostly waits up to 30 s for a further round or rematch. Otherwise the loop condition
            // is tested at once, which covers leaving without waiting.
            if (MathUtil::flipCoin(0.85))
                game.loop.advanceUntil([] { return model().playing(); }, 30s, 1s);
            if (MathUtil::flipCoin(0.1))
                break;
        }
        model().leaveRoom();
    }

    void playGame()
    {
        // Slot numbers start afresh with every deal, so the attempts of the last game must be
        // forgotten.
        _played.clear();
        for (int turn = MathUtil::randomInt(5, 60); turn > 0 && model().playing(); --turn) {
            // turn is at least 1 here, so the remainder stays within the three names; turn 7 gives
            // index 1, extraJoker.
            if (MathUtil::flipCoin(0.05))
                model().gameCommand(std::array{"undo", "extraJoker", "extraCards"}[turn % 3]);
            if (MathUtil::flipCoin(0.02))
                Context::userModel().awardPrize(5);
            playACard();
            game.wait(100ms);
        }
        model().resignGame("");
        game.wait(100ms);
    }

    /// The local host leaves it to the table to see that a card lies free.
    void playACard()
    {
        const std::vector<Slot> slots = model().slots();
        const PlayerTally tally = model().myTally();
        // Falls back to the deck unless a fitting slot is found that was not tried in this game.
        // The insertion marks a slot even if the table then refuses the card, so a covered card
        // cannot hold up the game by being tried again and again.
        std::string from = "deck";
        for (size_t slot = 0; slot < slots.size() && from == "deck"; ++slot)
            if (slots[slot].card.fits(tally.lastCard) && _played.insert(slot).second)
                from = fmt::format("slot-{}", slot);
        model().gameCommand("transferCard", Value::object({{"from", from}, {"to", "main"}}));
    }

    static GameModel& model() { return Context::gameModel(); }

    HeadlessGame game;

private:
    std::set<size_t> _played;
};

TEST_P(BooksTest, TheServerEndsUpWithWhatTheGameLastShowed)
{
    game.start();
    game.loop.random() = Random(static_cast<uint64_t>(GetParam()));
    for (int sitting = 0; sitting < 3; ++sitting) {
        SetupMap::FIRST_RUN = false;
        if (sitting == 2)
            Context::dailyBonusModel().awardDailyBonus({});
        game.wait(3s);
        for (int match = 0; match < 4; ++match) {
            game.setOnline(MathUtil::flipCoin(0.7));
            ASSERT_NO_FATAL_FAILURE(playMatch());
        }
        game.wait();

        // Taken as a value before quit(), so that it can be compared with the account loaded by
        // the next start.
        const Value shown = Context::userModel().user().toObject();
        game.quit();
        // The last match may have left the game offline, and the comparison needs the server's
        // account.
        game.setOnline(true);
        game.start();
        ASSERT_EQ(Context::userModel().user().toObject(), shown) << "after sitting " << sitting;
    }
    EXPECT_GT(Context::userModel().xpPoints(), 0);
}

INSTANTIATE_TEST_SUITE_P(Seeds, BooksTest, testing::Values(1, 2));

} // namespace
} // namespace lunaveil
