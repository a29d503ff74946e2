#pragma once

#include "platform/wire/ServerAccess.h"

#include <sys/types.h>

namespace lunaveil::bench {

/// The real lunaveil-server in a process of its own, which serves on one thread, and a data folder that goes
/// away with it.
class ServerProcess {
public:
    /// `prepare` may fill the data folder before the server starts.
    explicit ServerProcess(const std::function<void(const files::Path&)>& prepare = {});
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;

    const ServerAccess& access() const { return _access; }
    double startMilliseconds() const { return _startMilliseconds; }
    double residentKilobytes() const;
    /// The processor time that it has used so far.
    double busySeconds() const;

private:
    void start();
    void stop();

    files::Path _folder;
    pid_t _process = 0;
    ServerAccess _access;
    double _startMilliseconds = 0;
};

} // namespace lunaveil::bench
