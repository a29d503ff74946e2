#pragma once

#include "platform/base/Scope.h"
#include "platform/base/Value.h"

namespace lunaveil {

/// Chooses the music that fits what the player is doing, and keeps their switches for music and effects.
class SoundsMap {
public:
    static constexpr std::string_view MAP_MUSIC = "mapMusic";

    static inline double MUSIC_VOLUME = 1;
    /// {volume, synch} by sound id.
    static inline Value SOUNDS_CATALOG;

    SoundsMap();

    void loadSounds();
    void updateMusic();

    bool musicActive() const;
    bool soundsActive() const;
    const std::string& currentMusic() const { return _currentMusic; }

private:
    void playMusic(const std::string& id);
    void applySoundsSwitch();
    void toggleMusic();
    void toggleSounds();

    std::string _currentMusic;
    bool _libraryLoaded = false;
    Scope _scope;
};

} // namespace lunaveil
