#pragma once

#include "content/sound/Samples.h"

/// The outside programs that play scores and encode music. Failures throw Mistake.
namespace lunaveil::content::studio {

struct Recording {
    /// In stereo, with the reverberation that follows the last note.
    Samples samples;
    /// The written length.
    double seconds;
};

/// Plays ABC notation on the General MIDI instruments. A warning, such as a short bar, counts as a failure.
Recording record(std::string_view abc);
Bytes encodeMp3(const Samples& samples);

} // namespace lunaveil::content::studio
