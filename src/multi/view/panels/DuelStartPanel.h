#pragma once

#include "multi/view/components/DuelPot.h"
#include "multi/view/panels/MatchStartPanel.h"

namespace lunaveil {

struct DuelStartPanelInput;

/// The waiting room of a duel. Opening it starts a search, sends a challenge or answers one, as its
/// `DuelStartPanelInput` says.
class DuelStartPanel : public MatchStartPanel {
protected:
    void createChildren() override;

private:
    void request(const DuelStartPanelInput& duel);
    void onMatchUpdate(const MatchVO& match);
    void onReady(const MatchVO& match);

    DuelPot::Boxes _boxes;
    Ref<Image> _duelVs;
    Ref<DuelPot> _pot;
    Ref<TextField> _txtStatus;
    bool _isFriendGame = false;
    bool _isReady = false;
};

} // namespace lunaveil
