/*
 * Runs one playback by the loop's clock: the constructor starts the device's voice, if there is
 * one, and a timer for the whole duration. A channel ends through `finish` or `stop`, and both go
 * through `leaveMixer`, which clears `_mixer` and so marks it as over.
 */
#include "platform/audio/SoundChannel.h"

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioMixer.h"
#include "platform/base/Loop.h"

namespace lunaveil {

SoundChannel::SoundChannel(AudioMixer& mixer, const Ref<const Sound>& sound, Seconds start, int loops, double volume)
    : _mixer(&mixer), _length(sound->length()), _start(std::clamp(start, Seconds(0), _length)),
      _loopStart(sound->isStreamed() ? Seconds(0) : _start), _began(Loop::current().now()), _loops(std::max(loops, 1)),
      _volume(volume)
{
    if (mixer._device)
        _ticket = mixer._device->play(sound, _start, _loops, audibleVolume());
    // A 10 s sound started at 4 s with 3 loops lasts 6 + 2 * 6 = 18 s as an effect, and 6 + 2 * 10
    // = 26 s as music.
    _playback.after(_length - _start + (_length - _loopStart) * (_loops - 1), [this] { finish(); });
}

Seconds SoundChannel::position() const
{
    if (!isPlaying())
        return _finalPosition;
    const Seconds played = _start + (Loop::current().now() - _began);
    const Seconds pass = _length - _loopStart;
    // This also catches a start at the very end of an effect, where `pass` is zero and `fmod`
    // would have no result.
    if (played < _length || played >= _length + pass * (_loops - 1))
        return std::min(played, _length);
    return _loopStart + Seconds(std::fmod((played - _length).count(), pass.count()));
}

void SoundChannel::setVolume(double volume)
{
    _volume = volume;
    if (isPlaying() && _mixer->_device)
        _mixer->_device->setVolume(_ticket, audibleVolume());
}

void SoundChannel::stop()
{
    if (!isPlaying())
        return;
    if (_mixer->_device)
        _mixer->_device->stop(_ticket);
    leaveMixer();
}

double SoundChannel::audibleVolume() const
{
    return _volume * _mixer->volume();
}

// The device runs a buffer behind the clock; stopping its voice here would clip the sound's tail.
void SoundChannel::finish()
{
    const Ref<SoundChannel> self = refTo(this);
    leaveMixer();
    dispatchEventWith(Event::COMPLETE);
}

void SoundChannel::leaveMixer()
{
    // The mixer's list may hold the last reference to this channel.
    const Ref<SoundChannel> self = refTo(this);
    // Must come before `_mixer` is cleared, since `position` then returns this very field.
    _finalPosition = position();
    _playback.clear();
    std::erase(std::exchange(_mixer, nullptr)->_channels, self);
}

} // namespace lunaveil
