#pragma once

#include "platform/audio/SoundChannel.h"

namespace lunaveil {

class AudioDevice;

/// Plays sounds under one global volume. It is silent on a virtual clock and where there is no audio device.
class AudioMixer {
public:
    enum class PlaybackMode { media, ambient };

    AudioMixer();
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    /// Ambient sound mixes with that of other applications. It holds for mixers made afterwards.
    static void setPlaybackMode(PlaybackMode mode);

    /// The channel plays on when it is let go of. Only the latest streamed sound is heard.
    Ref<SoundChannel> play(const Ref<const Sound>& sound, Seconds start = {}, int loops = 1, double volume = 1);

    bool hasDevice() const { return _device != nullptr; }
    double volume() const { return _volume; }
    void setVolume(double volume);

private:
    friend class SoundChannel;

    std::unique_ptr<AudioDevice> _device;
    std::vector<Ref<SoundChannel>> _channels;
    double _volume = 1;
};

} // namespace lunaveil
