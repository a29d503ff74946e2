#pragma once

#include "multi/model/vos/TutorialShapes.h"
#include "platform/base/Time.h"

namespace lunaveil {

/// The match view as the match model, the tutorials and the statistics know it.
class ITable {
public:
    /// The table of the game under way, which sets and clears this itself; null when none stands.
    static inline ITable* instance = nullptr;

    virtual ~ITable()
    {
        if (instance == this)
            instance = nullptr;
    }

    /// Plays the ending and answers how long it takes. `winner` is empty when nobody won.
    virtual Seconds performGameEnding(std::string_view winner, std::string_view endingType, bool nextRound) = 0;
    /// The id of the player who has declared done; empty when nobody has.
    virtual std::string doneUser() const = 0;

    /// Whether a card of the player's is in the air.
    virtual bool isCardMoving() const = 0;
    /// Whether a touch on that helper's control would use it, were it free.
    virtual bool offersHelper(std::string_view helper) const = 0;
    /// The slot to play next, or -1 for the deck.
    virtual int getNextMove() = 0;
    virtual std::string getNextMoveOutcome(int slot) = 0;
    virtual TutorialHighlight getTutorialData(int slot, bool withMainPile) = 0;
    virtual std::vector<TutorialBubble> getTutorialKeys(std::string_view key) = 0;

    /// The piles and slots as they are shown, in plain form, for tools that play the game from outside.
    virtual Value describe() const = 0;
};

} // namespace lunaveil
