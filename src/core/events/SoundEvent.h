#pragma once

#include "core/events/GenericEvent.h"

namespace lunaveil {

/// The player has flipped the music or the sound effects; sent on the dispatcher.
class SoundEvent : public GenericEvent<> {
public:
    static constexpr std::string_view TOGGLE_MUSIC = "toggleMusic";
    static constexpr std::string_view TOGGLE_SOUNDS = "toggleSounds";

    using GenericEvent::GenericEvent;
};

} // namespace lunaveil
