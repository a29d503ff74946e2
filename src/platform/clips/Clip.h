#pragma once

#include "platform/clips/Timeline.h"
#include "platform/display/Sprite.h"

namespace lunaveil {

class ClipBundle;

/// Plays one animation of a bundle on the frame clock. It starts stopped on frame 1, loops unless told not to,
/// and sends `Event::COMPLETE` each time it reaches its last frame, or that of its sequence.
///
/// Named parts are children. What the game does to a part that its timeline never moves is left alone.
class Clip : public Sprite {
public:
    /// Use `ClipBundle::createClip`.
    Clip(Ref<const ClipBundle> bundle, const Timeline& timeline);
    void dispose() override;

    /// Goes on from the current frame; a clip that stands at its end starts over.
    void play(bool withNested = false);
    void stop(bool withNested = false);
    /// Frames outside the clip count as its first or last; one outside the current sequence leaves that.
    void gotoAndPlay(int frame);
    void gotoAndStop(int frame);
    /// Keeps playing within a named sequence, from its first frame. False, and no change, for an unknown name.
    bool setSequence(std::string_view name, bool play = true);
    void clearSequence();

    bool isPlaying() const { return _playback.active(); }
    int currentFrame() const { return _frame; }
    int totalFrames() const { return _timeline.frames; }
    bool loop() const { return _loop; }
    void setLoop(bool loop) { _loop = loop; }

    /// A named part, or null.
    Ref<DisplayObject> part(std::string_view name) const { return getChildByName(name); }
    /// A named part that is a clip itself, or null.
    Ref<Clip> nestedClip(std::string_view name) const;

    Rect boundsUnder(const Matrix& transform) const override;
    DisplayObject* hitTest(Point local) override;

private:
    struct Part {
        const Timeline::Layer* layer;
        Ref<DisplayObject> object;
        Clip* nested = nullptr;
        const Timeline::Pose* pose = nullptr;

        /// Null hides the part.
        void take(const Timeline::Pose* next);
    };

    void run();
    void setNestedPlaying(bool playing);
    void advanceTime(Seconds time);
    void showFrame(int frame);

    Ref<const ClipBundle> _bundle;
    const Timeline& _timeline;
    std::vector<Part> _parts;
    Handle _playback;
    double _framesDue = 0;
    int _frame = 1;
    int _first = 1;
    int _last;
    bool _loop = true;
};

} // namespace lunaveil
