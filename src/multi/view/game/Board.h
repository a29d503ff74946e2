#pragma once

#include "core/ui/View.h"
#include "multi/view/game/Holder.h"
#include "multi/view/game/KeyFlights.h"

namespace lunaveil {

/// The player's board: a pile for each slot. It deals them, keeps track of which are free, and plays the effects
/// of scores and endings on them.
class Board : public View {
public:
    using Holders = std::vector<Ref<Holder>>;

    Board();
    void dispose() override;
    void setupListeners(bool add = true);

    void initBoard(const std::vector<Slot>& slots, bool animate = true);
    void clearBoard();

    /// By slot index.
    const Holders& holders() const { return _holders; }
    /// Null for what is no slot of this board.
    Ref<Holder> getHolder(PileName name) const;
    Holders getKeyHolders(ObstacleKey key) const;
    /// How many of those slots hold a card.
    int countCards(const std::vector<uint32_t>& slots) const;
    bool keysInFlight() const { return _keys.inFlight(); }

    void updateSelectableHolders();
    /// Pulses the cards that could be played; false when there is none.
    bool highlightMissedMatches();
    Holders getPossibleMoves(bool displayHint = false);

    /// A burst of light, with the number unless it is 0.
    void showFlyingScore(Point pos, int score);
    /// Answers how long it takes.
    Seconds destroyRemainingCards();
    /// Lets a card whose pivot is centred dissolve in a burst where it stands.
    void dissolve(const Ref<Card>& card);
    void grayOutCards(Seconds time);
    void dropCards(Seconds time);

private:
    void deal();
    void onDealt();
    void offerObstacleTutorial();
    Holders occupiedHolders() const;
    void destroyCardOf(Holder& holder);

    Holders _holders;
    KeyFlights _keys{*this};
    Scope _listeners;
};

} // namespace lunaveil
