#pragma once

#include "platform/base/Files.h"
#include "platform/base/Time.h"

#include <sys/types.h>

namespace lunaveil {

/// One of our own programs, running beside this one and spoken to in lines. It dies with this object or this process.
class ChildProcess {
public:
    /// `program` lies in the folder of the running one. Its standard error is appended to `log`, or without one goes
    /// where this process's does. With `openFiles` it may open no more files than that, and can't raise the limit.
    ChildProcess(std::string_view program, std::vector<std::string> arguments, const files::Path& log = {},
                 size_t openFiles = 0);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;

    pid_t id() const { return _id; }

    void writeLine(std::string_view line);
    /// Turns the current loop meanwhile. Throws when the program has ended or takes longer than `limit`.
    std::string readLine(Seconds limit = 90s);
    /// Waits for the program to end by itself, and says whether it did so with status 0.
    bool endsWell(Seconds limit = 90s);

private:
    /// Takes what has been written so far; false at the end of the output.
    bool fill();

    std::string _program;
    pid_t _id = 0;
    /// Its standard input and output.
    int _socket = -1;
    std::string _unread;
};

} // namespace lunaveil
