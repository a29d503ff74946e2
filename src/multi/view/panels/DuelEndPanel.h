#pragma once

#include "multi/view/panels/GameEndPanel.h"

namespace lunaveil {

class ServerEvent;

/// Shows how a duel ended and, for a short while and as long as both players stay, offers a rematch.
/// Takes a `DuelEndPanelInput`.
class DuelEndPanel : public GameEndPanel {
protected:
    void createChildren() override;
    void onReturn() override;

private:
    void createRematchOffer();
    void showTimeLeft();
    void onTick();
    void onUserCountChange(const ServerEvent& event);
    void onSynch();
    void blockRematch();
    void onRematch();

    Ref<Button> _rematchButton;
    Ref<Button> _returnButton;
    Ref<TextField> _txtRematchTime;
    Ref<TextField> _txtRematchStatus;
    Handle _countDown;
    Handle _request;
    int _secondsLeft = 0;
};

} // namespace lunaveil
