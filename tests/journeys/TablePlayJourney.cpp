/*
 * Plays local tables by touch and compares what the table, the purse and the screen show
 * afterwards. Playing sits down at a chosen level and finds slots in the state and chat lines in
 * the display tree; the parameterized suites built on it repeat the play for locales, saloons and
 * obstacles. Where a price matters, the purse is read after sitting down, since a seat can cost a
 * bet. touch and touchSlot wait for the table to rest, while direct calls to the player or the
 * driver leave a move in flight.
 */
#include "core/managers/LangManager.h"
#include "journeys/TablePlay.h"
#include "multi/controller/SetupMap.h"
#include "multi/controller/interfaces/ITable.h"
#include "multi/events/OpenPanelEvent.h"
#include "multi/view/game/Board.h"
#include "multi/view/game/Game.h"
#include "multi/view/panels/ConfirmBuyPanel.h"

#include <gmock/gmock.h>

namespace lunaveil {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class Playing : public TablePlay {
protected:
    void sitDownToDuel(std::string_view level = "tutor_1") { sitDown("greenCastle-duel", level); }

    /// The first slot whose `field` has that value, or null.
    Value slotWith(std::string_view field, const Value& value)
    {
        // The list is kept in a local so that the iterator stays valid until the slot is copied
        // out.
        const Value slots = table()["slots"];
        const auto found = std::ranges::find(slots.items(), value, [&](const Value& slot) { return slot[field]; });
        return found == slots.items().end() ? Value() : *found;
    }

