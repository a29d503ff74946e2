/*
 * Runs the companion server as a program of its own until SIGINT or SIGTERM arrives. Command line
 * options become `ServerOptions`, gaps such as the host are filled in after parsing, and `serve`
 * then drives the server and the moderator's console from one loop. The signal handlers do no more
 * than set `stopRequested`, which ends that loop between two turns. Exceptions that leave setup or
 * `serve` end in `main` as one line on standard error and status 1.
 */
#include "platform/base/Diagnostics.h"
#include "platform/base/Json.h"
#include "platform/base/Loop.h"
#include "server/CompanionServer.h"

#include <CLI/CLI.hpp>
#include <csignal>
#include <fmt/format.h>
#include <poll.h>
#include <unistd.h>

namespace lunaveil {

namespace {

// `volatile std::sig_atomic_t` is a type that a signal handler may write while the main code reads
// it.
volatile std::sig_atomic_t stopRequested = 0;

/// The name under which players are likeliest to reach a server that listens on `address`.
std::string defaultHost(const std::string& address)
{
    if (address == "127.0.0.1" || address == "::1")
        return "localhost";
    std::array<char, 256> name{};
    // A wildcard address names no machine, so the machine's own name stands in for it. One byte
    // less than the array is offered, so the zeroed last byte still ends a name that was cut. If
    // the lookup fails, the address itself is returned.
    const bool everywhere = address == "0.0.0.0" || address == "::";
    return everywhere && gethostname(name.data(), name.size() - 1) == 0 ? name.data() : address;
}

Value readConfig(const files::Path& file)
{
    try {
        return file.empty() ? Value() : json::parse(files::read(file));
    } catch (const DecodeError& error) {
        // The parser's message gets the file's name in front, since `main` prints nothing but the
        // message.
        throw files::FileError(fmt::format("{}: {}", file.string(), error.what()));
    }
}

/// Passes the lines "say TEXT" of standard input on to the players, as the moderator's.
class ModeratorConsole {
public:
    explicit ModeratorConsole(CompanionServer& server) : _server(server)
    {
        // So that a server in the background is not stopped for reading its terminal.
        std::signal(SIGTTIN, SIG_IGN);
        _scope.every(200ms, [this] { read(); });
    }

private:
    void read()
    {
        std::array<char, 1024> buffer;
        pollfd input{STDIN_FILENO, POLLIN, 0};
        // The zero timeout keeps the loop from blocking on a quiet terminal.
        if (poll(&input, 1, 0) <= 0)
            return;
        const ssize_t size = ::read(STDIN_FILENO, buffer.data(), buffer.size());
        // Standard input at its end stays readable for good, so the timer goes. A failed read
        // gives -1, and the loop below then does nothing.
        if (size == 0)
            _scope.clear();
        for (ssize_t i = 0; i < size; ++i) {
            // A line may arrive over several reads, so `_line` keeps the unfinished part. Beyond
            // 1024 bytes the rest of a line is dropped up to its newline, which bounds the memory.
            if (const char c = buffer[static_cast<size_t>(i)]; c == '\n')
                onLine(std::exchange(_line, ""));
            else if (_line.size() < buffer.size())
                _line += c;
        }
    }

    void onLine(std::string_view line)
    {
        constexpr std::string_view SAY = "say ";
        if (line.starts_with(SAY))
            _server.announce(line.substr(SAY.size()));
    }

    CompanionServer& _server;
    std::string _line;
    Scope _scope;
};

void serve(const ServerOptions& options)
{
    // The server raises its own limit on open files, and keeps its connections below it.
    std::signal(SIGPIPE, SIG_IGN);
    for (const int signal : {SIGINT, SIGTERM})
        std::signal(signal, [](int) { stopRequested = 1; });

    // The loop is declared first and so destroyed last, after the console with its timer and the
    // server.
    Loop loop;
    loop.setErrorHandler([](const std::string& message) { console::print(message); });
    CompanionServer server(options);
    ModeratorConsole moderator(server);
    fmt::print("ready at {}; players connect with {}\n", server.access().api,
               (options.dataFolder / "client.json").string());
    // Standard output to a pipe is buffered in blocks, so without this a program waiting for the
    // line might not see it.
    std::fflush(stdout);

    while (!stopRequested) {
        if (loop.turn() != Activity::worked)
            loop.guarded([&] { server.wait(loop.idleTime(100ms)); });
    }
}

} // namespace

} // namespace lunaveil

int main(int argc, char** argv)
try {
    using namespace lunaveil;
    ServerOptions options{.host = "", .webPort = 8443, .gamePort = 9933};
    files::Path configFile;

    CLI::App app("Lunaveil's companion server: accounts, leaderboards, and games between people.", "lunaveil-server");
    app.footer("While it runs, a line \"say TEXT\" on standard input reaches every table as the moderator's.");
    app.add_option("--data-dir", options.dataFolder, "Where it keeps its data and writes client.json")
        ->type_name("DIR")
        ->required();
    app.add_option("--listen", options.listenAddress, "The address to listen on")
        ->type_name("ADDRESS")
        ->capture_default_str();
    app.add_option("--host", options.host, "The name under which players reach it")->type_name("NAME");
    const auto addPort = [&](const char* name, uint16_t& port, const char* help) {
        app.add_option(name, port, help)->type_name("N")->capture_default_str();
    };
    addPort("--web-port", options.webPort, "For the web API and the tunnel; 0 for any");
    addPort("--game-port", options.gamePort, "For real-time play; 0 for any");
    app.add_option("--config", configFile, "A JSON file of settings; see docs/server.md")->type_name("FILE");
    try {
        // Help arrives here as `CLI::Success`. Real parse errors are `std::runtime_error`s too,
        // and go to the handler at the end of `main`.
        app.parse(argc, argv);
    } catch (const CLI::Success& help) {
        return app.exit(help);
    }

    // This has to follow parsing, because the default depends on `--listen`.
    if (options.host.empty())
        options.host = defaultHost(options.listenAddress);
    options.config = readConfig(configFile);
    serve(options);
    return 0;
} catch (const std::exception& error) {
    fmt::print(stderr, "lunaveil-server: {}\n", error.what());
    return 1;
}
