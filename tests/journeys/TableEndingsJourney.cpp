/*
 * Brings games to their various endings and checks the type, the winner, what is shown and how
 * long the table stays. The Endings tests run once for each of three modes: they tune the bot, sit
 * down, cause the end and mostly hand over to expectEnding, which follows lastEnd and then the
 * table. The remaining tests play bonus games, a full tourney and the offer of extra time.
 */
#include "journeys/TablePlay.h"

#include <gmock/gmock.h>
#include <ranges>

namespace lunaveil {
namespace {

using testing::Contains;
using testing::Not;

/// The gold cards and all that lies on them.
std::set<uint32_t> wayToTheGold(const Level& level)
{
    // A set, because gold cards may share what lies on them, and because its rising order is what
    // the gold test walks backwards. Gold at 2 under 5 and 7, and gold at 5 under 7, give 2, 5, 7.
    std::set<uint32_t> way;
    for (uint32_t index = 0; const Slot& slot : level.slots) {
        if (slot.gold) {
            way.insert(index);
            way.insert(slot.allDependencies.begin(), slot.allDependencies.end());
        }
        ++index;
    }
    return way;
}

/// Runs in a duel and in the first round of either tourney.
class Endings : public TablePlay, public testing::WithParamInterface<std::string> {
protected:
    // Puts the tested mode into the room's name, such as greenCastle-duel.
    void sitDown(std::string_view level = "tutor_1") { TablePlay::sitDown("greenCastle-" + GetParam(), level); }
    bool isDuel() const { return GetParam() == "duel"; }

    // Goes the full way through the confirming panel. The deck is emptied first.
    void declareDone()
    {
        drawAll();
        touch("GameScreen.doneButton");
        waitForPanel("DonePanel");
        shot("done-panel");
        driver().tap(waitFor("DonePanel.okButton").bounds.center());
    }

