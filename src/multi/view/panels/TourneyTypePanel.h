#pragma once

#include "multi/view/panels/ChoicePanel.h"

namespace lunaveil {

/// Asks for the size of the tourney, and says what each size pays. Takes a `TourneyTypePanelInput`.
class TourneyTypePanel : public ChoicePanel {
protected:
    void createChildren() override;

private:
    void addWinnings(std::string_view key, std::string_view type);
    void onOpened();
    void onTourney(std::string_view type);

    std::string _environment;
};

} // namespace lunaveil
