/*
 * Leads players through the tutorials by the step id in the state, and checks which steps show,
 * where their holes lie and what ends them. waitForStep waits for one step, follow also taps into
 * its hole and waits for it to go, and playGuided plays on to the end and gathers the steps it
 * meets. A newcomer comes in through start and the guest's panels, while startAfterFirstRun begins
 * past the first run with the tutorials left on.
 */
#include "journeys/TableJourney.h"
#include "multi/controller/AutoPopController.h"
#include "multi/controller/Context.h"
#include "multi/controller/SetupMap.h"
#include "multi/events/TutorialEvent.h"
#include "multi/model/TutorialsModel.h"
#include "multi/model/UserModel.h"
#include "platform/base/Json.h"
#include "platform/display/Stage.h"

#include <sstream>

namespace lunaveil {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsSupersetOf;

/// Plays with the tutorials on, in windows of three shapes.
class Tutorials : public TableJourney, public testing::WithParamInterface<int> {
protected:
    // The size is set on construction because the window needs it by the time a test calls start.
    Tutorials() { options.size = {GetParam(), 768}; }

    std::string tutorial() { return state()["tutorial"].text(); }

    void waitForStep(std::string_view id)
    {
        waitUntil(id, [&] { return tutorial() == id; });
        // The state can name a step before its screen has fully appeared, so the shot waits a
        // little.
        wait(400ms);
        shot(fmt::format("{}-{}", id, Context::stage().stageWidth()));
    }

    /// The step's hole must show the whole of `node`'s middle, and a tap there must end the step.
    void follow(std::string_view id, std::string_view node)
    {
        waitForStep(id);
        const TutorialsModel& model = Context::tutorialsModel();
        const Point target = waitFor(node).bounds.center();
        EXPECT_TRUE(model.placeShapes(*model.getTutorial(id)).bubbles.at(0).contains(target)) << id;
        driver().tap(target);
        // Another step counts as the end just as no step does, since one may follow directly on
        // the other.
        waitUntil(
            "the step's end", [&] { return tutorial() != id; }, 3s);
    }

    /// Gives the steps in the order in which they first showed.
    std::vector<std::string> playGuided()
    {
        std::vector<std::string> steps;
        // The condition runs before each touch, so it can gather steps as well as tell the end. A
        // step that stays up over several touches is listed once: a, a, b gives a, b.
        playUntil("the end", [&] {
            if (const std::string id = tutorial(); !id.empty() && std::ranges::count(steps, id) == 0) {
                steps.push_back(id);
                waitForStep(id);
            }
            return !playing();
        });
        return steps;
    }

    void startAfterFirstRun()
    {
        start();
        SetupMap::FIRST_RUN = false;
        AutoPopController::AUTO_POP = Value::object();
        paceBots(1h);
    }