    /// `sight` must show during the ending, which takes `length`.
    void expectEnding(std::string_view type, bool playerWins, std::string_view sight, Seconds length)
    {
        // Returns at once if the game has already ended, so a test may look at the type first.
        // Otherwise the end is noticed within a step of 20 ms, well inside the tolerance of 0.1 s
        // below.
        loop.advanceUntil([&] { return !lastEnd.endingType.empty(); }, 5min, 20ms);
        const Micros start = loop.now();
        EXPECT_EQ(lastEnd.endingType, type);
        EXPECT_EQ(won(), playerWins);

        waitFor(sight);
        // This wait and the picture count towards the length, so the ending must last longer than
        // that.
        wait(0.8s);
        shot(fmt::format("{}-{}", type, playerWins ? "won" : "lost"));
        waitUntil("the table to go", [&] { return !table(); });
        EXPECT_NEAR(Seconds(loop.now() - start).count(), length.count(), 0.1);
        // The tests play a first round, so a win in a tourney leads on to the next start and a
        // loss to its end.
        waitForPanel(isDuel() ? "DuelEndPanel" : playerWins ? "TourneyStartPanel" : "TourneyEndPanel");
    }
};

// The mode becomes the last part of the test's name, so a failure tells which one broke.
INSTANTIATE_TEST_SUITE_P(Modes, Endings, testing::Values("duel", "tourney4", "tourney8"),
                         [](const auto& mode) { return mode.param; });

TEST_P(Endings, ThePlayerClearsTheBoard)
{
    sitDown();
    // Read before the end, since each card left in the deck lengthens the ending by 0.2 s: 10
    // cards give 2 + 2.3 = 4.3 s.
    const int deck = table()["deck"].toInt();
    forceTheEnd();
    expectEnding("clearedBoardEnding", true, "WinnerEnding", 0.2s * deck + 2.3s);
}

TEST_P(Endings, ThePlayerCollectsAllGold)
{
    // Some slots must lie off the way to the gold, or taking the way would clear the board and
    // give the other ending.
    const Level& level = levelWhere([](const Level& each) { return wayToTheGold(each).size() < each.slots.size(); });
    const std::set<uint32_t> way = wayToTheGold(level);
    sitDown(level.id);
    // Slots lie in drawing order, so from the last to the first each is free in its turn.
    for (const uint32_t index : way | std::views::reverse) {
        // With a joker for every card, the order of the slots alone decides, not whether the cards
        // fit.
        takeFreeJoker();
        touchSlot(table()["slots"][index]);
    }
    // What is left on the board plus the deck, which jokers don't draw on. With 20 slots, 12 of
    // them on the way, and 15 cards in the deck, 8 + 15 = 23 cards make 4.6 + 2.3 = 6.9 s.
    const size_t swept = level.slots.size() - way.size() + level.cardsInDeck;
    expectEnding("goldCollectedEnding", true, "WinnerEnding", 0.2s * swept + 2.3s);
}

TEST_P(Endings, TheOpponentFinishesFirst)
{
    paceBots(0.3s);
    // Lets the bot go on buying cards, so that it finishes the board and doesn't run out first.
    tuneBots("ALLOWED_EXTRA_CARDS", 100);
    tuneBots("BUY_EXTRA_CARDS_PROBABILITY", 1);
    sitDown();
    // Either type is right here, so the test waits for the end itself and passes on the one it
    // finds.
    loop.advanceUntil([&] { return !lastEnd.endingType.empty(); }, 5min, 20ms);
    EXPECT_THAT(lastEnd.endingType, testing::AnyOf("clearedBoardEnding", "goldCollectedEnding"));
    expectEnding(lastEnd.endingType, false, "panels/wonMark", 7.8s);
}

TEST_P(Endings, ThePlayerLeavesWithoutAnEnding)
{
    sitDown();
    for (const char* button : {"SettingsBar.toggle", "SettingsPanel.exitButton", "ExitGameAlert.exitButton"})
        tap(button);
    // Leaving has no ending to time, so expectEnding is not used: the table must be gone as soon
    // as play stops.
    waitUntil("the end", [&] { return !playing(); });
    EXPECT_FALSE(table());
    EXPECT_EQ(lastEnd.endingType, "resignedEnding");
    EXPECT_FALSE(won());
}

TEST_P(Endings, TheOpponentLeaves)
{
    tuneBots("RESIGN_PROBABILITY", 1);
    tuneBots("RESIGN_DELAY", Value::list({5, 5}));
    sitDown();
    expectEnding("resignedEnding", true, "GameScreen.txtOpponentResign", 5.8s);
}

TEST_P(Endings, TheOpponentRunsOutOfCardsWhileBehind)
{
    botOnlyDraws();
    sitDown();
    // Puts the player ahead. At equal scores a bot without cards would wait as done and not
    // resign, as another test here shows.
    forceCard();
    expectEnding("resignedNoCardsEnding", true, "GameScreen.txtOpponentResign", 4.3s);
}

TEST_P(Endings, DoneWhileBehindGivesTheGameAway)
{
    paceBots(0.3s);
    sitDown();
    waitUntil("the bot to score", [] { return Context::gameModel().opponentTally().score > 0; });
    // Once it has scored, the bot is slowed to a standstill, so that it can't end the game before
    // the player is done.
    paceBots(1h);
    declareDone();
    expectEnding("resignedNoCardsEnding", false, "LoserEnding", 2.3s);
}

TEST_P(Endings, DoneAtEqualScoresWinsWhenTheTimeIsUp)
{
    sitDown();
    declareDone();
    waitFor("GameScreen.myDoneNotice");
    EXPECT_EQ(textOf("DoneNotice.txtTime"), "00:20");
    // At equal scores the one who is done first leads, which is why the same tie reads "You
    // trail!" in the next test.
    EXPECT_EQ(textOf("DoneNotice.txtTitle"), "You lead!");
    EXPECT_FALSE(shows("main") || shows("GameScreen.undoButton") || shows("GameScreen.doneButton"));
    wait(7.2s);
    // 20 - 7.2 = 12.8 s are left, shown as 13.
    EXPECT_EQ(textOf("DoneNotice.txtTime"), "00:13");
    shot("done-notice");
    expectEnding("doneTimeoutEnding", true, "WinnerEnding", 2.3s);
}

TEST_P(Endings, DoneAfterTheOpponentEndsTheGameWithoutAsking)
{
    botOnlyDraws();
    sitDown();
    drawAll();
    waitFor("GameScreen.opponentDoneNotice");
    EXPECT_EQ(textOf("DoneNotice.txtTitle"), "You trail!");
    EXPECT_FALSE(shows("opponentMain"));
    wait(0.5s);
    shot("opponent-done");
    // Tapped directly, with no confirming panel to follow, because the opponent is already done.
    player().tapNode("GameScreen.doneButton");
    expectEnding("doneTimeoutEnding", false, "LoserEnding", 2.3s);
}

using WholeMatch = TablePlay;

TEST_F(WholeMatch, ABonusGameShowsItsShareAndIsLeftThroughDone)
{
    sitDown("greenCastle-bonus", "greenCastle_twinPeaks");
    EXPECT_FALSE(shows("OpponentPlayerBox.support") || shows("ChatBar"));
    forceCard();
    // One card earns its share of 80, cut to a whole number: with 28 slots, 80 / 28 gives 2.
    EXPECT_EQ(textOf("BonusBar.txtCurrency"), std::to_string(80 / table()["slots"].size()));
    shot("bonus");
    drawAll();
    touch("GameScreen.doneButton");
    // In a bonus game the button asks through the exit alert, and the game then counts as
    // resigned.
    tap("ExitGameAlert.exitButton");
    waitForPanel("BonusEndPanel");
    EXPECT_FALSE(table());
    EXPECT_EQ(lastEnd.endingType, "resignedEnding");
}

TEST_F(WholeMatch, ABonusGamePlayedToItsEndPaysInFull)
{
    sitDown("greenCastle-bonus", "tutor_1");
    forceTheEnd();
    EXPECT_TRUE(won());
    EXPECT_EQ(textOf("BonusBar.txtCurrency"), "80");
    waitForPanel("BonusEndPanel");
}

TEST_F(WholeMatch, ATourneyDealsEachRoundWithItsOwnFreeUses)
{
    sitDown("greenCastle-tourney8");
    // One value for each round: the joker has its price in the first two and is free in the last
    // two, while a gift is added after every round.
    for (const bool freeJoker : {false, false, true, true}) {
        waitUntil(
            "the next round", [&] { return playing(); }, 2min);
        waitForTable();
        EXPECT_EQ(shows("GameScreen.jokerCostIcon"), !freeJoker);
        playToTheEnd();
        EXPECT_TRUE(won());
        Context::helpersModel().addLocalGift(HelpersModel::EXTRA_JOKER);
    }
    waitForPanel("TourneyEndPanel");
}

TEST_F(WholeMatch, ExtraTimeWithCardsAddsThemToTheDeckForNothing)
{
    // Changes the helper's own params through a temporary handle, and does so before the game is
    // dealt.
    Value(Context::helpersModel().getHelper(HelpersModel::EXTRA_TIME)->params).set("cards", true);
    botOnlyDraws();
    sitDown("greenCastle-tourney4");
    waitForPanel("BuyExtraTimePanel", 1min);
    shot("extra-time-with-cards");
    const Price before = purse();
    const int deck = table()["deck"].toInt();
    tap("BuyExtraTimePanel.buyTimeButton");
    waitForTable();
    EXPECT_EQ(table()["deck"].toInt(), deck + 5);
    // Only the 3 cash for the time are paid; the five cards cost nothing more.
    EXPECT_EQ(purse(), (Price{before.coins, before.cash - 3}));

    drawAll();
    driver().move(waitFor("GameScreen.extraCardsButton").bounds.center());
    // The first price must still apply, so the cards that came with the time don't count as a
    // purchase.
    EXPECT_EQ(textOf("HelperToolTip.txtAmount"), "60") << "none have been bought yet";
}

class ExtraTime : public TablePlay {
protected:
    // Leaves the offer open for each test. The player makes no move, so the bot is done first at
    // equal scores and the player trails.
    void SetUp() override
    {
        TablePlay::SetUp();
        botOnlyDraws();
        sitDown("greenCastle-tourney4");
        waitForPanel("BuyExtraTimePanel", 1min);
    }
};

TEST_F(ExtraTime, BuyingItRestartsTheCountdownWithAFreeJoker)
{
    shot("extra-time");
    const Price before = purse();
    tap("BuyExtraTimePanel.buyTimeButton");
    EXPECT_EQ(purse().cash, before.cash - 3);
    EXPECT_EQ(textOf("DoneNotice.txtTime"), "00:20");
    EXPECT_FALSE(shows("GameScreen.jokerCostIcon"));
    // Leaves about 4 of the 20 seconds, in which a single card is enough to take the lead and win
    // when the time runs out.
    wait(16s);
    forceCard();
    EXPECT_EQ(textOf("DoneNotice.txtTitle"), "You lead!");
    waitUntil("the end", [&] { return !playing(); });
    EXPECT_TRUE(won());
}

TEST_F(ExtraTime, WaitingGivesUp)
{
    // The offer stands for 15 seconds: the game still runs after 14 and is given up one second
    // later.
    wait(14s);
    EXPECT_TRUE(playing());
    wait(1s);
    EXPECT_EQ(lastEnd.endingType, "resignedNoCardsEnding");
}

TEST_F(ExtraTime, AfterAFailedPurchaseTheOfferWaitsAndGoesWithItsGame)
{
    // Takes all the cash, so that the purchase must fail.
    Context::userModel().alterCash(-purse().cash);
    tap("BuyExtraTimePanel.buyTimeButton");
    waitForPanel("NoCurrencyAlert");
    // Longer than the 15 seconds after which an untouched offer gives up, so its time must have
    // stopped with the failed purchase.
    wait(20s);
    EXPECT_TRUE(playing());

    // The waiting offer must not outlive its game, however that ends.
    Context::gameModel().resignGame("");
    wait(1s);
    EXPECT_THAT(panels(), Not(Contains("BuyExtraTimePanel")));
    EXPECT_EQ(lastEnd.endingType, "resignedEnding");
}

} // namespace
} // namespace lunaveil
