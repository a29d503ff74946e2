#pragma once

#include "platform/display/Image.h"

namespace lunaveil {

/// An image that steps through textures on the frame clock. It starts stopped and looping, and sends
/// "complete" at the end of each run.
class FrameClip : public Image {
public:
    explicit FrameClip(std::vector<Ref<Texture>> frames, float fps = 12);
    void dispose() override;

    /// From the current frame, or from the first after a run has ended.
    void play();
    void pause();
    /// Pauses and rewinds.
    void stop();
    bool isPlaying() const { return _playback.active(); }

    int numFrames() const { return static_cast<int>(_frames.size()); }
    /// Counted from 0.
    int currentFrame() const;
    void setCurrentFrame(int frame);
    void setLoop(bool loop) { _loop = loop; }

private:
    void advance(Seconds time);
    void showCurrentFrame();

    std::vector<Ref<Texture>> _frames;
    Handle _playback;
    double _fps;
    /// In frames.
    double _playhead = 0;
    bool _loop = true;
};

} // namespace lunaveil
