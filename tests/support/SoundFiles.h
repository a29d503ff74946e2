#pragma once

#include "platform/base/Files.h"
#include "platform/base/Time.h"

namespace lunaveil {

/// A mono WAV file of a loud 441 Hz tone, whose period is 100 samples.
Bytes toneWav(Millis length);
/// Encodes a WAV file with LAME, as the game's music is.
void writeMp3(const files::Path& path, ByteView wav, std::string_view options = {});

} // namespace lunaveil
