#pragma once

#include "platform/wire/ServerAccess.h"
#include "support/ChildProcess.h"
#include "support/TempFolder.h"

namespace lunaveil::bench {

/// The real lunaveil-server in a process of its own, which serves on one thread, and a data folder that goes
/// away with it.
class ServerProcess {
public:
    /// `prepare` may fill the data folder before the server starts.
    explicit ServerProcess(const std::function<void(const files::Path&)>& prepare = {});

    const ServerAccess& access() const { return _access; }
    double startMilliseconds() const { return _startMilliseconds; }
    double residentKilobytes() const;
    /// The processor time that it has used so far.
    double busySeconds() const;

private:
    void start();

    TempFolder _folder;
    std::optional<ChildProcess> _process;
    ServerAccess _access;
    double _startMilliseconds = 0;
};

} // namespace lunaveil::bench
