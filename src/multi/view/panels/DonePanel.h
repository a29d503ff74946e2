#pragma once

#include "core/ui/Panel.h"

namespace lunaveil {

class GamePlayerBox;

struct DonePanelInput {
    /// Runs when the player confirms.
    Callback callback;
};

/// Asks whether to declare done, and tells from the live scores what that would mean.
class DonePanel : public Panel {
protected:
    void createChildren() override;

private:
    void refresh();
    void onOpened();
    void onOk();

    Ref<TextField> _txtMessage;
    Ref<GamePlayerBox> _myBox;
    Ref<GamePlayerBox> _opponentBox;
};

} // namespace lunaveil
