#pragma once

#include "platform/base/Ref.h"
#include "platform/base/Time.h"

namespace lunaveil {

class Quad;
struct GameTable;

/// What plays on the table between the end of a game and its end panel.
class TableEnding {
public:
    explicit TableEnding(GameTable& table) : _table(table) {}

    /// Answers how long it takes.
    Seconds play(std::string_view endingType, bool won);

private:
    // Each of these answers the time, from the start of the ending, at which it is over.
    Seconds showOpponentLeaving();
    Seconds showTableCleared();
    Seconds destroyDeckCardsLeft(Seconds start);
    Seconds showOpponentCleared();
    Seconds showFairy(Seconds start, bool won, bool dimmed = true);

    void showOpponentResigned();
    void throwDeckCard();
    void greyOutMySide();
    void presentScores();
    Ref<Quad> addDim(float alpha);

    GameTable& _table;
};

} // namespace lunaveil
