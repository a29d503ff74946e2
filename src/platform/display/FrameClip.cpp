/*
 * Moves a fractional playhead by elapsed time and shows the texture it falls on. The subscription
 * in `_playback` is the playing state itself, so cancelling it is all that pausing takes.
 */
#include "platform/display/FrameClip.h"

#include "platform/display/FrameClock.h"

namespace lunaveil {

FrameClip::FrameClip(std::vector<Ref<Texture>> frames, float fps)
    : Image(frames.empty() ? nullptr : frames.front()), _frames(std::move(frames)), _fps(std::max(0.f, fps))
{
}

void FrameClip::dispose()
{
    _frames.clear();
    Image::dispose();
}

void FrameClip::play()
{
    if (isPlaying() || _frames.empty())
        return;
    // A run that ended without looping leaves the playhead at or past the end; a paused one
    // resumes where it was.
    if (_playhead >= numFrames())
        setCurrentFrame(0);
    _playback = FrameClock::current().onFrame(scope(), [this](Seconds elapsed) { advance(elapsed); });
}

void FrameClip::pause()
{
    _playback.cancel();
}

void FrameClip::stop()
{
    pause();
    setCurrentFrame(0);
}

int FrameClip::currentFrame() const
{
    // The outer `max` yields 0 even without frames, when the upper limit is -1.
    return std::max(0, std::min(static_cast<int>(_playhead), numFrames() - 1));
}

void FrameClip::setCurrentFrame(int frame)
{
    _playhead = std::max(0, std::min(frame, numFrames() - 1));
    showCurrentFrame();
}

void FrameClip::advance(Seconds time)
{
    _playhead += time.count() * _fps;
    const bool complete = _playhead >= numFrames();
    // Of 4 frames, a playhead of 5 wraps to 1, which keeps the time left over.
    if (complete && _loop)
        _playhead = std::fmod(_playhead, numFrames());
    else if (complete)
        pause();
    showCurrentFrame();
    // Comes last, so that a listener finds the final state and can call `play` again. A step that
    // spans several runs still sends one event.
    if (complete)
        dispatchEventWith(Event::COMPLETE);
}

void FrameClip::showCurrentFrame()
{
    if (!_frames.empty())
        setTexture(_frames[currentFrame()]);
}

} // namespace lunaveil
