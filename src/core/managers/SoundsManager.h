#pragma once

#include "core/vos/GameSound.h"
#include "platform/audio/AudioMixer.h"

#include <map>

namespace lunaveil {

/// Plays effects and music by id. Ids are grouped into categories, and where an operation takes an `id`
/// and gives nothing back, a category's id stands for all its sounds.
class SoundsManager {
public:
    static constexpr std::string_view SOUNDS_CATEGORY = "allSounds";
    static constexpr std::string_view MUSIC_CATEGORY = "allMusic";
    static constexpr std::string_view BUTTON_SOUND = "buttonSound";
    static constexpr int ENDLESS_LOOPS = 99999;

    static inline int32_t SOUNDS_REV = 0;

    /// Registers the packaged MP3 file at `path`. False when the id is a sound's or a category's already.
    /// A file that can't be loaded stays registered and plays nothing.
    bool loadSound(std::string_view id, std::string_view path, double volume = 1, bool synch = false);
    bool loadSound(std::string_view id, Ref<Sound> sound, double volume = 1, bool synch = false);
    /// Loads the library at `path` plus ".zip", and registers the sounds that `catalog` names, each with its
    /// {volume, synch}, or else all. `onComplete` does not run when the library can't be loaded.
    void loadSoundsPackage(std::string_view path, Callback onComplete = {}, const Value& catalog = {});
    bool unloadSound(std::string_view id);
    /// Moves the ids out of the categories that held them. False when a sound has the category's id.
    bool addCategory(std::string_view categoryId, const std::vector<std::string>& soundIds);

    /// A `volume` of 0 stands for the sound's own, and `loops` of 0 for no end. Null when nothing plays.
    Ref<SoundChannel> playSound(std::string_view id, double volume = 0, Millis offset = {}, int loops = 1);
    Ref<SoundChannel> playSoundRange(std::string_view id, double volume = 0, Millis start = {},
                                     Millis end = GameSound::NO_END, int loops = 1);
    void stopSound(std::string_view id);
    void stopAllSounds();
    /// Where the sound stopped; -1 when it was not playing.
    Millis pauseSound(std::string_view id);
    Ref<SoundChannel> resumeSound(std::string_view id);

    /// Only downward. The target becomes the sound's own volume, and a target of 0 stops it.
    void fadeSound(std::string_view id, double targetVolume = 0, Millis duration = 1s);
    void fadeAllSound();

    /// Without an id these concern the master volume. A muted sound plays on silently, but does not start.
    void setVolume(double volume, std::string_view id = {});
    void muteSound(bool mute, std::string_view id = {});
    bool isMute(std::string_view id = {}) const;
    void toggleSound(std::string_view id = {}) { muteSound(!isMute(id), id); }

    const GameSound* getSound(std::string_view id) const;
    Ref<SoundChannel> getChannel(std::string_view id) const;
    /// Of the running channel; -1 when there is none.
    Millis getPosition(std::string_view id) const;
    double getVolume(std::string_view id) const;
    bool isPlaying(std::string_view id) const { return getChannel(id) != nullptr; }

    void destroy();

private:
    bool isTaken(std::string_view id) const { return _sounds.contains(id) || _categories.contains(id); }
    GameSound& addSound(std::string_view id, Ref<Sound> sound, double volume, bool synch);
    GameSound* find(std::string_view id);
    /// The sound of that id, or those of that category.
    std::vector<GameSound*> soundsOf(std::string_view id);
    void startTimer();
    void onTick();

    AudioMixer _mixer;
    std::map<std::string, GameSound, std::less<>> _sounds;
    std::map<std::string, std::vector<std::string>, std::less<>> _categories;
    double _masterVolume = 1;
    bool _hasLibrary = false;
    Scope _scope;
    Handle _timer;
};

} // namespace lunaveil
