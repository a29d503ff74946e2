#pragma once

#include "platform/audio/Sound.h"
#include "platform/base/EventDispatcher.h"

namespace lunaveil {

class AudioMixer;

/// One playback of a sound. Its position and its `Event::COMPLETE` follow the loop's clock, so the game
/// behaves the same with and without an audio device.
class SoundChannel : public EventDispatcher {
public:
    /// Use `AudioMixer::play`.
    SoundChannel(AudioMixer& mixer, const Ref<const Sound>& sound, Seconds start, int loops, double volume);

    bool isPlaying() const { return _mixer != nullptr; }
    int loops() const { return _loops; }
    /// Within the sound. Further passes of an effect begin where the first began, those of music at the top.
    Seconds position() const;

    double volume() const { return _volume; }
    void setVolume(double volume);

    /// Sends no event.
    void stop();

private:
    friend class AudioMixer;

    double audibleVolume() const;
    void finish();
    void leaveMixer();

    AudioMixer* _mixer;
    Seconds _length;
    Seconds _start;
    Seconds _loopStart;
    Micros _began;
    Seconds _finalPosition{};
    int _loops;
    double _volume;
    uint64_t _ticket = 0;
    Scope _playback;
};

} // namespace lunaveil
