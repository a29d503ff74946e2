/*
 * Keeps a pile of card views together with what lies on it: dimmer, obstacle, key, streak clip and
 * hint. Cards come in through addCard and leave through removeCard, the back of _cards being the
 * top; removeCard also sends the slot's key and gold out as events. A press is answered by
 * onPress, which relies on the flags set by activateCard and either asks the Game for a transfer
 * to the main pile or plays a refusal. Only slots of the board get a dimmer, so it is null for the
 * piles beside the board.
 */
#include "multi/view/game/Holder.h"

#include "core/managers/LayoutManager.h"
#include "core/utils/MathUtil.h"
#include "core/utils/ViewUtil.h"
#include "multi/controller/Context.h"
#include "multi/events/GameEvent.h"
#include "multi/view/game/Card.h"
#include "multi/view/game/Game.h"
#include "multi/view/game/TableKit.h"
#include "platform/clips/Clip.h"
#include "platform/display/Image.h"
#include "platform/tween/TweenTimeline.h"

namespace lunaveil {
namespace {

/// Stage units to a unit of a level.
constexpr float LEVEL_SCALE = 1.1f;
// Opacity of the dimmer over a slot that cannot be selected.
constexpr float COVERED_DIMMING = 0.1f;

/// The clip of an obstacle or a key is named like it, with a capital.
Ref<Clip> clipNamedAfter(std::string_view name)
{
    // The name must not be empty, as its first letter is overwritten; both callers test that
    // first. A name "sand" becomes "Sand".
    std::string animation(name);
    animation.front() = static_cast<char>(std::toupper(animation.front()));
    return tableKit::makeClip(animation, "Game");
}

} // namespace

Holder::Holder(std::string_view holder) : _holder(holder), _pile(PileName::parse(holder))
{
    setName(_holder);
    // A transparent quad gives the pile the size of a card even while it holds none.
    addCardSized(make<Quad>(0, 0))->setAlpha(0);
    ViewUtil::addTouchAction(this, {.onPress = [this] { onPress(); }}, holder == DECK_HOLDER);
}

Holder::Holder(PileName holder, const Slot& slotData) : _holder(holder.text()), _pile(holder), _slot(slotData)
{
    // A gold slot carries neither obstacle nor key, whatever its data says. Both must be cleared
    // before createObstacle and createKey read them.
    if (_slot.gold) {
        _slot.obstacle = Obstacle::none;
        _slot.key = ObstacleKey::none;
    }
    setName(_holder);
    const Point place{static_cast<float>(_slot.pos.x), static_cast<float>(_slot.pos.y)};
    // Slots are placed from the board's point in the layout: a pos.x of 100 lies 110 stage units
    // to the right of it.
    setPosition(LayoutManager::askPoint("GameScreen.board") + place * LEVEL_SCALE);
    setRotation(static_cast<float>(MathUtil::degreesToRadians(_slot.rotation)));

    // Must exist before the first addCard, which puts it back in front of each card it adds.
    _dimmer = addCardSized(make<Image>(tableKit::cardTexture("cardDisabler")));
    _dimmer->setAlpha(0);
    if (_slot.card)
        addCard(make<Card>(_slot.card, _slot.faceDown, _slot.gold));
    createObstacle();
    createKey();
    ViewUtil::addTouchAction(this, {.onPress = [this] { onPress(); }}, false);
}

template <class T>
Ref<T> Holder::addCardSized(Ref<T> quad)
{
    // Callers may make the quad with no size, as it gets that of a card here. Shifting it by half
    // a card puts its middle on the pile's origin.
    quad->setNaturalSize({Card::CARD_WIDTH, Card::CARD_HEIGHT});
    quad->setPosition(Card::halfSize() * -1);
    return addChild(std::move(quad));
}

void Holder::createObstacle()
{
    const std::string_view name = nameOf(_slot.obstacle);
    // Without a clip the obstacle still counts, since the slot keeps it; it is just not seen.
    if (name.empty() || !(_obstacleClip = addChild(clipNamedAfter(name))))
        return;
    const std::string entry = fmt::format("Holder.{}", name);
    LayoutManager::scale(_obstacleClip, entry);
    LayoutManager::position(_obstacleClip, entry, Card::halfSize() * -1);
    // The clip goes only when the obstacle has gone too, so ice that has merely cracked stays in
    // view after its sequence ends.
    _obstacleClip->on(scope(), Event::COMPLETE, [this] {
        if (_slot.obstacle == Obstacle::none)
            drop(_obstacleClip);
    });
}

void Holder::createKey()
{
    const std::string_view name = nameOf(_slot.key);
    if (name.empty() || !(_keyClip = clipNamedAfter(name)))
        return;
    place(_keyClip, fmt::format("Holder.{}", name));
    // The other keys stay hidden on the slot; KeyFlights::launch makes a clip visible when it sets
    // off.
    _keyClip->setVisible(_slot.key == ICEPICK || _slot.key == CANDLE);
    // The candle goes in front of everything on the slot, other keys behind the card.
    addChildAt(_keyClip, _slot.key == CANDLE ? numChildren() : 0);
}

void Holder::resetHolder(const CardPile& cards)
{
    // The list is emptied before the first card is disposed, so cardsNo() no longer counts cards
    // that are going.
    for (const Ref<Card>& card : std::exchange(_cards, {}))
        card->dispose();
    drop(_streakClip);
    announceDeck();
    // Decks, which are fanned, get their cards face down and main piles face up. Visibility is
    // worked out once after the loop instead of for each card.
    for (const PlayingCard card : cards)
        addCard(make<Card>(card, fan().cards > 0), true);
    updateVisibility();
    activateCard(true, true);
}

void Holder::addCard(const Ref<Card>& card, bool skipVisibilityUpdate)
{
    const auto [fanned, step] = fan();
    ViewUtil::reset(card);
    // Read before the card is counted: with three fanned cards and a step of 2 they sit at 0, 2
    // and 4, and all further cards at 6. Piles without a fan stack at 0.
    card->setPosition(Point{step * static_cast<float>(std::min(cardsNo(), fanned)), 0} - Card::halfSize());
    card->setTouchable(true);
    _cards.push_back(addChild(card));
    if (_dimmer)
        addChild(_dimmer)->setVisible(true);
    addChild(_streakClip);
    announceDeck();
    if (!skipVisibilityUpdate)
        updateVisibility();
}

Ref<Card> Holder::removeCard()
{
    // The caller must make sure that the pile is not empty, as back() is not checked.
    Ref<Card> card = _cards.back();
    _cards.pop_back();
    card->removeFromParent();
    // A card in the air must not catch the touch that is meant for the next one.
    card->setTouchable(false);
    announceDeck();

    // Key and clip are taken out of the slot before the event goes out, so a listener finds the
    // key spent, and it cannot be spent twice. The event carries the clip on to its flight.
    if (const ObstacleKey spent = std::exchange(_slot.key, ObstacleKey::none); spent != ObstacleKey::none) {
        Context::dispatch(
            GameEvent(GameEvent::ACTIVATE_KEY,
                      {.key = spent, .keyImage = std::exchange(_keyClip, nullptr), .holder = refTo(this)}));
    }
    // Clearing the flag in the same step pays the gold once, even if the slot were to get another
    // card.
    if (std::exchange(_slot.gold, false))
        Context::dispatch(GameEvent(GameEvent::COLLECT_GOLD));
    updateVisibility();
    return card;
}

PlayingCard Holder::topValue() const
{
    return _cards.empty() ? PlayingCard{} : _cards.back()->value();
}

CardPile Holder::values() const
{
    CardPile pile;
    for (const Ref<Card>& card : _cards)
        pile.push_back(card->value());
    return pile;
}

Holder::Fan Holder::fan() const
{
    if (_holder == DECK_HOLDER)
        return {VISIBLE_DECK_CARDS, 2};
    // Board slots and main piles get an empty fan, thus no offset.
    return _holder == OPPONENT_DECK_HOLDER ? Fan{OPPONENT_VISIBLE_DECK_CARDS, 3} : Fan{};
}

void Holder::updateVisibility()
{
    const int fanned = fan().cards;
    // Shows the fanned cards at the bottom and the top two, so that a card is seen under the one
    // being taken. In a deck of 10 with 3 fanned, cards 0 to 2 and 8 to 9 are visible.
    for (int i = 0; i < cardsNo(); ++i)
        _cards[i]->setVisible(i < fanned || i >= cardsNo() - 2);
}

void Holder::announceDeck() const
{
    if (_holder == DECK_HOLDER)
        Context::dispatch(GameEvent(GameEvent::UPDATE_DECK_CARDS_LEFT));
}

void Holder::activateCard(bool dependencyFree, bool selectable)
{
    _dependencyFree = dependencyFree;
    _selectable = selectable;
    // A pile beside the board is hidden when not selectable, where a slot is dimmed.
    if (!isBoardHolder())
        return setVisible(selectable);

    const Ref<Card> card = lastCard();
    // The test for a running turn keeps repeated calls from starting it over.
    if (dependencyFree && card && !card->faceUp() && !card->isTurning())
        card->showFace(true, true);
    _dimmer->setVisible(card != nullptr);
    fadeDimmer(selectable ? 0 : COVERED_DIMMING);
}

void Holder::fadeDimmer(float alpha)
{
    // _dimming is the target of the last fade, so repeated calls start no new tween. It begins at
    // 0, the alpha set in the constructor.
    if (std::exchange(_dimming, alpha) != alpha)
        tween(_dimmer, 0.3s).alpha(alpha);
}

bool Holder::removeObstacle()
{
    // False here as well, so that a slot which had no obstacle is not reported as freed.
    if (_slot.obstacle == Obstacle::none)
        return false;
    const bool frozen = _slot.obstacle == FROZEN;
    // Only ice counts strikes; the other obstacles go at the first. The first strike on ice plays
    // "stage1" below.
    if (!frozen || ++_strikes == ICE_PICK_STRIKES)
        _slot.obstacle = Obstacle::none;

    if (_obstacleClip && frozen)
        _obstacleClip->setSequence(fmt::format("stage{}", _strikes));
    else if (_obstacleClip)
        _obstacleClip->play();
    return _slot.obstacle == Obstacle::none;
}

void Holder::onPress()
{
    Game* game = Game::instance();
    // Presses on the opponent's piles end here, as their kind is unknown.
    if (!game || !game->acceptsMoves() || _pile.kind == PileName::Kind::unknown)
        return;

    if (!_selectable) {
        showAnimation(BLOCKED_ANIMATION);
    } else if (game->isTransferAllowed(_pile, PileName::main())) {
        game->transferCard(_pile, PileName::main());
    } else if (isBoardHolder()) {
        // The main pile wobbles along with the refused card. A refused press on a pile beside the
        // board gets no answer.
        showAnimation(INVALID_ANIMATION);
        game->foundationHolder()->showAnimation(INVALID_ANIMATION);
    }
}

void Holder::showAnimation(std::string_view name)
{
    // shake and wobble take their resting place from the current x and rotation. Begun halfway
    // through another, they would leave the pile displaced.
    if (Tween::isTweening(this))
        return;
    if (name == BLOCKED_ANIMATION)
        shake();
    else if (name == INVALID_ANIMATION)
        wobble();
    else if (name == MISSED_ANIMATION)
        pulse();
    else if (name == STREAK_SMALL_ANIMATION)
        showStreak("StreakSmall", {0, 0}, true);
    else if (name == STREAK_BIG_ANIMATION)
        showStreak("StreakBig", {-3, -4}, true);
    else if (name == STREAK_BREAK_ANIMATION)
        showStreak("StreakBreak", {0, 0}, false);
}

void Holder::shake()
{
    TweenTimeline steps(scope());
    // All targets are computed now, from the same x: at 100 the pile goes to 94, swings between
    // there and 106 and ends at 100.
    steps.to(this, 0.05s).x(x() - 6).linear();
    steps.to(this, 0.1s).x(x() + 6).linear().repeat(2).yoyo();
    steps.to(this, 0.05s).x(x()).linear();
    tableKit::playSound("wrongMove");
}

void Holder::wobble()
{
    constexpr float TILT = tableKit::HALF_TURN / 16;
    TweenTimeline steps(scope());
    steps.to(this, 0.05s).scale(1.05f).linear();
    steps.to(this, 0.05s).rotation(rotation() - TILT).linear();
    steps.to(this, 0.1s).rotation(rotation() + TILT).linear().repeat(2).yoyo();
    steps.to(this, 0.05s).rotation(rotation()).linear();
    steps.to(this, 0.05s).scale(1).linear();
    tableKit::playSound("wrongMove");
}

void Holder::pulse()
{
    tween(this, 0.1s).scale(1.05f).linear().repeat(3).yoyo();
}

void Holder::showStreak(std::string_view animation, Point position, bool loop)
{
    drop(_streakClip);
    if (!(_streakClip = addChild(tableKit::makeEffect(animation, "Streak"))))
        return;
    _streakClip->setScale(1.1f);
    _streakClip->setPosition(position);
    _streakClip->setLoop(loop);
    _streakClip->play(true);
    // The timer sits on the clip's scope, so it belongs to this clip and not to one that replaces
    // it; the guard ties the callback to the pile.
    if (!loop)
        _streakClip->scope().after(600ms, scope().guard([this] { drop(_streakClip); }));
}

void Holder::quenchStreak()
{
    // Small and big streaks loop and a break does not, which is how they are told apart.
    if (_streakClip && _streakClip->loop())
        drop(_streakClip);
}

void Holder::clearGAFs()
{
    for (Ref<Clip>* clip : {&_streakClip, &_keyClip, &_obstacleClip})
        drop(*clip);
    for (const Ref<Card>& card : _cards)
        card->removeGlare();
}

void Holder::drop(Ref<Clip>& clip)
{
    // The member is null before the clip is disposed, as the tests for a clip elsewhere rely on.
    removeChild(std::exchange(clip, nullptr), true);
}

void Holder::setHinted(bool hinted)
{
    // Taking the old mark away first leaves a single one after repeated calls, and puts it in
    // front of cards added since.
    removeChild(std::exchange(_hint, nullptr), true);
    if (hinted) {
        _hint = addCardSized(make<Quad>(0, 0, 0x00FF00));
        _hint->setAlpha(0.5f);
    }
}

} // namespace lunaveil
