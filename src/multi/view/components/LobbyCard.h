#pragma once

#include "core/ui/View.h"

namespace lunaveil {

/// A saloon's framed picture with its name: in colour once the saloon is open, until then grey behind a lock.
class LobbyCard : public View {
public:
    static inline bool ENABLE_PLAY_BUTTON = false;

    explicit LobbyCard(std::string environment);

    /// The gold frame of a picture that lies at (0, 0) and is that much larger than a saloon's.
    static Ref<Sprite> createFrame(bool showWings = false, int extraWidth = 0, int extraHeight = 0);

    const std::string& environment() const { return _environment; }

private:
    void applyLockState();
    void rattleLock();

    std::string _environment;
    Ref<Image> _picture;
    Ref<Button> _playButton;
    Ref<Clip> _lock;
};

} // namespace lunaveil
