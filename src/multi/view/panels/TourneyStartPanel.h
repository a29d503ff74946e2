#pragma once

#include "multi/view/panels/MatchStartPanel.h"

namespace lunaveil {

class TourneyBracket;

/// Shows a tourney's bracket: as the waiting room while players join or, when its `TourneyStartPanelInput` has
/// a tourney, between two of the player's games.
class TourneyStartPanel : public MatchStartPanel {
public:
    static void resetSlideCache();

protected:
    void createChildren() override;

private:
    void createEmblem(const std::string& root, bool isLarge);
    void search();
    /// Between rounds: the bracket as it stands.
    void awaitNextRound(const Value& tourney);
    void onMatchUpdate(const MatchVO& match);
    void onTourneyUpdate(const Value& tourney);

    Ref<TourneyBracket> _bracket;
    Ref<TextField> _txtStatus;
};

} // namespace lunaveil
