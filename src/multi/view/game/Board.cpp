/*
 * Keeps one pile for each slot in `_holders`, whose order is the slot order that lookups by index
 * rely on. `initBoard` builds the piles anew and either deals them in, with `onDealt` as the
 * closing step, or goes straight to `updateSelectableHolders`, which works out afresh which piles
 * are free. From the start of a deal until `onDealt` the game counts as moving, which keeps
 * touches from counting. The effects at the end of a game work on the piles that still hold cards
 * at the moment of the call.
 */
#include "multi/view/game/Board.h"

#include "core/utils/AlignUtil.h"
#include "core/utils/ArrayUtil.h"
#include "core/utils/MathUtil.h"
#include "core/utils/ViewUtil.h"
#include "multi/controller/Context.h"
#include "multi/controller/FunnelController.h"
#include "multi/controller/SetupMap.h"
#include "multi/controller/server/LevelsModel.h"
#include "multi/events/GameEvent.h"
#include "multi/events/TutorialEvent.h"
#include "multi/model/vos/Config.h"
#include "multi/view/game/Card.h"
#include "multi/view/game/Game.h"
#include "multi/view/game/TableKit.h"
#include "platform/clips/Clip.h"
#include "platform/display/TextField.h"

namespace lunaveil {
namespace {

constexpr Seconds DEAL_FLIGHT = 0.5s;
/// A card's wait for its turn in the deal, for each unit that it has to fly.
constexpr Seconds DEAL_WAIT_PER_UNIT = 1.5s / 1024;
constexpr Seconds DESTROY_INTERVAL = 0.2s;

// Keeps the slot order and answers a list of its own, so callers may change or clear `_holders`
// while they walk through the result.
Board::Holders where(const Board::Holders& holders, const auto& condition)
{
    Board::Holders found;
    for (const Ref<Holder>& holder : holders) {
        if (condition(*holder))
            found.push_back(holder);
    }
    return found;
}

// Needs a standing table, since `Game::instance()` is null without one.
bool isPlayable(const Holder& holder)
{
    return Game::instance()->isTransferAllowed(holder.pileName(), PileName::main());
}

/// A level that is there to teach one obstacle keeps quiet about the others.
bool mayTeach(Obstacle obstacle)
{
    // A level that is missing from the list, or listed with an empty text, may teach whatever
    // obstacle turns up. Otherwise the obstacle's name has to match the listed one.
    const auto& lessons = Context::config().TUTORIAL_LEVELS;
    const auto lesson = lessons.find(Context::levelsModel().preselectedLevel());
    return lesson == lessons.end() || lesson->second.empty() || lesson->second == nameOf(obstacle);
}

} // namespace

Board::Board()
{
    setupListeners();
}

void Board::dispose()
{
    setupListeners(false);
    View::dispose();
}

void Board::setupListeners(bool add)
{
    // Clearing first means that a second call with `add` replaces the listener instead of
    // launching a key twice.
    _listeners.clear();
    if (add) {
        Context::dispatcher().on<GameEvent>(_listeners, GameEvent::ACTIVATE_KEY, [this](const GameEvent& event) {
            _keys.launch(event.key, *event.holder, event.keyImage);
        });
    }
}

void Board::initBoard(const std::vector<Slot>& slots, bool animate)
{
    clearBoard();
    // The name is made before the pile joins the list, so its index equals its place there: three
    // slots become 0, 1 and 2. `getHolder` and `countCards` depend on this.
    for (const Slot& slot : slots)
        _holders.push_back(addChild(make<Holder>(PileName::slot(_holders.size()), slot)));
    if (animate)
        deal();
    else
        updateSelectableHolders();
}

void Board::clearBoard()
{
    disposeChildren();
    _holders.clear();
    _keys.reset();
}

void Board::deal()
{
    Game::instance()->setIsMoving(true);
    // The cards come from 300 units past the screen's height, so that they start out of sight.
    const Point origin{AlignUtil::screenCenter().x, AlignUtil::screenSize().y + 300};
    Seconds longestWait{};
    for (const Ref<Holder>& holder : _holders) {
        // Farther cards wait longer: one that is 512 units away sets off after 0.75 s, one at 1024
        // units after 1.5 s and lands at 2 s. An empty board has no waits, yet `onDealt` still
        // follows after 0.5 s.
        const Seconds wait = DEAL_WAIT_PER_UNIT * (holder->position() - origin).length();
        tweenFrom(holder, DEAL_FLIGHT).position(origin).rotation(0).scale(1.3f).delay(wait);
        longestWait = std::max(longestWait, wait);
    }
    after(500ms, [] { tableKit::playSound("gameStart"); });
    // On its own clock, since an early ending may take the last card's flight over.
    Tween::delayedCall(scope(), longestWait + DEAL_FLIGHT, [this] { onDealt(); });
}

void Board::onDealt()
{
    // The free cards are settled while the game still counts as moving, so no touch is taken
    // before they are.
    updateSelectableHolders();
    Game::instance()->setIsMoving(false);
    if (SetupMap::FIRST_RUN) {
        tableKit::triggerTutorial("gameStarted");
        FunnelController::funnel(FunnelController::FUNNEL_START_TUTORIAL_LEVEL);
    }
}

Ref<Holder> Board::getHolder(PileName name) const
{
    return name.isSlot() && name.index < _holders.size() ? _holders[name.index] : nullptr;
}

Board::Holders Board::getKeyHolders(ObstacleKey key) const
{
    return where(_holders, [&](const Holder& holder) { return holder.key() == key; });
}

Board::Holders Board::occupiedHolders() const
{
    return where(_holders, [](const Holder& holder) { return holder.cardsNo() > 0; });
}

int Board::countCards(const std::vector<uint32_t>& slots) const
{
    // Indices beyond the board are skipped, not counted as empty or full.
    return static_cast<int>(std::ranges::count_if(
        slots, [&](uint32_t slot) { return slot < _holders.size() && _holders[slot]->cardsNo() > 0; }));
}

void Board::updateSelectableHolders()
{
    for (const Ref<Holder>& holder : _holders) {
        // A pile is free once all the slots in its dependency are empty. If it depends on slots 3
        // and 4, clearing 3 alone leaves a count of 1 and it stays blocked; with no dependency the
        // count is 0 from the start. A free pile that is empty or obstructed still gets false as
        // its second argument.
        const bool free = countCards(holder->dependency()) == 0;
        holder->activateCard(free, free && holder->cardsNo() > 0 && !holder->obstructed());
    }
    offerObstacleTutorial();
}

void Board::offerObstacleTutorial()
{
    // Picks at random among the free obstacles that this level may teach. The obstacle and slot
    // index are copied into the delayed call, so it does not matter what happens to the pile in
    // those 30 ms.
    const auto example = ArrayUtil::getRandomElement(where(_holders, [](const Holder& holder) {
        return holder.dependencyFree() && holder.obstacle() != Obstacle::none && mayTeach(holder.obstacle());
    }));
    if (!example)
        return;
    after(30ms, [obstacle = (*example)->obstacle(), slot = (*example)->slotIndex()] {
        Context::dispatch(
            TutorialEvent(TutorialEvent::TRIGGER_TUTORIAL,
                          {.trigger = "obstacleEncountered", .triggerValue = nameOf(obstacle), .tutorialData = slot}));
    });
}

bool Board::highlightMissedMatches()
{
    const Holders missed = where(_holders, isPlayable);
    for (const Ref<Holder>& holder : missed)
        holder->showAnimation(Holder::MISSED_ANIMATION);
    return !missed.empty();
}

Board::Holders Board::getPossibleMoves(bool displayHint)
{
    // This sets the hint on all piles, not just the playable ones, so a call without `displayHint`
    // also wipes the hints of an earlier call.
    for (const Ref<Holder>& holder : _holders)
        holder->setHinted(displayHint && isPlayable(*holder));
    return where(_holders, isPlayable);
}

void Board::showFlyingScore(Point pos, int score)
{
    // If no effect comes back, just the burst is left out and the number still appears.
    if (const auto burst = addChild(tableKit::makeEffect("StreakBreak", "Streak"))) {
        burst->setPosition(pos);
        burst->play(true);
        after(600ms, [burst] { burst->dispose(); });
    }
    if (score == 0)
        return;

    const auto text = addText("GameScreen.txtScore", std::to_string(score));
    AlignUtil::pivotCenter(text);
    text->setPosition(pos);
    // The number grows for 0.3 s, rises by 30 between 0.2 s and 0.8 s, and fades between 0.7 s and
    // 1 s. Only the fade disposes of it, so that has to end last.
    tweenFrom(text, 0.3s).scale(0);
    tween(text, 0.6s).yBy(-30).delay(0.2s);
    tween(text, 0.3s).alpha(0).delay(0.7s).then([text] { text->dispose(); });
}

Seconds Board::destroyRemainingCards()
{
    Seconds time{};
    // The piles are picked once, at the call. With five cards they go at 0, 0.2, 0.4, 0.6 and 0.8
    // s and the answer is 1 s; with none it is 0.
    for (const Ref<Holder>& holder : occupiedHolders()) {
        after(time, [this, holder] { destroyCardOf(*holder); });
        time += DESTROY_INTERVAL;
    }
    return time;
}

void Board::destroyCardOf(Holder& holder)
{
    // The hidden pile would hide its card too, so the card moves over to the board and takes on
    // the pile's place and tilt. Its pivot is centred first because the pile's position marks the
    // middle of the card.
    holder.setVisible(false);
    const Ref<Card> card = addChild(holder.removeCard());
    card->centerPivot();
    card->setPosition(holder.position());
    card->setRotation(holder.rotation());
    dissolve(card);
    tableKit::playSound("boardCardDispose");
}

void Board::dissolve(const Ref<Card>& card)
{
    ViewUtil::fade(card, 0.3s).scale(0.6f);
    // A score of 0 gives the burst without a number.
    showFlyingScore(card->position(), 0);
}

void Board::grayOutCards(Seconds time)
{
    for (const Ref<Holder>& holder : occupiedHolders()) {
        // `occupiedHolders` guarantees that there is a last card here. Its glare goes first, as it
        // would otherwise keep replaying on the grey card.
        holder->lastCard()->removeGlare();
        ViewUtil::greyOut(holder, time);
    }
}

void Board::dropCards(Seconds time)
{
    // An eighth of a full turn, to one side or the other by the toss of a coin for each card.
    constexpr float TILT = tableKit::HALF_TURN / 4;
    for (const Ref<Holder>& holder : occupiedHolders()) {
        tween(holder, time).y(1000).ease(ease::backIn);
        tween(holder, time).rotation(MathUtil::flipCoin() ? TILT : -TILT);
    }
}

} // namespace lunaveil
