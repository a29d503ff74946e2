/*
 * Starts a program as a child and exchanges lines with it over one socket pair, which serves as
 * both its standard input and output. Reading never blocks on the socket: the current loop turns
 * while the output is gathered in a buffer, from which lines are cut. The child's id is kept until
 * its end has been collected, and the destructor kills whatever is still running.
 */
#include "support/ChildProcess.h"

#include "platform/base/Loop.h"

#include <csignal>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace lunaveil {

ChildProcess::ChildProcess(std::string_view program, std::vector<std::string> arguments, const files::Path& log,
                           size_t openFiles)
    : _program(files::programFolder() / program)
{
    // These pointers lead into `_program` and `arguments`, which must stay unchanged until
    // execv().
    std::vector<char*> argv{_program.data()};
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    // Unlike a pipe, a socket can be written to without a signal when its reader has gone.
    std::array<int, 2> ends;
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends.data()) != 0 || (_id = fork()) < 0)
        throw std::runtime_error(_program + " could not be started");
    if (_id == 0) {
        // Covers the case that this process dies without running the destructor.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        dup2(ends[1], STDIN_FILENO);
        dup2(ends[1], STDOUT_FILENO);
        if (!log.empty())
            dup2(open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600), STDERR_FILENO);
        if (const rlimit files{openFiles, openFiles}; openFiles > 0 && setrlimit(RLIMIT_NOFILE, &files) != 0)
            _exit(126);
        execv(argv.front(), argv.data());
        // Unlike exit(), this doesn't run the parent's exit handlers or flush its copied buffers
        // in the child.
        _exit(127);
    }
    // While this process held the child's end open, reading would never report the end of the
    // output.
    close(ends[1]);
    _socket = ends[0];
}

ChildProcess::~ChildProcess()
{
    // An id of 0 would make kill() signal this whole process group.
    if (_id > 0 && kill(_id, SIGKILL) == 0)
        waitpid(_id, nullptr, 0);
    close(_socket);
}

void ChildProcess::writeLine(std::string_view line)
{
    const std::string whole = std::string(line) + '\n';
    if (send(_socket, whole.data(), whole.size(), MSG_NOSIGNAL) != std::ssize(whole))
        throw std::runtime_error(_program + " no longer reads");
}

std::string ChildProcess::readLine(Seconds limit)
{
    const auto hasLine = [&] { return _unread.find('\n') != std::string::npos; };
    // The end of the output also stops the wait, but a whole line received before it is still
    // returned.
    Loop::current().advanceUntil([&] { return !fill() || hasLine(); }, limit, 2ms);
    if (!hasLine())
        throw std::runtime_error(_program + (fill() ? " does not answer" : " has ended"));
    const std::string line = _unread.substr(0, _unread.find('\n'));
    // Later lines stay for the next call: "a\nb\n" gives "a" and leaves "b\n".
    _unread.erase(0, line.size() + 1);
    return line;
}

bool ChildProcess::endsWell(Seconds limit)
{
    int status = 0;
    if (!Loop::current().advanceUntil([&] { return waitpid(_id, &status, WNOHANG) == _id; }, limit))
        return false;
    // The end is collected and the id may be reused, so the destructor must not signal it.
    _id = 0;
    return status == 0;
}

bool ChildProcess::fill()
{
    std::array<char, 16 << 10> chunk;
    ssize_t size;
    while ((size = recv(_socket, chunk.data(), chunk.size(), MSG_DONTWAIT)) > 0)
        _unread.append(chunk.data(), static_cast<size_t>(size));
    // A size of 0 is the end of the output, while these errors only mean nothing to read yet.
    return size < 0 && (errno == EAGAIN || errno == EINTR);
}

} // namespace lunaveil
