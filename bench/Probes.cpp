/*
 * Starts a probe program, waits for it, and turns the pairs of name and number that it printed
 * into Readings. All runs of a Probes object share one temporary folder, which holds both the
 * output file and the game's data, so the constructor's two runs prepare the data for the later
 * ones.
 */
#include "Probes.h"

#include "probes/Readings.h"

#include <fcntl.h>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace lunaveil::bench {
namespace {

Probes::Readings run(const files::Path& folder, std::vector<std::string> command)
{
    command[0] = files::programFolder() / command[0];
    std::vector<char*> arguments;
    // The pointers reach into the strings of command, which therefore have to stay unchanged until
    // the spawn.
    for (std::string& word : command)
        arguments.push_back(word.data());
    arguments.push_back(nullptr);

    const files::Path output = folder / "readings.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t process = 0;
    const double start = readings::milliseconds();
    int status = posix_spawn(&process, arguments[0], &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // status first holds the error of the spawn, then what waitpid stores, so a non-zero exit and
    // a death by signal both throw.
    if (status != 0 || waitpid(process, &status, 0) < 0 || status != 0)
        throw std::runtime_error(command[0] + " failed");

    Probes::Readings result;
    std::istringstream lines(files::read(output));
    std::string name;
    // The subtraction needs both processes to read one clock: a probe spawned at 5000 and ready at
    // 5400 gives 400.
    for (double value = 0; lines >> name >> value;)
        result[name].push_back(name == "ready" ? value - start : value);
    return result;
}

} // namespace

Probes::Probes()
{
    setenv("SDL_VIDEODRIVER", "offscreen", false);
    setenv("SDL_AUDIODRIVER", "dummy", false);
    setenv("EGL_LOG_LEVEL", "fatal", false);
    game("first-visit");
    // Fills the graphics driver's cache of shaders, as the player's earlier runs did.
    game("start");
}

Probes::Readings Probes::bareWindow() const
{
    return run(_folder.path(), {"lunaveil-probe-bare"});
}

Probes::Readings Probes::game(const std::string& script) const
{
    return run(_folder.path(), {"lunaveil-probe", script, _folder / "data"});
}

} // namespace lunaveil::bench
