/*
 * Keeps a constant table that ties tutorial ids to conditions and to actions on opening and
 * closing, and runs them for TutorialsModel. The row is found by id, additionalConditions filters
 * while a trigger is matched, and canStart has the last word before the tutorial opens.
 * onTutorialStart then edits the tutorial in place, and onTutorialEnd undoes what must not outlast
 * it, such as a free helper. The functions keep no state of their own; they read the table, the
 * game and the helpers at the time of the call.
 */
#include "multi/model/TutorialScript.h"

#include "core/managers/LayoutManager.h"
#include "core/utils/AlignUtil.h"
#include "multi/controller/Context.h"
#include "multi/controller/FunnelController.h"
#include "multi/controller/SetupMap.h"
#include "multi/controller/interfaces/IGameApp.h"
#include "multi/controller/interfaces/ILobbyScreen.h"
#include "multi/controller/interfaces/ITable.h"
#include "multi/model/GameModel.h"
#include "multi/model/HelpersModel.h"
#include "multi/model/TutorialsModel.h"

namespace lunaveil {

namespace {

void addBubbles(TutorialVO& tutorial, const std::vector<TutorialBubble>& bubbles)
{
    // Adds to the bubbles already there, then makes all of them touchable, replacing the touch
    // bubbles from the row.
    for (const TutorialBubble& bubble : bubbles)
        tutorial.bubbles.push_back(toValue(bubble));
    tutorial.touchBubbles = tutorial.bubbles;
}

void highlight(TutorialVO& tutorial, const TutorialHighlight& shapes)
{
    // The tutorial is the stored row, edited in place, so bubbles from an earlier showing would
    // pile up without this.
    tutorial.bubbles.clear();
    addBubbles(tutorial, shapes.bubbles);
    tutorial.arrow = toValue(shapes.arrow);
}

void highlightIcePicks(TutorialVO& tutorial)
{
    // Runs as onStart, after highlight has refilled the list, so these bubbles join the obstacle's
    // own.
    addBubbles(tutorial, ITable::instance->getTutorialKeys("icepick"));
}

void tellScore(TutorialVO& tutorial)
{
    const GameModel& game = Context::gameModel();
    tutorial.textParams = {game.getRoomVariable("players")[game.myPos()]["score"].toText("0")};
}

void tellExtraCards(TutorialVO& tutorial)
{
    tutorial.textParams = {std::to_string(Context::helpersModel().getCards(HelpersModel::EXTRA_CARDS))};
}

void dropText(TutorialVO& tutorial)
{
    // TutorialsModel counts an empty text as no text box when it decides whether to hold the game.
    tutorial.text.clear();
}

void centreOnStage(TutorialVO& tutorial)
{
    // Half the width that the stage has beyond the design: a stage of 1200 and a design of 1000
    // give 100.
    tutorial.bubblesOffset = {
        (static_cast<float>(AlignUtil::STAGE_WIDTH) - LayoutManager::getDefaultLayoutSize().x) / 2, 0};
}

void setCanScrollMap(bool value)
{
    if (ILobbyScreen* lobby = Context::app().lobbyScreen())
        lobby->setCanScrollMap(value);
}

using enum TutorialScript::When;
using enum TutorialScript::Pointing;
using Funnel = FunnelController;

// Looked up by id, so the order of rows doesn't matter, but ids must be unique because the first
// match wins. A field left out keeps its default, which sets no condition or action. Fields must
// be named in the order in which the struct declares them.
constexpr TutorialScript SCRIPTS[] = {
    // The tutorial duel.
    {.id = "tutor_card", .pointing = nextMove, .funnelStep = Funnel::FUNNEL_TUTORIAL_FIRST_MATCH},
    {.id = "tutor_points", .when = firstRun, .onStart = tellScore, .funnelStep = Funnel::FUNNEL_TUTORIAL_POINTS},
    {.id = "tutor_opponent", .when = firstRun, .funnelStep = Funnel::FUNNEL_TUTORIAL_POINTS, .resumesGuidance = true},
    {.id = "tutor_card2",
     .when = firstRun,
     .after = "tutor_opponent",
     .outcome = "regular",
     .pointing = nextMove,
     .funnelStep = Funnel::FUNNEL_TUTORIAL_SECOND_MATCH},
    {.id = "tutor_card3",
     .when = firstRun,
     .after = "tutor_card2",
     .outcome = "regular",
     .pointing = arrowAtNextMove,
     .funnelStep = Funnel::FUNNEL_TUTORIAL_THIRD_MATCH,
     .repeats = true},
    {.id = "tutor_deck",
     .when = firstRun,
     .outcome = "deck",
     .pointing = nextMove,
     .funnelStep = Funnel::FUNNEL_TUTORIAL_DECK},
    {.id = "tutor_deck2",
     .when = firstRun,
     .after = "tutor_deck",
     .outcome = "deck",
     .pointing = arrowAtNextMove,
     .repeats = true},
    {.id = "tutor_goldCard",
     .when = firstRun,
     .after = "tutor_card2",
     .outcome = "gold",
     .pointing = nextMove,
     .funnelStep = Funnel::FUNNEL_TUTORIAL_GOLD_CARD},
    {.id = "tutor_goldCard2",
     .when = firstRun,
     .after = "tutor_goldCard",
     .outcome = "gold",
     .pointing = arrowAtNextMove,
     .repeats = true},
    {.id = "tutor_goldCounter", .funnelStep = Funnel::FUNNEL_TUTORIAL_GOLD_CARDS_TOP, .resumesGuidance = true},

    // Later games.
    {.id = "tutor_joker", .when = afterFirstRun, .outcome = "deck", .freeHelper = HelpersModel::EXTRA_JOKER},
    {.id = "tutor_undo", .when = afterFirstRun, .after = "tutor_joker", .freeHelper = HelpersModel::UNDO},
    {.id = "tutor_done", .when = afterFirstRun},
    {.id = "tutor_doneConfirm", .onStart = dropText},
    {.id = "tutor_extraCards",
     .when = afterFirstRun,
     .after = "tutor_done",
     .freeHelper = HelpersModel::EXTRA_CARDS,
     .onStart = tellExtraCards},
    {.id = "tutor_frozen", .pointing = obstacle, .onStart = highlightIcePicks},
    {.id = "tutor_cobweb", .pointing = obstacle},
    {.id = "tutor_waxed", .pointing = obstacle},
    {.id = "tutor_sand", .pointing = obstacle},
    {.id = "tutor_locked", .pointing = obstacle},

    // The lobby.
    {.id = "lobby_map",
     .when = connected,
     .onStart = [](TutorialVO&) { setCanScrollMap(false); },
     .funnelStep = Funnel::FUNNEL_TUTORIAL_GREEN_CASTLE_CLICK,
     .onEnd = [] { setCanScrollMap(true); }},
    {.id = "lobby_tourney",
     .when = connected,
     .onStart = centreOnStage,
     .funnelStep = Funnel::FUNNEL_TUTORIAL_TOURNEY_CLICK},
    {.id = "lobby_4vs4", .when = connected, .funnelStep = Funnel::FUNNEL_TUTORIAL_TOURNEY_TYPE},
};

bool holds(TutorialScript::When when)
{
    switch (when) {
    case firstRun:
        return SetupMap::FIRST_RUN;
    case afterFirstRun:
        return !SetupMap::FIRST_RUN;
    case connected:
        return Context::isOnlineAndConnected();
    case always:
        break;
    }
    return true;
}

} // namespace

const TutorialScript& TutorialScript::of(std::string_view id)
{
    // Static, because the caller gets a reference that must outlive the call.
    static constexpr TutorialScript none;
    const auto found = std::ranges::find(SCRIPTS, id, &TutorialScript::id);
    return found == std::end(SCRIPTS) ? none : *found;
}

bool TutorialScript::additionalConditions(const TutorialsModel& tutorials) const
{
    // `after` asks for the viewed mark, which TutorialsModel sets as a tutorial opens; a repeating
    // one loses the mark again when it closes in the first run.
    if (!holds(when) || (!after.empty() && !tutorials.hasCompletedTutorials({after})))
        return false;
    ITable* table = ITable::instance;
    return outcome.empty() || (table && table->getNextMoveOutcome(table->getNextMove()) == outcome);
}

// Once past the first check, a script with a free helper is decided by the helper alone; its
// pointing isn't looked at.
bool TutorialScript::canStart() const
{
    const ITable* table = ITable::instance;
    // Once someone has declared done, the time that is left would run on while the tutorial held the player.
    const GameModel& game = Context::gameModel();
    if (!SetupMap::FIRST_RUN && game.playing() && !game.doneUser().empty() && Context::tutorialsModel().holdsPlay())
        return false;
    // One who has paid for the helper in this game knows it already. The game server, hearing of the tutorial, would
    // also pay that back if it was moments ago.
    if (!freeHelper.empty())
        return table && table->offersHelper(freeHelper) && !Context::helpersModel().hasBought(freeHelper);
    // The next move is not known before the last card has landed, and its landing is a trigger again.
    if (pointing == nextMove || pointing == arrowAtNextMove)
        return table && !table->isCardMoving();
    // Of the pointings only an obstacle can get this far, and it needs just the table.
    return pointing == nothing || table;
}

void TutorialScript::onTutorialStart(TutorialVO& tutorial, const Value& tutorialData) const
{
    // Used below without a null check: canStart refuses a pointing other than nothing when there
    // is no table, so it must be asked first.
    ITable* table = ITable::instance;
    switch (pointing) {
    case nextMove:
        highlight(tutorial, table->getTutorialData(table->getNextMove(), true));
        break;
    case arrowAtNextMove:
        tutorial.arrow = toValue(table->getTutorialData(table->getNextMove(), false).arrow);
        dropText(tutorial);
        break;
    case obstacle:
        highlight(tutorial, table->getTutorialData(tutorialData.toInt(), false));
        break;
    case nothing:
        break;
    }
    if (!freeHelper.empty())
        Context::helpersModel().makeZeroCost(freeHelper);
    // Comes last so that it can change what the pointing has set.
    if (onStart)
        onStart(tutorial);
}

void TutorialScript::onTutorialEnd() const
{
    if (!funnelStep.empty())
        FunnelController::funnel(funnelStep);
    // Pairs with makeZeroCost in onTutorialStart, so this method must also run for a tutorial that
    // opened but can't be shown again.
    if (!freeHelper.empty())
        Context::helpersModel().restoreNormalCost(freeHelper);
    if (onEnd)
        onEnd();
}

} // namespace lunaveil
