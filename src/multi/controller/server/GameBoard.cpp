/*
 * Holds the cards of one board and applies the rules for moving them. Cards come from `nextCard`,
 * and moves go through `transferCard`, which checks them, lets `moveCard` or `tearCobweb` carry
 * them out and turns over what they uncover. `_undoQueue` keeps the inverse of each plain move;
 * whatever changes the piles in another way clears it, since the inverses name only piles and not
 * cards. `easeDeck` plays copies of the board ahead to reorder the deck.
 */
#include "multi/controller/server/GameBoard.h"

#include "core/utils/ArrayUtil.h"
#include "core/utils/MathUtil.h"

#include <algorithm>
#include <cmath>

namespace lunaveil {

namespace {

constexpr int MAX_SHUFFLE_ATTEMPTS = 30;
/// Beside the one who follows the hints, the newcomers whose games ease the deck: each plays any card it can.
constexpr int NEWCOMERS_BY_CHANCE = 32;
/// How much more it weighs to help one who has drawn one card more.
constexpr double LONG_DRAWS_WORTH = 4;

CardPile shuffledPack()
{
    CardPile pack;
    for (char suit : PlayingCard::SUITS) {
        for (int8_t rank = PlayingCard::ACE; rank <= PlayingCard::KING; ++rank)
            pack.push_back({rank, suit});
    }
    return ArrayUtil::shuffle(std::move(pack));
}

} // namespace

GameBoard::GameBoard()
{
    _mainHolder.push_back(nextCard());
}

GameBoard::GameBoard(const Level& level, bool firstRun) : GameBoard()
{
    _slots = level.slots;
    // The slots are dealt after the main card and before the deck. The deck's last entry is its
    // top, so the card dealt last is drawn first.
    for (Slot& slot : _slots)
        slot.card = nextCard();
    for (int dealt = 0; dealt < level.cardsInDeck; ++dealt)
        _deckHolder.push_back(nextCard());
    _tasks = {static_cast<int32_t>(std::ranges::count_if(_slots, &Slot::gold)), level.streakTask, level.cardsLeftTask};
    _initialCardsNo = countCardsLeft();
    // This must follow the dealing of the slots, because the rigged card is made to lie one rank
    // from a slot's card.
    if (firstRun)
        _mainHolder = {getRiggedCard()};
}

void GameBoard::easeDeck(const BotWeights& hints, int drawsInARow)
{
    // Newcomers' games, played ahead: the first where the hints point, the others as chance takes them. Each one
    // draws every card of the deck in turn, so a place in its deck is the same place in this one.
    struct Newcomer {
        GameBoard board;
        bool followsHints = false;
        int draws = 0;
    };
    std::vector<Newcomer> ahead;
    // Full copies, 33 in all, so that playing them changes nothing on this board. Only the first
    // follows the hints.
    for (int newcomer = 0; newcomer <= NEWCOMERS_BY_CHANCE; ++newcomer)
        ahead.push_back({*this, newcomer == 0});
    BotPlanner planner;

    // Goes from the top of the deck down to entry 0. Entries above `place` are settled and no
    // longer change.
    for (size_t place = _deckHolder.size(); place-- > 0;) {
        std::vector<const Newcomer*> drawing;
        for (Newcomer& newcomer : ahead) {
            GameBoard& board = newcomer.board;
            // Each move empties a slot or tears a cobweb, so the loop ends once nothing fits.
            while (const auto slot = newcomer.followsHints ? board.hintedMove(planner, hints) : board.anyMove()) {
                board.transferCard(PileName::slot(*slot), PileName::main());
                newcomer.draws = 0;
            }
            // Those who have cleared their slots have no say in the choice. For the others the
            // count includes the draw about to come, so it is 1 for the first draw after a play.
            if (board.countCardsLeft() > 0) {
                ++newcomer.draws;
                drawing.push_back(&newcomer);
            }
        }

        // Of the cards still in the deck, the one that gives a card to play to most of those who draw it, above
        // all to those who have drawn long. The one who follows the hints must have one at the last, if need be
        // a card made up.
        Newcomer& guided = ahead.front();
        // With `drawsInARow` at 3, the third draw in a row has to fit.
        const bool guidedAtLast = guided.board.countCardsLeft() > 0 && guided.draws >= drawsInARow;
        std::optional<size_t> best;
        double bestWorth = 0;
        for (size_t candidate = place + 1; candidate-- > 0;) {
            const PlayingCard card = _deckHolder[candidate];
            if (guidedAtLast && !guided.board.fitsAnOpenSlot(card))
                continue;
            double worth = 0;
            for (const Newcomer* newcomer : drawing) {
                // With `drawsInARow` at 3, a newcomer at the first draw adds 4, at the second 16,
                // at the third 64, and from the fourth on 256. The cap keeps one very long wait
                // from outweighing all the rest.
                if (newcomer->board.fitsAnOpenSlot(card))
                    worth += std::pow(LONG_DRAWS_WORTH, std::min(newcomer->draws, drawsInARow + 1));
            }
            // The search starts at `place` itself and the comparison is strict, so on equal worth
            // the card that is already there stays.
            if (worth > bestWorth) {
                best = candidate;
                bestWorth = worth;
            }
        }
        // A swap keeps the deck's cards as they are, only in another order; a rigged card replaces
        // one. If neither applies, the place keeps its card.
        if (best)
            std::swap(_deckHolder[*best], _deckHolder[place]);
        else if (guidedAtLast)
            _deckHolder[place] = guided.board.getRiggedCard();

        for (Newcomer& newcomer : ahead) {
            // Tearing a cobweb with the last main card draws from the deck early, so a newcomer's
            // deck can be one short. Resizing and copying bring it level with this one before the
            // draw.
            newcomer.board._deckHolder.resize(place + 1);
            std::copy_n(_deckHolder.begin(), place + 1, newcomer.board._deckHolder.begin());
            newcomer.board.transferCard(PileName::deck(), PileName::main());
        }
    }
}

std::optional<uint32_t> GameBoard::anyMove() const
{
    std::vector<uint32_t> moves;
    for (uint32_t index = 0; index < _slots.size(); ++index) {
        if (isOpen(_slots[index]) && _slots[index].card.fits(topCard(_mainHolder)))
            moves.push_back(index);
    }
    // Drawn at random so that the newcomers' games differ; empty when nothing fits.
    return ArrayUtil::getRandomElement(moves);
}

std::optional<uint32_t> GameBoard::hintedMove(BotPlanner& planner, const BotWeights& hints) const
{
    // Depth 1 looks at most two cards ahead, as `BotController::getNextMove` does.
    const BotPlan plan = planner.makePlan({_slots, _mainHolder, _deckHolder}, hints, 1);
    if (!plan.cards.empty())
        return plan.cards.front();
    // Weights that value nothing still leave a card to play.
    for (uint32_t index = 0; index < _slots.size(); ++index) {
        if (isOpen(_slots[index]) && _slots[index].card.fits(topCard(_mainHolder)))
            return index;
    }
    return std::nullopt;
}

bool GameBoard::fitsAnOpenSlot(PlayingCard card) const
{
    return std::ranges::any_of(_slots, [&](const Slot& slot) { return isOpen(slot) && slot.card.fits(card); });
}

bool GameBoard::isOpen(const Slot& slot) const
{
    return !slot.faceDown && !slot.obstructed() && slot.selectableIn(_slots);
}

void GameBoard::clone(const GameBoard& other)
{
    // The undo steps are dropped and `_stream` is not taken over, so this board goes on dealing
    // from its own pack.
    _slots = other._slots;
    _deckHolder = other._deckHolder;
    _mainHolder = other._mainHolder;
    _tasks = other._tasks;
    _initialCardsNo = other._initialCardsNo;
    _undoQueue.clear();
}

void GameBoard::dispose()
{
    _stream.clear();
    _slots.clear();
    _deckHolder.clear();
    _mainHolder.clear();
    _undoQueue.clear();
}

PlayingCard GameBoard::nextCard()
{
    // A new pack is opened only when the last is used up, so no card comes twice from the same
    // pack.
    if (_stream.empty())
        _stream = shuffledPack();
    const PlayingCard card = _stream.back();
    _stream.pop_back();
    return card;
}

PlayingCard GameBoard::getRiggedCard()
{
    CardPile selectable;
    for (const Slot& slot : _slots) {
        if (slot.selectableIn(_slots))
            selectable.push_back(slot.card);
    }
    // With no selectable slot to build on, an ordinary card is dealt instead.
    const auto base = ArrayUtil::getRandomElement(selectable);
    if (!base)
        return nextCard();

    const int step = MathUtil::flipCoin() ? -1 : 1;
    // Adding `KING` keeps the remainder from going negative, and ranks wrap around. With the ace
    // at 1 and the king at 13, a step up from the king gives 26 % 13 + 1 = 1, and a step down from
    // the ace gives 12 % 13 + 1 = 13.
    const int rank = (base->rank - PlayingCard::ACE + step + PlayingCard::KING) % PlayingCard::KING + PlayingCard::ACE;
    return {static_cast<int8_t>(rank), PlayingCard::SUITS[Loop::current().random().index(PlayingCard::SUITS.size())]};
}

// Null for the deck, the main pile and any index beyond the slots, so callers can test name and
// range at once.
const Slot* GameBoard::slotAt(PileName pile) const
{
    return pile.isSlot() && pile.index < _slots.size() ? &_slots[pile.index] : nullptr;
}

PlayingCard GameBoard::cardAt(PileName pile) const
{
    if (pile == PileName::deck())
        return topCard(_deckHolder);
    if (pile == PileName::main())
        return topCard(_mainHolder);
    const Slot* slot = slotAt(pile);
    return slot ? slot->card : PlayingCard{};
}

bool GameBoard::transferCard(PileName from, PileName to)
{
    const PlayingCard card = cardAt(from);
    // The main pile takes any card from the deck, but one from elsewhere must fit its top card. A
    // refused move returns before anything has changed.
    const bool takesIt =
        to == PileName::main() ? from == PileName::deck() || card.fits(topCard(_mainHolder)) : slotAt(to) != nullptr;
    if (!card || !takesIt)
        return false;

    if (isCobWebMove(from, to)) {
        tearCobweb(_slots[from.index]);
    } else {
        moveCard({from, to});
        // Stored as the way back, main to slot 4 for a play from slot 4, so `undo` can hand it
        // straight to `moveCard`.
        _undoQueue.push_back({to, from});
    }
    // Runs after the move, when the slot has been emptied. `undo` moves only the card, so cards
    // turned here stay face up.
    for (Slot& slot : _slots) {
        if (slot.faceDown && slot.selectableIn(_slots))
            slot.faceDown = false;
    }
    return true;
}

void GameBoard::moveCard(CardMove move)
{
    // The card is copied before its source is emptied. No rules are checked here, as `undo` also
    // moves cards against them.
    const PlayingCard card = cardAt(move.from);
    if (!card)
        return;
    const auto pile = [this](PileName name) -> CardPile& {
        return name == PileName::deck() ? _deckHolder : _mainHolder;
    };

    if (move.from.isSlot())
        _slots[move.from.index].card = {};
    else
        pile(move.from).pop_back();

    if (move.to.isSlot())
        _slots[move.to.index].card = card;
    else
        pile(move.to).push_back(card);
}

void GameBoard::tearCobweb(Slot& slot)
{
    slot.obstacle = Obstacle::none;
    // The caller has checked that the slot's card fits the top one, and that top card is the price
    // of the tear. If it was the last, the deck supplies a new one.
    _mainHolder.pop_back();
    if (_mainHolder.empty())
        turnCard(_deckHolder, _mainHolder);
    // An older inverse would now take the wrong card off the main pile.
    _undoQueue.clear();
}

std::optional<CardMove> GameBoard::undo()
{
    if (_undoQueue.empty())
        return std::nullopt;
    const CardMove inverse = _undoQueue.back();
    _undoQueue.pop_back();
    moveCard(inverse);
    // The caller gets the move as it was made, from and to already reversed; nothing means there
    // was no step to take back.
    return inverse;
}

CardPile GameBoard::extraCards(int cardsNo)
{
    // The new cards go on top of the deck, so of five, position 4 is drawn first and position 3
    // second: the rigged card is one of these two. With a single card, the index can be -1, and
    // then none is rigged.
    const int rigged = cardsNo - (MathUtil::flipCoin() ? 1 : 2);
    CardPile cards;
    for (int position = 0; position < cardsNo; ++position)
        cards.push_back(position == rigged ? getRiggedCard() : nextCard());
    _deckHolder.insert(_deckHolder.end(), cards.begin(), cards.end());
    // Undoing an earlier draw would put its card on top of the new ones.
    _undoQueue.clear();
    return cards;
}

void GameBoard::extraJoker()
{
    _mainHolder.push_back(PlayingCard::joker());
    // Otherwise the next undo would take the joker off the pile in place of the card it was meant
    // for.
    _undoQueue.clear();
}

void GameBoard::shuffle()
{
    _undoQueue.clear();
    // Tries again while every card has landed where it was. The cap ends this where no change is
    // possible, as with one face-up card; attempts add up across calls.
    do
        ++_shuffleAttempts;
    while (!shuffleOnce() && _shuffleAttempts < MAX_SHUFFLE_ATTEMPTS);
}

bool GameBoard::shuffleOnce()
{
    // Empty and face-down slots neither give a card nor get one, so there are as many cards as
    // slots to fill.
    const auto faceUp = [](const Slot& slot) { return slot.card && !slot.faceDown; };
    CardPile cards;
    for (const Slot& slot : _slots) {
        if (faceUp(slot))
            cards.push_back(slot.card);
    }
    bool changed = false;
    for (Slot& slot : _slots) {
        if (faceUp(slot)) {
            const PlayingCard card = *ArrayUtil::getRandomElement(cards, true);
            // `std::exchange` gives back the old card, so one slot that differs is enough to count
            // as a change.
            changed |= std::exchange(slot.card, card) != card;
        }
    }
    return changed;
}

bool GameBoard::isScoreMove(PileName from, PileName to) const
{
    // Ask this before the transfer: a tear removes the cobweb, and the same move would then pass
    // for a scoring one.
    return slotAt(from) && to == PileName::main() && !isCobWebMove(from, to);
}

bool GameBoard::isCobWebMove(PileName from, PileName to) const
{
    const Slot* slot = slotAt(from);
    return slot && slot->obstacle == Obstacle::cobweb && to == PileName::main();
}

bool GameBoard::isGoldCard(PileName from) const
{
    const Slot* slot = slotAt(from);
    // The mark belongs to the slot and outlasts its card, so this also answers after the card has
    // been played.
    return slot && slot->gold;
}

int GameBoard::countCardsLeft() const
{
    // Counts the slots that still hold a card; the deck does not matter.
    return static_cast<int>(std::ranges::count_if(_slots, [](const Slot& slot) { return bool(slot.card); }));
}

Value GameBoard::toObject() const
{
    // Only the three card holders go out, without the tasks, the undo steps or the cards still to
    // be dealt.
    return Value::object(
        {{"slots", toValue(_slots)}, {"deckHolder", toValue(_deckHolder)}, {"mainHolder", toValue(_mainHolder)}});
}

} // namespace lunaveil
