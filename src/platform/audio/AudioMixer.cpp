/*
 * Keeps a list of the channels that are playing and scales them by one volume; each channel takes
 * itself off the list when it ends.
 */
#include "platform/audio/AudioMixer.h"

#include "platform/audio/AudioDevice.h"
#include "platform/base/Loop.h"

#include <SDL.h>

namespace lunaveil {

AudioMixer::AudioMixer() : _device(Loop::current().isVirtual() ? nullptr : AudioDevice::open()) {}

AudioMixer::~AudioMixer()
{
    // `stop` removes the channel from `_channels`, which ends the loop. Channels still held
    // elsewhere thus lose their pointer to this mixer before it goes.
    while (!_channels.empty())
        _channels.back()->stop();
}

void AudioMixer::setPlaybackMode(PlaybackMode mode)
{
    SDL_SetHint(SDL_HINT_AUDIO_CATEGORY, mode == PlaybackMode::ambient ? "ambient" : "playback");
}

Ref<SoundChannel> AudioMixer::play(const Ref<const Sound>& sound, Seconds start, int loops, double volume)
{
    return _channels.emplace_back(make<SoundChannel>(*this, sound, start, loops, volume));
}

void AudioMixer::setVolume(double volume)
{
    _volume = volume;
    // Setting a channel's own volume again makes it multiply by the new `_volume`: 0.5 under 0.4
    // sounds at 0.2.
    for (const Ref<SoundChannel>& channel : _channels)
        channel->setVolume(channel->volume());
}

} // namespace lunaveil
