#include "multi/controller/server/GameBoard.h"

#include "core/utils/ArrayUtil.h"
#include "core/utils/MathUtil.h"

#include <algorithm>

namespace lunaveil {

namespace {

constexpr int MAX_SHUFFLE_ATTEMPTS = 30;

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
    for (Slot& slot : _slots)
        slot.card = nextCard();
    for (int dealt = 0; dealt < level.cardsInDeck; ++dealt)
        _deckHolder.push_back(nextCard());
    _tasks = {static_cast<int32_t>(std::ranges::count_if(_slots, &Slot::gold)), level.streakTask, level.cardsLeftTask};
    _initialCardsNo = countCardsLeft();
    if (firstRun)
        _mainHolder = {getRiggedCard()};
}

void GameBoard::clone(const GameBoard& other)
{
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
    const auto base = ArrayUtil::getRandomElement(selectable);
    if (!base)
        return nextCard();

    const int step = MathUtil::flipCoin() ? -1 : 1;
    const int rank = (base->rank - PlayingCard::ACE + step + PlayingCard::KING) % PlayingCard::KING + PlayingCard::ACE;
    return {static_cast<int8_t>(rank), PlayingCard::SUITS[Loop::current().random().index(PlayingCard::SUITS.size())]};
}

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
    const bool takesIt =
        to == PileName::main() ? from == PileName::deck() || card.fits(topCard(_mainHolder)) : slotAt(to) != nullptr;
    if (!card || !takesIt)
        return false;

    if (isCobWebMove(from, to)) {
        tearCobweb(_slots[from.index]);
    } else {
        moveCard({from, to});
        _undoQueue.push_back({to, from});
    }
    for (Slot& slot : _slots) {
        if (slot.faceDown && slot.selectableIn(_slots))
            slot.faceDown = false;
    }
    return true;
}

void GameBoard::moveCard(CardMove move)
{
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
    _mainHolder.pop_back();
    if (_mainHolder.empty())
        turnCard(_deckHolder, _mainHolder);
    _undoQueue.clear();
}

std::optional<CardMove> GameBoard::undo()
{
    if (_undoQueue.empty())
        return std::nullopt;
    const CardMove inverse = _undoQueue.back();
    _undoQueue.pop_back();
    moveCard(inverse);
    return inverse;
}

CardPile GameBoard::extraCards(int cardsNo)
{
    const int rigged = cardsNo - (MathUtil::flipCoin() ? 1 : 2);
    CardPile cards;
    for (int position = 0; position < cardsNo; ++position)
        cards.push_back(position == rigged ? getRiggedCard() : nextCard());
    _deckHolder.insert(_deckHolder.end(), cards.begin(), cards.end());
    _undoQueue.clear();
    return cards;
}

void GameBoard::extraJoker()
{
    _mainHolder.push_back(PlayingCard::joker());
    _undoQueue.clear();
}

void GameBoard::shuffle()
{
    _undoQueue.clear();
    do
        ++_shuffleAttempts;
    while (!shuffleOnce() && _shuffleAttempts < MAX_SHUFFLE_ATTEMPTS);
}

bool GameBoard::shuffleOnce()
{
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
            changed |= std::exchange(slot.card, card) != card;
        }
    }
    return changed;
}

bool GameBoard::isScoreMove(PileName from, PileName to) const
{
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
    return slot && slot->gold;
}

int GameBoard::countCardsLeft() const
{
    return static_cast<int>(std::ranges::count_if(_slots, [](const Slot& slot) { return bool(slot.card); }));
}

Value GameBoard::toObject() const
{
    return Value::object(
        {{"slots", toValue(_slots)}, {"deckHolder", toValue(_deckHolder)}, {"mainHolder", toValue(_mainHolder)}});
}

} // namespace lunaveil
