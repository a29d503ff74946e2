#pragma once

#include "content/sound/Samples.h"
#include "platform/base/Value.h"

namespace lunaveil::content {

/// Mixes one sound effect, in mono, from its layers of tones, noise and played notes. Throws Mistake.
Samples synthesizeEffect(const Value& description);

} // namespace lunaveil::content
