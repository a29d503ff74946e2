#pragma once

#include "multi/controller/server/BotPlanner.h"
#include "multi/model/vos/GameRecords.h"
#include "multi/model/vos/Level.h"
#include "multi/model/vos/PileName.h"

namespace lunaveil {

/// One seat's cards: the slots, the deck, the main pile and the moves that can be undone.
///
/// It knows the rank rule only. Whether a slot is uncovered and free of obstacles is for the player's side to
/// check, and for a `MoveReferee` where that side isn't trusted.
class GameBoard {
public:
    /// No slots, no deck, and one card on the main pile.
    GameBoard();
    /// Deals. On a first run the main card is rigged to fit the board.
    explicit GameBoard(const Level& level, bool firstRun = false);

    /// Lays the deck anew for a newcomer who plays where the table's hints point, which `hints` weighs as the
    /// hints do: such a player draws at most `drawsInARow` cards in a row with nothing on the board to play, and
    /// one who plays otherwise seldom more. Cards come forward from deeper in the deck; only where none would fit
    /// is one made up.
    void easeDeck(const BotWeights& hints, int drawsInARow);
    /// Takes over another board's deal, but not its stream of cards: the extra cards will differ.
    void clone(const GameBoard& other);
    void dispose();

    /// A refused move changes nothing.
    bool transferCard(PileName from, PileName to);
    /// Returns the inverse move that it applied; nothing when there is none.
    std::optional<CardMove> undo();
    /// Adds cards to the deck, of which one of the top two fits the board, and returns them, the top card last.
    CardPile extraCards(int cardsNo);
    void extraJoker();
    /// Mixes the face-up cards of the board, again and again until one has changed or the attempts are used up.
    void shuffle();
    int shuffleAttempts() const { return _shuffleAttempts; }
    void setShuffleAttempts(int attempts) { _shuffleAttempts = attempts; }

    /// These three look at the slot alone, not at whether the move would be accepted.
    bool isScoreMove(PileName from, PileName to) const;
    bool isCobWebMove(PileName from, PileName to) const;
    bool isGoldCard(PileName from) const;
    int countCardsLeft() const;

    /// Null when the name is not that of one of the board's slots.
    const Slot* slotAt(PileName pile) const;
    const std::vector<Slot>& slots() const { return _slots; }
    const CardPile& deckHolder() const { return _deckHolder; }
    const CardPile& mainHolder() const { return _mainHolder; }
    /// The inverse moves, the newest last.
    const std::vector<CardMove>& undoQueue() const { return _undoQueue; }
    int initialCardsNo() const { return _initialCardsNo; }
    int goldCardsNo() const { return _tasks.goldCardsTask; }
    int streakTask() const { return _tasks.streakTask; }
    int cardsLeftTask() const { return _tasks.cardsLeftTask; }
    GameTasks tasks() const { return _tasks; }

    /// The slots and both piles, as answers carry them.
    Value toObject() const;

private:
    PlayingCard nextCard();
    PlayingCard getRiggedCard();
    /// The slot that the hints point at; nothing when no board card can be played.
    std::optional<uint32_t> hintedMove(BotPlanner& planner, const BotWeights& hints) const;
    /// Any slot that can be played, drawn at random.
    std::optional<uint32_t> anyMove() const;
    bool fitsAnOpenSlot(PlayingCard card) const;
    /// Face up, free of obstacles and of the cards above.
    bool isOpen(const Slot& slot) const;
    PlayingCard cardAt(PileName pile) const;
    void moveCard(CardMove move);
    void tearCobweb(Slot& slot);
    bool shuffleOnce();

    CardPile _stream;
    std::vector<Slot> _slots;
    CardPile _deckHolder;
    CardPile _mainHolder;
    std::vector<CardMove> _undoQueue;
    GameTasks _tasks;
    int _initialCardsNo = 0;
    int _shuffleAttempts = 0;
};

} // namespace lunaveil
