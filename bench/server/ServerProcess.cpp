/*
 * Runs the server as a child process and reads its memory and processor time from the system. The
 * order of the start matters: the folder is prepared first, and `client.json` is read only once
 * the server has printed its ready line.
 */
#include "ServerProcess.h"

#include "../Bench.h"
#include "platform/base/Loop.h"

#include <fstream>
#include <unistd.h>

namespace lunaveil::bench {

ServerProcess::ServerProcess(const std::function<void(const files::Path&)>& prepare)
{
    if (prepare)
        prepare(_folder.path());
    _startMilliseconds = millisecondsOf([this] { start(); });
    _access = ServerAccess::read(_folder / "client.json");
}

void ServerProcess::start()
{
    // The wait for the first line turns a loop, which the caller need not have.
    Loop loop;
    // Every player of the bench comes from the same address.
    const files::Path config = _folder / "bench.json";
    files::write(config, R"({"connectionsPerAddress": 1000000, "newGuestsPerMinute": 1000000})");
    _process.emplace("lunaveil-server", std::vector<std::string>{"--data-dir", _folder.path(), "--web-port", "0",
                                                                 "--game-port", "0", "--config", config});
    if (const std::string line = _process->readLine(); !line.starts_with("ready"))
        throw std::runtime_error("the server began with: " + line);
}

double ServerProcess::residentKilobytes() const
{
    // The first two numbers are counted in pages: 2560 resident pages of 4096 bytes are 10240 KB.
    double size = 0, resident = 0;
    std::ifstream(fmt::format("/proc/{}/statm", _process->id())) >> size >> resident;
    return resident * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1024;
}

double ServerProcess::busySeconds() const
{
    // Covers all threads of the process. If its clock cannot be had, `time` stays zero and so does
    // the result.
    clockid_t clock;
    timespec time{};
    if (clock_getcpuclockid(_process->id(), &clock) == 0)
        clock_gettime(clock, &time);
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) / 1e9;
}

} // namespace lunaveil::bench
