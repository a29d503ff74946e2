#pragma once

#include "core/ui/View.h"

namespace lunaveil {

class LobbyCard;
class LobbyModeButton;
class Quad;
struct RoomVO;

/// The lobby's pop-up for one saloon, and the gate of every match that starts there. It begins hidden.
class RoomSelector : public View {
public:
    static inline bool ENABLE_BONUS_ARROW = false;

    RoomSelector();

    void open(std::string_view environment);
    /// With `advance` the player goes on into a match, and the saloon's music keeps playing.
    void close(bool advance = false);

    std::string environment() const;
    /// An unknown name leaves the selection as it is.
    void setEnvironment(std::string_view name);

    /// Shows the mode buttons, or else the level that opens the saloon.
    void updateButtons();
    /// Covers the stage and keeps the design in its middle.
    void layOut();

private:
    void createBonusArrow();
    void playEntrance();

    /// The room of that mode if the player may enter it; else null, and a pop-up says what stands in the way.
    const RoomVO* admit(std::string_view type, void (RoomSelector::*retry)());
    void onBonus();
    void onTourney();
    void onDuel();

    Ref<Quad> _screen;
    /// All but the dim, in the coordinates of the layout.
    Ref<View> _design;
    /// In the lobby's order.
    std::vector<Ref<LobbyCard>> _cards;
    std::vector<Ref<LobbyModeButton>> _modeButtons;
    Ref<TextField> _txtLocked;
    Ref<View> _bonusArrow;
    size_t _currentEnvironmentIndex = 0;
    Handle _bonusGameStart;
};

} // namespace lunaveil
