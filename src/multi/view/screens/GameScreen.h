#pragma once

#include "core/ui/Screen.h"

namespace lunaveil {

class ChatBar;
class Game;
class GameBackground;

/// The screen of a match, shown with a `GameScreenInput`: the table and its bars before the saloon's backdrop.
/// Showing it starts the match, and hiding it leaves the room.
class GameScreen : public Screen {
public:
    static inline bool ENABLE_COINS = false;
    static inline bool ENABLE_CASH = false;
    static inline bool ENABLE_XP = false;
    static inline bool ENABLE_CHAT = true;

    void show(InitObj input = {}) override;
    void hide() override;
    void dispose() override;
    std::vector<std::string> getRequiredAssets(const InitObj& input = {}) override;
    std::vector<std::string> getAssetsToUnload() override;

private:
    void createChildren();
    void releaseChildren();
    void layOut();

    Ref<GameBackground> _background;
    /// The currency and experience bars, by layout key.
    TextMap<Ref<DisplayObject>> _bars;
    Ref<Game> _game;
    Ref<ChatBar> _chatBar;
};

} // namespace lunaveil
