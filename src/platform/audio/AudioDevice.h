#pragma once

#include "platform/audio/Sound.h"

namespace lunaveil {

/// The loudspeakers, through SDL2_mixer: a number of voices for effects, and one for streamed music,
/// which a later piece takes over. It never calls back; `SoundChannel` keeps the time.
class AudioDevice {
public:
    /// Names one playback. Once that is over, or for 0, the operations do nothing.
    using Ticket = uint64_t;

    /// Null when the machine has no audio device, or it is open already.
    static std::unique_ptr<AudioDevice> open();
    ~AudioDevice();

    /// 0 when no voice is free.
    Ticket play(const Ref<const Sound>& sound, Seconds start, int loops, double volume);
    void setVolume(Ticket ticket, double volume);
    void stop(Ticket ticket);

private:
    struct Voices;

    AudioDevice();
    bool playMusic(const Sound& sound, Seconds start, int loops, double volume);
    bool playEffect(const Ref<const Sound>& sound, Seconds start, int loops, double volume);

    std::unique_ptr<Voices> _voices;
    Ticket _lastTicket = 0;
};

} // namespace lunaveil
