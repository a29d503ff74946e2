/*
 * Checks how the tutorials model picks, shows, hides and completes tutorials, and how it turns a
 * row into bubbles and an arrow. Tests load rows, send trigger and close events through Context
 * and read the tutorial then showing, so each step depends on what was shown before it. A resize
 * hides a tutorial and brings it back 100 ms later, which leaves a gap where other things can
 * happen. Geometry tests bypass triggers and place shapes directly from a row.
 */
#include "multi/model/TutorialsModel.h"

#include "core/events/ScreenEvent.h"
#include "core/managers/LayoutManager.h"
#include "multi/controller/SetupMap.h"
#include "multi/events/TutorialEvent.h"
#include "multi/model/HelpersModel.h"
#include "multi/support/ModelTest.h"
#include "platform/display/Sprite.h"

#include <numbers>

namespace lunaveil {
namespace {

using testing::ElementsAre;

struct TutorialsModelTest : ModelTest {
    /// Gives the id of the tutorial that shows afterwards.
    std::string trigger(std::string_view name, Value value = {}, Value data = {})
    {
        Context::dispatch(TutorialEvent(TutorialEvent::TRIGGER_TUTORIAL,
                                        {.trigger = name, .triggerValue = value, .tutorialData = data}));
        return tutorials.currentTutorialId();
    }

    // An empty id closes whatever is showing; another id closes only the tutorial that bears it.
    // The result may be a new tutorial that the closing itself has triggered.
    std::string close(std::string id = {})
    {
        Context::dispatch(TutorialEvent(TutorialEvent::CLOSE_TUTORIAL, {.tutorialId = id}));
        return tutorials.currentTutorialId();
    }

    static void resize() { Context::dispatch(ScreenEvent(ScreenEvent::RESIZE)); }

    // Places the shapes anew from the record that the last panel received, and returns the x of
    // its touch bubbles.
    std::vector<float> bubblesShown() const
    {
        std::vector<float> places;
        for (const TutorialBubble& bubble : tutorials.placeShapes(lastPopUp<TutorialVO>("tutorialPanel")).touchBubbles)
            places.push_back(bubble.x);
        return places;
    }

    // Each row gets the same id, so loading must replace the earlier rows for getTutorial to find
    // the new one.
    TutorialShapes place(Value row)
    {
        row.set("id", "it");
        tutorials.loadTutorials(Value::list({row}));
        return tutorials.placeShapes(*tutorials.getTutorial("it"));
    }

    TutorialsModel& tutorials = Context::tutorialsModel();
    // Optional, so that a test can take the table away while a tutorial waits to come back.
    std::optional<FakeTable> table{std::in_place};
};

TEST_F(TutorialsModelTest, ShowsOneAtATimeInTheOrderOfTheRows)
{
    tutorials.loadTutorials(R"([{"id": "tutor_points", "trigger": ["go"]}, {"id": "done", "trigger": ["go"]},
                                {"id": "first", "trigger": ["go"], "persistency": true},
                                {"id": "second", "trigger": ["go"]},
                                {"id": "chained", "trigger": ["tutorialClosed", "second"]}])"_json);
    tutorials.loadCompletedTutorials(R"({"done": true, "unknown": true})"_json);

    // A row that names no value does not answer a trigger that carries one.
    EXPECT_EQ(trigger("go", "with a value"), "");
    // The rows for tutor_points and done come earlier but are passed over; done is already
    // completed.
    EXPECT_EQ(trigger("go"), "first");
    EXPECT_EQ(lastPopUp<TutorialVO>("tutorialPanel").text, "tutorial_first");
    // A trigger during a tutorial neither replaces it nor is kept for later: second needs a
    // trigger of its own after the close.
    EXPECT_EQ(trigger("go"), "first");
    EXPECT_EQ(close("second"), "first");
    EXPECT_EQ(close(), "");
    EXPECT_EQ(trigger("go"), "second");
    // Closing second sends its id with tutorialClosed, and that is what chained waits for.
    EXPECT_EQ(close("second"), "chained");
    EXPECT_EQ(close(), "");
    EXPECT_EQ(trigger("go"), "");

