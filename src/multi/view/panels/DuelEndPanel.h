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
    /// Ends the offer for good; `why`, a text key, says what ended it when it was not the time.
    void blockRematch(std::string_view why = {});
    /// The text key that says why the game server has ended the offer, if not by its time alone.
    std::string_view whyNoRematch() const;
    void onRematch();

    Ref<Button> _rematchButton;
    Ref<Button> _returnButton;
    Ref<TextField> _txtRematchTime;
    Ref<TextField> _txtRematchStatus;
    Ref<TextField> _txtRematchEnded;
    Handle _countDown;
    Handle _request;
    int _secondsLeft = 0;
    /// The player has asked for the rematch.
    bool _asked = false;
};

} // namespace lunaveil
