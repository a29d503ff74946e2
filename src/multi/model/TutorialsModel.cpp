/*
 * Holds the tutorial rows and shows at most one of them at a time. A trigger event picks the first
 * unviewed row that fits; showTutorial runs its script, opens an overlay and may make the local
 * game wait. hideTutorial undoes this and sends a trigger of its own, so that tutorials can follow
 * one another. A resize takes the overlay down and tries to show it again after a delay. Load the
 * rows before the completed ids, because the ids mark rows already held.
 */
#include "multi/model/TutorialsModel.h"

#include "core/events/ScreenEvent.h"
#include "core/managers/LayoutManager.h"
#include "core/managers/PopUpManager.h"
#include "core/ui/Panel.h"
#include "multi/controller/CallsMap.h"
#include "multi/controller/EventsMap.h"
#include "multi/controller/SetupMap.h"
#include "multi/events/OpenPanelEvent.h"
#include "multi/events/TutorialEvent.h"
#include "multi/model/GameModel.h"
#include "multi/model/PlayerRecord.h"
#include "multi/model/TutorialScript.h"

namespace lunaveil {

namespace {

/// Lets the views find their new places first.
constexpr Seconds RESHOW_DELAY = 100ms;
// By then hideTutorial has cleared _current; a trigger sent straight from onTutorialEnd would meet
// a tutorial still on show and be refused.
constexpr Seconds RETRIGGER_DELAY = 100ms;

/// A row names several entries under `listKey`, or a single one under `entryKey`.
std::optional<std::vector<Value>> entriesOf(const Value& row, std::string_view listKey, std::string_view entryKey)
{
    if (row[listKey].isList())
        return row[listKey].items();
    if (row[entryKey])
        return std::vector<Value>{row[entryKey]};
    // Differs from an empty list: nothing given lets touchBubbles fall back to bubbles, while a
    // given empty list stays empty.
    return std::nullopt;
}

TutorialVO tutorialOf(const Value& row)
{
    auto tutorial = fromValue<TutorialVO>(row);
    tutorial.text = "tutorial_" + tutorial.id;
    tutorial.trigger = row["trigger"][0].toText();
    tutorial.triggerValue = row["trigger"][1];
    tutorial.bubbles = entriesOf(row, "bubbles", "bubble").value_or(std::vector<Value>());
    tutorial.touchBubbles = entriesOf(row, "touchBubbles", "touchBubble").value_or(tutorial.bubbles);
    if (tutorial.animation.isText())
        tutorial.animation = LayoutManager::require(row["animation"].text());
    tutorial.icon = "panels/crossPromoDecoration";
    tutorial.viewed = false;
    return tutorial;
}

void trigger(std::string_view name, Value value = {})
{
    Context::dispatch(TutorialEvent(TutorialEvent::TRIGGER_TUTORIAL, {.trigger = name, .triggerValue = value}));
}

Ref<Panel> createOverlay(const TutorialVO& tutorial, bool playSound)
{
    return Context::eventsMap().createPanel(OpenPanelEvent::TUTORIAL_PANEL,
                                            {.transition = PopUpManager::PANEL_FADE,
                                             .initObj = fromValue<TutorialVO>(tutorial.toObject().clone()),
                                             .centerOnScreen = false,
                                             .fitToScreen = false,
                                             .lockBackground = false,
                                             .sounds = {{playSound ? "tutorialPanel" : "", ""}}});
}

} // namespace

void TutorialsModel::loadTutorials(const Value& rows)
{
    if (!TUTORIALS_ENABLED)
        return;

    // Listeners are added on the first load alone; a second set would handle each trigger twice.
    // Later loads just replace the rows.
    if (!std::exchange(_listening, true)) {
        EventDispatcher& dispatcher = Context::dispatcher();
        dispatcher.on<TutorialEvent>(_scope, TutorialEvent::TRIGGER_TUTORIAL,
                                     [this](const TutorialEvent& event) { onCheckTutorials(event); });
        dispatcher.on<TutorialEvent>(_scope, TutorialEvent::CLOSE_TUTORIAL,
                                     [this](const TutorialEvent& event) { hideTutorial(event); });
        dispatcher.on(_scope, ScreenEvent::RESIZE, [this] { onResize(); });
    }

    _tutorials.clear();
    for (const Value& row : rows.items())
        _tutorials.push_back(tutorialOf(row));
}

void TutorialsModel::loadCompletedTutorials(const Value& completed)
{
    if (!TUTORIALS_ENABLED)
        return;
    _completed = completed.isObject() ? completed.clone() : Value::object();
    // The mark is only switched on here, so a tutorial already viewed stays viewed even if
    // `completed` lacks it.
    for (TutorialVO& tutorial : _tutorials)
        tutorial.viewed |= _completed.has(tutorial.id);
    updateSO();
}

const TutorialVO* TutorialsModel::getTutorial(std::string_view id) const
{
    const auto found = std::ranges::find(_tutorials, id, &TutorialVO::id);
    return found == _tutorials.end() ? nullptr : &*found;
}

TutorialVO* TutorialsModel::find(std::string_view id)
{
    return const_cast<TutorialVO*>(getTutorial(id));
}

bool TutorialsModel::hasCompletedTutorials(std::initializer_list<std::string_view> ids) const
{
    // An id with no row counts as not completed.
    return std::ranges::all_of(ids, [this](std::string_view id) {
        const TutorialVO* tutorial = getTutorial(id);
        return tutorial && tutorial->viewed;
    });
}

bool TutorialsModel::isTutorialDisplayed(std::string_view id) const
{
    return !_current.id.empty() && (id.empty() || id == _current.id);
}

void TutorialsModel::onCheckTutorials(const TutorialEvent& event)
{
    const auto match = std::ranges::find_if(_tutorials, [&](const TutorialVO& tutorial) {
        // An event without a value fits a row whatever its triggerValue. Rows are tried in their
        // loaded order, and just the first fit is offered: if showTutorial refuses it, later rows
        // aren't tried.
        return !tutorial.viewed && tutorial.trigger == event.trigger &&
               (!event.triggerValue || tutorial.triggerValue == event.triggerValue) &&
               TutorialScript::of(tutorial.id).additionalConditions(*this);
    });
    if (TUTORIALS_ENABLED && match != _tutorials.end())
        showTutorial({match->id, event.tutorialData});
}

bool TutorialsModel::showTutorial(Showing showing, bool playSound)
{
    TutorialVO* tutorial = find(showing.id);
    const TutorialScript& script = TutorialScript::of(showing.id);
    if (isTutorialDisplayed() || !tutorial || !script.canStart())
        return false;

    // Set first, so that isTutorialDisplayed and currentTutorialId already answer for this
    // tutorial while its overlay is created.
    _current = showing;
    // Must precede createOverlay, which copies the row that the script edits.
    script.onTutorialStart(*tutorial, showing.tutorialData);
    _overlay = createOverlay(*tutorial, playSound);
    // An overlay with neither holes nor a text box takes no touch.
    setHoldingPlayer(Context::gameModel().playing() && holdsPlay() &&
                     (!tutorial->bubbles.empty() || !tutorial->text.empty()));
    // Marked on opening rather than on closing, so the row no longer fits a trigger while it
    // shows.
    tutorial->viewed = true;
    if (tutorial->persistency) {
        Context::callsMap().setTutorialStep(tutorial->id);
        _completed.set(tutorial->id, true);
        updateSO();
    }
    return true;
}

void TutorialsModel::hideTutorial(const TutorialEvent& event)
{
    if (!isTutorialDisplayed(event.tutorialId))
        return;

    const std::string id = _current.id;
    if (const Ref<Panel> overlay = std::exchange(_overlay, nullptr))
        overlay->close();
    setHoldingPlayer(false);
    onTutorialEnd(id);
    // Cleared before the trigger, or a tutorial waiting for this one to close would be refused as
    // a second one.
    _current = {};
    trigger(TUTORIAL_TRIGGER_TUTORIAL_CLOSED, id);
}

void TutorialsModel::onTutorialEnd(std::string_view id)
{
    const TutorialScript& script = TutorialScript::of(id);
    script.onTutorialEnd();
    // With the mark gone, the tutorial's trigger can show it again.
    if (TutorialVO* tutorial = find(id); tutorial && script.repeats && SetupMap::FIRST_RUN)
        tutorial->viewed = false;
    if (script.resumesGuidance)
        _scope.after(RETRIGGER_DELAY, [] { trigger(TUTORIAL_TRIGGER_CARD_TRANSFERED); });
}

void TutorialsModel::onResize()
{
    if (!isTutorialDisplayed())
        return;
    if (const Ref<Panel> overlay = std::exchange(_overlay, nullptr))
        Context::popUpManager().removePanel(overlay);
    setHoldingPlayer(false);

    // _current is emptied at once, as the capture is built, so nothing counts as shown during the
    // delay and another tutorial may open. In that case the return fails and the script is ended;
    // if the same tutorial has opened again, its start stands.
    _scope.after(RESHOW_DELAY, [this, showing = std::exchange(_current, {})] {
        // A tutorial that can't come back must still undo its start, or a helper would stay free for good.
        if (!showTutorial(showing, false) && !isTutorialDisplayed(showing.id))
            onTutorialEnd(showing.id);
    });
}

bool TutorialsModel::holdsPlay() const
{
    const GameModel& game = Context::gameModel();
    return !game.playing() || game.isLocalPlay();
}

void TutorialsModel::setHoldingPlayer(bool holding)
{
    // Tells the game only of a change, so repeated calls with the same value have no effect.
    if (std::exchange(_holdingPlayer, holding) != holding)
        Context::gameModel().holdPlayer(holding);
}

void TutorialsModel::updateSO() const
{
    storeForPlayer("tutorials", _completed);
}

} // namespace lunaveil
