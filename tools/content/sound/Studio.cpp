/*
 * Runs outside programs on files in a temporary folder: `record` turns ABC notation into MIDI with
 * abc2midi and into samples with FluidSynth, and `encodeMp3` hands a WAV file to LAME. `Desk` owns
 * the folder and starts the programs. `secondsOf` reads the written length from the MIDI file,
 * because the recording itself rings on past the last note.
 */
#include "content/sound/Studio.h"

#include "content/Sources.h"

#include <fmt/format.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

namespace lunaveil::content::studio {
namespace {

constexpr auto SOUND_FONT = "/usr/share/sounds/sf2/TimGM6mb.sf2";
// `secondsOf` counts on this resolution and does not read it from the file's header.
constexpr size_t TICKS_PER_QUARTER = 480;

/// A folder for the programs' files, removed afterwards.
class Desk {
public:
    Desk()
    {
        std::string pattern = std::filesystem::temp_directory_path() / "lunaveil-sound-XXXXXX";
        // `mkdtemp` replaces the six X in place, so the folder's name is known only after the
        // call.
        if (!mkdtemp(pattern.data()))
            throw Mistake("cannot make a temporary folder");
        _folder = pattern;
    }

    ~Desk()
    {
        // The overload with an error code does not report a failed removal by throwing, which
        // would end the program if it left the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(_folder, ignored);
    }

    std::string file(std::string_view name) const { return _folder / name; }

    /// Returns what the program printed.
    std::string run(std::vector<std::string> command) const
    {
        // These pointers lead into `command`, taken by value so that its words are writable and
        // outlive the call. The list must end with a null pointer.
        std::vector<char*> arguments;
        for (std::string& word : command)
            arguments.push_back(word.data());
        arguments.push_back(nullptr);

        const std::string log = file("log");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // Errors join the output in the log. This must follow the opening of the log, or they
        // would go to the old output.
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
        pid_t child = 0;
        // Looks the program up in PATH without a shell, so file names need no quoting. The error
        // is returned and not put into `errno`.
        const int error = posix_spawnp(&child, arguments[0], &actions, nullptr, arguments.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (error != 0)
            throw Mistake(fmt::format("cannot run {}: {}", command[0], std::strerror(error)));

        int status = 0;
        // The status is nonzero after a failing exit code and after death by a signal alike.
        if (waitpid(child, &status, 0) != child || status != 0)
            throw Mistake(fmt::format("{} failed: {}", command[0], files::read(log)));
        return files::read(log);
    }

private:
    Path _folder;
};

/// The length of a MIDI file as abc2midi writes it: one tempo, no running status, and each track ending a few
/// ticks after its last note.
double secondsOf(ByteView midi)
{
    size_t position = 0;
    const auto byte = [&] { return static_cast<size_t>(static_cast<uint8_t>(midi.at(position++))); };
    // MIDI's numbers of variable length carry seven bits a byte, and a set high bit means that
    // more follow: 83 60 in hexadecimal is 3 * 128 + 96 = 480.
    const auto quantity = [&] {
        size_t number = 0;
        for (size_t part = 0x80; part & 0x80;)
            number = number << 7 | ((part = byte()) & 0x7F);
        return number;
    };

    size_t longest = 0;
    size_t microsPerQuarter = 500000;
    while ((position = midi.find("MTrk", position)) != midi.npos) {
        // Steps over the tag and the four bytes of the track's length.
        position += 8;
        size_t ticks = 0;
        for (size_t meta = 0; meta != 0x2F;) {
            ticks += quantity();
            const size_t status = byte();
            meta = status == 0xFF ? byte() : 0;
            // Meta and system events state their size. Program changes and channel pressure, C0 to
            // DF, have one data byte and the other channel events two.
            size_t size = status >= 0xF0 ? quantity() : (status & 0xE0) == 0xC0 ? 1 : 2;
            // The tempo is a big-endian number of microseconds. Reading it brings `size` to 0, so
            // the step below does not skip its bytes again.
            if (meta == 0x51)
                for (microsPerQuarter = 0; size > 0; --size)
                    microsPerQuarter = microsPerQuarter << 8 | byte();
            position += size;
        }
        longest = std::max(longest, ticks);
    }
    // Rounds to the nearest eighth note to drop the extra ticks at the end: 1925 ticks make 8
    // eighths, which last 2 seconds at 500000 microseconds a quarter.
    const size_t eighths = (longest + TICKS_PER_QUARTER / 4) / (TICKS_PER_QUARTER / 2);
    return static_cast<double>(eighths * microsPerQuarter) / 2e6;
}

} // namespace

Recording record(std::string_view abc)
{
    const Desk desk;
    files::write(desk.file("score.abc"), abc);
    const std::string remarks = desk.run({"abc2midi", desk.file("score.abc"), "-o", desk.file("score.mid")});
    // The remarks are searched even though the program ended well, since a warning need not change
    // its exit status.
    for (const std::string& line : split(remarks, "\n"))
        if (line.starts_with("Error") || line.starts_with("Warning"))
            throw Mistake(line);

    // Renders to a file of raw stereo floats instead of a sound device, at the rate of `Samples`
    // and without chorus.
    desk.run({"fluidsynth", "-niq", "-r", std::to_string(Samples::RATE), "-T", "raw", "-O", "float", "-C0", "-o",
              "synth.reverb.room-size=0.7", "-o", "synth.reverb.damp=0.4", "-o", "synth.reverb.width=0.9", "-F",
              desk.file("take.raw"), SOUND_FONT, desk.file("score.mid")});
    const Bytes raw = files::read(desk.file("take.raw"));
    Samples samples{2, std::vector<float>(raw.size() / sizeof(float))};
    std::memcpy(samples.data.data(), raw.data(), samples.data.size() * sizeof(float));
    if (samples.peak() == 0)
        throw Mistake("the score is silent");
    return {std::move(samples), secondsOf(files::read(desk.file("score.mid")))};
}

Bytes encodeMp3(const Samples& samples)
{
    const Desk desk;
    files::write(desk.file("take.wav"), samples.toWav());
    // LAME's header tells the decoder where the padding lies, which is what lets a tune loop without a gap.
    desk.run({"lame", "--quiet", "--noreplaygain", "-V", "4", desk.file("take.wav"), desk.file("take.mp3")});
    return files::read(desk.file("take.mp3"));
}

} // namespace lunaveil::content::studio
