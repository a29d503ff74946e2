#include "ServerProcess.h"

#include "../Bench.h"
#include "server/Secrets.h"

#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace lunaveil::bench {

ServerProcess::ServerProcess(const std::function<void(const files::Path&)>& prepare)
    : _folder(std::filesystem::temp_directory_path() / ("lunaveil-bench-" + unguessableId()))
{
    try {
        files::createPrivateFolder(_folder);
        if (prepare)
            prepare(_folder);
        _startMilliseconds = millisecondsOf([this] { start(); });
        _access = ServerAccess::read(_folder / "client.json");
    } catch (...) {
        stop();
        throw;
    }
}

ServerProcess::~ServerProcess()
{
    stop();
}

void ServerProcess::start()
{
    const files::Path program = files::programFolder() / "lunaveil-server";
    std::array<int, 2> output;
    if (pipe2(output.data(), O_CLOEXEC) != 0 || (_process = fork()) < 0)
        throw std::runtime_error("the server could not be started");
    if (_process == 0) {
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        dup2(open("/dev/null", O_RDONLY), STDIN_FILENO);
        dup2(output[1], STDOUT_FILENO);
        execl(program.c_str(), program.c_str(), "--data-dir", _folder.c_str(), "--web-port", "0", "--game-port", "0",
              nullptr);
        _exit(127);
    }

    close(output[1]);
    char firstOfReadyLine;
    const bool ready = read(output[0], &firstOfReadyLine, 1) == 1;
    close(output[0]);
    if (!ready)
        throw std::runtime_error(program.string() + " did not come up");
}

void ServerProcess::stop()
{
    if (_process > 0 && kill(_process, SIGKILL) == 0)
        waitpid(_process, nullptr, 0);
    std::error_code ignored;
    remove_all(_folder, ignored);
}

double ServerProcess::residentKilobytes() const
{
    double size = 0, resident = 0;
    std::ifstream(fmt::format("/proc/{}/statm", _process)) >> size >> resident;
    return resident * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1024;
}

double ServerProcess::busySeconds() const
{
    clockid_t clock;
    timespec time{};
    if (clock_getcpuclockid(_process, &clock) == 0)
        clock_gettime(clock, &time);
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) / 1e9;
}

} // namespace lunaveil::bench
