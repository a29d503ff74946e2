#pragma once

#include "core/ui/Panel.h"

namespace lunaveil {

/// Counts down the rest of a mode's cooldown and offers to skip it; once it is over, offers to play.
/// Takes a `CoolDownPanelInput`.
class CoolDownPanel : public Panel {
protected:
    void createChildren() override;

private:
    void createButtons();
    void onTick();
    void onUnlock();
    void onWatch();
    void onPlay();

    std::string _type;
    Ref<TextField> _txtTime;
    Ref<Button> _unlockButton;
    Ref<Button> _watchButton;
    Ref<Button> _playButton;
};

} // namespace lunaveil