    std::vector<std::string> chatLines()
    {
        std::vector<std::string> lines;
        for (const TreeNode& node : driver().tree()) {
            // Only what follows the first ": " is kept, so "Ann: Good luck!" gives "Good luck!". A
            // node without text counts as one without a colon.
            if (const size_t colon = node.text ? node.text->find(": ") : std::string::npos; colon != std::string::npos)
                lines.push_back(node.text->substr(colon + 2));
        }
        return lines;
    }
};

TEST_F(Playing, ATappedCardMovesInTheNextFrameAndOnlyAFittingOneDoes)
{
    // This goes past the journey's own sitDown, which would wait for the table to rest and so miss
    // the deal.
    TablePlayer::sitDown("greenCastle-duel");
    waitUntil("the deal", [&] { return playing(); });
    const int dealt = table()["deck"].toInt();
    touch("deck");
    EXPECT_EQ(table()["deck"].toInt(), dealt) << "no touch counts during the deal";
    shot("dealt");

    const Value before = table();
    touchSlot(slotWith("playable", false));
    wait(1s);
    EXPECT_EQ(table(), before);

    takeFreeJoker();
    wait(0.5s);
    // A direct tap returns at once, while touchSlot would wait for the card to land. The bounds
    // read here and again about 22 ms later must differ, or the card did not set off in time.
    player().tapSlot(slotWith("playable", true));
    const Rect lifted = find("Card")->bounds;
    wait(1.0s / 45);
    EXPECT_NE(find("Card")->bounds, lifted);
    waitForTable();
    EXPECT_EQ(textOf("MyPlayerBox.txtScore"), "40");
}

TEST_F(Playing, UndoTakesMovesBackNewestFirstAndOnlyTheFirstIsFree)
{
    sitDownToDuel();
    takeFreeJoker();
    const Value before = table();
    const Price start = purse();
    touchSlot(slotWith("playable", true));
    touch("deck");

    EXPECT_FALSE(shows("GameScreen.undoCostIcon"));
    // Only two moves can be taken back. The first touch returns the draw for free, the second
    // returns the card for 20 coins, and the third must change nothing and cost nothing, which
    // leaves the joker on the pile.
    for (int undo = 0; undo < 3; ++undo)
        touch("GameScreen.undoButton");
    EXPECT_EQ(table()["main"], before["main"]);
    EXPECT_EQ(table()["deck"], before["deck"]);
    EXPECT_EQ(textOf("MyPlayerBox.txtScore"), "0");
    EXPECT_TRUE(shows("GameScreen.undoCostIcon"));
    EXPECT_EQ(purse().coins, start.coins - 20);
}

TEST_F(Playing, AMoveWaitsForAHelpersAnswer)
{
    sitDownToDuel();
    for (const char* helper : {"GameScreen.undoButton", "GameScreen.joker"}) {
        touch("deck");
        const int deck = table()["deck"].toInt();
        player().tapNode(helper);
        // The deck is touched while the helper's answer may still be on its way.
        wait(30ms);
        touch("deck");
        // An undo puts the drawn card back, so the deck may have grown by one. Only a smaller
        // count would mean that the second draw got through.
        EXPECT_GE(table()["deck"].toInt(), deck) << helper;
    }
    const Price start = purse();
    touch("GameScreen.joker");
    EXPECT_EQ(purse(), start) << "no joker goes on a joker";
}

TEST_F(Playing, ExtraCardsMustAllArriveBeforeADrawAndCostMoreTheSecondTime)
{
    sitDownToDuel();
    const Price start = purse();
    drawAll();
    // Hovering is enough to bring up the price, so nothing is bought yet.
    driver().move(waitFor("GameScreen.extraCardsButton").bounds.center());
    EXPECT_EQ(textOf("HelperToolTip.txtAmount"), "60");
    shot("empty-deck");

    player().tapNode("GameScreen.extraCardsButton");
    // touch would wait until all the cards had landed. This pause ends while they are still
    // arriving, so a draw that was let through would leave four cards instead of five.
    wait(0.8s);
    touch("deck");
    EXPECT_EQ(table()["deck"].toInt(), 5);
    EXPECT_FALSE(shows("GameScreen.doneButton") || shows("HelperToolTip"));

    drawAll();
    touch("GameScreen.extraCardsButton");
    EXPECT_EQ(table()["deck"].toInt(), 5);
    // The first purchase costs 60 coins and the second 3 cash.
    EXPECT_EQ(purse(), (Price{start.coins - 60, start.cash - 3}));
}

TEST_F(Playing, SlidingOffTheJokerOrLeavingTheWindowBuysNothing)
{
    sitDownToDuel();
    const Price start = purse();
    const Point joker = waitFor("GameScreen.joker").bounds.center();
    // The button is held without a release, which shows the price but must not buy. The first
    // press ends elsewhere and the second is cut off by the suspension; the pauses give a mistaken
    // purchase time to reach the purse.
    driver().down(joker);
    EXPECT_EQ(textOf("HelperToolTip.txtAmount"), "2");
    driver().move({1200, 400});
    driver().up({1200, 400});
    wait(0.5s);
    driver().down(joker);
    driver().setSuspended(true);
    driver().setSuspended(false);
    wait(0.5s);
    EXPECT_EQ(purse(), start);
}

TEST_F(Playing, EachKeyGoesToAnotherLockTheLeastBuriedFirst)
{
    sitDownToDuel();
    const Slot key{.card = PlayingCard::joker(), .key = ObstacleKey::key};
    const auto lockUnder = [&](std::vector<uint32_t> cards) {
        return Slot{.card = key.card, .allDependencies = std::move(cards), .obstacle = Obstacle::locked};
    };
    // The keys' own cards have left by the time they choose, and no longer count.
    const auto board = Game::instance()->addChild(make<Board>());
    // Slots 0 to 3 hold keys and 4 to 6 hold locks. Once cards 0 and 1 are gone, lock 5 has
    // nothing left on it, lock 6 has one card and lock 4 has two, so the two keys open 5 and 6.
    board->initBoard({key, key, key, key, lockUnder({3, 5}), lockUnder({0, 1}), lockUnder({2})}, false);
    const auto playKeys = [&](std::initializer_list<int> slots) {
        for (const int slot : slots)
            board->holders()[slot]->removeCard();
        wait(1.5s);
        std::vector<int> stillLocked;
        for (const Ref<Holder>& holder : board->holders()) {
            if (holder->obstructed())
                stillLocked.push_back(holder->slotIndex());
        }
        return stillLocked;
    };
    EXPECT_THAT(playKeys({0, 1}), ElementsAre(4));
    // Two keys now share the one lock that is left, and the spare one must not stay in flight.
    EXPECT_THAT(playKeys({2, 3}), IsEmpty());
    EXPECT_FALSE(board->keysInFlight());
}

TEST_F(Playing, AHelperBeyondThePurseOpensTheAlertAndChangesNothing)
{
    sitDownToDuel();
    // Taking away exactly what is there leaves no cash, whatever the account began with.
    Context::userModel().alterCash(-purse().cash);
    const Value before = table();
    touch("GameScreen.joker");
    EXPECT_THAT(panels(), ElementsAre("NoCurrencyAlert"));
    EXPECT_EQ(table(), before);
}

TEST_F(Playing, AStreakPaysOnceForEachClimb)
{
    sitDownToDuel();
    const int coins = purse().coins;
    // Three cards in a row pay 10 coins, and the jokers laid between them do not break the streak.
    // The fourth card adds nothing. The draw then ends the streak, so the next three cards pay 10
    // again.
    for (int card = 0; card < 3; ++card)
        forceCard();
    wait(0.2s);
    shot("streak");
    forceCard();
    EXPECT_EQ(purse().coins, coins + 10);

    touch("deck");
    for (int card = 0; card < 3; ++card)
        forceCard();
    EXPECT_EQ(purse().coins, coins + 20);
}

TEST_F(Playing, TheStreakStopsBurningEvenWhenItBreaksDuringAWobble)
{
    sitDownToDuel();
    forceCard();
    forceCard();
    EXPECT_TRUE(shows("StreakSmall"));
    // The wobble is started by hand right before the draw, so that the streak breaks while the
    // pile is still being animated.
    Game::instance()->foundationHolder()->showAnimation(Holder::INVALID_ANIMATION);
    touch("deck");
    EXPECT_FALSE(shows("StreakSmall"));
}

TEST_F(Playing, ChatShowsPlainLinesOfThePlayersForAWhile)
{
    sitDownToDuel();
    tap("ChatBar.txtMessage");
    shot("chat-list");
    driver().key("enter");
    // The tags must come through as typed, and the text must not be looked up as the key of a
    // standard message.
    driver().type("<b>chatBar_standardMessage_9</b>");
    driver().key("enter");
    for (int again = 0; again < 2; ++again) {
        driver().tap({600, 580});
        tap("ChatBar.txtMessage");
        tap("Good luck!");
    }
    // The first sender is not at the table, so that line must not show, while the second sender's
    // line does.
    Context::dispatch(ServerEvent(ServerEvent::CHAT_MESSAGE, {.senderId = "stranger", .message = "psst"}));
    Context::dispatch(ServerEvent(ServerEvent::CHAT_MESSAGE, {.senderId = "{Server.Mod}", .message = "Be kind"}));
    wait(1s);
    EXPECT_THAT(chatLines(), ElementsAre("<b>chatBar_standardMessage_9</b>", "Good luck!", "Good luck!", "Be kind"));
    shot("chat");

    for (int line = 0; line < 4; ++line)
        Context::gameModel().sendChat("more");
    wait(0.5s);
    // Four lines already stand and four more are sent, but only the newest seven of the eight may
    // remain.
    EXPECT_EQ(chatLines().size(), 7u);
    wait(9s);
    EXPECT_THAT(chatLines(), IsEmpty());
}

TEST_F(Playing, TheTableStaysCentredAndTutorialsPointAtItsCards)
{
    sitDownToDuel();
    for (const PixelSize size : {PixelSize{1024, 768}, {1792, 768}}) {
        driver().resize(size);
        EXPECT_NEAR(waitFor("GameScreen.vsSign").bounds.center().x, size.width / 2, 1);
        // The margin of one pixel forgives rounding at the corner, which the backdrop must reach
        // at both window shapes.
        EXPECT_TRUE(waitFor("GameBackground").bounds.inflated(1, 1).contains({0, 0}));

        // Bubble 0 lies over the deck and bubble 1 over the pile. Both are asked for again after
        // each resize, since the tap below goes where the bubble says and must draw exactly one
        // card.
        const TutorialHighlight highlight = ITable::instance->getTutorialData(-1, true);
        EXPECT_EQ(highlight.bubbles.at(1).bounds(), waitFor("main").bounds.inflated(2, 2));
        const int deck = table()["deck"].toInt();
        driver().tap(highlight.bubbles.at(0).bounds().center());
        waitForTable();
        EXPECT_EQ(table()["deck"].toInt(), deck - 1);
        shot(fmt::format("width-{}", size.width));
    }
}

TEST_F(Playing, TheDebugAssistantPlaysAWholeGameInStep)
{
    SetupMap::DEBUG = true;
    sitDownToDuel("ironKeep_portcullis");
    paceBots(0.2s);
    for (const char* key : {"ctrl+shift+h", "ctrl+shift+b"})
        driver().key(key);
    EXPECT_TRUE(shows("BOT"));
    waitUntil(
        "the end",
        [&] {
            // The check runs at each poll, so a table that falls out of step for a while is caught
            // even if it recovers before the end.
            EXPECT_TRUE(table()["inStep"]);
            return !playing();
        },
        3min);
    EXPECT_TRUE(won());
}

TEST_F(Playing, APurchaseIsConfirmedButLeftToTheCaller)
{
    sitDownToDuel();
    const Price start = purse();
    Value::List confirmed;
    // The panel hands the parameters back through this callback and charges nothing itself, which
    // is why the purse must stay as it was.
    const ConfirmBuyPanelInput input{{"extraCards", 7}, [&](const Value::List& params) { confirmed = params; }};
    Context::dispatch(OpenPanelEvent(OpenPanelEvent::CONFIRM_BUY_PANEL, {.initObj = input}));
    waitForPanel("ConfirmBuyPanel");
    EXPECT_EQ(textOf("ConfirmBuyPanel.txtCost"), "60");
    shot("confirm-buy");
    tap("ConfirmBuyPanel.purchaseButton");
    EXPECT_EQ(confirmed, input.params);
    EXPECT_EQ(purse(), start);
}

// Takes the locale in which the table is shown.
class TableTexts : public Playing, public testing::WithParamInterface<const char*> {};

INSTANTIATE_TEST_SUITE_P(Longest, TableTexts, testing::Values("de", "el"));

TEST_P(TableTexts, FitTheirBoxes)
{
    const auto look = [&](std::string_view what) {
        // The pause lets a tooltip or panel settle. Shots are named after locale and subject, such
        // as "de-joker".
        wait(0.6s);
        shot(fmt::format("{}-{}", GetParam(), what));
    };
    Context::langManager().setLocale(GetParam());
    sitDownToDuel();
    // The buttons for extra cards and for being done are there only once the deck is empty, so the
    // loop below would not find them earlier.
    drawAll();
    tap("ChatBar.txtMessage");
    for (const char* control : {"undoButton", "joker", "extraCardsButton", "doneButton"}) {
        driver().move(waitFor(fmt::format("GameScreen.{}", control)).bounds.center());
        look(control);
    }
    touch("GameScreen.doneButton");
    look("done");
    tap("DonePanel.okButton");
    look("notice");
    Context::dispatch(OpenPanelEvent(OpenPanelEvent::BUY_EXTRA_TIME_PANEL));
    look("offer");
}

// Takes the index of a saloon in the lobby's list. The range leaves out its end, so 1 to 9 are
// played, and at() throws if the list is shorter.
class Saloons : public Playing, public testing::WithParamInterface<int> {};

INSTANTIATE_TEST_SUITE_P(Later, Saloons, testing::Range(1, 10));

/// The modes and the window shapes take turns.
TEST_P(Saloons, AGameIsPlayedAndPaidUnderItsOwnBacksAndBackdrop)
{
    const std::string saloon = Context::lobbyModel().environments().at(GetParam());
    // Index 4, for example, is even and gives a bonus game, and 4 % 3 = 1 picks the 1024 by 768
    // window.
    const std::string roomId = saloon + (GetParam() % 2 ? "-duel" : "-bonus");
    const RoomVO room = *Context::lobbyModel().getRoomById(roomId);
    const int32_t points = UserModel::EXPERIENCE_LEVELS.at(room.minLevel).xp;
    // The player gets the lowest level the room admits, the points that belong to it and exactly
    // the bet, so the purse must be empty after sitting down.
    Context::userModel().updateUserData(
        Value::object({{"xpLevel", room.minLevel}, {"xpPoints", points}, {"coins", room.bet.coins}}));
    driver().resize(std::array{PixelSize{1280, 720}, PixelSize{1024, 768}, PixelSize{1792, 768}}[GetParam() % 3]);

    sitDown(roomId);
    EXPECT_EQ(purse().coins, 0);
    EXPECT_TRUE(shows(saloon));
    shot(saloon);
    forceTheEnd();
    EXPECT_TRUE(won());
    // Streaks may pay on top of the winnings, so these are only the least that must arrive.
    EXPECT_GE(purse().coins, room.winnings.coins);
    waitForPanel(room.isDuel() ? "DuelEndPanel" : "BonusEndPanel");
}

// Takes the obstacle that the level must contain, and names each case after it.
class Obstacles : public Playing, public testing::WithParamInterface<Obstacle> {};

INSTANTIATE_TEST_SUITE_P(All, Obstacles,
                         testing::Values(Obstacle::cobweb, Obstacle::frozen, Obstacle::sand, Obstacle::locked,
                                         Obstacle::waxed),
                         [](const auto& obstacle) { return std::string(nameOf(obstacle.param)); });

TEST_P(Obstacles, StandInTheWayUntilTheyAreTornOrTheirKeysHaveStruck)
{
    const std::string name(nameOf(GetParam()));
    const auto hasSeveral = [](const Level& level) {
        return std::ranges::count(level.slots, GetParam(), &Slot::obstacle) > 1;
    };
    sitDownToDuel(levelWhere(hasSeveral).id);
    shot(name);
    // slotWith gives null once no slot shows this obstacle, and that ends the loop.
    while (const Value slot = slotWith("obstacle", name)) {
        ASSERT_TRUE(playing() && slot["card"]);
        // With a joker on the pile the card's value is no hindrance, so if the pile still shows
        // "?" after the tap, the slot has kept its card.
        if (GetParam() != Obstacle::cobweb) {
            takeFreeJoker();
            touchSlot(slot);
            ASSERT_EQ(table()["main"].text(), "?");
        }
        // An ASSERT that fails inside forceCard leaves only that function. The wrapper ends this
        // test too, where the loop might otherwise never finish.
        ASSERT_NO_FATAL_FAILURE(forceCard());
        if (table()["keysFlying"]) {
            wait(GetParam() == Obstacle::waxed ? 0.2s : 0.85s);
            shot(name + "-strike");
            waitUntil("the strike", [&] { return !table()["keysFlying"]; });
        }
    }
    forceTheEnd();
    EXPECT_TRUE(won());
}

} // namespace
} // namespace lunaveil