    // Both first and second are over and do not show again, but only first has persistency, so
    // only first reaches the server and storage. The unknown id is kept.
    EXPECT_THAT(newCalls(), ElementsAre(R"(setTutorialStep {"tutorialStep":"first"})"));
    EXPECT_EQ(stored()["tutorials"], R"({"done": true, "unknown": true, "first": true})"_json);
}

TEST_F(TutorialsModelTest, GuidesTheFirstDuelByTheNextMove)
{
    SetupMap::FIRST_RUN = true;
    tutorials.loadTutorials(R"([{"id": "tutor_card3", "trigger": ["cardTransfered"]},
                                {"id": "tutor_card2", "trigger": ["cardTransfered"]},
                                {"id": "tutor_joker", "trigger": ["cardTransfered"]},
                                {"id": "tutor_deck", "trigger": ["cardTransfered"]},
                                {"id": "tutor_opponent", "trigger": ["cardTransfered"]}])"_json);

    // All five rows share one trigger and tutor_opponent stands last, so here the state of the
    // duel decides and not the order of the rows.
    EXPECT_EQ(trigger("cardTransfered"), "tutor_opponent");
    close();
    wait(100ms);
    // No trigger was sent: tutor_card2 follows by itself after the short wait.
    EXPECT_TRUE(tutorials.isTutorialDisplayed("tutor_card2"));
    EXPECT_THAT(bubblesShown(), ElementsAre(1, 100));
    close();

    // tutor_card3 may show again for a further move, unlike an ordinary tutorial.
    for (int move = 0; move < 2; ++move) {
        EXPECT_EQ(trigger("cardTransfered"), "tutor_card3");
        EXPECT_EQ(lastPopUp<TutorialVO>("tutorialPanel").text, "");
        close();
    }
    table->outcome = "deck";
    EXPECT_EQ(trigger("cardTransfered"), "tutor_deck");
    close();
    // Five tutorials were shown but four steps are reported, because the second tutor_card3 adds
    // none.
    EXPECT_THAT(funnelSteps(),
                ElementsAre("tutorialPoints", "tutorialSecondMatch", "tutorialThirdMatch", "tutorialDeck"));
}

TEST_F(TutorialsModelTest, AResizeShowsTheSameObstacleAgainWhileItsTableStands)
{
    tutorials.loadTutorials(R"([{"id": "tutor_frozen", "trigger": ["obstacleEncountered", "frozen"]}])"_json);
    // The row asks for frozen, so sand shows nothing.
    EXPECT_EQ(trigger("obstacleEncountered", "sand", 5), "");
    trigger("obstacleEncountered", "frozen", 7);

    resize();
    EXPECT_FALSE(tutorials.isTutorialDisplayed());
    wait(100ms);
    EXPECT_EQ(game.popUps.size(), 2u);
    // The 7 given with the trigger is still the first bubble's x, so the data outlives the hiding.
    // Two pop-ups were made, one before and one after the resize.
    EXPECT_THAT(bubblesShown(), ElementsAre(7, 200));

    resize();
    // The table goes while the tutorial is hidden, so when the wait ends there is nothing left to
    // point at and it stays away.
    table.reset();
    wait(100ms);
    EXPECT_FALSE(tutorials.isTutorialDisplayed());
}

TEST_F(TutorialsModelTest, AHelperIsFreeOnlyWhileItsTutorialShows)
{
    const auto cost = [] { return Context::helpersModel().getHelper("extraJoker")->cost; };
    const Value rows = R"([{"id": "tutor_joker", "trigger": ["stuck"]}, {"id": "other", "trigger": ["go"]}])"_json;
    table->outcome = "deck";

    tutorials.loadTutorials(rows);
    trigger("stuck");
    EXPECT_EQ(cost(), 0);
    close();
    EXPECT_EQ(cost(), 10);

    // Loading the rows again lets tutor_joker show a second time.
    tutorials.loadTutorials(rows);
    trigger("stuck");
    resize();
    // This falls into the 100 ms gap after the resize. The delayed return of tutor_joker must then
    // give way, or the helper would be free under a tutorial that is not about it.
    trigger("go");
    wait(100ms);
    EXPECT_EQ(cost(), 10) << "Another tutorial has taken its place";
}

