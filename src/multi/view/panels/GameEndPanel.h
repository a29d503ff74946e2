#pragma once

#include "core/ui/Panel.h"

namespace lunaveil {

/// What the panels at the end of a game share: their frame, the outcome, and the way back to the lobby.
class GameEndPanel : public Panel {
public:
    void dispose() override;
    /// Those of the frame alone: fireworks all over the stage must not move or shrink the panel when it is refitted.
    Rect boundsUnder(const Matrix& transform) const override;

protected:
    /// The close button returns to the lobby.
    void createFrame(std::string_view layoutKey, std::string_view title, std::vector<PanelDecoration> pictures = {});
    /// The words and the moth that say who won.
    void addOutcome(const std::string& layoutKey, bool isWinner);
    Ref<Button> addReturnButton(std::string_view key);
    /// Announces the content, with fireworks for a winner.
    void present(bool isWinner);

    /// When the player leaves for the lobby, before it shows.
    virtual void onReturn() {}

private:
    void returnToLobby();
};

} // namespace lunaveil
