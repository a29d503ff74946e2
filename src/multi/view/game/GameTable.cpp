/*
 * Builds the views of one game and keeps them in step with the model. `build` adds the board
 * first, then the player's side, and then either a bonus bar or an opponent's side, never both.
 * From then on `synchronise` copies the model's tallies onto the views and uses the presence of
 * `bonusBar` to tell which kind of game it is. `isPlayersTurn` and `acceptsActions` join the state
 * of the table's parts into the answer to whether the player may act.
 */
#include "multi/view/game/GameTable.h"

#include "core/managers/LayoutManager.h"
#include "core/ui/Button.h"
#include "multi/controller/Context.h"
#include "multi/model/GameModel.h"
#include "multi/model/HelpersModel.h"
#include "multi/view/bars/BonusBar.h"
#include "multi/view/components/GamePlayerBox.h"
#include "multi/view/components/StreakBar.h"
#include "multi/view/game/Board.h"
#include "multi/view/game/Card.h"
#include "multi/view/game/Game.h"
#include "platform/controls/Callout.h"
#include "platform/display/Image.h"
#include "platform/display/TextField.h"

namespace lunaveil {

// The player box is not among them. For the opponent in a bonus game these are all null, since
// that side is never built.
std::vector<Ref<DisplayObject>> TableSide::pieces() const
{
    return {mainHolder, deckHolder, jokerHolder, cardsLeft, txtDeckCounter, streakBar};
}

// Uses the box and the counter unchecked, so the side must have been built.
void TableSide::showCounts(const PlayerTally& tally) const
{
    box->updateScore(tally.score);
    box->updateGoldCards(tally.collectedGoldCards);
    txtDeckCounter->setText(std::to_string(tally.deckCardsLeft));
}

void GameTable::build()
{
    const GameModel& model = Context::gameModel();
    const bool isBonus = model.roomVO()->isBonus();

    board = view.addChild(make<Board>());
    // The deal starts here and runs on its own time, so `isMoving` is already true while the rest
    // of the table is built.
    board->initBoard(model.slots());
    gameTopBar = view.addImage("GameScreen.gameTopBar", "gameTopBar");
    // Touches go through the bar to whatever lies beneath it.
    gameTopBar->setTouchable(false);
    mine.box = addPlayerBox(model.myPos(), isBonus ? "GameScreen.bonusPlayer" : "GameScreen.firstPlayer");
    buildMyPiles();
    buildControls();
    mine.streakBar = view.add("GameScreen.myStreakBar", make<StreakBar>(true));
    if (isBonus)
        bonusBar = view.add("GameScreen.bonusBar", make<BonusBar>());
    else
        buildOpponentSide();

    const NineSlice bubble{View::texture("chatBubble"), LayoutManager::askRectangle("ChatBubble.support.grid")};
    Callout::setDefaultLook(Context::scope(),
                            {.background = bubble, .closeOnTouchOutside = false, .closeOnKeys = false});
    debug.build();
    moves.clearUndoQueue();
}

void GameTable::buildMyPiles()
{
    const GameModel& model = Context::gameModel();
    mine.cardsLeft = view.addImage("GameScreen.myCardsLeft", "cardsLeft");
    mine.txtDeckCounter = view.addText("GameScreen.txtMyDeckCounter");
    // This pile starts with a single card, the last one played according to the tally, while the
    // deck gets the whole list.
    mine.mainHolder = addPile(Holder::MAIN_HOLDER, "GameScreen.card", {model.myTally().lastCard});
    mine.deckHolder = addPile(Holder::DECK_HOLDER, "GameScreen.deck", model.deck());
    mine.jokerHolder = addJoker("GameScreen.joker");
    mine.jokerHolder->setUseHandCursor(true);
    helpers.watch(*mine.jokerHolder);
    jokerCostIcon = addCostIcon("GameScreen.jokerCostIcon", HelpersModel::EXTRA_JOKER);
}

void GameTable::buildControls()
{
    undoButton = view.addButton("GameScreen.undoButton", "undoButton", [this] { helpers.onUndo(); });
    AlignUtil::pivotCenter(undoButton);
    // The tag is the helper's name, as on the joker and the extra cards button. The done button is
    // watched too but carries no tag, as it stands for no helper.
    undoButton->setData(HelpersModel::UNDO);
    helpers.watch(*undoButton);
    undoCostIcon = addCostIcon("GameScreen.undoCostIcon", HelpersModel::UNDO);

    doneButton =
        view.addButton("GameScreen.doneButton", "doneButton", View::lang("button_done"), [this] { done.onDone(); });
    helpers.watch(*doneButton);

    const int cards = Context::helpersModel().getCards(HelpersModel::EXTRA_CARDS);
    extraCardsButton = view.addButton("GameScreen.extraCardsButton", "extraCardsButton",
                                      View::lang("button_extraCards", cards), [this] { helpers.onExtraCards(); });
    extraCardsButton->setData(HelpersModel::EXTRA_CARDS);
    helpers.watch(*extraCardsButton);
    // Has to come last: it switches the deck from `buildMyPiles` and both buttons made above, so
    // all three must exist. The deck starts out shown and the buttons hidden.
    showDeck(true);
}

void GameTable::buildOpponentSide()
{
    const GameModel& model = Context::gameModel();
    opponent.box = addPlayerBox(model.opponentPos(), "GameScreen.secondPlayer");
    vsSign = view.addImage("GameScreen.vsSign", "panels/duelVs");
    opponent.cardsLeft = view.addImage("GameScreen.opponentCardsLeft", "cardsLeft");
    opponent.txtDeckCounter = view.addText("GameScreen.txtOpponentDeckCounter");
    opponent.streakBar = view.add("GameScreen.opponentStreakBar", make<StreakBar>(false));
    opponent.mainHolder =
        addPile(Holder::OPPONENT_MAIN_HOLDER, "GameScreen.opponentCard", {model.opponentTally().lastCard});
    // Filled from the same list as the player's own deck; `synchronise` later brings the
    // opponent's count.
    opponent.deckHolder = addPile(Holder::OPPONENT_DECK_HOLDER, "GameScreen.opponentDeck", model.deck());
    opponent.jokerHolder = addJoker("GameScreen.opponentJoker");
    // It is tagged like the player's joker but takes no touches and is not watched.
    opponent.jokerHolder->setTouchable(false);
}

Ref<GamePlayerBox> GameTable::addPlayerBox(int seat, std::string_view key)
{
    return view.add(key, GamePlayerBox::ofSeat(seat));
}

Ref<Holder> GameTable::addPile(std::string_view name, std::string_view key, const CardPile& cards)
{
    const auto pile = view.add(key, make<Holder>(name));
    pile->setName(name);
    pile->resetHolder(cards);
    return pile;
}

Ref<Card> GameTable::addJoker(std::string_view key)
{
    const auto joker = make<Card>(Card::JOKER);
    // With the pivot in the middle, the layout's position for this key is where the joker's centre
    // goes.
    joker->centerPivot();
    joker->setData(HelpersModel::EXTRA_JOKER);
    return view.add(key, joker);
}

Ref<Image> GameTable::addCostIcon(std::string_view key, std::string_view helper)
{
    const HelperVO* record = Context::helpersModel().getHelper(helper);
    // A helper without a record gets the coins icon, as does one with a currency other than cash.
    const auto icon = view.addImage(key, record && record->currency == "cash" ? "costIconCash" : "costIconCoins");
    icon->setTouchable(false);
    return icon;
}

void GameTable::synchronise()
{
    const GameModel& model = Context::gameModel();
    debug.onSynch();
    const PlayerTally my = model.myTally();
    mine.showCounts(my);
    showStreak(my.multiplier);
    // In a bonus game the opponent's views are null, so nothing below may run.
    if (bonusBar)
        return bonusBar->setWinningsPercent(my.progress);

    const PlayerTally their = model.opponentTally();
    opponent.streakBar->setStreak(their.multiplier);
    opponentCard.follow(their);
    opponent.showCounts(their);
    // Comes after `follow`, so that it goes by the opponent's pile as that call leaves it. The
    // deck shows only if cards are left and the pile beside it is visible.
    opponent.deckHolder->setVisible(their.deckCardsLeft > 0 && opponent.mainHolder->visible());
    done.renewNotice();
}

void GameTable::showStreak(int streak)
{
    // `synchronise` calls this each time, so without this check an unchanged streak would play its
    // animation again.
    if (streak == mine.streakBar->streak())
        return;
    // Tested before the smaller mark, so that a streak which meets both plays the big animation
    // alone.
    if (streak >= TableMoves::BIG_STREAK)
        mine.mainHolder->showAnimation(Holder::STREAK_BIG_ANIMATION);
    else if (streak >= TableMoves::SMALL_STREAK)
        mine.mainHolder->showAnimation(Holder::STREAK_SMALL_ANIMATION);
    else // An undo shows no break, and nor does a draw while the pile wobbles.
        mine.mainHolder->quenchStreak();
    // Stored after the choice of animation, to be the value that the next call compares with.
    mine.streakBar->setStreak(streak);
}

bool GameTable::isPlayersTurn() const
{
    // This covers the table's own state: play is on, nothing is moving, the player is not done and
    // no assistant is playing for them. It says nothing about open answers, which the callers add
    // as they need.
    return view.playing() && !isMoving && !done.doneMyself() && !debug.assistantActive();
}

bool GameTable::acceptsActions() const
{
    // Adds that no response is pending, so a move still waiting for its answer can hold back an
    // action here while `Game::acceptsMoves` may already allow another move.
    return isPlayersTurn() && !view.isPendingResponse();
}

void GameTable::showDeck(bool shown) const
{
    // The deck and the two buttons take turns: once the deck is hidden, the player can ask for
    // extra cards or finish.
    mine.deckHolder->setVisible(shown);
    extraCardsButton->setVisible(!shown);
    doneButton->setVisible(!shown);
}

} // namespace lunaveil
