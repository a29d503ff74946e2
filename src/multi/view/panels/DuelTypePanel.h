#pragma once

#include "multi/view/panels/ChoicePanel.h"

namespace lunaveil {

/// Asks whether the duel is against a friend or against anyone. Takes a `DuelTypePanelInput`.
class DuelTypePanel : public ChoicePanel {
protected:
    void createChildren() override;

private:
    void showOnlineFriends();
    void onFriends();
    void onWorld();

    Ref<TextField> _txtOnline;
    Ref<Image> _light;
};

} // namespace lunaveil
