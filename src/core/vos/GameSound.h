#pragma once

#include "platform/audio/SoundChannel.h"

namespace lunaveil {

/// What the sound manager knows of one sound.
struct GameSound {
    static constexpr Millis NO_END{-1};

    /// Not filled: the id is the record's key.
    std::string id;
    /// The address of a streamed sound; empty for one from the library.
    std::string path;
    /// Null when the file could not be loaded.
    Ref<Sound> sound;
    /// The newest playback, for exactly as long as it runs.
    Ref<SoundChannel> channel;
    double volume = 1;
    bool muted = false;
    /// Lowered by one at each stop.
    int loops = 1;
    Millis start{};
    Millis end = NO_END;
    /// Where a paused sound stopped.
    Millis position{1};
    /// While it plays, it is not started a second time.
    bool synchronized = true;
    /// By how much each tick lowers the volume.
    double fading = 0;

    /// Holds the listener for the end of `channel`.
    Scope playback;
};

} // namespace lunaveil