    std::vector<std::string> funnel()
    {
        std::vector<std::string> steps;
        // The server's log holds one JSON object on each line, so the steps come out in the order
        // in which they were logged.
        std::istringstream log(files::read(options.dataFolder / "server/logs/funnel.jsonl"));
        for (std::string line; std::getline(log, line);)
            steps.push_back(json::parse(line)["step"].text());
        return steps;
    }
};

TEST_P(Tutorials, ANewcomerIsLedThroughADuelIntoATourneyAndFoundAgain)
{
    start();
    tap("StartScreen.guestButton");
    tap("LocalesPanel.okButton");
    waitForStep("tutor_card");
    const Value dealt = table();
    player().tapNode("deck");
    wait(1s);
    EXPECT_EQ(table()["deck"], dealt["deck"]) << "a touch outside the holes got through";

    const auto steps = playGuided();
    // This must be fatal: five different ids prove that the list is long enough for the first
    // three to be taken below.
    ASSERT_THAT(steps,
                IsSupersetOf({"tutor_card2", "tutor_card3", "tutor_deck", "tutor_goldCard", "tutor_goldCounter"}));
    EXPECT_THAT(std::span(steps).first(3), ElementsAre("tutor_card", "tutor_points", "tutor_opponent"));

    tap("DuelEndPanel.returnButton");
    waitUntil("the map's tutorial", [&] {
        // The level-up panel may or may not come, and it is closed from within the wait so that it
        // cannot hold up the map's tutorial.
        if (std::ranges::count(panels(), "LevelUpPanel"))
            tap("LevelUpPanel.shareButton");
        return tutorial() == "lobby_map";
    });
    follow("lobby_map", "greenCastle");
    follow("lobby_tourney", "RoomSelector.tourneyButton");
    follow("lobby_4vs4", "TourneyTypePanel.tourney4Button");
    waitUntil(
        "the tourney", [&] { return playing(); }, 90s);
    wait(2s);

    // The steps of the deck and the gold come when the deal brings them.
    std::vector<std::string> fixed = funnel();
    for (const char* step :
         {"tutorialSecondMatch", "tutorialDeck", "tutorialThirdMatch", "tutorialGoldCard", "tutorialGoldCardsTop"})
        EXPECT_EQ(std::erase(fixed, step), 1u) << step;
    EXPECT_THAT(fixed, ElementsAre("loadingStart", "loadingHalf", "loadingComplete", "continuedAsGuest",
                                   "selectedLocale", "changedToGameScreen", "startTutorialLevel", "tutorialFirstMatch",
                                   "tutorialPoints", "completeTutorialLevel", "endLevelPanelDisplay",
                                   "closeEndLevelPanel", "displayMap", "tutorialGreenCastleClick",
                                   "tutorialTourneyClick", "tutorialTourneyType", "startTourneyRound1"));

    const Value before = state()["user"];
    // A second start must find the same account and the lobby steps already completed, so the
    // guest goes straight to the lobby.
    start();
    for (const char* field : {"userId", "coins", "cash", "xpPoints", "xpLevel"})
        EXPECT_EQ(state()["user"][field], before[field]) << field;
    EXPECT_TRUE(Context::tutorialsModel().hasCompletedTutorials({"lobby_map", "lobby_tourney", "lobby_4vs4"}));
    tap("StartScreen.guestButton");
    waitForScreen("lobbyScreen");
}

TEST_P(Tutorials, TheHelpersAreTaughtToAPlayerWithAnEmptyPurse)
{
    startAfterFirstRun();
    sitDown("greenCastle-duel", "tutor_1");
    // The purse is emptied only after sitting down, so that the bet can still be paid.
    Context::userModel().updateUserData(Value::object({{"coins", 0}, {"cash", 0}}));
    const auto playUpTo = [&](std::string_view id) { playUntil(id, [&] { return tutorial() == id; }); };

    playUpTo("tutor_joker");
    follow("tutor_joker", "GameScreen.joker");
    playUpTo("tutor_undo");
    follow("tutor_undo", "GameScreen.undoButton");

    // Drawing without playing a card empties the deck, which brings up tutor_done. The table must
    // be at rest before each count and each tap.
    for (waitForTable(); table()["deck"].toInt() > 0; waitForTable())
        player().tapNode("deck");
    follow("tutor_done", "GameScreen.doneButton");
    wait(400ms);
    tap("GameScreen.doneButton");
    waitForStep("tutor_doneConfirm");
    tap("DonePanel.cancelButton");
    EXPECT_EQ(tutorial(), "");

    wait(1s);
    // tutor_done has been shown by now, so the same trigger moves on to the lesson about extra
    // cards.
    Context::dispatch(
        TutorialEvent(TutorialEvent::TRIGGER_TUTORIAL, {.trigger = TutorialsModel::TUTORIAL_TRIGGER_EMPTY_DECK}));
    follow("tutor_extraCards", "GameScreen.extraCardsButton");
    waitForTable();
    // Nothing was left to pay with, so cards in the deck show that the taught purchase does not
    // need its price.
    EXPECT_GT(table()["deck"].toInt(), 0);
}

TEST_P(Tutorials, APlayerWhoCannotAffordTheTourneyIsLetGo)
{
    startAfterFirstRun();
    Context::userModel().updateUserData(Value::object({{"coins", 0}, {"cash", 0}}));
    tap("StartScreen.guestButton");
    waitForScreen("lobbyScreen");
    wait(2s);
    tap("greenCastle");
    // follow also demands that the step ends, so the alert must not leave the player held in the
    // tutorial.
    follow("lobby_tourney", "RoomSelector.tourneyButton");
    EXPECT_THAT(panels(), Contains("NoCurrencyAlert"));
}

INSTANTIATE_TEST_SUITE_P(WindowWidths, Tutorials, testing::Values(1024, 1366, 1792), testing::PrintToStringParamName());

// A suite of its own lets these tests run at one window width instead of all three.
class TutorialSteps : public Tutorials {};

TEST_P(TutorialSteps, EachObstacleIsExplainedOnTheLevelThatTeachesIt)
{
    for (const auto& [room, level, id] : {std::tuple{"greyMines-duel", "greyMines_firstWebs", "tutor_cobweb"},
                                          {"elvenWoods-duel", "elvenWoods_firstLocks", "tutor_locked"},
                                          {"darkEye-duel", "darkEye_firstWax", "tutor_waxed"},
                                          {"frozenMountain-duel", "frozenMountain_firstIce", "tutor_frozen"},
                                          {"sunTemple-duel", "sunTemple_firstSand", "tutor_sand"}}) {
        startAfterFirstRun();
        // Level and coins are set before sitting down, so that neither keeps the player out of the
        // later rooms.
        Context::userModel().updateUserData(Value::object({{"xpLevel", 30}, {"coins", 9000}}));
        sitDown(room, level);
        waitForStep(id);
        // The corner lies away from the cards, and a tap there must be enough to close the
        // explanation.
        driver().tap({4, 4});
        EXPECT_EQ(tutorial(), "");
    }
}

TEST_P(TutorialSteps, AStepFollowsAResizeAndCanBeSkipped)
{
    start();
    tap("StartScreen.guestButton");
    tap("LocalesPanel.okButton");
    waitForStep("tutor_card");
    driver().resize({1792, 768});
    wait(1s);
    // The move has to land in the hole as it lies after the resize, or the next step would not
    // come.
    playMove();
    waitForStep("tutor_points");
    playUntil("a forced step", [&] { return shows("TutorialPanel.skipButton"); });
    wait(400ms);
    tap("TutorialPanel.skipButton");
    wait(400ms);
    EXPECT_FALSE(shows("TutorialScreen"));
}

TEST_P(TutorialSteps, UndoIsNotTaughtWhileThereIsNothingToTakeBack)
{
    startAfterFirstRun();
    // With the joker's lesson marked as done, the undo's is the one a landing could bring up.
    Context::tutorialsModel().loadCompletedTutorials(Value::object({{"tutor_joker", true}}));
    sitDown("greenCastle-duel", "tutor_1");
    // What a landing sends after a cobweb has taken the last card of the pile.
    Context::dispatch(
        TutorialEvent(TutorialEvent::TRIGGER_TUTORIAL, {.trigger = TutorialsModel::TUTORIAL_TRIGGER_CARD_TRANSFERED}));
    EXPECT_EQ(tutorial(), "");
    playMove();
    follow("tutor_undo", "GameScreen.undoButton");
}

TEST_P(TutorialSteps, TheFastestTapsStillLeaveTheRightCardHighlighted)
{
    start();
    tap("StartScreen.guestButton");
    tap("LocalesPanel.okButton");
    waitForStep("tutor_card");
    playUntil("the gold", [&] { return tutorial() == "tutor_goldCard"; });
    // Acting directly skips the wait for rest, so the gold card is still flying when the next step
    // is checked.
    player().act();
    ASSERT_EQ(tutorial(), "tutor_goldCounter");
    // Closed at once, it asks for the next hint while the gold card is still in the air.
    Context::dispatch(TutorialEvent(TutorialEvent::CLOSE_TUTORIAL));
    wait(150ms);
    EXPECT_EQ(tutorial(), "");
    // The hint must hold back during the flight and come once the table is at rest.
    waitForTable();
    EXPECT_NE(tutorial(), "");
}

INSTANTIATE_TEST_SUITE_P(Narrow, TutorialSteps, testing::Values(1024), testing::PrintToStringParamName());

} // namespace
} // namespace lunaveil
