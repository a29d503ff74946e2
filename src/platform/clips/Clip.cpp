/*
 * Plays a timeline as a sprite in which each layer is one child, either an image from the atlas or
 * a nested clip. Every move in time ends in showFrame, which gives each part its layer's pose for
 * that frame. While the clip plays, a frame clock callback turns elapsed time into whole frames.
 * Unnamed nested clips follow their parent's frame, whereas named ones are played and stopped on
 * their own.
 */
#include "platform/clips/Clip.h"

#include "platform/clips/ClipBundle.h"
#include "platform/display/FrameClock.h"
#include "platform/display/Image.h"
#include "platform/display/TextureAtlas.h"

namespace lunaveil {

namespace {

/// Keeps a display that ticks at the clips' own rate from dropping and doubling frames through jitter.
constexpr double HALF_A_FRAME = 0.5;

} // namespace

Clip::Clip(Ref<const ClipBundle> bundle, const Timeline& timeline)
    : _bundle(std::move(bundle)), _timeline(timeline), _last(timeline.frames)
{
    setName(timeline.name);
    for (const Timeline::Layer& layer : timeline.layers) {
        // Parts keep pointers into the timeline's layers, so the timeline must outlive the clip.
        Part& part = _parts.emplace_back(Part{&layer});
        if (layer.picture.empty()) {
            // The constructor recurses here, so no timeline may contain itself, directly or
            // through others.
            const auto nested = make<Clip>(_bundle, _bundle->_timelines[layer.timeline]);
            part.nested = nested.get();
            part.object = nested;
        } else {
            part.object = make<Image>(_bundle->_atlas->getTexture(layer.picture));
        }
        part.object->setName(layer.name);
        part.object->setPivot(layer.pivot.x, layer.pivot.y);
        part.object->setBlendMode(layer.additive ? BlendMode::add : BlendMode::inherit);
        part.object->setVisible(false);
        addChild(part.object);
    }
    showFrame(1);
}

void Clip::dispose()
{
    stop();
    _parts.clear();
    Sprite::dispose();
}

void Clip::play(bool withNested)
{
    // Only a stopped clip at its end starts over; a running loop on its last frame goes on
    // undisturbed.
    if (!isPlaying() && _frame == _last)
        showFrame(_first);
    run();
    if (withNested)
        setNestedPlaying(true);
}

void Clip::stop(bool withNested)
{
    _playback.cancel();
    if (withNested)
        setNestedPlaying(false);
}

void Clip::gotoAndPlay(int frame)
{
    gotoAndStop(frame);
    run();
}

void Clip::gotoAndStop(int frame)
{
    stop();
    frame = std::clamp(frame, 1, _timeline.frames);
    if (frame < _first || frame > _last)
        clearSequence();
    showFrame(frame);
}

bool Clip::setSequence(std::string_view name, bool play)
{
    const auto sequence = std::ranges::find(_timeline.sequences, name, &Timeline::Sequence::name);
    if (sequence == _timeline.sequences.end())
        return false;
    // The range has to be set before the jump, or gotoAndStop could find the frame outside the old
    // range and clear the sequence.
    _first = sequence->first;
    _last = sequence->last;
    gotoAndStop(_first);
    if (play)
        run();
    return true;
}

void Clip::clearSequence()
{
    _first = 1;
    _last = _timeline.frames;
}

Ref<Clip> Clip::nestedClip(std::string_view name) const
{
    return std::dynamic_pointer_cast<Clip>(part(name));
}

Rect Clip::boundsUnder(const Matrix& transform) const
{
    if (_timeline.bounds)
        return transform.apply(*_timeline.bounds);
    // Layers that are not in this frame lie anywhere, so unlike a sprite's hidden children they don't count.
    std::optional<Rect> box;
    for (const Part& part : _parts) {
        if (part.pose) {
            const Rect own = part.object->boundsUnder(transform * part.object->transform());
            box = box ? box->united(own) : own;
        }
    }
    return box.value_or(transform.apply(Rect{}));
}

DisplayObject* Clip::hitTest(Point local)
{
    if (_timeline.bounds)
        return _timeline.bounds->contains(local) ? this : nullptr;
    return Sprite::hitTest(local);
}

void Clip::run()
{
    if (isPlaying() || isDisposed())
        return;
    _framesDue = HALF_A_FRAME;
    _playback = FrameClock::current().onFrame(scope(), [this](Seconds elapsed) { advanceTime(elapsed); });
}

void Clip::setNestedPlaying(bool playing)
{
    for (const Part& part : _parts) {
        if (!part.nested)
            continue;
        // An unnamed clip is driven by showFrame, so it is not started here; the call only passes
        // through it to named clips further down.
        if (part.layer->name.empty())
            part.nested->setNestedPlaying(playing);
        else if (playing)
            part.nested->play(true);
        else
            part.nested->stop(true);
    }
}

void Clip::advanceTime(Seconds time)
{
    _framesDue += time.count() * Timeline::FRAME_RATE;
    const int steps = static_cast<int>(_framesDue);
    // The fraction carries over to the next tick, so time shorter than a frame still adds up.
    _framesDue -= steps;
    if (steps == 0)
        return;

    const int length = _last - _first + 1;
    // With frames 1 to 10, 3 steps from frame 8 pass the end, which is 2 away: a loop wraps to 1 +
    // (7 + 3) % 10 = 1, others halt at 10. A loop already on its last frame has a whole lap to go.
    const int untilEnd = _frame < _last ? _last - _frame : (_loop ? length : 0);
    const bool completes = steps >= untilEnd;
    showFrame(_loop ? _first + (_frame - _first + steps) % length : std::min(_frame + steps, _last));
    if (!completes)
        return;
    // Stopping comes before the event, so a listener that plays the clip again is not cut off.
    if (!_loop)
        stop();
    // A listener may destroy the clip, so this comes last.
    dispatchEventWith(Event::COMPLETE);
}

void Clip::showFrame(int frame)
{
    _frame = frame;
    for (Part& part : _parts) {
        const Timeline::Pose* pose = part.layer->poseAt(frame);
        // This runs even when the layer's own pose stays the same, as the nested clip may still
        // move on.
        if (pose && part.nested && part.layer->name.empty())
            part.nested->showFrame(part.layer->nestedFrameAt(frame, part.nested->_timeline));
        if (pose != part.pose)
            part.take(pose);
    }
}

void Clip::Part::take(const Timeline::Pose* next)
{
    // Visibility is written only when the layer enters or leaves the frame, so a part hidden by
    // other code stays hidden from pose to pose.
    if (!pose || !next)
        object->setVisible(next != nullptr);
    pose = next;
    if (!pose)
        return;
    object->setPosition(pose->x, pose->y);
    object->setScaleX(pose->scaleX);
    object->setScaleY(pose->scaleY);
    object->setRotation(pose->rotation);
    object->setSkewX(pose->skew);
    object->setAlpha(pose->alpha);
    if (!nested)
        static_cast<Image&>(*object).setColor(pose->tint);
}

} // namespace lunaveil
