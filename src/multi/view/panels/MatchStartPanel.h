#pragma once

#include "core/ui/Panel.h"
#include "multi/model/vos/MatchVO.h"
#include "multi/model/vos/RoomVO.h"

#include <optional>

namespace lunaveil {

class ServerEvent;

/// A waiting room: it follows a match while its seats fill, counts down, changes to the game screen, and closes
/// when the game starts.
class MatchStartPanel : public Panel {
public:
    /// From here on the panel takes no notice of the match, also while it slides out.
    void close(Callback onClose = {}) override;
    void dispose() override;

protected:
    /// The frame, with its close button hidden.
    void createFrame(std::string_view layoutKey, std::string_view title);
    /// Hidden; a game without the clip does without.
    void createCountDown(std::string_view key);
    /// Closes the panel when the saloon lacks that room.
    bool findRoom(std::string_view environment, std::string_view type);

    /// Until the panel closes.
    void listen(std::string_view type, std::function<void(ServerEvent&)> listener);
    /// The game server forgets a match along with the connection that asked for it, so the wait ends then too.
    void cancelWithConnection();
    /// Shows the close button after a while: by default the game data's `ALLOW_MATCH_CANCEL_DELAY`.
    void allowCancelLater(std::optional<Seconds> delay = std::nullopt);
    void preloadTable() const;
    void moveToGameScreen(const MatchVO& match, Seconds delay);
    /// False when there is none, or it shows already.
    bool startCountDown();
    void onCancel();
    /// The search ends without a game: once the match was found, the player is told so, and the server's account
    /// follows.
    void giveWay();

    RoomVO room;

private:
    void showCloseButton(bool show);

    Ref<Clip> _countDown;
    bool _movedOn = false;
    Scope _timers;
    Scope _listeners;
};

} // namespace lunaveil
