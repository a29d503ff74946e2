/*
 * Decodes input that starts with RIFF as a WAV and takes the rest through a file as an MP3.
 */
#include "Fuzz.h"

#include "platform/audio/Sound.h"
#include "support/TempFolder.h"

void lunaveil::fuzz(ByteView input)
{
    if (input.starts_with("RIFF")) {
        Sound::fromWav(input);
        return;
    }
    static const TempFolder folder;
    files::write(folder / "music.mp3", input);
    // Written as a negation, so that a length that is not a number fails too.
    if (!(Sound::fromMp3File(folder / "music.mp3")->length() >= 0s))
        throw std::logic_error("The music has no sensible length");
}
