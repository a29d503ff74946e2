/*
 * Carries out the helpers a player can use during a game. Undo, extra cards and the joker share
 * one path: a handler checks the table's state and the price, ask() sends the command and raises
 * _awaitsAnswer, and the response handler passes the answer through takeAnswer(). The table
 * changes only after a granted answer. Extra time differs, as its activation restarts the
 * countdown directly and may hand out a joker and cards. The touch code at the end shows the price
 * tooltip and also starts the joker.
 */
#include "multi/view/game/TableHelpers.h"

#include "core/ui/Button.h"
#include "multi/controller/Context.h"
#include "multi/events/OpenAlertEvent.h"
#include "multi/events/PanelInputs.h"
#include "multi/model/GameModel.h"
#include "multi/model/HelpersModel.h"
#include "multi/view/components/HelperToolTip.h"
#include "multi/view/game/Card.h"
#include "multi/view/game/Game.h"
#include "multi/view/game/GameTable.h"
#include "multi/view/game/Holder.h"
#include "multi/view/game/TableKit.h"
#include "platform/base/Diagnostics.h"
#include "platform/display/Image.h"

namespace lunaveil {
namespace {

bool tablePays()
{
    return !Context::gameModel().isLocalPlay();
}

void alertNoCurrency(std::string_view helper)
{
    // A helper without a record still opens the alert, with an empty currency.
    const HelperVO* record = Context::helpersModel().getHelper(helper);
    Context::dispatch(OpenAlertEvent(OpenAlertEvent::NO_CURRENCY_ALERT,
                                     {.initObj = NoCurrencyAlertInput{record ? record->currency : ""}}));
}

/// Opens the alert when the answer is no.
bool mayAskFor(std::string_view helper)
{
    // In local play the answer is yes without a look at the stock, since the host does the
    // charging.
    if (!tablePays() || Context::helpersModel().canAfford(helper))
        return true;
    alertNoCurrency(helper);
    return false;
}

// A stock of zero or less means that the next use has to be paid for, which is when the cost icon
// is shown.
bool costsMoney(std::string_view helper)
{
    return Context::helpersModel().getAmount(helper) <= 0;
}

// The result changes once the first extra cards count as bought, so it is asked anew at each use:
// for the request, for booking the answer and for the button's next label.
std::string_view nextExtraCards()
{
    const bool bought = Context::helpersModel().hasBought(HelpersModel::EXTRA_CARDS);
    return bought ? HelpersModel::EXTRA_CARDS_2 : HelpersModel::EXTRA_CARDS;
}

Value extraCardsParams(std::string_view helper)
{
    return Value::object({{"extendedVersion", helper == HelpersModel::EXTRA_CARDS_2}});
}

} // namespace

void TableHelpers::grantFreeUses(int round)
{
    HelpersModel& helpers = Context::helpersModel();
    helpers.clearHelpersBought();
    for (const std::string_view helper : {HelpersModel::EXTRA_JOKER, HelpersModel::UNDO}) {
        // Cleared before it is granted, so that a gift left from an earlier game neither survives
        // nor adds up with the new one.
        helpers.clearLocalGift(helper);
        if (Context::gameModel().roomVO()->grantsFreeUse(helper, round))
            helpers.addLocalGift(helper);
    }
    _table.undoCostIcon->setVisible(costsMoney(HelpersModel::UNDO));
    _table.jokerCostIcon->setVisible(costsMoney(HelpersModel::EXTRA_JOKER));
}

// One flag serves all helpers: it tells that an answer is due, not for which helper.
void TableHelpers::ask(std::string_view command, const Value& params)
{
    Context::gameModel().gameCommand(command, params);
    _awaitsAnswer = true;
}

bool TableHelpers::takeAnswer(std::string_view helper, const Value& params, std::string_view error,
                              bool refusalMeansNoMoney)
{
    // Reads and lowers the flag in one step, so a second answer to the same request is turned away
    // here, before anything is booked.
    if (!std::exchange(_awaitsAnswer, false)) {
        console::print(fmt::format("{}: an answer that was not asked for", error));
        return false;
    }
    _table.isPendingResponse = false;
    if (params.isNull()) {
        console::print(error);
        return false;
    }
    const bool granted = params["success"].truthy();
    // The use is booked only for a success and only when the table pays. A refusal opens the alert
    // only if the caller says it means a lack of money: for undo that takes the reason
    // "no_credits", for the cards and the joker any refusal will do.
    if (tablePays() && granted)
        Context::helpersModel().useHelper(helper, true);
    else if (tablePays() && refusalMeansNoMoney)
        alertNoCurrency(helper);
    return granted;
}

void TableHelpers::onUndo()
{
    if (!_table.acceptsActions() || !mayAskFor(HelpersModel::UNDO))
        return;
    // Nothing is moved back yet; the move is reversed in onUndoResponse(), and with an empty queue
    // no command is sent.
    if (_table.moves.hasQueuedUndo())
        ask(Game::GAME_COMMAND_UNDO);
    hideToolTip();
}

void TableHelpers::onUndoResponse(const Value& params)
{
    if (!takeAnswer(HelpersModel::UNDO, params, "Server: undo_error", params["reason"].text() == "no_credits"))
        return;
    _table.undoCostIcon->setVisible(costsMoney(HelpersModel::UNDO));
    _table.moves.undo();
}

void TableHelpers::onExtraCards()
{
    const std::string_view helper = nextExtraCards();
    // The price check comes last because it may open the alert, which should not appear while the
    // deck still has cards or new ones are on their way.
    if (!_table.acceptsActions() || _table.view.hasCardsInDeck() || cardsArriving() || !mayAskFor(helper))
        return;
    _table.extraCardsButton->setIsEnabled(false);
    ask(Game::GAME_COMMAND_EXTRA_CARDS, extraCardsParams(helper));
    hideToolTip();
}

void TableHelpers::onExtraCardsResponse(const Value& params)
{
    // Enabled again before the answer is looked at, so that a refusal or an error does not leave
    // the button dead.
    _table.extraCardsButton->setIsEnabled(true);
    if (takeAnswer(nextExtraCards(), params, "Server: extra_cards_error", true) && params["cards"].isList())
        bringExtraCards(fromValue<CardPile>(params["cards"]));
}

void TableHelpers::bringExtraCards(const CardPile& cards)
{
    // Lands the cards of an earlier delivery first, which keeps _arrivals and the deck in order.
    hurryExtraCards();
    Seconds wait{};
    for (const PlayingCard value : cards) {
        const auto card = _table.view.addChild(make<Card>(value, true));
        card->setTouchable(false);
        card->setPosition(_table.mine.deckHolder->position() - Card::halfSize());
        // Flights start 0.25s apart and last 0.35s each, so three cards land at 0.35s, 0.6s and
        // 0.85s. They finish in the order they started, which is why the one that lands is the
        // first entry.
        _arrivals.push_back(
            _table.view.tweenFrom(card, 0.35s).x(card->x() - 50).alpha(0).delay(wait).then([this, card] {
                _arrivals.erase(_arrivals.begin());
                _table.mine.deckHolder->addCard(card);
            }));
        wait += 0.25s;
    }
    _table.showDeck(true);
    // Moves made before the cards came can no longer be undone.
    _table.moves.clearUndoQueue();
    tableKit::playSound("buyHelper");
    _table.extraCardsButton->setData(nextExtraCards());
    tableKit::closeTutorial();
}

void TableHelpers::hurryExtraCards()
{
    // Goes through a copy, because completing a flight runs its callback, which erases from
    // _arrivals.
    for (Tween& arrival : std::vector(_arrivals))
        arrival.complete();
}

void TableHelpers::onExtraJoker()
{
    // A joker already on top of the main pile makes another one pointless, so no request is sent.
    if (!_table.acceptsActions() || _table.mine.mainHolder->topValue().isJoker() ||
        !mayAskFor(HelpersModel::EXTRA_JOKER))
        return;
    ask(Game::GAME_COMMAND_EXTRA_JOKER);
    hideToolTip();
}

void TableHelpers::onExtraJokerResponse(const Value& params)
{
    if (!takeAnswer(HelpersModel::EXTRA_JOKER, params, "Server: extra_joker_error", true))
        return;
    _table.jokerCostIcon->setVisible(costsMoney(HelpersModel::EXTRA_JOKER));
    landJoker();
}

void TableHelpers::landJoker()
{
    const TableSide& mine = _table.mine;
    const auto joker = make<Card>(Card::JOKER);
    // The joker joins the pile first and gets its resting place there; the tween then only shows
    // it coming from the joker holder. With that holder at x 500 and the main pile at x 300, it
    // starts 200 to the right of its rest.
    mine.mainHolder->addCard(joker);
    _table.view.tweenFrom(joker, 0.3s)
        .position(joker->position() + mine.jokerHolder->position() - mine.mainHolder->position());
    _table.moves.clearUndoQueue();
    tableKit::playSound("joker");
    tableKit::closeTutorial();
    tableKit::triggerTutorial("jokerAdded");
    _table.debug.renewHints();
}

void TableHelpers::onActivateHelper(std::string_view helper)
{
    if (helper != HelpersModel::EXTRA_TIME)
        return;
    HelpersModel& helpers = Context::helpersModel();
    const Value params = helpers.getHelper(helper)->params;
    const Seconds time(params["time"].toReal());

    _table.done.restartCountdown(time);
    // The joker goes into the stock for later use, while the cards below are requested at once.
    // Their gift is added before the request, so the stock has it when the answer is booked.
    if (params["joker"]) {
        helpers.addLocalGift(HelpersModel::EXTRA_JOKER);
        _table.jokerCostIcon->setVisible(false);
    }
    if (params["cards"]) {
        helpers.addLocalGift(HelpersModel::EXTRA_CARDS);
        ask(Game::GAME_COMMAND_EXTRA_CARDS, extraCardsParams(HelpersModel::EXTRA_CARDS));
    }
    Context::gameModel().increaseDoneTime(time);
}

void TableHelpers::watch(Button& button)
{
    // The helper's name is read at each touch, so the tooltip follows when setData() gives the
    // button another helper.
    button.setRawTouch(
        [this](TouchEvent& event, Button& control) { onHelperTouch(event, control, control.data().text()); });
}

void TableHelpers::watch(Card& joker)
{
    joker.on<TouchEvent>(joker.scope(), TouchEvent::TOUCH,
                         [this, &joker](const TouchEvent& event) { onHelperTouch(event, joker, joker.data().text()); });
}

void TableHelpers::onHelperTouch(const TouchEvent& event, const DisplayObject& control, const std::string& helper)
{
    if (_table.debug.assistantActive())
        return;
    const Touch* touch = event.getTouch(control);
    // No touch on the control means that the pointer has left it.
    if (!touch)
        return hideToolTip();

    if (touch->phase == TouchPhase::hover || touch->phase == TouchPhase::began) {
        if (!_helperToolTip)
            _helperToolTip = make<HelperToolTip>();
        const Rect box = control.bounds();
        // One tooltip is shared by all controls. Adding it again on each hover puts it back on the
        // view, with its anchor at the middle of the control's top edge.
        _table.view.addChild(_helperToolTip)->update(helper, {box.center().x, box.y});
    } else if (touch->phase == TouchPhase::ended) {
        hideToolTip();
        // As with a button, a finger that only read the price can slide off, and a cancelled touch ends elsewhere.
        if (helper == HelpersModel::EXTRA_JOKER && control.bounds().contains(touch->locationIn(_table.view)))
            onExtraJoker();
    }
}

void TableHelpers::hideToolTip()
{
    // Only takes the tooltip off the view; the object is kept for the next hover.
    _table.view.removeChild(_helperToolTip);
}

} // namespace lunaveil
