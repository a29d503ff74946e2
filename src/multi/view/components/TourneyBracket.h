#pragma once

#include "core/ui/View.h"

namespace lunaveil {

class TourneyPlayerBox;
struct MatchVO;
struct TourneyVO;

/// The slots of a tourney and the lines between them, in the coordinates of their panel.
///
/// A game's key is its stage and its number there, both from 1 ("23"); a slot's is "pl", the game's key, and 1 or 2.
class TourneyBracket : public View {
public:
    /// `stagesNo` counts the stages after the first.
    TourneyBracket(std::string layoutRoot, int stagesNo);

    /// Fills the first stage from the seats of the search.
    void showSeats(const MatchVO& match);
    void showTourney(const TourneyVO& tourney);

    /// Lets every winner slide again, for the next tourney.
    static void resetSlideCache() { _toSlide.clear(); }

private:
    int gamesIn(int stage) const { return 1 << (_stagesNo + 1 - stage); }
    void createLines(int stage, int game);
    void createSlots(int stage, int game);
    void createFinal();

    void showGame(const MatchVO& game, size_t seats);
    void slideWinners();
    /// Null for a key that this bracket lacks.
    TourneyPlayerBox* slot(std::string_view key) const;

    /// By slot, the slot that its winner comes from, or "lock" once that has been shown. The bracket is built anew
    /// after each round, so this outlives it.
    static inline std::map<std::string, std::string> _toSlide;

    std::string _root;
    int _stagesNo;
    TextMap<Ref<TourneyPlayerBox>> _slots;
};

} // namespace lunaveil