TEST_F(TutorialsModelTest, ShapesFollowTheirOriginScaleAndEdge)
{
    const auto origin = make<Sprite>();
    origin->setX(10);
    origin->setY(20);
    origin->setScaleY(3);
    tutorials.registerOrigin("game", origin);
    LayoutManager::LAYOUT_DATA.set("TutorialObjects", R"({"spot": {"x": 5, "y": 5, "width": 10, "height": 10}})"_json);

    // The second case combines everything: x is 10 + 5 * 2 = 20, y is 20 + 5 * 3 * 2 = 50, and the
    // size 10 by 10 grows to 20 by 60. An unknown origin counts as none, and a missing coordinate
    // as 0. The opposite edge moves x by 100 here and y by nothing.
    const std::pair<Value, Rect> cases[] = {
        {R"({"bubble": [5, 5, 10, 10], "bubbleOrigin": "nowhere", "bubblesOffset": {"x": 1, "y": 2}})"_json,
         {6, 7, 10, 10}},
        {R"({"bubbles": ["spot"], "bubbleOrigin": "game", "bubblesScale": 2})"_json, {20, 50, 20, 60}},
        {R"({"bubble": {"x": 5, "width": 1, "height": 1}, "stickToOppositeEdge": [true, false]})"_json, {105, 0, 1, 1}},
        {R"({"bubble": "spot", "stickToOppositeEdge": [false, true]})"_json, {5, 5, 10, 10}},
    };
    for (const auto& [row, expected] : cases) {
        const TutorialShapes shapes = place(row);
        EXPECT_EQ(shapes.bubbles.at(0).bounds(), expected) << row;
        // Without a touchBubble of their own, the touch bubbles take the place of the bubbles.
        EXPECT_EQ(shapes.touchBubbles.at(0).bounds(), expected) << row;
    }
}

TEST_F(TutorialsModelTest, AnArrowStandsOnItsSideOfAllTheBubbles)
{
    constexpr float PI = std::numbers::pi_v<float>;
    // The two bubbles together span 0 to 30 by 0 to 20, with the centre at 15, 10. Left is
    // therefore 0 + 1 and 10 - 2, right is 30 + 1 and 8, top is 15 + 1 and 0 - 2, and bottom is 16
    // and 20 - 2.
    const std::pair<const char*, std::array<float, 3>> cases[] = {
        {"left", {1, 8, -PI / 2}}, {"right", {31, 8, PI / 2}}, {"top", {16, -2, 0}}, {"bottom", {16, 18, PI}}};
    for (const auto& [direction, expected] : cases) {
        Value row = R"({"bubbles": [[0, 0, 10, 10], [20, 10, 10, 10]], "arrow": {"offsets": {"x": 1, "y": -2}}})"_json;
        row.editMembers()["arrow"].set("direction", direction);
        const TutorialArrow arrow = place(row).arrow.value();
        EXPECT_EQ((std::array{arrow.x, arrow.y, arrow.rotation}), expected) << direction;
    }
}

TEST_F(TutorialsModelTest, TouchesPassOnlyInsideTheTouchBubblesOfAForcedClick)
{
    tutorials.loadTutorials(R"([{"id": "forced", "trigger": ["go"], "bubble": [500, 500, 9, 9],
                                 "touchBubble": {"type": "ellipse", "width": 100, "height": 50}},
                                {"id": "simple", "trigger": ["go"], "type": "simpleClick", "bubble": [0, 0, 99, 99]}])"_json);
    trigger("go");
    EXPECT_TRUE(tutorials.isLocationPermitted(50, 25));
    // The point 2, 2 lies inside the ellipse's 100 by 50 box but outside its curve, so testing the
    // box alone would let it pass.
    EXPECT_FALSE(tutorials.isLocationPermitted(2, 2));
    // The visible bubble covers this point, but a touchBubble of its own replaces it for touches.
    EXPECT_FALSE(tutorials.isLocationPermitted(505, 505));
    close();
    trigger("go");
    // The point is inside this tutorial's bubble, yet a simpleClick lets no touch through.
    EXPECT_FALSE(tutorials.isLocationPermitted(50, 25));
}

} // namespace
} // namespace lunaveil
