#pragma once

#include "core/ui/Screen.h"
#include "multi/controller/interfaces/ILobbyScreen.h"

namespace lunaveil {

class CornerButtons;
class FeatureButtons;
class FriendsBar;
class KeyboardEvent;
class Map;
class RoomSelector;
class TouchSheet;

/// The hub between matches: the map of saloons, with the bars and buttons that stand over it.
class LobbyScreen : public Screen, public ILobbyScreen {
public:
    static inline bool ENABLE_COINS = true;
    static inline bool ENABLE_CASH = true;
    static inline bool ENABLE_EXPERIENCE = false;
    static inline bool ENABLE_LEADERBOARD = false;
    static inline bool ENABLE_MORE_GAMES = false;
    static inline bool ENABLE_DAILY_BONUS = false;

    // Nothing reads these: the lobby is always the map, and has none of the three buttons.
    static inline bool MAP_BASED_LOBBY = false;
    static inline bool ENABLE_GIFTS = false;
    static inline bool ENABLE_PROFILE = false;
    static inline bool ENABLE_SCROLL_BUTTONS = false;

    void show(InitObj input = {}) override;
    void hide() override;
    void dispose() override;
    std::vector<std::string> getRequiredAssets(const InitObj& = {}) override;
    std::vector<std::string> getAssetsToUnload() override;

    void updateButtons() override;
    void setCanScrollMap(bool value) override;
    std::string selectedEnvironment() const override;
    bool isRoomSelectorOpen() const override;

private:
    /// All that belongs to one build.
    struct Parts {
        Ref<Map> map;
        Ref<TouchSheet> mapSheet;
        Ref<DisplayObject> bottomShade;
        Ref<DisplayObject> topShade;
        Ref<FriendsBar> friendsBar;
        Ref<FeatureButtons> featureButtons;
        Ref<RoomSelector> roomSelector;
        Ref<CornerButtons> cornerButtons;
        Ref<TextField> txtVersion;
        /// Where `centerMap` left the map. If it is elsewhere, the player has moved it.
        Point centeredAt;
    };

    void createChildren();
    void createMap();
    Ref<DisplayObject> addShade(const std::string& key, std::string_view textureName);
    void listen();
    void tearDown();

    void layOut();
    void fitMap();
    /// Keeps the hall of each game that starts, from wherever it was started.
    void followGames();
    /// The hall that the map opens on.
    void chooseHall();
    void centerMap();
    void onLocaleChange();
    void onKeyDown(const KeyboardEvent& event);
    void showVersion();

    Parts _parts;
    /// The one that the map shows when it is not held.
    std::string _hall;
    Scope _games;
    bool _followsGames = false;
};

} // namespace lunaveil
